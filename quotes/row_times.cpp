/*
 * Turns the times and outcomes of a row's reads, and the reader's English failure text, into
 * Japanese tooltip text. NoteAttempt folds each outcome into a RowTimes value and RowTipText words
 * that value, relying on a successful attempt having set both times. ProblemLine uses no times: it
 * looks the failure text up in a table built at first use.
 */
#include "quotes/row_times.h"

#include "common/setting_keys.h"
#include "quotes/quote_row.h"

#include <QRegularExpression>
#include <array>

namespace tickwin::quotes {
namespace {

QString Clock(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

struct ProblemWords {
    QRegularExpression english; // as the reader words it
    QString japanese;           // %1 and on: the english's captures
};

// Two patterns take a setting's name or label from common::keys, so they follow a change there,
// and escape it because it must match as plain text. The certificate pattern has no $ at its end,
// so whatever follows those words is matched and dropped.
const std::array<ProblemWords, 9>& KnownProblems() {
    static const std::array<ProblemWords, 9> known{{
        {QRegularExpression(QStringLiteral("^connection refused$")),
         QStringLiteral(u"接続が拒否されました")},
        {QRegularExpression(QStringLiteral("^host not found$")),
         QStringLiteral(u"ホストが見つかりません")},
        {QRegularExpression(QStringLiteral("^certificate not trusted")),
         QStringLiteral(u"サーバーの証明書を信頼できません")},
        {QRegularExpression(QStringLiteral("^no answer within ") +
                            QRegularExpression::escape(common::keys::PageTimeout.name()) +
                            QStringLiteral(" \\((.+) s\\)$")),
         QStringLiteral(u"%1 秒以内に応答がありません")},
        {QRegularExpression(QStringLiteral("^HTTP status (\\d+)$")),
         QStringLiteral(u"HTTP ステータス %1")},
        {QRegularExpression(QStringLiteral("^a page without the labels (.*), (.*) and (.*)$")),
         QStringLiteral(u"「%1」「%2」「%3」のないページ")},
        {QRegularExpression(QStringLiteral("^the broker asked to wait until (.+)$")),
         QStringLiteral(u"証券会社から %1 まで待つよう求められています")},
        {QRegularExpression(QStringLiteral("^the page was closed while it loaded$")),
         QStringLiteral(u"読み込み中にページが閉じられました")},
        {QRegularExpression(QStringLiteral("^") +
                            QRegularExpression::escape(common::keys::Host.label()) +
                            QStringLiteral(" is not a host\\[:port\\]: (.*)$")),
         common::keys::Host.label() + QStringLiteral(u" の値がホスト名ではありません: %1")},
    }};
    return known;
}

} // namespace

bool IsGoodRead(const broker::QuoteRecord& record) {
    return !record.Name.isEmpty() && !record.Name.contains(kUnknownStockMark);
}

RowTimes NoteAttempt(RowTimes times, bool good, const QDateTime& when) {
    times.lastAttempt = when;
    times.lastFailed = !good;
    // A failure leaves lastGood as it was, so the tooltip can still tell when the last good read
    // came.
    if (good)
        times.lastGood = when;
    return times;
}

QString RowTipText(const RowTimes& times) {
    if (!times.lastAttempt.isValid())
        return {};
    // With no good read yet this is the label without a time, as an invalid time formats to
    // nothing; the check further down returns before it is used.
    const QString good = QStringLiteral(u"最終取得 ") + Clock(times.lastGood);
    if (!times.lastFailed)
        return good;
    const QString failed = QStringLiteral(u"取得不可 ") + Clock(times.lastAttempt);
    if (!times.lastGood.isValid())
        return failed;
    return failed + u'（' + good + u'）';
}

QString ProblemLine(const QString& problem) {
    QString line = problem;
    for (const ProblemWords& words : KnownProblems()) {
        const QRegularExpressionMatch match = words.english.match(problem);
        if (!match.hasMatch())
            continue;
        // In one pass, so that a page's text with a % in it is not taken for a place.
        line.clear();
        for (qsizetype i = 0; i < words.japanese.size(); ++i) {
            const QChar c = words.japanese[i];
            // A place is % and one digit, and ++i steps over that digit: for "HTTP status 404" the
            // %1 becomes capture 1, "404". A % at the very end is copied.
            if (c == u'%' && i + 1 < words.japanese.size() && words.japanese[i + 1].isDigit())
                line += match.captured(words.japanese[++i].digitValue());
            else
                line += c;
        }
        break;
    }
    return QStringLiteral(u"原因 ") + line;
}

} // namespace tickwin::quotes
