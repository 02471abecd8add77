#pragma once
// What the window tests share: private settings and runtime folders, message boxes and the colour
// dialog answered through their hooks, controls found by their design names.

#include "common/message_box.h"
#include "common/twips.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace tickwin::testing {

inline QString TextOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    return {};
}

inline QRect Pixels(int left, int top, int width, int height) {
    return common::ToPixels({left, top, width, height});
}

// Layout rows: the design name as the row's tag, the place and size in twips, the text.
inline void AddLayoutColumns() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
}

inline void LayoutRow(const char* name, int left, int top, int width, int height,
                      const QString& text = {}) {
    QTest::newRow(name) << left << top << width << height << text;
}

// The control of the current layout row in the window.
inline void VerifyLayout(const QWidget* window) {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    const QWidget* control = Child(window, QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(control->geometry(), Pixels(left, top, width, height));
    QCOMPARE(TextOf(control), text);
}

// Caption, client area at its designed place, fixed size, a title bar without control box.
inline void VerifyFrame(const QWidget* window, const QString& caption, const QRect& client,
                        Qt::WindowType kind) {
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->geometry(), client);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, kind);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowSystemMenuHint)));
}

// Once per test program: a runtime folder of its own, so the instance lock of a program or test
// running beside it is never seen; message boxes answered with OK and recorded.
class FormFixture {
public:
    struct Message {
        QString text;
        QMessageBox::Icon icon;
    };

    FormFixture() {
        UsePrivateRuntimeFolder();
        common::InstallMessageBoxHandler();
        common::SetMessageBoxTestHook([this](QMessageBox& box) {
            m_messages.append({box.text(), box.icon()});
            box.button(QMessageBox::Ok)->click();
        });
    }

    // A fresh settings folder for each test.
    void startTest() {
        m_settings = std::make_unique<TempSettings>();
        m_messages.clear();
    }
    void endTest() { m_settings.reset(); }

    const TempSettings& settings() const { return *m_settings; }
    const QList<Message>& messages() const { return m_messages; }

private:
    std::unique_ptr<TempSettings> m_settings;
    QList<Message> m_messages;
};

// Answers the colour dialog that the next PickColor opens, as soon as it is on screen.
inline void AnswerColourDialog(QObject* context, std::function<void(QColorDialog&)> answer) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QColorDialog*>(window);
            if (dialog != nullptr && dialog->isVisible()) {
                poll->deleteLater();
                poll->stop();
                answer(*dialog);
                return;
            }
        }
    });
    poll->start(10);
}

} // namespace tickwin::testing
