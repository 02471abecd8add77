// Output, input and usage shared by every command of tickwin-cli.
#include "cli.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace tickwin::cli {

int Usage() {
    std::fputs("usage: tickwin-cli quote [--raw] [--login-id ID] CODE...\n"
               "       tickwin-cli watch [--interval S] [--csv] [--login-id ID] CODE...\n"
               "       tickwin-cli history [--date YYYY-MM-DD] [CODE...]\n"
               "       tickwin-cli config path\n"
               "       tickwin-cli config init\n"
               "       tickwin-cli config keys\n"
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

QString ReadPasswordLine() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString password = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return password;
}

} // namespace tickwin::cli
