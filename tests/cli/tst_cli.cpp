// tickwin-cli as a user runs it: its output, exit codes and settings access.
#include "broker/page_doctor.h"
#include "broker_sim_process.h"
#include "child_process.h"
#include "common/setting_keys.h"
#include "common/setting_lookup.h"
#include "common/settings.h"
#include "config_set_command.h"
#include "quotes/quote_read.h"
#include "temp_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tickwin;
using tickwin::testing::BrokerSimProcess;
using tickwin::testing::TempSettings;

namespace {

using Run = testing::ChildRun;

// The child inherits XDG_CONFIG_HOME from TempSettings, so it reads the test's settings file.
Run Cli(const QStringList& args, const QByteArray& input = {}) {
    // Input becomes the child's standard input; the tests that log in pass the password there as
    // one line, and the others leave it empty.
    return testing::RunCli(args, input);
}

QList<QJsonObject> Lines(const QByteArray& out) {
    QList<QJsonObject> lines;
    // Output that ends in a newline leaves an empty last piece, which is skipped. A line that does
    // not parse as a JSON object still counts as an empty object, so callers check both the number
    // of lines and the fields.
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// The words of a command as a POSIX shell splits them (plain words and '...' quoting).
QStringList ShellWords(const QString& command) {
    QStringList words;
    QString word;
    // Kept apart from word.isEmpty(), because a quoted empty word is still a word: '' must give
    // one empty string.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        // Inside quotes only the closing quote is special. Spaces, backslashes and double quotes
        // are kept, so '" 出来高(株)"' becomes the one word " 出来高(株)" with its double quotes.
        if (quoted) {
            if (c == u'\'')
                quoted = false;
            else
                word += c;
        } else if (c == u'\'') {
            // Opening a quote also starts a word, or continues the current one: a'b c'd is the
            // single word ab cd.
            quoted = inWord = true;
        } else if (c == u'\\' && i + 1 < command.size()) {
            // The increment takes the escaped character here and keeps the loop from seeing it
            // again. With this, 'a'\''b' comes out as a'b. A backslash at the very end has nothing
            // to escape and is kept as it is by the last branch.
            word += command[++i];
            inWord = true;
        } else if (c == u' ') {
            // Testing inWord means that a run of spaces, or spaces at the start, adds no empty
            // words.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word usually has no space after it, so it is added here. A quote left open is not
    // reported; what was collected so far becomes the word.
    if (inWord)
        words << word;
    return words;
}

// The commands of doctor's fix lines, in order.
QStringList FixCommands(const QByteArray& out) {
    QStringList commands;
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        // A fix line has three tab-separated fields, the command being the third. section()
        // without an end takes everything from there on, so a tab inside the command would not cut
        // it short.
        if (line.startsWith(QLatin1String("fix\t")))
            commands << line.section(u'\t', 2);
    }
    return commands;
}

// Runs each command as printed (its first word is the program's name).
bool RunCommands(const QStringList& commands) {
    // Stops at the first command that fails; what earlier ones wrote stays in the settings file.
    // An empty list returns true, which the doctor row without any fixes relies on.
    for (const QString& command : commands) {
        QStringList words = ShellWords(command);
        // value(0) gives an empty string for a command without words, so such a line returns false
        // here and never reaches removeFirst().
        if (words.value(0) != QLatin1String("tickwin-cli"))
            return false;
        words.removeFirst();
        if (Cli(words).exitCode != 0)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot X once for each row that
// X_data adds. The class has no fields: a test that needs settings or a simulator makes its own as
// locals. TempSettings comes first, because the simulator is started for its folder and the child
// finds its file through the environment; being declared first, it is also destroyed last.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void quotes();
    void letterCodes();
    void quotesAsServed();
    void usage_data();
    void usage();
    void login();
    void loginOnMaintenance();
    void config();
    void configGet_data();
    void configGet();
    void configRefused_data();
    void configRefused();
    void configAlert_data();
    void configAlert();
    void configGetAlertOldKey();
    void valueEnds_data();
    void valueEnds();
    void configInit();
    void configKeys();
    void help_data();
    void help();
    void commandHelp_data();
    void commandHelp();
    void badCodes_data();
    void badCodes();
    void whyNotRead_data();
    void whyNotRead();
    void elements();
    void elementsSavedPage();
    void doctorDesigned();
    void doctorUnreachable();
    void doctorDrifted_data();
    void doctorDrifted();
};

// Codes with a letter, given in lower case, read as the exchange writes them; 0123 keeps its zero.
void TestCli::letterCodes() {
    // The simulator is frozen because an exact price is compared below, and it is given a name for
    // 0123 so that this code is a listed stock.
    TempSettings settings;
    BrokerSimProcess sim({"--frozen", "--name", QStringLiteral(u"0123=テスト銘柄")});
    QVERIFY(sim.startFor(settings.folder()));

    const Run run = Cli({"quote", "130a", "1A00", "0123", "131A"});
    QCOMPARE(run.exitCode, 1); // 131A is listed nowhere
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 4);
    // The codes as expected back: 130a was typed in lower case and must come out as 130A, while
    // 0123 keeps four characters.
    const QStringList codes{"130A", "1A00", "0123", "131A"};
    const QStringList names{QStringLiteral(u"みらい創薬"), QStringLiteral(u"あおば精工"),
                            QStringLiteral(u"テスト銘柄"),
                            QStringLiteral(u"対象銘柄が見つかりません")};
    // The unlisted code gets its line too, in its place, with the page's own message as the name.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(lines[i]["code"].toString(), codes[i]);
        QCOMPARE(lines[i]["name"].toString(), names[i]);
    }
    QCOMPARE(lines[0]["price"].toString(), QStringLiteral("1,526"));
    // What the simulator was asked for, in order. This shows that the codes were already in upper
    // case in the requests and not just in the output, and that each was requested once. It is
    // read before the next run adds pages.
    QStringList asked;
    for (const testing::ServedPage& page : sim.servedPages())
        asked << page.code;
    QCOMPARE(asked, codes);

    const Run captions = Cli({"quote", "--captions", "130A", "0123"});
    const QList<QJsonObject> shown = Lines(captions.out);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0]["name"].toString(), QStringLiteral(u" 130A みらい創薬"));
    // The caption shows a code as the quote list does, without its leading zero: 0123 becomes 123,
    // while 130A stays whole.
    QCOMPARE(shown[1]["name"].toString(), QStringLiteral(u" 123 テスト銘柄"));
}

