// WaitForm: its load, the dot sequence from the first tick of Timer1 nested in whatever pumps
// messages, a fresh start at each showing, and its layout.

#include "common/stop_flag.h"
#include "common/window_services.h"
#include "form_fixture.h"
#include "windows/wait_form.h"

#include <QElapsedTimer>

using namespace tickwin;
using namespace tickwin::testing;
using windows::WaitForm;

namespace {

const QStringList kDots = {"Label2", "Label3", "Label4"};

// When each dot was shown, in milliseconds from the start.
class ShowRecorder : public QObject {
public:
    explicit ShowRecorder(const QWidget* form) {
        m_clock.start();
        for (const QString& dot : kDots)
            Child(form, dot)->installEventFilter(this);
    }
    QList<std::pair<QString, qint64>> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shown.append({watched->objectName(), m_clock.elapsed()});
        return false;
    }

private:
    QElapsedTimer m_clock;
};

bool DotsHidden(const QWidget* form) {
    return std::all_of(kDots.begin(), kDots.end(),
                       [form](const QString& dot) { return Child(form, dot)->isHidden(); });
}

bool DotsShown(const QWidget* form) {
    return std::none_of(kDots.begin(), kDots.end(),
                        [form](const QString& dot) { return Child(form, dot)->isHidden(); });
}

QTimer* Timer1(const QWidget* form) {
    return form->findChild<QTimer*>(QStringLiteral("Timer1"));
}

void Unload(QPointer<WaitForm>& form) {
    common::CloseWindowByProgram(form);
    QTRY_VERIFY(form.isNull());
}

} // namespace

class WaitFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture.startTest();
        common::SetStopRequested(0);
    }
    void cleanup() { m_fixture.endTest(); }

    void loadShowsNoDots();
    void dotsRunOnceNestedInAWait();
    void eachShowingStartsWithoutDots();
    void closedBeforeFirstTick();
    void window();
    void layout_data();
    void layout();

private:
    FormFixture m_fixture;
};

void WaitFormTest::loadShowsNoDots() {
    QPointer<WaitForm> form = WaitForm::Open();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(DotsHidden(form));
    QVERIFY(Timer1(form)->isActive());
    QCOMPARE(Timer1(form)->interval(), 500);
    Unload(form);
}

// The first tick falls into the caller's one-second wait, which then stands still until the three
// dots, a second apart, have been shown; afterwards the timer is off.
void WaitFormTest::dotsRunOnceNestedInAWait() {
    QPointer<WaitForm> form = WaitForm::Open();
    QVERIFY(form);
    ShowRecorder recorder(form);
    QElapsedTimer clock;
    clock.start();
    common::WaitSeconds(1);
    const qint64 waited = clock.elapsed();

    QVERIFY(DotsShown(form));
    QVERIFY(!Timer1(form)->isActive());
    QCOMPARE(recorder.shown.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(recorder.shown[i].first, kDots[i]);
    QCOMPARE_GE(recorder.shown[1].second - recorder.shown[0].second, 1000);
    QCOMPARE_GE(recorder.shown[2].second - recorder.shown[1].second, 1000);
    QCOMPARE_GE(waited, 3500);

    // No later tick starts the dots again.
    QTest::qWait(700);
    QCOMPARE(recorder.shown.size(), 3);
    Unload(form);
}

void WaitFormTest::eachShowingStartsWithoutDots() {
    for (int showing = 0; showing < 2; ++showing) {
        QPointer<WaitForm> form = WaitForm::Open();
        QVERIFY(form);
        QVERIFY(DotsHidden(form));
        QVERIFY(Timer1(form)->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(DotsShown(form) && !Timer1(form)->isActive(), 30000);
        Unload(form);
    }
}

// The run may close the window before its first tick: no dot is shown, even later.
void WaitFormTest::closedBeforeFirstTick() {
    QPointer<WaitForm> form = WaitForm::Open();
    QVERIFY(form);
    ShowRecorder recorder(form);
    QTimer* timer = Timer1(form);
    common::CloseWindowByProgram(form);
    QVERIFY(!timer->isActive());
    QVERIFY(!form->isVisible());
    QTRY_VERIFY(form.isNull());
    QVERIFY(recorder.shown.isEmpty());
}

void WaitFormTest::window() {
    QPointer<WaitForm> form = WaitForm::Open();
    QVERIFY(form);
    VerifyFrame(form, QStringLiteral("　"), Pixels(2325, 5175, 4620, 555), Qt::Tool);
    // Only the program closes it.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    for (const char* label : {"Label1", "Label2", "Label3", "Label4"})
        QCOMPARE(Child(form, label)->palette().color(QPalette::WindowText), QColor(Qt::white));
    Unload(form);
}

void WaitFormTest::layout_data() {
    AddLayoutColumns();
    LayoutRow("Label1", 270, 90, 3615, 375, "しばらくお待ちください");
    LayoutRow("Label2", 3900, 240, 195, 375, "・");
    LayoutRow("Label3", 4110, 240, 135, 375, "・");
    LayoutRow("Label4", 4320, 240, 195, 375, "・");
}

void WaitFormTest::layout() {
    QPointer<WaitForm> form = WaitForm::Open();
    QVERIFY(form);
    VerifyLayout(form);
    Unload(form);
}

QTEST_MAIN(WaitFormTest)
#include "tst_wait_form.moc"
