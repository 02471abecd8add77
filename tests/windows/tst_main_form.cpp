// MainForm: its load from the settings file, the code key filter, the focus highlight, the tab
// order, its three buttons and its layout.

#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/program_end.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "form_fixture.h"
#include "windows/main_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>

using namespace tickwin;
using namespace tickwin::testing;
using windows::MainForm;

namespace {

using Step = std::function<void(QLineEdit*)>;

// Records the colour changes of the watched controls in order.
class PaletteRecorder : public QObject {
public:
    // Qt drops a destroyed filter from its targets, so the recorder may go before the controls it
    // watches.
    void watch(QWidget* control) { control->installEventFilter(this); }
    QList<std::pair<QString, QColor>> changes;

protected:
    // The event arrives after the new palette is in place, so the colour read here is the new one.
    // Returning false lets the control handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            auto* control = static_cast<QWidget*>(watched);
            // The highlight changes the text colour of a name label but the background of a panel,
            // so the role to read depends on the control.
            const bool label = control->objectName().startsWith(QStringLiteral("NameLabel"));
            changes.append(
                {control->objectName(),
                 control->palette().color(label ? QPalette::WindowText : QPalette::Window)});
        }
        return false;
    }
};

// Show and hide of top-level windows, in order.
class ShowHideRecorder : public QObject {
public:
    QStringList events;

protected:
    // Installed on the application, this sees the events of all its widgets; isWindow() drops the
    // show and hide events of child controls.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            events << widget->objectName() + (event->type() == QEvent::Show ? " shown" : " hidden");
        return false;
    }
};

// Takes quint32 so that the tests can write colours in hex. Values from 0x80000000 up turn
// negative in the cast: 0x80000012 becomes -2147483630, the same number as FontColor in the
// settings file.
QColor Colour(quint32 value) {
    return common::ColourFromValue(qint32(value));
}

// QApplication::focusWidget() is null while no window of the program is active, so the focus and
// Tab tests must wait here first.
void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Sends the key with an empty text, where QTest::keyClick would derive one from the key. This
// covers platforms that report a shortcut without its control character.
void TypeWithoutText(QLineEdit* box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, box, key, QString(), modifiers);
}

} // namespace

// Lets a test data column hold a Step and QFETCH read it back. It has to stand outside the
// namespaces.
Q_DECLARE_METATYPE(Step)

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so a row never sees the settings file of the row before it.
    void init() { m_fixture.startTest(); }
    void cleanup() {
        // Goes back to an empty handler, because exitEndsProgramWritingNothing installs one that
        // refers to its own local counter, which is gone by now.
        common::SetEndProgramHandler({});
        m_fixture.endTest();
    }

    void firstStart();
    void restoredCodes_data();
    void restoredCodes();
    void translucencyOptions_data();
    void translucencyOptions();
    void codeKeyFilter_data();
    void codeKeyFilter();
    void controlKeysDoNothing_data();
    void controlKeysDoNothing();
    void highlightOldGroupFirst_data();
    void highlightOldGroupFirst();
    void tabOrderFromLoginRoundToLogin();
    void settingButtonShowsDialogThenHides();
    void exitEndsProgramWritingNothing();
    void runButtonRunsTheRunCommand();
    void runningLocksTheButtons_data();
    void runningLocksTheButtons();
    void window();
    void layout_data();
    void layout();
    void look_data();
    void look();

private:
    // Built with the test object, before any test function runs, so the private runtime folder and
    // the message box hook are in place when the first MainForm loads.
    FormFixture m_fixture;
};

// With no settings file in the fresh folder, the constructor must write the default file, byte for
// byte, and fill the shared colours and the controls.
void MainFormTest::firstStart() {
    MainForm form;
    QVERIFY(!form.isUnloaded());
    QCOMPARE(m_fixture.settings().bytes(), kFirstStartFile);
    // The colours are held as the text of the file, not as numbers, so they are compared as
    // strings.
    QCOMPARE(common::Colours().BackColor, QStringLiteral("16744576"));
    QCOMPARE(common::Colours().FontColor, QStringLiteral("-2147483630"));
    QCOMPARE(common::Colours().NLabelColor, QStringLiteral("5633277"));
    QCOMPARE(common::Colours().GLabelColor, QStringLiteral("8893918"));
    for (int i = 1; i <= common::kCodeBoxes; ++i)
        QCOMPARE(CodeBox(&form, i)->text(), i == 2 ? QStringLiteral("4755") : QString());
    // Neither of these two values is in the file just written; they come from the defaults for
    // missing keys.
    QCOMPARE(Child<QCheckBox>(&form, "Main_Check")->checkState(), Qt::Checked);
    QCOMPARE(Child<QLineEdit>(&form, "Main_ToumeiRitu_txt")->text(), QStringLiteral("80"));
}