void TestCli::quotes() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));

    const Run shown = Cli({"quote", "4755", "7203"});
    QCOMPARE(shown.exitCode, 0);
    const QList<QJsonObject> lines = Lines(shown.out);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]["code"].toString(), QStringLiteral("4755"));
    QCOMPARE(lines[0]["name"].toString(), QStringLiteral(u"楽天グループ"));
    // This simulator is not frozen, so the price is checked for its form alone: present and
    // without spaces. The caption form of the same field, further down, starts with a space.
    QVERIFY(!lines[0]["price"].toString().isEmpty());
    QVERIFY(!lines[0]["price"].toString().contains(' '));
    QCOMPARE(lines[1]["code"].toString(), QStringLiteral("7203"));
    // No --login-id was given, so the status read from the page is NG; the login test expects OK.
    QCOMPARE(lines[1]["login"].toString(), QStringLiteral("NG"));

    const QList<QJsonObject> captions = Lines(Cli({"quote", "--captions", "4755"}).out);
    QCOMPARE(captions.size(), 1);
    QVERIFY(captions[0]["name"].toString().startsWith(QStringLiteral(u" 4755 楽天グループ")));
    QVERIFY(captions[0]["price"].toString().startsWith(' '));

    const Run raw = Cli({"quote", "--raw", "4755", "0001"});
    QCOMPARE(raw.exitCode, 1); // the second code has no stock
    const QList<QJsonObject> rawLines = Lines(raw.out);
    QCOMPARE(rawLines.size(), 2);
    // Raw texts are as the page has them, so the price still carries its label in front, which the
    // plain form drops.
    QVERIFY(rawLines[0]["price"].toString().startsWith(QStringLiteral(u"現在値")));
    QVERIFY(rawLines[1]["name"].toString().contains(QStringLiteral(u"対象銘柄")));
}

// Run after run against the moving simulator, each line holds what the page served for its code
// gave: its texts with --raw, the quote list's captions with --captions, the values without.
// Every fourth answer fails: that code's line has no name (captions: " 取得不可" beside the code)
// and the exit status is 1.
void TestCli::quotesAsServed() {
    TempSettings settings;
    // Three codes in four runs make twelve answers, of which the 4th, 8th and 12th fail. That is
    // the first code of the second run, the second of the third and the third of the fourth: the
    // first run is whole, and each place in the list fails once.
    BrokerSimProcess sim({"--seed", "11", "--fault", "status500", "--fault-path", "/ETGate/quote",
                          "--fault-every", "4"});
    QVERIFY(sim.startFor(settings.folder()));
    const QStringList codes{"4755", "6758", "9984"};

    // Both counters run on across the four runs: answers counts the quote requests, failed ones
    // included, and served counts the pages used, which is also the index of the next one.
    int answers = 0;
    qsizetype served = 0;
    using quotes::ReadShape;
    // Raw comes twice; the fourth run is needed to bring the count of answers to twelve.
    const std::pair<QString, ReadShape> shapes[] = {{{}, ReadShape::Values},
                                                    {"--raw", ReadShape::Raw},
                                                    {"--captions", ReadShape::Captions},
                                                    {"--raw", ReadShape::Raw}};
    for (const auto& [option, shape] : shapes) {
        // The option is left out when it is empty, as an empty string in the list would reach the
        // program as an argument of its own.
        const Run run = Cli(QStringList{"quote"} +
                            (option.isEmpty() ? QStringList() : QStringList{option}) + codes);
        const QList<QJsonObject> lines = Lines(run.out);
        // The list holds the pages of the earlier runs as well, so it is read anew after each run
        // and indexed on from served.
        const QList<testing::ServedPage> pages = sim.servedPages();
        QCOMPARE(lines.size(), codes.size());
        bool failed = false;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const std::optional<common::StockCode> code = common::StockCode::FromText(codes[i]);
            // A record with the code alone stands for a failed answer; the branch below fills in
            // the texts when a page was served.
            broker::QuoteRecord record{code, {}, {}, {}, {}};
            // Counted before the test, so the first answer is number 1 and the multiples of four
            // match --fault-every 4.
            if (++answers % 4 != 0) {
                // Checked before indexing: if a page is lacking, the test ends here with a message
                // instead of reading past the list.
                QCOMPARE_LT(served, pages.size());
                const testing::ServedPage& p = pages[served++];
                QCOMPARE(p.code, codes[i]);
                record = {code, p.name, p.price, p.change, p.volume};
            } else {
                failed = true;
            }
            // The expected texts are worked out from the page that was really served, so the test
            // can run against moving prices without holding any of them.
            const quotes::QuoteRead read =
                quotes::ReadOf(record, broker::DesignedPageMap(), {}, {}, shape);
            const QStringList expected{read.name, read.price, read.change, read.volume};
            const QJsonObject& line = lines[i];
            QCOMPARE(line["code"].toString(), codes[i]);
            // The extra parentheses keep the commas within the braces from being taken as
            // separators of the macro's arguments.
            QCOMPARE((QStringList{line["name"].toString(), line["price"].toString(),
                                  line["change"].toString(), line["volume"].toString()}),
                     expected);
        }
        // Every page served so far must have been matched to a line; a code fetched twice would
        // leave one over.
        QCOMPARE(pages.size(), served);
        QCOMPARE(run.exitCode, failed ? 1 : 0);
    }
}

