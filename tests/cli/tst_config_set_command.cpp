// The command line doctor prints for a fix: quoted for the settings file and for the shell.
#include "common/setting_lookup.h"
#include "common/settings.h"
#include "config_set_command.h"

#include <QTest>

using tickwin::cli::ConfigSetCommand;
using tickwin::common::FindSettingKey;

// Checks the whole command text that ConfigSetCommand builds, once for each data row, which pairs
// a BROKER key with a value. The rows go from a value that needs no quoting to ones that need
// shell quotes, file quotes or both, with the file's double quotes always inside the shell's
// single quotes.
class TestConfigSetCommand : public QObject {
    Q_OBJECT
private slots:
    void configSetCommand_data();
    void configSetCommand();
};

void TestConfigSetCommand::configSetCommand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "NameElement"
                            << "267"
                            << "tickwin-cli config set BROKER NameElement 267";
    QTest::newRow("brackets quoted for the shell")
        << "PriceLabel" << QStringLiteral(u"現在値(円)")
        << QStringLiteral(u"tickwin-cli config set BROKER PriceLabel '現在値(円)'");
    // The shell strips the single quotes, so the double quotes reach config set as part of the
    // argument and the space stays inside them.
    QTest::newRow("leading space kept by the file's quotes")
        << "VolumeLabel" << QStringLiteral(u" 出来高(株)")
        << QStringLiteral(u"tickwin-cli config set BROKER VolumeLabel '\" 出来高(株)\"'");
    // Single quotes cannot hold a single quote, so the text closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    QTest::newRow("single quote in the value")
        << "UserIdField"
        << "it's"
        << "tickwin-cli config set BROKER UserIdField 'it'\\''s'";
    // The value's own quotes would pass for the file's, so a second pair goes round them: "x"
    // becomes ""x"".
    QTest::newRow("a value in quotes keeps them")
        << "PriceLabel"
        << "\"x\""
        << "tickwin-cli config set BROKER PriceLabel '\"\"x\"\"'";
}

void TestConfigSetCommand::configSetCommand() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // The lookup result is dereferenced directly, so a new row must use a key that exists in
    // BROKER.
    QCOMPARE(ConfigSetCommand(*FindSettingKey("BROKER", key), value), expected);
}

QTEST_GUILESS_MAIN(TestConfigSetCommand)
#include "tst_config_set_command.moc"
