// Output, input, errors, usage and argument reading shared by every command of tickwin-cli.
#include "cli.h"

#include "broker/login_session.h"
#include "common/codec.h"
#include "common/stock_code.h"
#include "startup/kept_login.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace tickwin::cli {
namespace {

// A command with several forms has several entries, each repeating its name. Both members point to
// string literals, which live as long as the program.
struct Form {
    const char* command;
    const char* rest;
};

// One line a command form, so that commands are added as lines of their own; the top-level help
// shows them all, a command's help its own.
constexpr Form kForms[] = {
    {"quote", "[--raw | --captions] [--login-id ID | --no-login] CODE..."},
    {"watch", "[--interval S] [--quiet-nights on|off] [--csv] [--raw | --captions] [--login-id "
              "ID | --no-login] CODE..."},
    {"history", "[--date YYYY-MM-DD] [--captions] [CODE...]"},
    {"holdings", "[--csv] [--login-id ID | --no-login]"},
    {"elements", "[--login-id ID] [--save FILE] [--json] CODE"},
    {"elements", "--page FILE [--json]"},
    {"doctor", "[--name NAME] [--login-id ID] [CODE]"},
    {"config", "path"},
    {"config", "init"},
    {"config", "keys"},
    {"config", "get SECTION KEY"},
    {"config", "set SECTION KEY VALUE"},
    {"market", "[--at YYYY-MM-DDTHH:MM[:SS]]"},
    {"market", "--days FROM TO"},
    {"login", "remember | forget | status"},
    {"autostart", "on | off | status"},
    {"chart", "--png FILE [--days N] [--width W --height H] CODE"},
};

// The forms of that command (every form for none), one a line: "Usage: " before the first, "or:"
// before the others, as help2man reads them.
QStringList FormLines(const QString& command = {}) {
    QStringList lines;
    for (const Form& form : kForms) {
        if (!command.isEmpty() && command != QLatin1String(form.command))
            continue;
        // The prefix depends on the lines kept so far and not on the place in the table, so a
        // command from the middle of it still starts with Usage. For config that gives Usage
        // before path and or: before init and keys. Both prefixes are seven characters wide, which
        // lines the commands up.
        lines << QStringLiteral("%1tickwin-cli %2 %3")
                     .arg(lines.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("  or:  "),
                          QLatin1String(form.command), QLatin1String(form.rest));
    }
    return lines;
}

// Flushes after every text, so a reader on a pipe gets each line at once and output to the two
// streams keeps its order.
void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Built in one place for both the parser and helpText, which adds it to the shown options itself.
QCommandLineOption HelpOption() {
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("shows this help")};
}

// The parser finds options by name, so adding an option and asking for it must use the same
// constant.
const QString kHelp = QStringLiteral("help");
const QString kLoginId = QStringLiteral("login-id");
const QString kNoLogin = QStringLiteral("no-login");
const QString kRaw = QStringLiteral("raw");
const QString kCaptions = QStringLiteral("captions");

// Every form of the command line.
QStringList UsageLines() {
    return FormLines() +
           QStringList{
               QStringLiteral("  or:  tickwin-cli help [COMMAND] | --help | --version"),
               QStringLiteral("COMMAND --help (or help COMMAND) shows that command's "
                              "options."),
           };
}

} // namespace

QString UsageText() {
    const QStringList lines =
        UsageLines() +
        QStringList{
            QStringLiteral("With --login-id the password is read from standard input (one line)."),
            QStringLiteral("Without, quote, watch and holdings log in with the login kept in the"),
            QStringLiteral("desktop's keyring (login remember), unless --no-login."),
            QStringLiteral("A CODE is four digits, or has a letter 2nd or 4th (130A, 1A00)."),
            QStringLiteral("doctor checks code 4755 when none is given."),
            QStringLiteral(
                "A read: time, code, name, price, change, volume, login; --raw gives the"),
            QStringLiteral("page's texts, --captions the quote list's captions."),
            QStringLiteral("Exit status: 0 done, 1 a code not read or the gateway not reached,"),
            QStringLiteral("2 bad usage, 3 the login ended, 4 doctor proposes a fix,"),
            QStringLiteral("5 the desktop's keyring did not answer or stayed locked,"),
            QStringLiteral("6 an autostart entry edited by hand was left as it is."),
        };
    return lines.join(u'\n') + u'\n';
}

// Qt ends its messages with a full stop. Dropping it makes "Unknown option 'x'." read like the
// commands' own problems, which have none.
QString ParseProblem(const QCommandLineParser& parser) {
    QString problem = parser.errorText();
    if (problem.endsWith(u'.'))
        problem.chop(1);
    return problem;
}

// Shows the forms of every command, where CommandLine::refuse shows only those of its own.
int RefuseCommandLine(const QString& problem) {
    return Fail(kExitUsage, problem + u'\n' + UsageLines().join(u'\n'));
}

void PrintLine(const QString& text) {
    Write(stdout, text + u'\n');
}

void PrintError(const QString& text) {
    Write(stderr, text + u'\n');
}