void MainFormTest::restoredCodes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("colours");

    const QStringList none(common::kCodeBoxes, QString());
    // A colour whose key is missing is held as this marker text rather than replaced by its
    // default, so the first row expects 255 followed by three markers.
    const QString nf = common::kNotFound;
    QTest::newRow("no MEIGARA section: all boxes empty, box 2 included")
        << QByteArray("[USER]\r\nBackColor=255\r\n") << none << QStringList{"255", nf, nf, nf};
    // Loading does not pass through the key filter: "abc" is restored whole, although a letter
    // typed in first place is refused.
    QTest::newRow("stored codes, 'not found' and an empty value empty their boxes")
        << QByteArray("[MEIGARA]\r\nMEIGARA1=7203\r\nMEIGARA2=not found\r\nMEIGARA3=\r\n"
                      "MEIGARA5=abc\r\nMEIGARA8=12345\r\n")
        << QStringList{"7203", "", "", "", "abc", "", "", "12345"} << QStringList{nf, nf, nf, nf};
}

// A file that exists is read, not repaired: no colour is written and no code box keeps "4755".
void MainFormTest::restoredCodes() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, colours);
    // Must come before the form is built, since the constructor does the loading.
    m_fixture.settings().setBytes(file);

    MainForm form;
    // Boxes are numbered from 1 and the list from 0, hence codes[i - 1].
    for (int i = 1; i <= common::kCodeBoxes; ++i)
        QCOMPARE(CodeBox(&form, i)->text(), codes[i - 1]);
    const common::ColourSettings& held = common::Colours();
    QCOMPARE((QStringList{held.BackColor, held.FontColor, held.NLabelColor, held.GLabelColor}),
             colours);
    // Byte equality shows that loading added no missing key and changed no line ending.
    QCOMPARE(m_fixture.settings().bytes(), file);
}

void MainFormTest::translucencyOptions_data() {
    // Holds the lines that follow the [USER] header, each with its own line end.
    QTest::addColumn<QByteArray>("userKeys");
    QTest::addColumn<Qt::CheckState>("check");
    QTest::addColumn<QString>("rate");

    QTest::newRow("missing keys") << QByteArray() << Qt::Checked << "80";
    QTest::newRow("ToukaSyori_ON 0 leaves the box unchecked")
        << QByteArray("ToukaSyori_ON=0\r\n") << Qt::Unchecked << "80";
    QTest::newRow("ToukaSyori_ON 1 checks the box")
        << QByteArray("ToukaSyori_ON=1\r\n") << Qt::Checked << "80";
    QTest::newRow("ToukaSyori_ON 2 greys the box")
        << QByteArray("ToukaSyori_ON=2\r\n") << Qt::PartiallyChecked << "80";
    // The number is rounded before it picks a state: 1.5 gives 2, the greyed box. After that 0, 1
    // and 2 are valid, and the rows below expect a tick for anything else.
    QTest::newRow("1.5 rounds to 2")
        << QByteArray("ToukaSyori_ON=1.5\r\n") << Qt::PartiallyChecked << "80";
    QTest::newRow("no number: ticked")
        << QByteArray("ToukaSyori_ON=yes\r\n") << Qt::Checked << "80";
    QTest::newRow("empty: ticked") << QByteArray("ToukaSyori_ON=\r\n") << Qt::Checked << "80";
    QTest::newRow("beyond a check box: ticked")
        << QByteArray("ToukaSyori_ON=3\r\n") << Qt::Checked << "80";
    QTest::newRow("negative: ticked") << QByteArray("ToukaSyori_ON=-1\r\n") << Qt::Checked << "80";
    QTest::newRow("letters shown unchanged")
        << QByteArray("ToukaSyori_ON=0\r\nToukaSyori_Ritu=abc\r\n") << Qt::Unchecked << "abc";
    // An empty rate is a stored value and is shown as it is, unlike an empty ToukaSyori_ON, which
    // falls back to its default.
    QTest::newRow("empty rate stays empty")
        << QByteArray("ToukaSyori_Ritu=\r\n") << Qt::Checked << "";
    QTest::newRow("rate as stored")
        << QByteArray("ToukaSyori_Ritu=150\r\n") << Qt::Checked << "150";
}