void TestCli::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem"); // the first line on standard error
    QTest::addColumn<QString>("usage");   // how the second begins
    // The usage of all commands begins with quote's form, so this text equals the one in the quote
    // rows.
    const QString all = QStringLiteral("Usage: tickwin-cli quote ");
    QTest::newRow("nothing") << QStringList() << "a command is needed" << all;
    QTest::newRow("unknown command") << QStringList{"fly"} << "fly: no such command" << all;
    QTest::newRow("unknown option before the command")
        << QStringList{"--what", "quote", "4755"} << "Unknown option 'what'" << all;
    QTest::newRow("help of two commands")
        << QStringList{"help", "quote", "watch"} << "help: one COMMAND at most" << all;
    QTest::newRow("quote without codes") << QStringList{"quote"} << "quote: no CODE given"
                                         << "Usage: tickwin-cli quote ";
    QTest::newRow("unknown option")
        << QStringList{"quote", "--what", "4755"} << "quote: Unknown option 'what'"
        << "Usage: tickwin-cli quote ";
    QTest::newRow("option without its value")
        << QStringList{"quote", "4755", "--login-id"} << "quote: Missing value after '--login-id'"
        << "Usage: tickwin-cli quote ";
    QTest::newRow("value to a switch")
        << QStringList{"quote", "--raw=yes", "4755"} << "quote: Unexpected value after '--raw'"
        << "Usage: tickwin-cli quote ";
    QTest::newRow("two shapes") << QStringList{"quote", "--raw", "--captions", "4755"}
                                << "quote: --raw and --captions exclude each other"
                                << "Usage: tickwin-cli quote ";
    // Whole seconds only, unlike the setting SleepTime, which takes 1.5.
    QTest::newRow("interval not a number")
        << QStringList{"watch", "--interval", "1.5", "4755"}
        << "watch: --interval takes a whole number of seconds, not '1.5'"
        << "Usage: tickwin-cli watch ";
    // Here the value is joined to the option with an equals sign; the row above gives it as a
    // separate argument.
    QTest::newRow("interval below zero")
        << QStringList{"watch", "--interval=-1", "4755"}
        << "watch: --interval takes a whole number of seconds, not '-1'"
        << "Usage: tickwin-cli watch ";
    QTest::newRow("watch without codes") << QStringList{"watch", "--csv"} << "watch: no CODE given"
                                         << "Usage: tickwin-cli watch ";
    // The option is known to other commands, so history answers with a reason of its own instead
    // of the unknown option message.
    QTest::newRow("history has no page texts")
        << QStringList{"history", "--raw"}
        << "history: a history keeps no page texts; --raw is for quote and watch"
        << "Usage: tickwin-cli history ";
    QTest::newRow("history of no date") << QStringList{"history", "--date", "14.12.2026"}
                                        << "history: --date takes YYYY-MM-DD, not '14.12.2026'"
                                        << "Usage: tickwin-cli history ";
    QTest::newRow("elements of two codes")
        << QStringList{"elements", "4755", "7203"} << "elements: one CODE only"
        << "Usage: tickwin-cli elements ";
    QTest::newRow("elements of a saved page and a code")
        << QStringList{"elements", "--page", "answer.html", "4755"}
        << "elements: --page takes no CODE, --login-id or --save"
        << "Usage: tickwin-cli elements ";
    QTest::newRow("doctor of two codes")
        << QStringList{"doctor", "4755", "7203"} << "doctor: one CODE only"
        << "Usage: tickwin-cli doctor ";
    QTest::newRow("doctor's unknown option")
        << QStringList{"doctor", "--fix"} << "doctor: Unknown option 'fix'"
        << "Usage: tickwin-cli doctor ";
    QTest::newRow("config without a subcommand")
        << QStringList{"config"} << "config: path, init, keys, get or set is needed"
        << "Usage: tickwin-cli config ";
    QTest::newRow("config's unknown subcommand")
        << QStringList{"config", "list"} << "config: list is none of path, init, keys, get and set"
        << "Usage: tickwin-cli config ";
    // The count covers what follows the subcommand: SECTION and KEY for get, and VALUE as well for
    // set. USER alone is therefore 1 of 2.
    QTest::newRow("config get without key")
        << QStringList{"config", "get", "USER"} << "config: get takes 2 arguments, not 1"
        << "Usage: tickwin-cli config ";
    QTest::newRow("config set without value") << QStringList{"config", "set", "USER", "SleepTime"}
                                              << "config: set takes 3 arguments, not 2"
                                              << "Usage: tickwin-cli config ";
}

// Bad usage: exit status 2, nothing on standard output, the problem named on standard error above
// the usage of the command (of every command when none was given).
void TestCli::usage() {
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    QFETCH(QString, usage);
    TempSettings settings;
    const Run run = Cli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n');
    // value() returns an empty string when standard error has too few lines, so the comparison
    // fails cleanly instead of going out of range.
    QCOMPARE(lines.value(0), QStringLiteral("tickwin-cli: ") + problem);
    QVERIFY2(lines.value(1).startsWith(usage), run.err.constData());
    // A refused command must not create or fill the settings file either.
    QVERIFY(settings.bytes().isEmpty());
}

void TestCli::login() {
    TempSettings settings;
    // The time in milliseconds makes a text that would not turn up in the output by chance, which
    // the searches at the end depend on.
    const QString password = QStringLiteral("pw-%1").arg(QDateTime::currentMSecsSinceEpoch());
    BrokerSimProcess sim({"--user", "alice", "--password-file", "-"}, password);
    QVERIFY(sim.startFor(settings.folder()));
    // The arguments name only the ID; the password follows on standard input as a line.
    const Run run = Cli({"quote", "--login-id", "alice", "4755"}, password.toUtf8() + "\n");
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["login"].toString(), QStringLiteral("OK"));
    // The password may appear in none of the places a run leaves text: standard output, standard
    // error and the settings file.
    QVERIFY(!run.out.contains(password.toUtf8()) && !run.err.contains(password.toUtf8()));
    QVERIFY(!settings.bytes().contains(password.toUtf8()));
}

void TestCli::loginOnMaintenance() {
    TempSettings settings;
    BrokerSimProcess sim({"--maintenance"});
    QVERIFY(sim.startFor(settings.folder()));
    const Run run = Cli({"quote", "--login-id", "alice", "4755"}, "pw\n");
    // Status 3 is kept apart from 1, a code that was not read, and 2, bad usage. Maintenance ends
    // the run before any code's line is printed, where a failed quote would still print one.
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QString::fromUtf8(run.err).trimmed(),
             QStringLiteral(u"E-TRADEはメンテナンス中です。プログラムを終了します。"));
}

void TestCli::config() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "path"}).out.trimmed(), settings.iniPath().toUtf8());
    // Nothing has been set yet, so this is the default; configGet checks the note that goes with
    // it.
    QCOMPARE(Cli({"config", "get", "USER", "SleepTime"}).out, QByteArray("120\n"));
    QCOMPARE(Cli({"config", "set", "USER", "SleepTime", "1.5"}).exitCode, 0);
    // Section and key are found whatever their case.
    QCOMPARE(Cli({"config", "get", "user", "sleeptime"}).out, QByteArray("1.5\n"));
    // The whole file is compared: the key as typed in the set command, CRLF line ends, and nothing
    // else written by the get runs before or after.
    QCOMPARE(settings.bytes(), QByteArray("[USER]\r\nSleepTime=1.5\r\n"));
    // A Windows system colour is negative: after SECTION nothing is an option.
    QCOMPARE(Cli({"config", "set", "USER", "BackColor", "-2147483633"}).exitCode, 0);
    QCOMPARE(Cli({"config", "get", "USER", "BackColor"}).out, QByteArray("-2147483633\n"));
}

