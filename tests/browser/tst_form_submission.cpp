// What a programmatic form submit sends: the successful controls, encoded in the page's
// charset, as a GET address or a POST body, with the action resolved against the page.
#include "browser/document.h"
#include "browser/form_submission.h"
#include "common/codec.h"

#include <QTest>

using namespace tickwin;
using namespace Qt::StringLiterals;

namespace {

// Encodes the page as its charset says, so the parser gets bytes as from a server. Any name other
// than "Shift_JIS" is encoded as UTF-8. The default address has a directory and a query, which
// shows how a relative action resolves and whether old=1 is dropped or kept. The caller owns the
// document and has to keep it while using its elements.
std::unique_ptr<browser::Document>
Page(const QString& charset, const QString& body,
     const QString& address = u"https://h.test/dir/page?old=1"_s) {
    const QString html =
        u"<html><head><title>t</title></head><body>"_s + body + u"</body></html>"_s;
    const QByteArray bytes = charset == u"Shift_JIS" ? common::ToCp932(html) : html.toUtf8();
    return browser::Document::Parse(bytes, charset, QUrl(address));
}

} // namespace

// Pages are parsed from strings and BuildSubmission is asked what it would send, so no request is
// made and no window is needed.
class TestFormSubmission : public QObject {
    Q_OBJECT
private slots:
    void submission_data();
    void submission();
    void valuesSetByTheProgram();
    void formsLeadingNowhere();
    void multipartBody();
};

