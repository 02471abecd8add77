// tickwin-cli elements: every body element of a quote answer page as the reader numbers it, with
// the places where the page map's rules match.
#include "cli.h"

#include "cli_pages.h"
#include "quotes/pass_setup.h"

#include "broker/browser_session.h"
#include "broker/login_session.h"
#include "broker/page_elements.h"
#include "browser/document.h"
#include "browser/instance.h"
#include "common/clock.h"
#include "common/settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tickwin::cli {
namespace {

// Prints one line an element, joining three lists by position: texts, tags and marks have to
// number the body elements alike, since the size of texts alone bounds the loop.
void List(const browser::Document& document, const broker::PageMap& map, bool json) {
    const std::vector<broker::ElementText> texts = broker::BodyTexts(document);
    const QStringList tags = BodyTags(document);
    const std::vector<QStringList> marks = broker::MarkPageElements(texts, map);
    for (size_t i = 0; i < texts.size(); ++i) {
        // An element without a text is printed just like one whose text is empty.
        const QString text = texts[i].value_or(QString());
        if (json) {
            QJsonObject line;
            line.insert(QStringLiteral("index"), qint64(i));
            line.insert(QStringLiteral("tag"), tags[qsizetype(i)]);
            line.insert(QStringLiteral("text"), text);
            line.insert(QStringLiteral("marks"), QJsonArray::fromStringList(marks[i]));
            // Compact form keeps the object on one line; line breaks inside the text are escaped
            // by JSON.
            PrintLine(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
        } else {
            // Tag and text go in through one arg call, so a "%3" in the page's own text is not
            // taken for a placeholder.
            QString line = QStringLiteral("%1\t%2\t%3")
                               .arg(i)
                               .arg(tags[qsizetype(i)], broker::OneLineText(text));
            // The fourth column appears only where a rule matches, so an unmarked element has
            // three fields; the JSON form carries marks even when empty.
            if (!marks[i].isEmpty())
                line += u'\t' + marks[i].join(u' ');
            PrintLine(line);
        }
    }
}

bool Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile replaces the target only at commit(), so a failed open or a short write leaves an
    // earlier file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Note(QStringLiteral("cannot write %1").arg(path));
    return false;
}

} // namespace

int Elements(const QStringList& args) {
    CommandLine line(
        QStringLiteral("elements"),
        QStringLiteral(
            "Lists every body element of CODE's quote answer page as the reader numbers\nit: "
            "index, tag, innerText and, where a rule of the page map matches, its mark."));
    line.addLoginOption();
    line.addOption(QStringLiteral("save"), QStringLiteral("keeps the page as served in FILE too"),
                   QStringLiteral("FILE"));
    line.addOption(QStringLiteral("page"),
                   QStringLiteral("lists a page kept with --save instead of asking the broker"),
                   QStringLiteral("FILE"));
    line.addOption(QStringLiteral("json"), QStringLiteral("one JSON object an element"));
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtMostOne))
        return *end;
    const QString loginId = line.loginId();
    const QString page = line.value(QStringLiteral("page"));
    const QString save = line.value(QStringLiteral("save"));
    const bool json = line.isSet(QStringLiteral("json"));
    const QList<common::StockCode>& codes = line.codes();
    const QString folder = common::GetWindowsFolder();
    const common::Clock clock = common::ProgramClock();
    const broker::PageMap map = broker::LoadPageMap(folder);

    if (!page.isEmpty()) {
        if (!codes.isEmpty() || !loginId.isEmpty() || !save.isEmpty())
            return line.refuse(QStringLiteral("--page takes no CODE, --login-id or --save"));
        QFile file(page);
        if (!file.open(QIODevice::ReadOnly))
            return Fail(1, QStringLiteral("cannot read %1").arg(page));
        const std::unique_ptr<browser::Document> document =
            browser::Document::Parse(file.readAll(), {}, QUrl::fromLocalFile(page));
        List(*document, map, json);
        return 0;
    }
    if (codes.isEmpty())
        return line.refuse(QStringLiteral("no CODE given"));
    const QString code = codes.first().text();

    const broker::BrokerContext context = quotes::ReadContext(folder, clock, {});
    const broker::GatewayConfig config = broker::PrepareGateway(folder);
    if (!loginId.isEmpty()) {
        QString loginStatus;
        if (broker::ReportEndingLogin(LoginWithPasswordFromInput(context, loginId, loginStatus)))
            return kExitLoginEnded;
        if (loginStatus != broker::kLoggedIn)
            Note(QStringLiteral("the login failed; the page is the delayed one"));
    }
    int status = 0;
    {
        PageWindow window(config, context, !save.isEmpty());
        if (!window.load(broker::QuotePageAddress(config.host, code)) ||
            !window.submit(map.quoteFormIndex)) {
            PrintError(QStringLiteral("%1: %2").arg(code, window.problem()));
            status = 1;
        } else if (save.isEmpty() || Save(save, window.instance()->source())) {
            List(*window.document(), map, json);
        } else {
            status = 1;
        }
    }
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return status;
}

} // namespace tickwin::cli