void TestCli::configRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    // Ends the messages about sections and keys that are not declared. The rows about a code or a
    // value state the accepted form instead and do not have it.
    const QString keys = QStringLiteral("; tickwin-cli config keys lists every key");
    QTest::newRow("get of a key the program does not read")
        << QStringList{"config", "get", "USER", "Nothing"} << "USER has no key Nothing" + keys;
    // The message repeats the section and key as they were typed, so user stays in lower case.
    QTest::newRow("set of a key the program does not read")
        << QStringList{"config", "set", "user", "SleepTme", "60"}
        << "user has no key SleepTme" + keys;
    QTest::newRow("get of a section the program does not read")
        << QStringList{"config", "get", "USR", "SleepTime"} << "there is no section USR" + keys;
    QTest::newRow("set of a section the program does not read")
        << QStringList{"config", "set", "ALERTS", "4755", ">=830"}
        << "there is no section ALERTS" + keys;
    // The family has the boxes 1 to 8; this row and the next try the numbers just outside both
    // ends.
    QTest::newRow("a ninth code box") << QStringList{"config", "set", "MEIGARA", "MEIGARA9", "7203"}
                                      << "MEIGARA has no key MEIGARA9" + keys;
    QTest::newRow("box 0") << QStringList{"config", "get", "MEIGARA", "MEIGARA0"}
                           << "MEIGARA has no key MEIGARA0" + keys;
    QTest::newRow("alert of no code")
        << QStringList{"config", "set", "ALERT", "12x4", ">=5"}
        << "ALERT 12x4: a code is four digits, or has a letter 2nd or 4th (130A, 1A00)";
    // Each row catches config set writing a value its key's readers would not take.
    QTest::newRow("seconds that are no number")
        << QStringList{"config", "set", "USER", "SleepTime", "abc"}
        << R"(USER SleepTime takes a number of seconds, such as 120 or 1.5, not "abc")";
    // One outer pair of double quotes is taken off the value before it is checked, and the message
    // adds its own: the typed "2" is shown as "2", not with doubled quotes. It is refused because
    // 2 is neither 0 nor 1.
    QTest::newRow("a check value in quotes, as read back")
        << QStringList{"config", "set", "USER", "FormView", "\"2\""}
        << R"(USER FormView takes 0 or 1, not "2")";
    QTest::newRow("a host with a path")
        << QStringList{"config", "set", "BROKER", "Host", "127.0.0.1/x"}
        << R"(BROKER Host takes a host with an optional :port, such as 127.0.0.1:8443, not "127.0.0.1/x")";
    // One limit that cannot be read refuses the whole value, though <=790 alone would do. The
    // message names the bad part first and then the full text.
    QTest::newRow("alert limits not understood")
        << QStringList{"config", "set", "ALERT", "4755", ">=abc;<=790"}
        << R"(ALERT 4755 takes limits such as >=830;<=790;%>=3 (not understood: >=abc), not ">=abc;<=790")";
    // The code is checked for get as well, so a code that cannot exist is an error and not merely
    // a key that is not set.
    QTest::newRow("alert of a letter no code has")
        << QStringList{"config", "get", "ALERT", "130B"}
        << "ALERT 130B: a code is four digits, or has a letter 2nd or 4th (130A, 1A00)";
}

// A section or key the program does not declare is refused with status 2, naming it and where
// the keys are listed, and so is a value its key's readers would not take, naming the key and the
// form; the file stays as it was.
void TestCli::configRefused() {
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    TempSettings settings;
    // The file starts with a real entry, so that the last check would notice a rewrite as well as
    // an addition.
    const QByteArray before = "[USER]\r\nSleepTime=60\r\n";
    settings.setBytes(before);
    const Run run = Cli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // All of standard error is compared: the problem is its only line. Unlike the errors in usage,
    // which also end with status 2, no usage text follows.
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("tickwin-cli: config: ") + problem + u'\n');
    QCOMPARE(settings.bytes(), before);
}

void TestCli::configAlert_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("letter code in lower case") << "130a"
                                               << "130A";
    QTest::newRow("letter 2nd") << "1a00"
                                << "1A00";
    QTest::newRow("leading zero kept") << "0123"
                                       << "0123";
}

// The ALERT family takes any stock code, stored under the code as the program keys it.
void TestCli::configAlert() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TempSettings settings;
    const Run set = Cli({"config", "set", "ALERT", typed, ">=1500"});
    QCOMPARE(set.exitCode, 0);
    QVERIFY(set.err.isEmpty());
    // The first equals sign divides key from value, so 130A=>=1500 is the key 130A with the value
    // >=1500.
    QCOMPARE(settings.bytes(), "[ALERT]\r\n" + stored.toLatin1() + "=>=1500\r\n");
    // Reading with the letter in lower case must reach the same entry. For 0123 this changes
    // nothing.
    QCOMPARE(Cli({"config", "get", "ALERT", stored.toLower()}).out, QByteArray(">=1500\n"));
}

// A limit kept under the code's number, as the quote list once wrote it, is what the list still
// reads for the code with its leading zero; the code's own key, once there, wins. Catches get
// reading only the code's own key, and the old key read without saying so.
void TestCli::configGetAlertOldKey() {
    TempSettings settings;
    // The entry is the key 123 with the value >=500; the code 0123 has no key of its own yet.
    settings.setBytes("[ALERT]\r\n123=>=500\r\n");
    const Run old = Cli({"config", "get", "ALERT", "0123"});
    // Falling back to the old key counts as success. The value alone goes to standard output and
    // the remark to standard error, so a script that reads the output gets just the value.
    QCOMPARE(old.exitCode, 0);
    QCOMPARE(old.out, QByteArray(">=500\n"));
    QCOMPARE(QString::fromUtf8(old.err),
             QStringLiteral("tickwin-cli: ALERT 0123 is not set; printed the value of the old key "
                            "ALERT 123\n"));
    // Writes under 0123. From then on the old key must neither be printed nor mentioned.
    QCOMPARE(Cli({"config", "set", "ALERT", "0123", ">=600"}).exitCode, 0);
    const Run own = Cli({"config", "get", "ALERT", "0123"});
    QCOMPARE(own.out, QByteArray(">=600\n"));
    QVERIFY(own.err.isEmpty());
}

