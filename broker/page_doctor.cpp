#include "broker/page_doctor.h"

#include <algorithm>
#include <numeric>

namespace tickwin::broker {
namespace {

// A name is short, and has a letter in it (kana and kanji are letters).
bool ReadsAsName(const QString& text) {
    return !text.isEmpty() && text.size() <= 40 &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool IsPieceBreak(QChar c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'|' || c == u'｜';
}

// Brackets and separators that stand between a name and its code (white space, a cell's tab
// included, counts too).
bool IsCodeSurround(QChar c) {
    static const QString surround =
        QStringLiteral(u" \u00a0\u3000()（）[]［］【】<>〈〉「」:：-－/／");
    return surround.contains(c);
}

// Compatibility folding makes "（円）" equal to "(円)", and full-width letters and digits equal to
// their ASCII forms.
QString Folded(const QString& text) {
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.removeIf([](QChar c) { return c.isSpace(); });
    return folded;
}

} // namespace

std::optional<QString> NameNextToCode(const QString& text, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    for (qsizetype at = text.indexOf(code); at >= 0; at = text.indexOf(code, at + 1)) {
        const qsizetype end = at + code.size();
        // Code 1301 inside "21301" is skipped and the search goes on. Only digits are tested, so a
        // letter beside the code does not reject it.
        if ((at > 0 && text[at - 1].isDigit()) || (end < text.size() && text[end].isDigit()))
            continue; // part of a longer number
        // In "ABC (1301)" the code is at 5; from steps back over "(" and the space to 3, and start
        // runs on to 0, giving "ABC". Tabs and line feeds touching the code are stepped over as
        // white space, so a name in the neighbouring cell is reached; a bar stops the step and
        // leaves this side empty.
        qsizetype from = at;
        while (from > 0 && (IsCodeSurround(text[from - 1]) || text[from - 1].isSpace()))
            --from;
        qsizetype start = from;
        while (start > 0 && !IsPieceBreak(text[start - 1]))
            --start;
        const QString before = text.mid(start, from - start).trimmed();
        if (ReadsAsName(before))
            return before;
        qsizetype to = end;
        while (to < text.size() && (IsCodeSurround(text[to]) || text[to].isSpace()))
            ++to;
        qsizetype stop = to;
        while (stop < text.size() && !IsPieceBreak(text[stop]))
            ++stop;
        const QString after = text.mid(to, stop - to).trimmed();
        if (ReadsAsName(after))
            return after;
    }
    return std::nullopt;
}

std::vector<qsizetype> NameElements(const std::vector<ElementText>& texts, const QString& name) {
    std::vector<qsizetype> places;
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return places;
    // Texts A, A, B, A with the name A give 1 and 3: a match directly after a match replaces the
    // last place. An unreadable element ends a run just as a different text does.
    bool inRun = false;
    for (qsizetype i = 0; i < qsizetype(texts.size()); ++i) {
        const ElementText& text = texts[size_t(i)];
        const bool match = text && text->trimmed() == wanted;
        if (match && inRun)
            places.back() = i;
        else if (match)
            places.push_back(i);
        inRun = match;
    }
    return places;
}

QString FindStockName(const QString& title, const std::vector<ElementText>& texts,
                      const QString& code) {
    std::vector<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // Short texts come first so that a heading is tried before a container whose text includes it.
    // Equal lengths keep document order; unreadable elements sort as length 0 and are skipped
    // below.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const qsizetype la = texts[size_t(a)] ? texts[size_t(a)]->size() : 0;
        const qsizetype lb = texts[size_t(b)] ? texts[size_t(b)]->size() : 0;
        return la < lb;
    });
    // Requiring an element with exactly this text rejects pieces that carry extra words, as a
    // title's often do. One candidate is tried for each text.
    const auto found = [&](const QString& text) -> QString {
        const std::optional<QString> name = NameNextToCode(text, code);
        return name && !NameElements(texts, *name).empty() ? *name : QString();
    };
    if (const QString name = found(title); !name.isEmpty())
        return name;
    for (const qsizetype i : order) {
        if (!texts[size_t(i)])
            continue;
        if (const QString name = found(*texts[size_t(i)]); !name.isEmpty())
            return name;
    }
    return {};
}

bool IsNearLabel(const QString& label, const QString& text) {
    if (text == label || label.isEmpty())
        return false;
    const QString l = Folded(label);
    const QString t = Folded(text);
    if (l.isEmpty() || !t.startsWith(l))
        return false;
    // "現在値（円）" against "現在値" leaves "(円)", three characters without a digit, so it is near. An
    // empty rest also passes: the texts then differ only in width or spaces.
    const QString rest = t.mid(l.size());
    return rest.size() <= 6 &&
           std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); });
}

bool IsNearNotice(const QString& notice, const QString& text) {
    return text != notice && !notice.isEmpty() && Folded(text) == Folded(notice);
}

// With notice set, label carries the notice's text.
QStringList NearTexts(const QString& label, const std::vector<ElementText>& texts, bool notice) {
    QStringList near;
    for (const ElementText& text : texts) {
        if (text && !near.contains(*text) &&
            (notice ? IsNearNotice(label, *text) : IsNearLabel(label, *text)))
            near << *text;
    }
    return near;
}

} // namespace tickwin::broker