// Goes to standard error, so the JSON and CSV lines on standard output stay free of messages.
void Note(const QString& message) {
    PrintError(QStringLiteral("tickwin-cli: ") + message);
}

// Hands the status back so that a caller can report and return in one statement.
int Fail(int status, const QString& message) {
    Note(message);
    return status;
}

// The outcome tells what the failure meant for the command and may be empty; then the message ends
// after the reason in brackets, without the semicolon.
int KeyringRefused(const startup::KeyringAnswer& answer, const QString& outcome) {
    return Fail(kExitKeyring,
                QStringLiteral("the desktop's keyring did not answer or stayed locked (%1)")
                        .arg(answer.reason) +
                    (outcome.isEmpty() ? QString() : QStringLiteral("; ") + outcome));
}

// Gives an empty text at the end of input. A line that ends in \r\n comes out of getline with the
// \r still on it, which would become part of the password, so it is cut off. The local bytes are
// overwritten before returning; the returned text is left to the caller.
QString ReadPasswordLine() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString password = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return password;
}

QString ReadTerminalLine(const QString& prompt, bool secret) {
    // Input from a pipe or a file gets no prompt and needs no echo handling; the line is taken as
    // it comes.
    if (!::isatty(STDIN_FILENO))
        return ReadPasswordLine();
    // The prompt goes to standard error, so it shows even when standard output is redirected and
    // does not mix with it.
    Write(stderr, prompt);
    termios saved{};
    // The terminal is changed only when its present settings could be read, because saved is what
    // is put back after the line.
    const bool quiet = secret && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        // Clears the echo flag alone, so the terminal still works by lines, with backspace and
        // Enter as usual. TCSAFLUSH drops what was typed ahead and not yet read, so it does not
        // end up in the password.
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QString line = ReadPasswordLine();
    if (quiet) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        Write(stderr, QStringLiteral("\n")); // the line end the terminal did not echo
    }
    return line;
}

// Takes the password line from standard input before the login starts. The two callbacks hold
// references to locals of this call, so they may not be used after it returns, and the password is
// overwritten only once LoginToBroker is back.
broker::LoginOutcome LoginWithPasswordFromInput(const broker::BrokerContext& context,
                                                const QString& loginId, QString& loginStatus) {
    QString password = ReadPasswordLine();
    const broker::LoginOutcome outcome = broker::LoginToBroker(
        context, loginStatus, {[&] { return loginId; }, [&] { return password; }});
    password.fill(u'\0');
    return outcome;
}

// Picks the login for a command that reads quotes. A returned value is the exit status the command
// must end with; nullopt means go on, with or without a login, and loggedIn tells which.
// --login-id comes first, then the kept login if the folder is marked as having one, else none.
// The mark is looked at before the keyring, so without it the keyring is not asked at all.
std::optional<int> OpenLogin(const CommandLine& line, const broker::BrokerContext& context,
                             const QString& folder, QString& loginStatus, bool& loggedIn) {
    loggedIn = false;
    const QString loginId = line.loginId();
    if (!loginId.isEmpty() && line.isSet(kNoLogin))
        return line.refuse(QStringLiteral("--login-id and --no-login exclude each other"));
    broker::LoginOutcome outcome;
    if (!loginId.isEmpty()) {
        outcome = LoginWithPasswordFromInput(context, loginId, loginStatus);
    } else if (!line.isSet(kNoLogin) && startup::LoginMarkedKept(folder)) {
        startup::Login login;
        const startup::KeyringAnswer answer = startup::ReadKeptLogin(login);
        if (answer.outcome == startup::KeyringOutcome::Refused)
            return KeyringRefused(answer,
                                  QStringLiteral("--no-login reads without the kept login"));
        // The mark can be set while the keyring holds no login. The command then goes on without
        // one instead of failing.
        if (answer.outcome == startup::KeyringOutcome::NoneKept)
            return std::nullopt;
        outcome = broker::LoginToBroker(context, loginStatus,
                                        {[&] { return login.id; }, [&] { return login.password; }});
    } else {
        return std::nullopt;
    }
    // Set for any login that was tried, before its outcome is judged, so callers know to close the
    // session's windows.
    loggedIn = true;
    if (broker::ReportEndingLogin(outcome))
        return kExitLoginEnded;
    return std::nullopt;
}

QString CodeProblem(const QString& text) {
    return QStringLiteral("%1: a code is four digits, or has a letter 2nd or 4th (130A, 1A00)")
        .arg(text);
}

// Stops at the first text that is no code and leaves the ones before it in codes, so codes is
// complete only when nullopt comes back. Order and duplicates are kept: 4755 given twice is read
// twice.
std::optional<int> CheckCodes(const QStringList& texts, QList<common::StockCode>& codes) {
    codes.clear();
    for (const QString& text : texts) {
        const std::optional<common::StockCode> code = common::StockCode::FromText(text);
        if (!code)
            return Fail(kExitUsage, CodeProblem(text));
        codes << *code;
    }
    return std::nullopt;
}