void MainFormTest::translucencyOptions() {
    QFETCH(QByteArray, userKeys);
    QFETCH(Qt::CheckState, check);
    QFETCH(QString, rate);
    // Even the row without keys leaves a file with a section header, so this tests the defaults of
    // single keys, not the first start.
    m_fixture.settings().setBytes("[USER]\r\n" + userKeys);

    MainForm form;
    QCOMPARE(Child<QCheckBox>(&form, "Main_Check")->checkState(), check);
    QCOMPARE(Child<QLineEdit>(&form, "Main_ToumeiRitu_txt")->text(), rate);
}

void MainFormTest::codeKeyFilter_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<Step>("keys");
    QTest::addColumn<QString>("expected");

    // The step runs later, in codeKeyFilter(), so it captures the text by value; a reference to
    // this local would dangle.
    const auto typed = [](const char* name, const char* keys, const char* expected) {
        const QString text = QString::fromLatin1(keys);
        QTest::newRow(name) << "" << Step([text](QLineEdit* b) { QTest::keyClicks(b, text); })
                            << expected;
    };
    typed("a letter 4th, typed lower case", "130a", "130A");
    typed("a letter 2nd", "1a00", "1A00");
    // Places are counted in what the box holds, not in what was typed: "a" is refused as third
    // character, then "0" takes that third place and gives "130".
    typed("a letter 3rd is refused", "13a0", "130");
    typed("B is never a code letter", "130B", "130");
    typed("digits as designed", "1301", "1301");
    typed("a letter 1st is refused", "a130", "130");
    // "a" is accepted second and raised to upper case, "2" comes third, and "b" is refused in
    // fourth place although other letters are allowed there.
    typed("1a2b", "1a2b", "1A2");
    // Selecting one character from position 3 leaves the cursor at 4. The letter has to be judged
    // by where the selection starts, the fourth place, or it would be refused.
    QTest::newRow("a letter replaces the selection at its place")
        << "1300" << Step([](QLineEdit* b) {
               b->setSelection(3, 1);
               QTest::keyClicks(b, "x");
           })
        << "130X";
    QTest::newRow("signs, space, Enter, Escape") << "" << Step([](QLineEdit* b) {
        QTest::keyClicks(b, "-+. 9");
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Escape);
    }) << "9";
    // The full-width digit counts as a digit in Unicode, so a test such as QChar::isDigit() would
    // let it through; the code takes the half-width ones.
    QTest::newRow("full-width digit key") << "" << Step([](QLineEdit* b) {
        QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QStringLiteral("１"), Qt::NoModifier);
    }) << "";
    // Committed text arrives in an input method event, not as key presses, so a filter on key
    // events alone would miss it.
    QTest::newRow("input method commits keep half-width digits only")
        << "" << Step([](QLineEdit* b) {
               QInputMethodEvent event;
               event.setCommitString(QStringLiteral("１2あ3"));
               QCoreApplication::sendEvent(b, &event);
           })
        << "23";
    // The commit is filtered character by character against the text accepted so far: "1", then
    // "A", "b" dropped, "0" third, and "c" lands in fourth place although it is the fifth
    // character committed.
    QTest::newRow("input method commits keep code letters at their places")
        << "" << Step([](QLineEdit* b) {
               QInputMethodEvent event;
               event.setCommitString(QStringLiteral("1ab0c"));
               QCoreApplication::sendEvent(b, &event);
           })
        << "1A0C";
    // Backspace types a control character as well, yet it has to get past the filter that swallows
    // the others.
    QTest::newRow("Backspace deletes") << "4755" << Step([](QLineEdit* b) {
        b->end(false);
        QTest::keyClick(b, Qt::Key_Backspace);
    }) << "475";
    // Home and Right put the cursor after the "4", so Delete removes the "7" and leaves "455".
    QTest::newRow("Delete and arrows still work") << "4755" << Step([](QLineEdit* b) {
        QTest::keyClick(b, Qt::Key_Home);
        QTest::keyClick(b, Qt::Key_Right);
        QTest::keyClick(b, Qt::Key_Delete);
    }) << "455";
    // The clipboard holds digits that would be accepted if typed, so an unchanged box shows that
    // the paste itself was refused.
    QTest::newRow("Ctrl+V pastes nothing") << "1" << Step([](QLineEdit* b) {
        QGuiApplication::clipboard()->setText(QStringLiteral("9999"));
        b->end(false);
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    }) << "1";
    // With no text in the event, the shortcut has to be recognised by key and modifier, not by its
    // control character.
    QTest::newRow("Ctrl+V without text from the platform pastes nothing")
        << "1" << Step([](QLineEdit* b) {
               QGuiApplication::clipboard()->setText(QStringLiteral("9999"));
               TypeWithoutText(b, Qt::Key_V, Qt::ControlModifier);
           })
        << "1";
    // The clipboard starts with a known text, so a cut or copy that got through would show there
    // even if the box stayed the same.
    QTest::newRow("Ctrl+X cuts nothing, Ctrl+C copies nothing") << "4755" << Step([](QLineEdit* b) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        b->selectAll();
        QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
        TypeWithoutText(b, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }) << "4755";
}