void TestFormSubmission::submission_data() {
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("sent"); // POST body

    // "q" replaces the last part of /dir/page and gives /dir/q, and old=1 goes. The field's name
    // is encoded like its value: 名 is 96 BC.
    QTest::newRow("cp932 get, relative action, query replaced")
        << "Shift_JIS" << u"<form action=q><input name=名 value='株価 A&amp;B～'></form>"_s
        << QByteArray("GET") << "https://h.test/dir/q?%96%BC=%8A%94%89%BF+A%26B%81%60"
        << QByteArray();
    // A character outside code page 932 is sent as its decimal reference: é becomes &#233;, and
    // then its &, # and ; are escaped. ① is in the code page and goes as 87 40.
    QTest::newRow("cp932 characters it cannot hold")
        << "Shift_JIS" << u"<form action=/q><input name=v value='&#233;&#128512;①'></form>"_s
        << QByteArray("GET") << "https://h.test/q?v=%26%23233%3B%26%23128512%3B%87%40"
        << QByteArray();
    // The parser drops the line break right after the textarea tag, and the one left inside is
    // sent as CR LF: x%0D%0Ay.
    QTest::newRow("utf-8 post with textarea")
        << "UTF-8"
        << u"<form method=POST action=/p><input name=a value='株 1'>"
           "<textarea name=t>\nx\ny</textarea></form>"_s
        << QByteArray("POST") << "https://h.test/p" << QByteArray("a=%E6%A0%AA+1&t=x%0D%0Ay");
    // Form encoding leaves *, -, . and _ as they are but escapes ~. With no action the form posts
    // to the page's address, here with its query kept.
    QTest::newRow("unreserved and reserved bytes")
        << "UTF-8" << u"<form method=post><input name=k value=\"*-._~!'()+/?=&\"></form>"_s
        << QByteArray("POST") << "https://h.test/dir/page?old=1"
        << QByteArray("k=*-._%7E%21%27%28%29%2B%2F%3F%3D%26");
    // QUrl writes an escaped unreserved character (%7E) plainly; servers read both the same.
    QTest::newRow("query keeps its escapes")
        << "UTF-8" << u"<form action=/q><input name=k value=\"~*'%+\"></form>"_s
        << QByteArray("GET") << "https://h.test/q?k=~*%27%25%2B" << QByteArray();
    QTest::newRow("empty action is the page address")
        << "UTF-8" << u"<form><input name=q value=1></form>"_s << QByteArray("GET")
        << "https://h.test/dir/page?q=1" << QByteArray();
    // The relative action resolves against the base element, not the page: /base/x and not /dir/x.
    QTest::newRow("base href")
        << "UTF-8"
        << u"<base href=https://h.test/base/><form action=x><input name=q value=1>"
           "</form>"_s
        << QByteArray("GET") << "https://h.test/base/x?q=1" << QByteArray();
    // The unknown first label is skipped and the second is used: 株 goes as E6 A0 AA, where the
    // page's own charset would give 8A 94.
    QTest::newRow("accept-charset beats the page's")
        << "Shift_JIS"
        << u"<form action=/q accept-charset='x-unknown utf-8'><input name=a "
           "value=株></form>"_s
        << QByteArray("GET") << "https://h.test/q?a=%E6%A0%AA" << QByteArray();
    // Unchecked boxes, disabled or nameless controls and buttons send nothing. A checked box
    // without a value sends "on", and of two checked radios the later wins. A single select falls
    // back to its first enabled option, while a multiple one sends each selected option or
    // nothing. The legend's input escapes its disabled fieldset, _charset_ takes the charset's
    // name, and a file input with no file sends an empty value.
    QTest::newRow("successful controls")
        << "UTF-8"
        << u"<form action=/q>"
           "<input name=c1 type=checkbox><input name=c2 type=checkbox checked>"
           "<input name=c3 type=checkbox value=v checked>"
           "<input name=r type=radio value=1 checked><input name=r type=radio value=2 checked>"
           "<select name=s1><option>x</option><option disabled>y</option></select>"
           "<select name=s2><option value=a>A<option value=b selected>B</select>"
           "<select name=s3 multiple><option selected>m1<option>m2<option selected>m3</select>"
           "<select name=s4 multiple><option>none</select>"
           "<input name=d disabled value=1>"
           "<fieldset disabled><legend><input name=inLegend value=1></legend>"
           "<input name=inFieldset value=1></fieldset>"
           "<input value=noname><input name='' value=emptyname>"
           "<input type=submit name=go value=1><input type=reset name=re><input type=button "
           "name=bu><input type=image name=im><button name=b value=1>b</button>"
           "<input type=hidden name=_charset_><input type=file name=f>"
           "<input name=last value=end></form>"_s
        << QByteArray("GET")
        << "https://h.test/q?c2=on&c3=v&r=2&s1=x&s2=b&s3=m1&s3=m3&inLegend=1&_charset_=UTF-8&f="
           "&last=end"
        << QByteArray();
    // A parser leaves a form opened directly in a table without children, so a is not inside it in
    // the tree. It is owned all the same, up to the </form>, and b comes after that.
    QTest::newRow("form opened in a table owns the controls after it")
        << "UTF-8"
        << u"<table><form action=/t><tr><td><input name=a value=1></td></tr></form>"
           "</table><input name=b value=2>"_s
        << QByteArray("GET") << "https://h.test/t?a=1" << QByteArray();
    // Catches a comment or a script left out of the rescan: its "</form>" would end the form
    // before b.
    QTest::newRow("a </form> in a comment or a script ends nothing")
        << "UTF-8"
        << u"<table><form action=/t><tr><td><input name=a value=1></td></tr></table>"
           "<!-- </form> --><script>'</form>'</script><input name=b value=2></form>"
           "<input name=c value=3>"_s
        << QByteArray("GET") << "https://h.test/t?a=1&b=2" << QByteArray();
    // The attribute ties c to the form from outside, and it is sent in document order, after the
    // form's own control.
    QTest::newRow("form attribute")
        << "UTF-8"
        << u"<form id=f action=/f><input name=in value=0></form>"
           "<div><input form=f name=c value=3></div>"_s
        << QByteArray("GET") << "https://h.test/f?in=0&c=3" << QByteArray();
}

