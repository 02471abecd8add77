// tickwin-cli: reads quotes and the settings file from the command line, with the program's code.
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/window_registry.h"
#include "common/messages.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "monitor/quote_row.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>

using namespace tickwin;

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitLoginEnded = 3;

int Usage() {
    std::fputs("usage: tickwin-cli quote [--raw] [--login-id ID] CODE...\n"
               "       tickwin-cli config path\n"
               "       tickwin-cli config get SECTION KEY\n"
               "       tickwin-cli config set SECTION KEY VALUE\n"
               "With --login-id the password is read from standard input (one line).\n",
               stderr);
    return kExitUsage;
}

void PrintLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int Config(const QStringList& args) {
    const QString folder = common::GetWindowsFolder();
    if (args.size() == 1 && args[0] == QLatin1String("path")) {
        PrintLine(common::SettingsFilePath(folder));
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("get")) {
        PrintLine(common::ReadSetting(args[1], args[2], folder));
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("set")) {
        common::WriteSetting(args[1], args[2], args[3], folder);
        return 0;
    }
    return Usage();
}

QString ReadPasswordLine() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString password = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return password;
}

int Quote(QStringList args) {
    bool raw = false;
    QString loginId;
    QStringList codes;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--raw"))
            raw = true;
        else if (arg == QLatin1String("--login-id") && !args.isEmpty())
            loginId = args.takeFirst();
        else if (arg.startsWith(QLatin1String("--")))
            return Usage();
        else
            codes << arg;
    }
    if (codes.isEmpty())
        return Usage();

    QString loginStatus;
    if (!loginId.isEmpty()) {
        // The password lives only in memory, is sent only to the gateway and never printed.
        QString password = ReadPasswordLine();
        broker::LoginToBroker(loginStatus, {[&] { return loginId; }, [&] { return password; }});
        password.fill(u'\0');
    }

    bool allNamed = true;
    broker::QuoteRecord record;
    for (const QString& code : std::as_const(codes)) {
        broker::FetchQuote(code, record, loginStatus);
        allNamed =
            allNamed && !record.Name.isEmpty() && !record.Name.contains(monitor::kUnknownStockMark);
        QJsonObject line;
        line.insert(QStringLiteral("code"), record.Code);
        if (raw) {
            line.insert(QStringLiteral("name"), record.Name);
            line.insert(QStringLiteral("price"), record.Price);
            line.insert(QStringLiteral("change"), record.Change);
            line.insert(QStringLiteral("volume"), record.Volume);
        } else {
            const monitor::QuoteRowCaptions captions = monitor::CutQuoteRow(record, {});
            line.insert(QStringLiteral("name"), captions.name);
            line.insert(QStringLiteral("price"), captions.price);
            line.insert(QStringLiteral("change"), captions.change);
            line.insert(QStringLiteral("volume"), captions.volume);
        }
        line.insert(QStringLiteral("login"), loginStatus);
        PrintLine(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
    }
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // A core dump could hold the password of a login.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    QCoreApplication app(argc, argv);
    common::SetMessageHandler([](const QString& text, common::MessageIcon) {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    });
    common::SetEndProgramHandler([] {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(kExitLoginEnded);
    });

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("config"))
        return Config(args);
    if (command == QLatin1String("quote"))
        return Quote(args);
    return Usage();
}