void MainFormTest::codeKeyFilter() {
    QFETCH(QString, initial);
    QFETCH(Step, keys);
    QFETCH(QString, expected);

    MainForm form;
    form.show();
    // The first and the last box stand for the whole row of boxes. setText() replaces what the
    // form loaded, so the row starts from its own initial text.
    for (int i : {1, common::kCodeBoxes}) {
        QLineEdit* box = CodeBox(&form, i);
        box->setText(initial);
        keys(box);
        QCOMPARE(box->text(), expected);
    }
    // The other boxes have no filter.
    Child<QLineEdit>(&form, "Main_ToumeiRitu_txt")->clear();
    // The letter is kept, and in lower case, so neither the refusal nor the raising to upper case
    // reaches this box.
    QTest::keyClicks(Child<QLineEdit>(&form, "Main_ToumeiRitu_txt"), "8a");
    QCOMPARE(Child<QLineEdit>(&form, "Main_ToumeiRitu_txt")->text(), QStringLiteral("8a"));
}

void MainFormTest::controlKeysDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // For Ctrl with a letter this is the letter's place in the alphabet: A gives 1, V gives 22
    // (0x16), Z gives 26 (0x1a).
    QTest::addColumn<QString>("text"); // what X11 gives for the key

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Carries the same "\b" as a plain Backspace, which does delete, so the modifier has to tell
    // the two apart.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "\b";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a";
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << "\x19";
    QTest::newRow("Ctrl+Z, no text from the platform") << int(Qt::Key_Z) << ctrl << "";
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << "\x1a";
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << "\x1b";
}

// A key that types a control character other than Backspace changes nothing in a code box: not
// the text, the selection, the cursor, the undo history or the clipboard.
void MainFormTest::controlKeysDoNothing() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    MainForm form;
    form.show();
    QLineEdit* box = CodeBox(&form, 4);
    // Something to undo and something to redo, "75" selected, the clipboard holding digits.
    box->clear();
    QTest::keyClicks(box, "4755");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "5");
    // Takes back the last typed step, which leaves that step to redo and the earlier ones to undo.
    // The check below makes sure of both, or the undo and redo rows would prove nothing.
    box->undo();
    QVERIFY(box->isUndoAvailable() && box->isRedoAvailable());
    box->setSelection(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("9999"));
    // Gathers everything the key could disturb into one list, so a single comparison covers it and
    // a failure names the entry that differs.
    const auto state = [box] {
        return QStringList{box->text(),
                           box->selectedText(),
                           QString::number(box->cursorPosition()),
                           QString::number(box->isUndoAvailable()),
                           QString::number(box->isRedoAvailable()),
                           QGuiApplication::clipboard()->text()};
    };
    const QStringList before = state();

    // Passes the row's text explicitly, so the event looks as the platform would send it,
    // including the row with no text.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, modifiers);

    QCOMPARE(state(), before);
}