void TestFormSubmission::submission() {
    QFETCH(QString, charset);
    QFETCH(QString, body);
    QFETCH(QByteArray, method);
    QFETCH(QString, url);
    QFETCH(QByteArray, sent);
    const auto page = Page(charset, body);
    // Checked first because the next statement follows this pointer.
    QVERIFY(page->forms(0));
    const std::optional<browser::FormSubmission> submission =
        browser::BuildSubmission(*page->forms(0));
    QVERIFY(submission);
    QCOMPARE(submission->method, method);
    // FullyEncoded keeps the percent escapes, which QUrl would otherwise partly decode, so the
    // comparison sees what goes over the wire.
    QCOMPARE(submission->url.toString(QUrl::FullyEncoded), url);
    QCOMPARE(submission->body, sent);
    QCOMPARE(submission->contentType,
             method == "POST" ? QByteArray("application/x-www-form-urlencoded") : QByteArray());
}

// Sets values through the same elements a caller would use and checks that the submission reads
// these and not the values in the markup.
void TestFormSubmission::valuesSetByTheProgram() {
    const auto page =
        Page(u"Shift_JIS"_s, u"<form id=first></form><form method=post action=/login>"
                             "<input name=user_id><input type=password name=user_password>"
                             "<select name=m><option value=t>東証<option value=o>他</select>"
                             "<input type=checkbox name=keep></form>"_s);
    page->all(u"user_id"_s)->setValue(u"ユーザ 1\n"_s); // a text field drops line breaks
    page->all(u"user_password"_s)->setValue(u"p&ss"_s);
    // The select is set by an option's value, "o", not by the text it shows.
    page->all(u"m"_s)->setValue(u"o"_s);
    page->all(u"keep"_s)->setChecked(true);
    QCOMPARE(page->all(u"user_id"_s)->value(), u"ユーザ 1"_s);
    QCOMPARE(page->all(u"m"_s)->value(), u"o"_s);
    // Index 1, since the page begins with an empty form.
    const auto submission = browser::BuildSubmission(*page->forms(1));
    QVERIFY(submission);
    // ザ is 83 55 in code page 932. The second byte is the letter U and stays plain, which gives
    // %83U, while the 5B in ー is a bracket and is escaped.
    QCOMPARE(submission->body,
             QByteArray("user_id=%83%86%81%5B%83U+1&user_password=p%26ss&m=o&keep=on"));
}

// A dialog form and a javascript: action have no address to send to, so BuildSubmission returns
// nothing for them. An index below or past the forms on the page gives a null form.
void TestFormSubmission::formsLeadingNowhere() {
    for (const QString& form :
         {u"<form method=dialog></form>"_s, u"<form action='javascript:alert(1)'></form>"_s}) {
        const auto page = Page(u"UTF-8"_s, form);
        QVERIFY2(!browser::BuildSubmission(*page->forms(0)), qPrintable(form));
    }
    QVERIFY(!Page(u"UTF-8"_s, u"<form></form>"_s)->forms(1));
    QVERIFY(!Page(u"UTF-8"_s, u"<form></form>"_s)->forms(-1));
}

void TestFormSubmission::multipartBody() {
    const auto page =
        Page(u"UTF-8"_s, u"<form method=post enctype=multipart/form-data action=/m>"
                         "<input name='a\"b' value=v1><input name=c value=株></form>"_s);
    const auto submission = browser::BuildSubmission(*page->forms(0));
    QVERIFY(submission);
    // The fixed part is 30 characters long, so mid(30) below leaves just the boundary.
    QVERIFY(submission->contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = submission->contentType.mid(30);
    // The boundary comes from the header, so any choice of it passes as long as the body uses the
    // same one. A quote in a name becomes %22, values go as raw bytes without escapes, and the
    // last boundary ends with two more dashes.
    QCOMPARE(submission->body,
             "--" + boundary +
                 "\r\nContent-Disposition: form-data; name=\"a%22b\"\r\n\r\nv1\r\n"
                 "--" +
                 boundary +
                 "\r\nContent-Disposition: form-data; name=\"c\"\r\n\r\n"
                 "\xE6\xA0\xAA\r\n--" +
                 boundary + "--\r\n");
}

QTEST_GUILESS_MAIN(TestFormSubmission)
#include "tst_form_submission.moc"