CommandLine::CommandLine(const QString& command, const QString& description)
    : m_command(command), m_description(description) {
    m_parser.addOption(HelpOption());
}

// Without a valueName the option is a plain switch, as --csv is; with one it takes a value, as
// --date does. Shown::No keeps an option out of the help only; it is parsed all the same.
void CommandLine::addOption(const QString& name, const QString& description,
                            const QString& valueName, Shown shown) {
    const QCommandLineOption option(name, description, valueName);
    m_parser.addOption(option);
    if (shown == Shown::Yes)
        m_shown << option;
}

void CommandLine::addShapeOptions(Shown raw) {
    // Tells open to work out the shape; a command that does not call this must not have its shape
    // options asked for.
    m_hasShape = true;
    addOption(kRaw, QStringLiteral("the page's texts as the reader found them"), {}, raw);
    addOption(kCaptions, QStringLiteral("the quote list's captions"));
}

// Apart from addKeptLoginOption because elements and doctor take --login-id but have no
// --no-login.
void CommandLine::addLoginOption() {
    addOption(kLoginId, QStringLiteral("logs in as ID first, with the password on standard input"),
              QStringLiteral("ID"));
}

void CommandLine::addKeptLoginOption() {
    addLoginOption();
    addOption(kNoLogin, QStringLiteral("no login, not even with the login kept in the keyring"));
}

// After the first plain word everything is an argument, even with a dash in front, so a value such
// as -1 is not taken for an option. It has to be called before parse.
void CommandLine::takeRestAsArguments() {
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

// A returned value ends the command with that status, and 0 after --help is such a value: callers
// must test whether there is one, not whether it is zero. The parser skips the first entry as the
// program's name, so one is put in front or the first argument would be lost. Errors are checked
// before --help, so --help beside an unknown option is refused.
std::optional<int> CommandLine::parse(const QStringList& args) {
    if (!m_parser.parse(QStringList{QStringLiteral("tickwin-cli")} + args))
        return refuse(ParseProblem(m_parser));
    if (m_parser.isSet(kHelp)) {
        Write(stdout, helpText());
        return 0;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::open(const QStringList& args, Codes count) {
    if (const std::optional<int> end = parse(args))
        return end;
    // The parser warns when asked about an option that was never added, so the shape is asked for
    // only if its options were.
    if (m_hasShape) {
        const std::optional<quotes::ReadShape> given = shape();
        // shape has already printed the problem and the usage, so only the status is passed on.
        if (!given)
            return kExitUsage;
        m_shape = *given;
    }
    const QStringList texts = positional();
    if (count == Codes::AtLeastOne && texts.isEmpty())
        return refuse(QStringLiteral("no CODE given"));
    if (count == Codes::AtMostOne && texts.size() > 1)
        return refuse(QStringLiteral("one CODE only"));
    // A bad code ends the command here, before it has opened a login or a page; good ones are kept
    // for codes.
    return CheckCodes(texts, m_codes);
}

// Empty when the option was not given, which OpenLogin takes as no ID.
QString CommandLine::loginId() const {
    return m_parser.value(kLoginId);
}

// No value means both options were given and the refusal has been printed; neither of them means
// Values.
std::optional<quotes::ReadShape> CommandLine::shape() const {
    const bool raw = m_parser.isSet(kRaw);
    const bool captions = m_parser.isSet(kCaptions);
    if (raw && captions) {
        refuse(QStringLiteral("--raw and --captions exclude each other"));
        return std::nullopt;
    }
    return raw        ? quotes::ReadShape::Raw
           : captions ? quotes::ReadShape::Captions
                      : quotes::ReadShape::Values;
}

// Names the command before the problem and adds only its own forms. For quote without a code the
// first line is "tickwin-cli: quote: no CODE given".
int CommandLine::refuse(const QString& problem) const {
    return Fail(kExitUsage, m_command + QStringLiteral(": ") + problem + u'\n' +
                                FormLines(m_command).join(u'\n'));
}

// Goes over the options twice: first to spell them out and find the widest, then to print them
// with the descriptions in one column. For quote the widest is "--login-id ID" with 13 characters,
// so "--raw" is filled up with 8 spaces. names and options run in step, one entry each.
QString CommandLine::helpText() const {
    const QList<QCommandLineOption> options = m_shown + QList{HelpOption()};
    QStringList names;
    qsizetype width = 0;
    for (const QCommandLineOption& option : std::as_const(options)) {
        QStringList spelt;
        for (const QString& name : option.names())
            spelt << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString text = spelt.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            text += u' ' + option.valueName();
        width = qMax(width, text.size());
        names << text;
    }
    QStringList lines = FormLines(m_command);
    lines << m_description << QString() << QStringLiteral("Options:");
    // The negative width makes arg pad on the right, which keeps the option names flush left.
    for (qsizetype i = 0; i < options.size(); ++i)
        lines
            << QStringLiteral("  %1  %2").arg(names[i], -int(width)).arg(options[i].description());
    return lines.join(u'\n') + u'\n';
}

} // namespace tickwin::cli