void TestCli::configGet_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // "not found": no such key in the file
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("note"); // what standard error says, if anything
    QTest::newRow("missing, its default") << "USER"
                                          << "SleepTime"
                                          << "not found"
                                          << "120"
                                          << "USER SleepTime is not set; printed its default";
    // The default ends in three spaces, and they must reach the output.
    QTest::newRow("missing text, ends kept")
        << "BROKER"
        << "DelayNotice"
        << "not found" << QStringLiteral(u"株価：20分ディレイ   ")
        << "BROKER DelayNotice is not set; printed its default";
    QTest::newRow("missing member of a family")
        << "MEIGARA"
        << "MEIGARA3"
        << "not found"
        << ""
        << "MEIGARA MEIGARA3 is not set; printed its default";
    // With no default to fall back on, the words "not found" are printed as the value; the exit
    // status is still 0, as in the other rows.
    QTest::newRow("missing, no default") << "USER"
                                         << "BackColor"
                                         << "not found"
                                         << "not found"
                                         << "USER BackColor is not set and has no default";
    // An empty label counts as unset and gives way to the default. Compare the empty code further
    // down, which is a value in its own right and brings no note.
    QTest::newRow("empty label reads as the default")
        << "BROKER"
        << "PriceLabel"
        << "" << QStringLiteral(u"現在値") << "BROKER PriceLabel is empty; printed its default";
    // The stored text is a number, but out of range, so the reader takes 265; the next row shows a
    // stored number that is accepted.
    QTest::newRow("element number out of range")
        << "BROKER"
        << "NameElement"
        << "2000000"
        << "265"
        << "BROKER NameElement is no whole number in its range; printed its default";
    QTest::newRow("element number stored") << "BROKER"
                                           << "NameElement"
                                           << "267"
                                           << "267"
                                           << "";
    QTest::newRow("empty code stored") << "MEIGARA"
                                       << "MEIGARA3"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("alert of a code as typed") << "ALERT"
                                              << "130a"
                                              << ">=1500"
                                              << ">=1500"
                                              << "";
}

// config get prints what the program's reader of the key takes; when that is the default
// instead of what the file holds, standard error says so.
void TestCli::configGet() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    QFETCH(QString, note);
    TempSettings settings;
    // The marker means that the key is absent. Writing it would store those words as the value, so
    // such rows leave the file alone.
    if (stored != common::kNotFound)
        common::WriteSetting(section, key, stored, settings.folder());
    const Run run = Cli({"config", "get", section, key});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), printed + u'\n');
    QCOMPARE(QString::fromUtf8(run.err),
             note.isEmpty() ? QString() : QStringLiteral("tickwin-cli: ") + note + u'\n');
}

void TestCli::valueEnds_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("asDoctorPrints");
    // Two keys in two forms make four rows: one key is a label that is searched for, the other the
    // notice that decides the login status.
    for (const char* key : {"VolumeLabel", "DelayNotice"}) {
        QTest::addRow("%s bare", key) << key << false;
        QTest::addRow("%s as doctor prints it", key) << key << true;
    }
}

// The designed labels end in spaces. Set with config set, bare or in the quotes of doctor's fix,
// they read back exactly, and quote finds the volume after the label and the delay notice.
void TestCli::valueEnds() {
    QFETCH(QString, key);
    QFETCH(bool, asDoctorPrints);
    TempSettings settings;
    BrokerSimProcess sim({"--frozen"});
    QVERIFY(sim.startFor(settings.folder()));
    // Taken from the key's declaration, so the test follows the designed text if that changes.
    // front() and back() below need it to be non-empty.
    const QString designed = common::FindSettingKey("BROKER", key)->fallbackValue();
    // A precondition of the test: without a space at either end, a value whose ends were trimmed
    // would pass unnoticed.
    QVERIFY(designed.front() == u' ' || designed.back() == u' ');

    // The command is built as doctor prints it and split as a shell would split it. Its last word
    // is the value, still in the double quotes that protect its outer spaces.
    const QString given =
        asDoctorPrints
            ? ShellWords(cli::ConfigSetCommand(*common::FindSettingKey("BROKER", key), designed))
                  .last()
            : designed;
    // Makes sure the two forms really differ: quoted, the given text is not the designed one;
    // bare, it is. Otherwise both rows would test the same thing.
    QCOMPARE(given != designed, asDoctorPrints);
    QCOMPARE(Cli({"config", "set", "BROKER", key, given}).exitCode, 0);
    const Run got = Cli({"config", "get", "BROKER", key});
    QCOMPARE(QString::fromUtf8(got.out), designed + u'\n');
    QVERIFY(got.err.isEmpty());
    // Reads the stored value directly as well, so that get and set cannot agree with each other on
    // a wrong text.
    QCOMPARE(common::ReadSetting("BROKER", key, settings.folder()), designed);

    const Run run = Cli({"quote", "4755"});
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["volume"].toString(), QStringLiteral("2,345,600"));
    QCOMPARE(lines[0]["login"].toString(), QStringLiteral("NG")); // the notice was found
}

// config init writes what tickwin's own first start writes, and nothing once the file is there.
void TestCli::configInit() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "init"}).exitCode, 0);
    QCOMPARE(settings.bytes(), tickwin::testing::kFirstStartFile);

    // The prepared file has a single entry. Init must not fill in the others, and still ends with
    // status 0.
    const QByteArray prepared = "[BROKER]\r\nHost=127.0.0.1:1\r\n";
    settings.setBytes(prepared);
    QCOMPARE(Cli({"config", "init"}).exitCode, 0);
    QCOMPARE(settings.bytes(), prepared);
}

