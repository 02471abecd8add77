#pragma once
// What the window tests share: private settings and runtime folders, message boxes and the colour
// dialog answered through their hooks, controls found by their design names.

#include "common/message_box.h"
#include "common/twips.h"
#include "temp_settings.h"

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

// A control by its design name; a missing one ends the test program with the name.
template <class T = QWidget> T* Child(const QWidget* window, const QString& name) {
    T* child = window->findChild<T*>(name);
    if (child == nullptr)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return child;
}

// The visible top-level window of that name, or null.
inline QWidget* TopLevel(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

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

// Once per test program: a runtime folder of its own, so the instance lock of a program or test
// running beside it is never seen; message boxes answered with OK and recorded.
class FormFixture {
public:
    struct Message {
        QString text;
        QMessageBox::Icon icon;
    };

    FormFixture() {
        // Static, so it outlives the instance lock that is released at the program's exit.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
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

// The settings file of a first start.
inline const QByteArray kFirstStartFile = "[DEFAULT]\r\n"
                                          "BackColor=16744576\r\n"
                                          "FontColor=-2147483630\r\n"
                                          "NLabelColor=5633277\r\n"
                                          "GLabelColor=8893918\r\n"
                                          "[USER]\r\n"
                                          "BackColor=16744576\r\n"
                                          "FontColor=-2147483630\r\n"
                                          "NLabelColor=5633277\r\n"
                                          "GLabelColor=8893918\r\n";

} // namespace tickwin::testing