void MainFormTest::highlightOldGroupFirst_data() {
    QTest::addColumn<bool>("byTab");
    QTest::newRow("focus moved by the program") << false;
    QTest::newRow("Tab pressed") << true;
}

void MainFormTest::highlightOldGroupFirst() {
    QFETCH(bool, byTab);
    MainForm form;
    // The focus highlight follows real focus changes, and those need an active window.
    Activate(&form);
    // The window opens with the focus, and the highlight, on the login ID.
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(&form, "Main_ID_txt"));
    QCOMPARE(Child(&form, "IDLabel")->palette().color(QPalette::Window), Colour(0x800000));
    QCOMPARE(Child(&form, "IDHosokuLabel")->palette().color(QPalette::WindowText),
             Colour(0xFFFFFF));

    // Moves the focus out of the login group first, so that box 3 is highlighted and the login
    // colours are seen to return.
    CodeBox(&form, 3)->setFocus();
    QCOMPARE(Child(&form, "IDLabel")->palette().color(QPalette::Window), Colour(0xC0FFC0));
    QCOMPARE(Child(&form, "IDHosokuLabel")->palette().color(QPalette::WindowText),
             Colour(0x80000012));

    // Watching starts after that first move, so the list holds nothing but the step from box 3 to
    // box 4.
    PaletteRecorder recorder;
    for (const char* name :
         {"MeigaraName_Label(3)", "NameLabel(2)", "MeigaraName_Label(4)", "NameLabel(3)"})
        recorder.watch(Child(&form, name));
    if (byTab)
        QTest::keyClick(CodeBox(&form, 3), Qt::Key_Tab);
    else
        CodeBox(&form, 4)->setFocus();

    QCOMPARE(QApplication::focusWidget(), CodeBox(&form, 4));
    // The group that loses the focus is restored before the new one is painted, panel before name
    // each time. Name labels count from 0, so NameLabel(2) belongs to box 3. Comparing whole lists
    // also fails on a repeated or extra colour change.
    const QList<std::pair<QString, QColor>> expected = {
        {"MeigaraName_Label(3)", Colour(0xC0FFFF)},
        {"NameLabel(2)", Colour(0x80000012)},
        {"MeigaraName_Label(4)", Colour(0x800000)},
        {"NameLabel(3)", Colour(0xFFFFFF)},
    };
    QCOMPARE(recorder.changes, expected);
}

void MainFormTest::tabOrderFromLoginRoundToLogin() {
    MainForm form;
    Activate(&form);
    QStringList visited;
    // There are 15 stops, so the 15th Tab returns to the login ID and the 16th shows that the
    // round starts again at the password.
    for (int i = 0; i < 16; ++i) {
        // The focus widget is asked for again on each pass, because a key sent to a fixed control
        // would not follow the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {
        "Main_Pass_txt",      "MeigaraCode_txt(1)", "MeigaraCode_txt(2)",  "MeigaraCode_txt(3)",
        "MeigaraCode_txt(4)", "MeigaraCode_txt(5)", "MeigaraCode_txt(6)",  "MeigaraCode_txt(7)",
        "MeigaraCode_txt(8)", "Main_Check",         "Main_ToumeiRitu_txt", "FormSetting",
        "Run_Start",          "Main_Exit",          "Main_ID_txt",         "Main_Pass_txt"};
    QCOMPARE(visited, expected);
}

void MainFormTest::settingButtonShowsDialogThenHides() {
    MainForm form;
    Activate(&form);
    ShowHideRecorder recorder;
    qApp->installEventFilter(&recorder);
    Child<QPushButton>(&form, "FormSetting")->click();
    // click() runs the whole switch before it returns, so the recorder can be taken off at once
    // and later events stay out of the list.
    qApp->removeEventFilter(&recorder);

    // The order matters: the dialog is up before the main window goes, so one of the two is
    // visible throughout.
    QCOMPARE(recorder.events, (QStringList{"SettingForm shown", "MainForm hidden"}));
    QWidget* dialog = VisibleTopLevel("SettingForm");
    QVERIFY(dialog != nullptr);
    // Taken before the click below, as it turns null by itself when the dialog is deleted; the
    // plain pointer would dangle.
    QPointer<QWidget> guard(dialog);
    Child<QPushButton>(dialog, "Back_btn")->click();
    QVERIFY(form.isVisible());
    // The dialog may be deleted from the event loop after the click returns, so this check
    // processes events and retries.
    QTRY_VERIFY(guard.isNull());
}

