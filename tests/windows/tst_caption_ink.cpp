// No caption of the four windows loses ink to its control's rectangle: each caption is drawn again
// unclipped with its control's font and measured against the rectangle the control draws it in.
// CTest runs it at 96 and at 120 DPI (QT_FONT_DPI); the desktop tier runs it on a real X server,
// at 144 DPI too.

#include "caption_ink.h"
#include "common/settings.h"
#include "common/window_services.h"
#include "form_fixture.h"
#include "monitor/sample_sub_form.h"
#include "windows/main_form.h"
#include "windows/setting_form.h"
#include "windows/wait_form.h"

#include <QPointer>
#include <QScreen>
#include <algorithm>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

// Quote labels show what a page gives them and, as designed, cut what is wider than the label;
// only their height has to hold the text.
bool WidthMayCut(const QString& name) {
    static const QStringList quoteLabels = {"MeigaraName(", "MeigaraGenGaku(", "MeigaraZenGaku(",
                                            "MeigaraDekidaka("};
    return std::any_of(quoteLabels.begin(), quoteLabels.end(),
                       [&name](const QString& prefix) { return name.startsWith(prefix); });
}

QString Box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Prints the window's table and returns the captions whose ink leaves their rectangle.
QStringList CutCaptions(const QWidget* window) {
    QStringList cut;
    qInfo("%s at %d DPI (device pixels): caption | text area | line height | ink | room "
          "above/below",
          qPrintable(window->objectName()),
          qRound(window->logicalDpiY() * window->devicePixelRatioF()));
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const std::optional<CaptionInk> caption = MeasureCaption(control);
        if (!caption)
            continue;
        // Ink on a border would be drawn over it: a framed control keeps its ink inside.
        const auto* frame = qobject_cast<const QFrame*>(control);
        const int border = frame ? qRound(frame->frameWidth() * control->devicePixelRatioF()) : 0;
        const QRect area =
            caption->area.intersected(ToDevice(control->rect(), control->devicePixelRatioF())
                                          .adjusted(border, border, -border, -border));
        const QRect& ink = caption->ink;
        const bool heightFits = ink.top() >= area.top() && ink.bottom() <= area.bottom();
        const bool widthFits = ink.left() >= area.left() && ink.right() <= area.right();
        qInfo("  %-20s %-14s h %2d | line %2d | ink %-14s | %+d/%+d%s", qPrintable(caption->name),
              qPrintable(Box(area)), area.height(), caption->lineHeight, qPrintable(Box(ink)),
              ink.top() - area.top(), area.bottom() - ink.bottom(),
              widthFits ? ""
                        : (WidthMayCut(caption->name) ? "  (wider, cut as designed)" : "  WIDER"));
        if (ink.isEmpty() || !heightFits || (!widthFits && !WidthMayCut(caption->name)))
            cut.append(QStringLiteral("%1 \"%2\": ink %3 outside %4")
                           .arg(caption->name, caption->text, Box(ink), Box(area)));
    }
    return cut;
}

} // namespace

class CaptionInkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_fixture.startTest(); }
    void cleanup() { m_fixture.endTest(); }

    void captionsKeepTheirInk_data();
    void captionsKeepTheirInk();

private:
    FormFixture m_fixture;
};

// The resolution asked for is the one measured at, so a run meant for 120 DPI cannot pass at 96.
void CaptionInkTest::initTestCase() {
    const int wanted = qEnvironmentVariableIsSet("QT_FONT_DPI")
                           ? qEnvironmentVariableIntValue("QT_FONT_DPI")
                           : qEnvironmentVariableIntValue("TICKWIN_EXPECT_DPI");
    if (wanted > 0)
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() *
                        QGuiApplication::primaryScreen()->devicePixelRatio()),
                 wanted);
}

void CaptionInkTest::captionsKeepTheirInk_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"MainForm", "SettingForm", "WaitForm", "SubForm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void CaptionInkTest::captionsKeepTheirInk() {
    QFETCH(QString, window);
    m_fixture.settings().setBytes(kFirstStartFile);
    windows::MainForm mainForm;
    QPointer<QWidget> shown;
    std::unique_ptr<monitor::SubForm> subForm;
    if (window == "MainForm") {
        mainForm.show();
        shown = &mainForm;
    } else if (window == "SettingForm") {
        shown = windows::SettingForm::Open(&mainForm);
    } else if (window == "WaitForm") {
        windows::WaitForm* wait = windows::WaitForm::Open();
        for (const char* dot : {"Label2", "Label3", "Label4"})
            Child(wait, QString::fromLatin1(dot))->show();
        shown = wait;
    } else {
        subForm = monitor::MakeSampleSubForm(common::GetWindowsFolder(), common::ProgramClock());
        subForm->show();
        shown = subForm.get();
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList cut = CutCaptions(shown);
    if (shown != &mainForm && shown != subForm.get())
        common::CloseWindowByProgram(shown);
    // Known: at 120 DPI the synthetic bold of the Mincho face (the IPA faces have no bold) inks a
    // row above the line of "しばらくお待ちください", which QLabel clips to its text rectangle.
    if (window == "WaitForm" && mainForm.logicalDpiY() * mainForm.devicePixelRatioF() > 96 &&
        cut.size() == 1 && cut.first().startsWith(QStringLiteral("Label1 ")))
        QEXPECT_FAIL("WaitForm", "synthetic bold reaches a pixel above the line at 120 DPI",
                     Continue);
    // Known: at 150 % the quote list's data labels (210 twips, 21 device pixels less their
    // borders) leave 17 pixels to a 20-pixel line, and its digits lose their bottom row.
    const auto dataLabel = [](const QString& c) { return c.startsWith(QStringLiteral("Meigara")); };
    if (window == "SubForm" && mainForm.logicalDpiY() * mainForm.devicePixelRatioF() >= 144 &&
        !cut.isEmpty() && std::all_of(cut.begin(), cut.end(), dataLabel))
        QEXPECT_FAIL("SubForm", "data labels one row short of the line at 144 DPI", Continue);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(CaptionInkTest)
#include "tst_caption_ink.moc"
