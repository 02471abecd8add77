// Output, input and usage shared by every command of tickwin-cli.
#include "cli.h"

#include "broker/login_session.h"
#include "common/codec.h"
#include "common/stock_code.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace tickwin::cli {

QString UsageText() {
    // One line a command form, so that commands are added as lines of their own.
    const QStringList lines = {
        QStringLiteral("usage: tickwin-cli quote [--raw | --captions] [--login-id ID] CODE..."),
        QStringLiteral("       tickwin-cli watch [--interval S] [--csv] [--raw | --captions] "
                       "[--login-id ID] CODE..."),
        QStringLiteral("       tickwin-cli history [--date YYYY-MM-DD] [--captions] [CODE...]"),
        QStringLiteral("       tickwin-cli elements [--login-id ID] [--save FILE] [--json] CODE"),
        QStringLiteral("       tickwin-cli elements --page FILE [--json]"),
        QStringLiteral("       tickwin-cli doctor [--name NAME] [--login-id ID] [CODE]"),
        QStringLiteral("       tickwin-cli config path"),
        QStringLiteral("       tickwin-cli config init"),
        QStringLiteral("       tickwin-cli config keys"),
        QStringLiteral("       tickwin-cli config get SECTION KEY"),
        QStringLiteral("       tickwin-cli config set SECTION KEY VALUE"),
        QStringLiteral("       tickwin-cli help | --help | --version"),
        QStringLiteral("With --login-id the password is read from standard input (one line)."),
        QStringLiteral("A CODE is four digits. doctor checks code 4755 when none is given."),
        QStringLiteral("A read: time, code, name, price, change, volume, login; --raw gives the"),
        QStringLiteral("page's texts, --captions the quote list's captions."),
        QStringLiteral("Exit status: 0 done, 1 a code not read or the gateway not reached,"),
        QStringLiteral("2 bad usage, 3 the login ended, 4 doctor proposes a fix."),
    };
    return lines.join(u'\n') + u'\n';
}

int Usage() {
    const QByteArray bytes = UsageText().toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return kExitUsage;
}

void PrintLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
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

QString LoginWithPasswordFromInput(const QString& loginId) {
    QString password = ReadPasswordLine();
    QString loginStatus;
    broker::LoginToBroker(loginStatus, {[&] { return loginId; }, [&] { return password; }});
    password.fill(u'\0');
    return loginStatus;
}

std::optional<quotes::ReadShape> TakeShape(QStringList& args) {
    const bool raw = args.removeAll(QStringLiteral("--raw")) > 0;
    const bool captions = args.removeAll(QStringLiteral("--captions")) > 0;
    if (raw && captions)
        return std::nullopt;
    return raw        ? quotes::ReadShape::Raw
           : captions ? quotes::ReadShape::Captions
                      : quotes::ReadShape::Values;
}

bool CheckCode(QString& code) {
    if (const std::optional<QString> canonical = common::CanonicalCode(code)) {
        code = *canonical;
        return true;
    }
    PrintError(QStringLiteral("tickwin-cli: %1: a code is four digits, or has a letter 2nd or 4th "
                              "(130A, 1A00)")
                   .arg(code));
    return false;
}

} // namespace tickwin::cli