void MainFormTest::exitEndsProgramWritingNothing() {
    int ended = 0;
    // Stands in for the real end of the program, so the click can be counted and the test goes on.
    common::SetEndProgramHandler([&ended] { ++ended; });
    MainForm form;
    form.show();
    // Read after the form has loaded, since loading writes the first-start file itself.
    const QByteArray before = m_fixture.settings().bytes();
    // Gives the form something unsaved; an exit that stored the codes would change the file.
    CodeBox(&form, 1)->setText(QStringLiteral("7203"));
    Child<QPushButton>(&form, "Main_Exit")->click();
    QCOMPARE(ended, 1);
    QCOMPARE(m_fixture.settings().bytes(), before);
}

void MainFormTest::runButtonRunsTheRunCommand() {
    MainForm form;
    form.show();
    Child<QPushButton>(&form, "Run_Start")->click(); // no command yet: nothing happens
    int runs = 0;
    // The same button without a command was clicked just before, so a count of 1 also shows that
    // the earlier click was not kept and run later.
    form.setRunCommand([&runs] { ++runs; });
    Child<QPushButton>(&form, "Run_Start")->click();
    QCOMPARE(runs, 1);
}

void MainFormTest::runningLocksTheButtons_data() {
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<bool>("enabled");
    // Red is in the lowest byte. Decimal 808080 is 0x0C5490, so red 0x90, green 0x54 and blue
    // 0x0C, which is the brown of the first row.
    QTest::addColumn<quint32>("runBack");
    QTest::addColumn<quint32>("settingBack");

    // 808080 is decimal: a brown, not the grey 0x808080.
    QTest::newRow("running: locked, two buttons brown")
        << QList<bool>{true} << false << quint32(808080) << quint32(808080);
    QTest::newRow("stopped again: unlocked in the designed colours")
        << QList<bool>{true, false} << true << quint32(0x80C0FF) << quint32(0xC0E0FF);
    // The lock is a state, not a count: one false undoes any number of true calls before it.
    QTest::newRow("locked twice, unlocked once")
        << QList<bool>{true, true, false} << true << quint32(0x80C0FF) << quint32(0xC0E0FF);
    QTest::newRow("never run: unlocking changes nothing")
        << QList<bool>{false} << true << quint32(0x80C0FF) << quint32(0xC0E0FF);
}

// The lock the Run command holds while its cycle goes on: the three buttons and the window off,
// Run_Start and FormSetting painted; Main_Exit keeps its colour.
void MainFormTest::runningLocksTheButtons() {
    QFETCH(QList<bool>, calls);
    QFETCH(bool, enabled);
    QFETCH(quint32, runBack);
    QFETCH(quint32, settingBack);
    MainForm form;
    auto* exit = Child<QPushButton>(&form, "Main_Exit");
    // Read before the first call, so that the last check compares with the untouched colour.
    const QColor exitBack = exit->palette().color(QPalette::Button);

    for (const bool running : calls)
        form.setRunning(running);

    QCOMPARE(form.isEnabled(), enabled);
    // isEnabledTo() leaves out the state inherited from the form. Plain isEnabled() would be false
    // for all children of a disabled window and would not show whether the button itself was
    // locked.
    for (const char* name : {"Run_Start", "Main_Exit", "FormSetting"})
        QVERIFY2(Child(&form, name)->isEnabledTo(&form) == enabled, name);
    QCOMPARE(Child(&form, "Run_Start")->palette().color(QPalette::Button), Colour(runBack));
    QCOMPARE(Child(&form, "FormSetting")->palette().color(QPalette::Button), Colour(settingBack));
    QCOMPARE(exit->palette().color(QPalette::Button), exitBack);
}