// One line a key: section, key, default and current value, texts with outer spaces quoted.
void TestCli::configKeys() {
    TempSettings settings;
    QCOMPARE(Cli({"config", "set", "MEIGARA", "MEIGARA3", "7203"}).exitCode, 0);
    // The double quotes keep the leading space and are not part of the value; the listing below
    // puts them back for the same reason.
    QCOMPARE(Cli({"config", "set", "BROKER", "VolumeLabel", QStringLiteral(u"\" 出来高(株)\"")})
                 .exitCode,
             0);
    const Run run = Cli({"config", "keys"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    // contains() compares whole lines, so all four tab-separated columns must match. An absent
    // default is shown as (none), an absent entry as (not set), and a default that is an empty
    // text as a pair of quotes.
    QVERIFY(lines.contains(QStringLiteral("USER\tSleepTime\t120\t(not set)")));
    QVERIFY(lines.contains(QStringLiteral("USER\tBackColor\t(none)\t(not set)")));
    QVERIFY(lines.contains(QStringLiteral("MEIGARA\tMEIGARA3\t\"\"\t7203")));
    QVERIFY(lines.contains(QStringLiteral("MEIGARA\tMEIGARA8\t\"\"\t(not set)")));
    QVERIFY(lines.contains(QStringLiteral(u"BROKER\tVolumeLabel\t\" 出来高\"\t\" 出来高(株)\"")));
    QVERIFY(lines.contains(QStringLiteral("BROKER\tNameElement\t265\t(not set)")));
}

void TestCli::help_data() {
    QTest::addColumn<QString>("arg");
    QTest::newRow("--help") << "--help";
    QTest::newRow("help") << "help";
}

// The usage on standard output, whole lines, every command in it.
void TestCli::help() {
    QFETCH(QString, arg);
    const Run run = Cli({arg});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(run.out.endsWith('\n'));
    // The usage also names subcommands, so config keys is looked for as a form of its own. The
    // command is passed as the message too, so a failure tells which one is lacking.
    for (const char* command : {"quote", "elements", "doctor", "config keys"})
        QVERIFY2(run.out.contains(QByteArray("tickwin-cli ") + command), command);
    const Run version = Cli({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("tickwin-cli ") && version.out.endsWith('\n'));
}

void TestCli::commandHelp_data() {
    QTest::addColumn<QString>("command");
    // The lists are compared whole and in order, so a new option has to be added here at its place
    // in the help. The help option itself is left out, as the test adds it.
    QTest::addColumn<QStringList>("options"); // as the help lists them
    const QString login = QStringLiteral("--login-id ID");
    QTest::newRow("quote") << "quote" << QStringList{"--raw", "--captions", login, "--no-login"};
    QTest::newRow("watch") << "watch" << QStringList{"--interval S", "--quiet-nights on|off",
                                                     "--csv",        "--raw",
                                                     "--captions",   login,
                                                     "--no-login"};
    QTest::newRow("history") << "history" << QStringList{"--date YYYY-MM-DD", "--captions"};
    QTest::newRow("elements") << "elements"
                              << QStringList{login, "--save FILE", "--page FILE", "--json"};
    QTest::newRow("doctor") << "doctor" << QStringList{"--name NAME", login};
    // No options of its own: the help must then list -h, --help alone.
    QTest::newRow("config") << "config" << QStringList();
    QTest::newRow("market") << "market" << QStringList{"--at TIME", "--days"};
    QTest::newRow("login") << "login" << QStringList();
    QTest::newRow("autostart") << "autostart" << QStringList();
}

// COMMAND --help: its usage forms, what it does and one line an option, on standard output;
// help COMMAND prints the same.
void TestCli::commandHelp() {
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    TempSettings settings;
    const Run run = Cli({command, "--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    QVERIFY2(lines[0].startsWith(QStringLiteral("Usage: tickwin-cli ") + command + u' '),
             qPrintable(lines[0]));
    const qsizetype at = lines.indexOf(QStringLiteral("Options:"));
    // indexOf gives -1 when the heading is absent. More than 1 means that at least one line stands
    // between the first usage line and the options.
    QVERIFY(at > 1);
    QStringList spelt;
    // An option line starts with two spaces, and the next double space ends the spelling. For "
    // --raw  text" that is found at 7, so 5 characters from 2 give --raw. Single spaces, as in
    // --interval S, stay. An empty line ends the list.
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        spelt << lines[i].mid(2, lines[i].indexOf(QStringLiteral("  "), 2) - 2);
    QCOMPARE(spelt, options + QStringList{"-h, --help"});
    // The text ends in a newline, so splitting leaves an empty last piece.
    QCOMPARE(lines.last(), QString()); // whole lines
    QCOMPARE(Cli({"help", command}).out, run.out);
    QCOMPARE(Cli({command, "-h"}).out, run.out);
    QVERIFY(settings.bytes().isEmpty()); // nothing ran
}

void TestCli::badCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("bad");
    QTest::newRow("letters") << QStringList{"quote", "abc"} << "abc";
    QTest::newRow("five digits") << QStringList{"quote", "12345"} << "12345";
    QTest::newRow("three digits") << QStringList{"quote", "--raw", "475"} << "475";
    // These are digits in Unicode, but a code takes only the ASCII ones, so a general test for
    // digits would not do.
    QTest::newRow("full-width digits")
        << QStringList{"quote", QStringLiteral(u"４７５５")} << QStringLiteral(u"４７５５");
    QTest::newRow("four bytes, not a number") << QStringList{"quote", "47.5"} << "47.5";
    // The first code is good, yet it must not be requested: all codes are checked before the first
    // request goes out.
    QTest::newRow("second of two") << QStringList{"quote", "4755", "12x4"} << "12x4";
    QTest::newRow("elements") << QStringList{"elements", "abcd"} << "abcd";
    QTest::newRow("doctor") << QStringList{"doctor", "1"} << "1";
    QTest::newRow("B is never a code letter") << QStringList{"quote", "130B"} << "130B";
    QTest::newRow("a letter 3rd") << QStringList{"quote", "130A", "13A0"} << "13A0";
    // Typed in lower case, and the message names it just as typed.
    QTest::newRow("watch checks as quote does") << QStringList{"watch", "4755", "130b"} << "130b";
    QTest::newRow("history checks as quote does") << QStringList{"history", "12x4"} << "12x4";
}

// Refused before any request, naming the code, nothing on standard output.
void TestCli::badCodes() {
    QFETCH(QStringList, args);
    QFETCH(QString, bad);
    TempSettings settings;
    // The simulator is running and reachable, so a count of zero at the end shows that the program
    // asked nothing, not that it could not.
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));
    const Run run = Cli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(QString::fromUtf8(run.err).contains(
        bad + QStringLiteral(": a code is four digits, or has a letter")));
    QCOMPARE(sim.requestCount(), 0);
}

void TestCli::whyNotRead_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<bool>("stopped"); // the simulator stopped before the run
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("why");
    QTest::addColumn<int>("pageTimeout"); // short only where the row is about time
    const QString noLabels =
        QStringLiteral(u": a page without the labels 現在値, 前日比 and 出来高");
    QTest::newRow("refused") << QStringList() << true << "4755"
                             << "4755: connection refused" << testing::kUntimedPageTimeoutSeconds;
    // The expected text stops at the bracket: what stands inside is not compared.
    QTest::newRow("untrusted") << QStringList{"--fault", "untrusted-cert"} << false << "4755"
                               << "4755: certificate not trusted ("
                               << testing::kUntimedPageTimeoutSeconds;
    // The run has to wait the timeout out, so it is set to 2 seconds; the message repeats that
    // number.
    QTest::newRow("no answer") << QStringList{"--fault", "hang", "--fault-path", "/ETGate/quote"}
                               << false << "4755"
                               << "4755: no answer within PageTimeout (2 s)" << 2;
    QTest::newRow("status") << QStringList{"--fault", "status500"} << false << "4755"
                            << "4755: HTTP status 500" << testing::kUntimedPageTimeoutSeconds;
    // The broker does answer for this code, but the page lacks the fields, so the labels that were
    // not found are the reason given.
    QTest::newRow("no labels") << QStringList() << false << "0001"
                               << "0001" + noLabels << testing::kUntimedPageTimeoutSeconds;
    // A body read as nothing still names the code it was asked for.
    QTest::newRow("no element") << QStringList{"--fault", "no-element", "--fault-path",
                                               "/ETGate/quote"}
                                << false << "1301"
                                << "1301" + noLabels << testing::kUntimedPageTimeoutSeconds;
}

