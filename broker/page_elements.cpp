#include "broker/page_elements.h"

#include "browser/document.h"
#include "browser/element.h"
#include "common/setting_keys.h"

namespace tickwin::broker {

std::vector<ElementText> BodyTexts(const browser::Document& document) {
    std::vector<ElementText> texts;
    texts.reserve(document.bodyAll().size());
    for (const browser::Element* element : document.bodyAll())
        texts.push_back(element->innerText());
    return texts;
}

std::vector<QStringList> MarkPageElements(const std::vector<ElementText>& texts,
                                          const PageMap& map) {
    const qsizetype count = qsizetype(texts.size());
    std::vector<QStringList> marks(texts.size());
    using namespace common::keys;
    // A number past the end of a short page marks nothing. Both name rules are marked, whatever
    // the login state.
    if (map.nameElement < count)
        marks[size_t(map.nameElement)] << NameElement.name();
    if (map.nameElementLoggedIn < count)
        marks[size_t(map.nameElementLoggedIn)] << NameElementLoggedIn.name();

    // Unreadable elements do not move it, so a label after one still takes the readable text
    // before the gap.
    qsizetype previous = -1; // the last readable element, whose text a label takes
    for (qsizetype i = 0; i < count; ++i) {
        const ElementText& text = texts[size_t(i)];
        if (!text)
            continue;
        QStringList& here = marks[size_t(i)];
        if (*text == map.delayNotice)
            here << DelayNotice.name();
        if (*text == map.priceLabel) {
            here << PriceLabel.name();
            if (previous >= 0)
                marks[size_t(previous)] << QStringLiteral("price");
        }
        if (*text == map.changeLabel) {
            here << ChangeLabel.name();
            if (previous >= 0)
                marks[size_t(previous)] << QStringLiteral("change");
        }
        if (*text == map.volumeLabel) {
            here << VolumeLabel.name();
            // Unlike price and change, the volume does not look past an unreadable element: the
            // walk spends its flag on the very next one.
            if (i + 1 < count && texts[size_t(i + 1)])
                marks[size_t(i + 1)] << QStringLiteral("volume");
        }
        previous = i;
    }
    return marks;
}

QString OneLineText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Doubling the backslash keeps a typed \t distinct from a real tab.
        if (c == u'\\')
            shown += QStringLiteral("\\\\");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else
            shown += c;
    }
    return shown;
}

} // namespace tickwin::broker