void MainFormTest::window() {
    MainForm form;
    form.show();
    // A taskbar button: a plain window, no tool window.
    VerifyFrame(&form, QStringLiteral("QB-リアルタイム表示(E-TRADE専用)"),
                Pixels(2130, 1785, 4800, 3510), Qt::Window);
    // A close request from the desktop leaves the window open.
    QVERIFY(!form.close());
    // A refused close() could still have hidden the window, so visibility is checked separately.
    QVERIFY(form.isVisible());
    QCOMPARE(Child<QLineEdit>(&form, "Main_Pass_txt")->echoMode(), QLineEdit::Password);
    Child<QLineEdit>(&form, "Main_Pass_txt")->setText(QStringLiteral("ab1"));
    // displayText() is what the box draws. The mask character normally depends on the style, so
    // expecting asterisks also pins that character.
    QCOMPARE(Child<QLineEdit>(&form, "Main_Pass_txt")->displayText(), QStringLiteral("***"));
}

void MainFormTest::layout_data() {
    AddLayoutColumns();
    // Places are in twips, 1440 to the inch. At 96 DPI a pixel is 15 twips, so this row means 12,
    // 4 and a size of 151 by 19 pixels. A row without a text expects an empty one.
    LayoutRow("Shape1", 180, 60, 2265, 285);
    LayoutRow("HosokuLabel(8)", 360, 120, 2055, 225, "E-TRADEに接続する場合");
    LayoutRow("IDLabel", 150, 390, 3795, 375);
    LayoutRow("IDHosokuLabel", 210, 480, 1215, 195, "ログインＩＤ");
    LayoutRow("Main_ID_txt", 1350, 450, 2505, 270);
    LayoutRow("PassLabel", 150, 840, 3795, 375);
    LayoutRow("PassHosokuLabel", 270, 930, 1035, 195, "パスワード");
    LayoutRow("Main_Pass_txt", 1350, 900, 2505, 255);
    LayoutRow("Shape2(0)", 210, 1290, 1545, 285);
    LayoutRow("HosokuLabel(1)", 360, 1350, 1455, 225, "銘柄コード入力");
    LayoutRow("MeigaraName_Label(1)", 150, 1620, 1335, 285);
    LayoutRow("MeigaraName_Label(2)", 1530, 1620, 1335, 285);
    LayoutRow("MeigaraName_Label(3)", 150, 1950, 1335, 285);
    LayoutRow("MeigaraName_Label(4)", 1530, 1950, 1335, 285);
    LayoutRow("MeigaraName_Label(5)", 150, 2280, 1335, 285);
    LayoutRow("MeigaraName_Label(6)", 1530, 2280, 1335, 285);
    LayoutRow("MeigaraName_Label(7)", 150, 2610, 1335, 285);
    LayoutRow("MeigaraName_Label(8)", 1530, 2610, 1335, 285);
    LayoutRow("NameLabel(0)", 210, 1680, 525, 195, "銘柄 1");
    // This label is 555 twips wide where the other seven are 525, so one width shared by all of
    // them would fail here.
    LayoutRow("NameLabel(1)", 1590, 1680, 555, 195, "銘柄 2");
    LayoutRow("NameLabel(2)", 210, 2010, 525, 195, "銘柄 3");
    LayoutRow("NameLabel(3)", 1590, 2010, 525, 195, "銘柄 4");
    LayoutRow("NameLabel(4)", 210, 2340, 525, 195, "銘柄 5");
    LayoutRow("NameLabel(5)", 1590, 2340, 525, 195, "銘柄 6");
    LayoutRow("NameLabel(6)", 210, 2670, 525, 195, "銘柄 7");
    LayoutRow("NameLabel(7)", 1590, 2670, 525, 195, "銘柄 8");
    LayoutRow("MeigaraCode_txt(1)", 840, 1650, 615, 225);
    // The code of a first start: the layout test lays down no file, so it depends on the empty
    // settings folder made for the row. The rate of "80" further down does too.
    LayoutRow("MeigaraCode_txt(2)", 2220, 1650, 615, 225, "4755");
    LayoutRow("MeigaraCode_txt(3)", 840, 1980, 615, 225);
    LayoutRow("MeigaraCode_txt(4)", 2220, 1980, 615, 225);
    LayoutRow("MeigaraCode_txt(5)", 840, 2310, 615, 225);
    LayoutRow("MeigaraCode_txt(6)", 2220, 2310, 615, 225);
    LayoutRow("MeigaraCode_txt(7)", 840, 2640, 615, 225);
    LayoutRow("MeigaraCode_txt(8)", 2220, 2640, 615, 225);
    LayoutRow("Shape2(1)", 2970, 1290, 1035, 285);
    LayoutRow("HosokuLabel(3)", 3120, 1350, 915, 225, "各種設定");
    // Index 0 is the panel behind the options, not a code panel. It spans 2940 to 4665 across and
    // 1620 to 2895 down, around the switch and the settings button.
    LayoutRow("MeigaraName_Label(0)", 2940, 1620, 1725, 1275);
    LayoutRow("Label1(2)", 3060, 1830, 1125, 195, "透過処理実行");
    LayoutRow("Main_Check", 4200, 1710, 285, 405);
    LayoutRow("Label1(0)", 3060, 2250, 975, 195, "透明化率");
    LayoutRow("Main_ToumeiRitu_txt", 3870, 2220, 495, 240, "80");
    LayoutRow("Label1(1)", 4380, 2250, 315, 195, "％");
    LayoutRow("FormSetting", 3090, 2550, 1455, 255, "セッティング");
    LayoutRow("Run_Start", 2460, 2970, 1455, 495, "実 行");
    LayoutRow("Main_Exit", 4020, 3210, 675, 255, "終了");
}

