#pragma once
// Shared pieces of tickwin-cli: exit codes, output lines, errors, the usage texts, the reading of
// a command's arguments and the commands.

#include "broker/login_session.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "quotes/quote_read.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tickwin::startup {
struct KeyringAnswer;
}

namespace tickwin::cli {

constexpr int kExitUsage = 2;
constexpr int kExitLoginEnded = 3;
// doctor: a page-map value would make the reader right again (or something reads wrong).
constexpr int kExitFixProposed = 4;
// login, and a command that would use a kept login: the desktop's keyring did not answer or
// stayed locked.
constexpr int kExitKeyring = 5;
// autostart: an entry the user edited or disabled was left as it is.
constexpr int kExitLeftAsIs = 6;

// The usage of every command, ending with a line feed.
QString UsageText();
// What the parser found wrong, without Qt's full stop, to stand after a colon.
QString ParseProblem(const QCommandLineParser& parser);
// Names the problem above the usage of every command and gives kExitUsage.
int RefuseCommandLine(const QString& problem);
// One line of UTF-8 on standard output, flushed at once (scripts read it as it comes).
void PrintLine(const QString& text);
// One line of UTF-8 on standard error.
void PrintError(const QString& text);
// "tickwin-cli: message" on standard error: every complaint of tickwin-cli itself.
void Note(const QString& message);
// Notes the message and gives the exit status, for `return Fail(...)`.
int Fail(int status, const QString& message);
// The keyring's refusal in one line, its own reason and what became of the command (outcome,
// when given), with kExitKeyring.
int KeyringRefused(const startup::KeyringAnswer& answer, const QString& outcome = {});
// One line from standard input, without its line end; the copy read is wiped.
QString ReadPasswordLine();
// One line from the terminal after a prompt on standard error, not echoed when secret; from
// standard input without a prompt when it is no terminal.
QString ReadTerminalLine(const QString& prompt, bool secret);
// Logs in with the ID and the password line of standard input, setting the login status; an
// outcome that ends the command is left to broker::ReportEndingLogin and kExitLoginEnded. The
// password lives only in memory, is sent only to the gateway and never printed.
broker::LoginOutcome LoginWithPasswordFromInput(const broker::BrokerContext& context,
                                                const QString& loginId, QString& loginStatus);
// Why text is no stock code: "12x4: a code is four digits, …".
QString CodeProblem(const QString& text);
// Each a stock code as the Run command takes it, canonical afterwards. Names the first that is
// none and gives kExitUsage; nothing when all are codes.
std::optional<int> CheckCodes(const QStringList& texts, QList<common::StockCode>& codes);

// One command's options and arguments, read with QCommandLineParser; --help prints the command's
// usage forms, its description and its options.
class CommandLine {
public:
    CommandLine(const QString& command, const QString& description);

    // An option without a value, or with one when valueName is given. A hidden option is read
    // but not shown, for one that is refused with a reason of its own.
    enum class Shown { Yes, No };
    void addOption(const QString& name, const QString& description, const QString& valueName = {},
                   Shown shown = Shown::Yes);
    // --raw and --captions: the shape of the reads to print.
    void addShapeOptions(Shown raw = Shown::Yes);
    // --login-id ID, the same for every command that logs in.
    void addLoginOption();
    // --login-id and --no-login, for a command that otherwise logs in with a kept login.
    void addKeptLoginOption();
    // Reads every argument after the first that is no option as an argument too, so that a
    // value may start with a dash (a colour such as -2147483633).
    void takeRestAsArguments();

    // Reads the command's own arguments. Gives the exit status when the command ends here: 0
    // once --help has printed the help, kExitUsage once the problem has been named. Nothing when
    // the command is to run.
    std::optional<int> parse(const QStringList& args);
    // How many CODEs the command takes.
    enum class Codes { AtLeastOne, Any, AtMostOne };
    // The opening of every command that reads codes: parse() above, the shape when its options
    // were added, and the CODEs, each checked as the Run command takes it before any request.
    // Gives the exit status as parse() does.
    std::optional<int> open(const QStringList& args, Codes count);
    // After open(): the shape asked for, and the codes in their canonical spelling.
    quotes::ReadShape readShape() const { return m_shape; }
    const QList<common::StockCode>& codes() const { return m_codes; }
    bool isSet(const QString& name) const { return m_parser.isSet(name); }
    QString value(const QString& name) const { return m_parser.value(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }
    // The ID of --login-id; empty when none is given.
    QString loginId() const;
    // Values when neither --raw nor --captions was given; nothing, once that is refused, when
    // both were.
    std::optional<quotes::ReadShape> shape() const;

    // Names the problem with the command's usage and gives kExitUsage.
    int refuse(const QString& problem) const;
    QString helpText() const;

private:
    QString m_command;
    QString m_description;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_shown; // in the order of the help
    bool m_hasShape = false;
    quotes::ReadShape m_shape = quotes::ReadShape::Values;
    QList<common::StockCode> m_codes;
};

// The login of a command that reads quotes: as --login-id with the password from standard input,
// else with the login kept in the desktop's keyring unless --no-login (or none is kept). loggedIn
// tells whether a login was made, whose session is to be closed at the end. Gives the exit
// status when the command ends here.
std::optional<int> OpenLogin(const CommandLine& line, const broker::BrokerContext& context,
                             const QString& folder, QString& loginStatus, bool& loggedIn);

// {"holding": {…}} for a code with a holding, to add to its read's record; {} for none. A stored
// value that is malformed is noted once a code and counts as none.
QJsonObject HoldingMembers(const common::Settings& settings, const common::StockCode& code,
                           const quotes::ReadNumbers& numbers);

int Config(const QStringList& args);
int Holdings(const QStringList& args);
int Quote(const QStringList& args);
int Watch(const QStringList& args);
int History(const QStringList& args);
int Elements(const QStringList& args);
int Doctor(const QStringList& args);
int Market(const QStringList& args);
int Login(const QStringList& args);
int Autostart(const QStringList& args);
int Chart(const QStringList& args);

} // namespace tickwin::cli
