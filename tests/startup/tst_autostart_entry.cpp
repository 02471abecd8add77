// The autostart entry's text and the reading of what an entry says.
#include "autostart_files.h"
#include "startup/autostart_entry.h"

#include <QTest>

using namespace tickwin::startup;

// QTest needs the metatype to store an AutostartState in a data column and to hand it back through
// QFETCH.
Q_DECLARE_METATYPE(tickwin::startup::AutostartState)

class TestAutostartEntry : public QObject {
    Q_OBJECT
private slots:
    void entryText();
    void reading_data();
    void reading();
};

// Catches: an Exec that does not start a Run, or an entry without the GNOME switch on.
void TestAutostartEntry::entryText() {
    // The expected text is spelt out separately in the test support header, so a deliberate change
    // to the entry has to be made in both places.
    QCOMPARE(AutostartEntryText(), tickwin::testing::kTickwinAutostartEntry);
    // Reading the generated text back must give Ours. The casts to int let a mismatch print as two
    // numbers.
    QCOMPARE(int(ReadAutostartEntry(AutostartEntryText()).state), int(AutostartState::Ours));
}

void TestAutostartEntry::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<AutostartState>("state");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("words");

    const QByteArray ours = AutostartEntryText();
    // Only the line ends differ from our text, yet the row expects Edited: Ours stands for the
    // exact bytes. The Exec value must still come out without a trailing carriage return.
    QByteArray crlf = ours;
    crlf.replace("\n", "\r\n");
    QByteArray extraLine = ours + "X-KDE-autostart-after=panel\n";
    QTest::newRow("ours") << ours << AutostartState::Ours << "tickwin --run"
                          << "on";
    QTest::newRow("ours with CRLF line ends is the user's")
        << crlf << AutostartState::Edited << "tickwin --run"
        << "on, edited by hand (Exec=tickwin --run)";
    QTest::newRow("a line added") << extraLine << AutostartState::Edited << "tickwin --run"
                                  << "on, edited by hand (Exec=tickwin --run)";
    QTest::newRow("another Exec") << QByteArray(
                                         "[Desktop Entry]\nExec=/opt/tickwin/bin/tickwin --run\n")
                                  << AutostartState::Edited << "/opt/tickwin/bin/tickwin --run"
                                  << "on, edited by hand (Exec=/opt/tickwin/bin/tickwin --run)";
    // This text differs from ours as well, so the row also fixes the precedence: Disabled wins
    // over Edited, and the words then leave out the Exec.
    QTest::newRow("Hidden=true") << QByteArray(ours + "Hidden=true\n") << AutostartState::Disabled
                                 << "tickwin --run"
                                 << "off, disabled by hand";
    // Spaces around the equals sign must not hide the key or become part of its value.
    QTest::newRow("Hidden = true, spaced")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\nHidden = true\n")
        << AutostartState::Disabled << "tickwin --run"
        << "off, disabled by hand";
    // A second way to switch the entry off, with no Hidden key present at all.
    QTest::newRow("GNOME switch off")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\nX-GNOME-Autostart-enabled=false\n")
        << AutostartState::Disabled << "tickwin --run"
        << "off, disabled by hand";
    // The value counts, not the mere presence of the key. The entry is Edited because it lacks the
    // other lines of our text.
    QTest::newRow("Hidden=false is not disabled")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\nHidden=false\n")
        << AutostartState::Edited << "tickwin --run"
        << "on, edited by hand (Exec=tickwin --run)";
    // The group header ends the entry's own keys, so Hidden=true below it belongs to the action
    // and leaves the entry on.
    QTest::newRow("Hidden in another group counts not")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\n[Desktop Action x]\nHidden=true\n")
        << AutostartState::Edited << "tickwin --run"
        << "on, edited by hand (Exec=tickwin --run)";
    QTest::newRow("a commented Hidden counts not")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\n#Hidden=true\n")
        << AutostartState::Edited << "tickwin --run"
        << "on, edited by hand (Exec=tickwin --run)";
    // An existing but empty file counts as a user's edit, neither off nor ours, and its words end
    // in an empty Exec.
    QTest::newRow("empty file") << QByteArray() << AutostartState::Edited << QString()
                                << "on, edited by hand (Exec=)";
}

// Catches: a disabled entry read as on (and then rewritten), an edited one taken for ours (and
// then removed by off), a key of another group taken for the entry's.
void TestAutostartEntry::reading() {
    // The fetched names and types have to match the columns declared in reading_data(), which is
    // checked only at run time.
    QFETCH(QByteArray, bytes);
    QFETCH(AutostartState, state);
    QFETCH(QString, exec);
    QFETCH(QString, words);
    const AutostartEntry entry = ReadAutostartEntry(bytes);
    QCOMPARE(int(entry.state), int(state));
    QCOMPARE(entry.exec, exec);
    QCOMPARE(AutostartWords(entry), words);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostart_entry.moc"