void MainFormTest::layout() {
    MainForm form;
    // Geometry is relative to a control's parent, so the rows hold as long as the controls sit
    // directly in the window; moving one into a container would shift its numbers.
    VerifyLayout(&form);
}

void MainFormTest::look_data() {
    QTest::addColumn<QString>("name");
    // The role follows the kind of control: Window for panels and the switch, WindowText for
    // labels, Button for buttons, Base for text boxes.
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<quint32>("colour");

    QTest::newRow("band") << "Shape2(1)" << QPalette::Window << quint32(0xFF0000);
    QTest::newRow("heading") << "HosokuLabel(8)" << QPalette::WindowText << quint32(0xFFFFFF);
    QTest::newRow("login panel") << "PassLabel" << QPalette::Window << quint32(0xC0FFC0);
    QTest::newRow("code panel") << "MeigaraName_Label(7)" << QPalette::Window << quint32(0xC0FFFF);
    QTest::newRow("options panel")
        << "MeigaraName_Label(0)" << QPalette::Window << quint32(0xC0FFFF);
    QTest::newRow("name label") << "NameLabel(5)" << QPalette::WindowText << quint32(0x80000012);
    // A fixed 0, where the name label above has 0x80000012; the two may look alike on screen but
    // are different settings.
    QTest::newRow("options label") << "Label1(0)" << QPalette::WindowText << quint32(0);
    QTest::newRow("switch") << "Main_Check" << QPalette::Window << quint32(0xC0FFFF);
    QTest::newRow("settings button") << "FormSetting" << QPalette::Button << quint32(0xC0E0FF);
    QTest::newRow("run button") << "Run_Start" << QPalette::Button << quint32(0x80C0FF);
    QTest::newRow("text box") << "Main_ToumeiRitu_txt" << QPalette::Base << quint32(0x80000005);
}

void MainFormTest::look() {
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(quint32, colour);
    MainForm form;
    QCOMPARE(Child(&form, name)->palette().color(role), Colour(colour));

    using common::FontFace;
    // The fonts and the direction do not depend on the row, so they are checked again with each
    // one.
    QCOMPARE(Child(&form, "Run_Start")->font(),
             common::JapaneseFont(FontFace::MsPGothic, 18, true));
    QCOMPARE(Child(&form, "HosokuLabel(1)")->font(), common::JapaneseFont(FontFace::MsMincho, 9));
    QCOMPARE(Child(&form, "Label1(0)")->font(), common::DefaultFont());
    // Right to left puts the tick mark at the right end of the control.
    QCOMPARE(Child<QCheckBox>(&form, "Main_Check")->layoutDirection(), Qt::RightToLeft);
}

// Supplies main() with a QApplication, which the widgets need before the first form is built.
QTEST_MAIN(MainFormTest)
#include "tst_main_form.moc"