// One line on standard error says why; standard output still has the code's JSON line.
void TestCli::whyNotRead() {
    QFETCH(QStringList, simArgs);
    QFETCH(bool, stopped);
    QFETCH(QString, code);
    QFETCH(QString, why);
    QFETCH(int, pageTimeout);
    TempSettings settings;
    BrokerSimProcess sim(simArgs);
    // Started even in the row that stops it again: the settings then point to an address where a
    // moment later nothing listens, which gives the refused connection.
    QVERIFY(sim.startFor(settings.folder(), {.pageTimeoutSeconds = pageTimeout}));
    if (stopped)
        sim.stop();
    const Run run = Cli({"quote", code});
    QCOMPARE(run.exitCode, 1);
    const QStringList errors = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    // Only the beginning is compared, as some rows leave out the end of the message.
    QVERIFY2(errors[0].startsWith(why), qPrintable(errors[0]));
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["code"].toString(), code);
}

// Every body element, one line each, with the map's marks where the reader takes a field.
void TestCli::elements() {
    TempSettings settings;
    BrokerSimProcess sim({"--frozen"});
    QVERIFY(sim.startFor(settings.folder()));
    const Run run = Cli({"elements", "4755"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // The count is that of the simulator's frozen page. Elements are numbered from 0, so the line
    // at index 35 also begins with 35.
    QCOMPARE(lines.size(), 317);
    // The three spaces after the notice are part of its text and are not trimmed in the listing.
    QCOMPARE(lines[35], QStringLiteral(u"35\tDIV\t株価：20分ディレイ   \tDelayNotice"));
    // An element without a mark has three columns and no tab at the end.
    QCOMPARE(lines[264], QStringLiteral(u"264\tTD\t楽天グループ"));
    QCOMPARE(lines[265], QStringLiteral(u"265\tSPAN\t楽天グループ\tNameElement"));
    // The cell holds the text of the SPAN within it, so label and price appear together here. The
    // mark price is on the cell, and PriceLabel on the element with the label alone.
    QCOMPARE(lines[271], QStringLiteral(u"271\tTD\t現在値 809 (09:00)\tprice"));
    QCOMPARE(lines[272], QStringLiteral(u"272\tSPAN\t現在値\tPriceLabel"));
    QCOMPARE(lines[274], QStringLiteral(u"274\tSPAN\t前日比\tChangeLabel"));
    QCOMPARE(lines[282].section(u'\t', 3), QStringLiteral("NameElementLoggedIn"));
    QCOMPARE(lines[290], QStringLiteral(u"290\tTD\t 出来高\tVolumeLabel"));
    QVERIFY(lines[291].endsWith(QStringLiteral("\tvolume")));
    // A row's cells joined by a tab, shown as \t so the line keeps four columns.
    QCOMPARE(lines[263], QStringLiteral(u"263\tTR\t楽天グループ\\t4755\\t東証プライム"));

    const Run json = Cli({"elements", "--json", "4755"});
    const QList<QJsonObject> objects = Lines(json.out);
    QCOMPARE(objects.size(), 317);
    // In JSON the cells are joined by a real tab, which the parser gives back; only the plain
    // listing shows it as a backslash and a t.
    QCOMPARE(objects[263]["text"].toString(), QStringLiteral(u"楽天グループ\t4755\t東証プライム"));
    QCOMPARE(objects[265]["tag"].toString(), QStringLiteral("SPAN"));
    QCOMPARE(objects[265]["marks"].toArray().first().toString(), QStringLiteral("NameElement"));
}

// --save keeps the answer page as served (Shift_JIS bytes); --page lists it the same way.
void TestCli::elementsSavedPage() {
    TempSettings settings;
    BrokerSimProcess sim({"--frozen"});
    QVERIFY(sim.startFor(settings.folder()));
    const QString saved = settings.folder() + QStringLiteral("/answer.html");
    const Run live = Cli({"elements", "--save", saved, "4755"});
    QCOMPARE(live.exitCode, 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The name in the page's own encoding. A page decoded and written out again as UTF-8 would not
    // contain these bytes.
    QVERIFY(bytes.contains("\x8a\x79\x93\x56\x83\x4f\x83\x8b\x81\x5b\x83\x76")); // 楽天グループ
    const Run offline = Cli({"elements", "--page", saved});
    QCOMPARE(offline.exitCode, 0);
    // Equal output means that the saved page is decoded and marked just as the live one.
    QCOMPARE(offline.out, live.out);
    // One request in all, made by the live run: listing the saved page asks the broker for
    // nothing.
    QCOMPARE(sim.requestCount(QStringLiteral("/ETGate/quote")), 1);
}

// The designed layout: every check ok, exit 0.
void TestCli::doctorDesigned() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));
    const Run run = Cli({"doctor"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // Guards the loop below, which would pass on empty output. A lower bound lets further checks
    // be added without changing the test.
    QCOMPARE_GE(lines.size(), 12);
    for (const QString& line : lines)
        QVERIFY2(line.startsWith(QLatin1String("ok\t")), qPrintable(line));
    QVERIFY(run.out.contains(
        QStringLiteral(u"ok\tname: NameElement 265 holds \"楽天グループ\"").toUtf8()));
}

void TestCli::doctorUnreachable() {
    TempSettings settings;
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));
    // Stopped only after the settings were written, so that they name an address which now refuses
    // connections.
    sim.stop();
    const Run run = Cli({"doctor", "7203"});
    QCOMPARE(run.exitCode, 1);
    // The newline in front means that the connection is not the first line: at least one other
    // line is printed above it.
    QVERIFY(run.out.contains("\nwrong\tconnection: https://" + sim.host().toUtf8() +
                             "/ETGate: connection refused\n"));
}

