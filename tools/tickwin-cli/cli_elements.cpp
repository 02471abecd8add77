// tickwin-cli elements: every body element of a quote answer page as the reader numbers it, with
// the places where the page map's rules match.
#include "cli.h"
#include "cli_pages.h"

#include "broker/browser_session.h"
#include "broker/login_session.h"
#include "broker/page_elements.h"
#include "browser/document.h"
#include "browser/instance.h"
#include "common/settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tickwin::cli {
namespace {

void List(const browser::Document& document, const broker::PageMap& map, bool json) {
    const std::vector<broker::ElementText> texts = BodyTexts(document);
    const QStringList tags = BodyTags(document);
    const std::vector<QStringList> marks = broker::MarkPageElements(texts, map);
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].value_or(QString());
        if (json) {
            QJsonObject line;
            line.insert(QStringLiteral("index"), qint64(i));
            line.insert(QStringLiteral("tag"), tags[qsizetype(i)]);
            line.insert(QStringLiteral("text"), text);
            line.insert(QStringLiteral("marks"), QJsonArray::fromStringList(marks[i]));
            PrintLine(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
        } else {
            QString line = QStringLiteral("%1\t%2\t%3")
                               .arg(i)
                               .arg(tags[qsizetype(i)], broker::OneLineText(text));
            if (!marks[i].isEmpty())
                line += u'\t' + marks[i].join(u' ');
            PrintLine(line);
        }
    }
}

bool Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    PrintError(QStringLiteral("tickwin-cli: cannot write %1").arg(path));
    return false;
}

} // namespace

int Elements(QStringList args) {
    QString loginId, page, save, code;
    bool json = false;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--login-id") && !args.isEmpty())
            loginId = args.takeFirst();
        else if (arg == QLatin1String("--page") && !args.isEmpty())
            page = args.takeFirst();
        else if (arg == QLatin1String("--save") && !args.isEmpty())
            save = args.takeFirst();
        else if (arg.startsWith(QLatin1String("--")) || !code.isEmpty())
            return Usage();
        else
            code = arg;
    }
    const broker::PageMap map = broker::LoadPageMap(common::GetWindowsFolder());

    if (!page.isEmpty()) {
        if (!code.isEmpty() || !loginId.isEmpty() || !save.isEmpty())
            return Usage();
        QFile file(page);
        if (!file.open(QIODevice::ReadOnly)) {
            PrintError(QStringLiteral("tickwin-cli: cannot read %1").arg(page));
            return 1;
        }
        const std::unique_ptr<browser::Document> document =
            browser::Document::Parse(file.readAll(), {}, QUrl::fromLocalFile(page));
        List(*document, map, json);
        return 0;
    }
    if (code.isEmpty())
        return Usage();
    if (!CheckCode(code))
        return kExitUsage;

    const broker::GatewayConfig config = broker::PrepareGateway();
    if (!loginId.isEmpty()) {
        if (LoginWithPasswordFromInput(loginId) != broker::kLoggedIn)
            PrintError(
                QStringLiteral("tickwin-cli: the login failed; the page is the delayed one"));
    }
    int status = 0;
    {
        PageWindow window(config, !save.isEmpty());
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
