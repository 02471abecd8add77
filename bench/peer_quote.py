#!/usr/bin/python3
"""Quotes read the way a short script would read them: requests and BeautifulSoup.

The peer tickwin-cli is measured against (see README.md). For each code it loads the quote
request page, submits the page's second form as a browser would, and reads the answer page's
elements as tickwin does: the name by its position, price and change before their labels,
the volume after its label.

usage: peer_quote.py --host HOST:PORT --ca CAFILE CODE...
"""
import argparse
import json
import sys
from urllib.parse import urljoin

import requests
from bs4 import BeautifulSoup

QUERY = ("_ControlID=WPLETsiR001Control&_PageID=WPLETsiR001Idtl10"
         "&_DataStoreID=DSWPLETsiR001Control&_ActionID=DefaultAID&s_rkbn=2&s_btype="
         "&i_stock_sec={code}&i_dom_flg=1&i_exchange_code=JPN&i_output_type=0"
         "&exchange_code=OTC&stock_sec_code_mul={code}&ref_from=1&ref_to=20")
NAME_INDEX = 265
SKIPPED_TYPES = ("submit", "button", "reset", "image", "file")


def parse(response):
    return BeautifulSoup(response.content.decode("cp932", "replace"), "html.parser")


def form_data(form):
    """The fields a browser submits, encoded in the page's code page."""
    data = []
    for field in form.find_all(["input", "select", "textarea"]):
        name = field.get("name")
        kind = field.get("type", "text").lower()
        if not name or field.has_attr("disabled") or kind in SKIPPED_TYPES:
            continue
        if kind in ("checkbox", "radio") and not field.has_attr("checked"):
            continue
        if field.name == "select":
            option = field.find("option", selected=True) or field.find("option")
            value = option.get("value", option.get_text()) if option else ""
        elif field.name == "textarea":
            value = field.get_text()
        else:
            value = field.get("value", "")
        data.append((name, value.encode("cp932")))
    return data


def quote(session, host, ca, code):
    # verify on each call: a session-wide one gives way to REQUESTS_CA_BUNDLE in the environment
    page = session.get(f"https://{host}/ETGate/?" + QUERY.format(code=code), verify=ca,
                       timeout=30)
    form = parse(page).find_all("form")[1]
    answer = session.post(urljoin(page.url, form.get("action", "")), data=form_data(form),
                          verify=ca, timeout=30)
    record = {"code": int(code), "name": "", "price": "", "change": "", "volume": ""}
    previous, volume_next = "", False
    for index, element in enumerate(parse(answer).body.find_all(True)):
        text = element.get_text().replace("\xa0", " ")
        if index == NAME_INDEX:
            record["name"] = text
        if text == "現在値":
            record["price"] = previous
        if text == "前日比":
            record["change"] = previous
        if volume_next:
            record["volume"] = text
            volume_next = False
        if text == " 出来高":
            volume_next = True
        previous = text
    return record


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--ca", required=True)
    parser.add_argument("codes", nargs="+")
    args = parser.parse_args()
    named = True
    with requests.Session() as session:
        for code in args.codes:
            record = quote(session, args.host, args.ca, code)
            named = named and bool(record["name"])
            print(json.dumps(record, ensure_ascii=False), flush=True)
    return 0 if named else 1


if __name__ == "__main__":
    sys.exit(main())