void TestCli::doctorDrifted_data() {
    QTest::addColumn<QStringList>("drift");
    QTest::addColumn<bool>("login");
    QTest::addColumn<QStringList>("fixes");
    QTest::addColumn<QString>("unfixed"); // a wrong line doctor keeps printing, if any
    // The designed number moves by the shift: 265 + 2 = 267.
    QTest::newRow("name shifted") << QStringList{"--shift-name", "2"} << false
                                  << QStringList{"tickwin-cli config set BROKER NameElement 267"}
                                  << QString();
    // Both name settings move by the same shift: 265 + 3 = 268, and for the logged-in page 282 + 3
    // = 285. Without a login doctor is expected to correct only the first.
    QTest::newRow("name shifted, logged in")
        << QStringList{"--shift-name", "3"} << true
        << QStringList{"tickwin-cli config set BROKER NameElement 268",
                       "tickwin-cli config set BROKER NameElementLoggedIn 285"}
        << QString();
    QTest::newRow("price label") << QStringList{"--label-variant", "price"} << false
                                 << QStringList{QStringLiteral(
                                        u"tickwin-cli config set BROKER PriceLabel '現在値(円)'")}
                                 << QString();
    QTest::newRow("change label") << QStringList{"--label-variant", "change"} << false
                                  << QStringList{QStringLiteral(
                                         u"tickwin-cli config set BROKER ChangeLabel '前日比(円)'")}
                                  << QString();
    // This label begins with a space, so the value has double quotes inside the shell's single
    // ones. The labels above have no outer spaces and need only the shell's. The name moves to 265
    // + 5 = 270, and its command comes second.
    QTest::newRow("volume label and name")
        << QStringList{"--label-variant", "volume", "--shift-name", "5"} << false
        << QStringList{QStringLiteral(
                           u"tickwin-cli config set BROKER VolumeLabel '\" 出来高(株)\"'"),
                       "tickwin-cli config set BROKER NameElement 270"}
        << QString();
    // Nothing on the page resembles the notice, so there is no setting to suggest: the list of
    // fixes is empty and the wrong line stays.
    QTest::newRow("no notice") << QStringList{"--no-notice"} << false << QStringList()
                               << QStringLiteral(u"wrong\tquote page: DelayNotice \"株価：20分ディ"
                                                 u"レイ   \" not found, nor anything near it");
}

// Against a drifted broker the designed map reads wrong; doctor prints the settings that fit;
// after them, exactly as printed, quote reads every field and doctor finds nothing more to fix.
void TestCli::doctorDrifted() {
    QFETCH(QStringList, drift);
    QFETCH(bool, login);
    QFETCH(QStringList, fixes);
    QFETCH(QString, unfixed);
    TempSettings settings;
    const QString password = QStringLiteral("pw-drift");
    // Frozen, because the price and change are compared as fixed texts after the fixes. The
    // account exists in every row, but only a row with login uses it.
    BrokerSimProcess sim(QStringList{"--frozen", "--user", "alice"} + drift, password);
    QVERIFY(sim.startFor(settings.folder()));
    const QStringList loginArgs = login ? QStringList{"--login-id", "alice"} : QStringList();
    const QByteArray input = login ? password.toUtf8() + '\n' : QByteArray();

    const QList<QJsonObject> before =
        Lines(Cli(QStringList{"quote"} + loginArgs + QStringList{"4755"}, input).out);
    QCOMPARE(before.size(), 1);
    if (!fixes.isEmpty())
        QVERIFY(before[0]["name"].toString() != QStringLiteral(u" 4755 楽天グループ") ||
                before[0]["price"].toString().isEmpty() ||
                before[0]["change"].toString().isEmpty() ||
                before[0]["volume"].toString().isEmpty());

    const Run doctor = Cli(QStringList{"doctor"} + loginArgs, input);
    // Status 4 means that the page was reached but something on it does not fit the settings; a
    // broker that cannot be reached gives 1.
    QCOMPARE(doctor.exitCode, 4);
    QCOMPARE(FixCommands(doctor.out), fixes);
    if (!unfixed.isEmpty())
        QVERIFY2(doctor.out.contains(unfixed.toUtf8()), doctor.out.constData());
    QVERIFY(!doctor.out.contains(password.toUtf8()));
    // The list was just found equal to what doctor printed. The commands write to this test's
    // settings file, which the runs below then read.
    QVERIFY(RunCommands(fixes));

    const Run after = Cli(QStringList{"quote", "--raw"} + loginArgs + QStringList{"4755"}, input);
    QCOMPARE(after.exitCode, 0);
    const QList<QJsonObject> raw = Lines(after.out);
    QCOMPARE(raw.size(), 1);
    QCOMPARE(raw[0]["name"].toString(), QStringLiteral(u"楽天グループ"));
    // Searched for within the text, because the label in front differs with the drift: it may be
    // 現在値 or 現在値(円).
    QVERIFY(raw[0]["price"].toString().contains(QStringLiteral(" 809 (09:00)")));
    QVERIFY(raw[0]["change"].toString().endsWith(QStringLiteral("-3 (-0.37%)")));
    QVERIFY(!raw[0]["volume"].toString().isEmpty());
    // The raw volume starts with the number itself, without a label, so a digit in first place
    // shows that the right element was read.
    QVERIFY(raw[0]["volume"].toString().at(0).isDigit());
    // Without the notice nothing turns the status: it stays empty.
    QCOMPARE(raw[0]["login"].toString(),
             login ? QStringLiteral("OK")
                   : (drift.contains("--no-notice") ? QString() : QStringLiteral("NG")));
    // Once the settings fit, doctor ends with 0. A row with a line that no setting can cure keeps
    // ending with 4.
    QCOMPARE(Cli(QStringList{"doctor"} + loginArgs, input).exitCode, unfixed.isEmpty() ? 0 : 4);
}

// The main function sets up a QCoreApplication without a GUI, so the tests need no display. The
// generated moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
