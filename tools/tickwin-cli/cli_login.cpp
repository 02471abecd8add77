// tickwin-cli login: the broker login kept in the desktop's keyring. The ID and the password come
// from the terminal (the password not echoed) or from standard input, never from the command line.
#include "cli.h"

#include "common/settings.h"
#include "startup/kept_login.h"

namespace tickwin::cli {

int Login(const QStringList& args) {
    CommandLine line(
        QStringLiteral("login"),
        QStringLiteral("remember: keeps a broker login in the desktop's keyring, the login "
                       "ID and then the\npassword read from the terminal (the password not "
                       "echoed) or one line each from\nstandard input. forget: removes it. "
                       "status: tells whether one is kept, never the\npassword."));
    if (const std::optional<int> end = line.parse(args))
        return *end;
    const QStringList words = line.positional();
    // Exactly one word is taken, so remember with an ID behind it is refused.
    if (words.size() != 1)
        return line.refuse(QStringLiteral("one of remember, forget or status is needed"));
    const QString folder = common::GetWindowsFolder();
    const QString& word = words.first();
    if (word == QLatin1String("remember")) {
        startup::Login login;
        // The ID is read before the password, so piped input needs its lines in that order. Both
        // lines are taken before the ID is checked, and an empty ID ends the command before the
        // keyring is asked.
        login.id = ReadTerminalLine(QStringLiteral("login ID: "), false);
        login.password = ReadTerminalLine(QStringLiteral("password: "), true);
        if (login.id.isEmpty())
            return line.refuse(QStringLiteral("no login ID given"));
        const startup::KeyringAnswer answer = startup::KeepLogin(login.id, login.password, folder);
        // Any answer but Done means the login was not kept, while forget and status take NoneKept
        // as a plain answer and end with 0.
        if (answer.outcome != startup::KeyringOutcome::Done)
            return KeyringRefused(answer, QStringLiteral("nothing was stored"));
        PrintLine(QStringLiteral("kept the login of %1 in the desktop's keyring").arg(login.id));
        return 0;
    }
    if (word == QLatin1String("forget")) {
        const startup::KeyringAnswer answer = startup::ForgetLogin(folder);
        if (answer.outcome == startup::KeyringOutcome::Refused)
            return KeyringRefused(answer, QStringLiteral("nothing was removed"));
        PrintLine(answer.outcome == startup::KeyringOutcome::Done
                      ? QStringLiteral("removed the kept login")
                      : QStringLiteral("no login was kept"));
        return 0;
    }
    if (word == QLatin1String("status")) {
        startup::Login login;
        // The keyring is asked whether or not the folder carries the mark, so that a login which
        // is there but unused can be told apart from none.
        const startup::KeyringAnswer answer = startup::ReadKeptLogin(login);
        if (answer.outcome == startup::KeyringOutcome::Refused)
            return KeyringRefused(answer);
        // OpenLogin uses the kept login only while LoginMarkedKept holds for the folder, so an
        // entry without that mark is reported as kept but not in use. All three answers end with
        // 0; a script has to read the text to tell them apart.
        if (answer.outcome == startup::KeyringOutcome::NoneKept)
            PrintLine(QStringLiteral("no login kept"));
        else if (startup::LoginMarkedKept(folder))
            PrintLine(QStringLiteral("a login is kept for %1").arg(login.id));
        else
            PrintLine(QStringLiteral("a login is kept for %1, but not in use: "
                                     "login remember uses it again")
                          .arg(login.id));
        return 0;
    }
    return line.refuse(QStringLiteral("%1: not remember, forget or status").arg(word));
}

} // namespace tickwin::cli
