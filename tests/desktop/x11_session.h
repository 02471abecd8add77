#pragma once
// The X server of a desktop test (started by tests/desktop/on-xvfb) seen through the standard X
// tools, as a user's desktop would see the program: windows by their title, their client area,
// their properties, and the mouse and keyboard through XTest (xdotool).

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QThread>

namespace tickwin::testing {

// Generous bounds: a loaded machine may be slow, but nothing here waits on time itself.
inline constexpr int kToolTimeoutMs = 30000;
inline constexpr int kWindowTimeoutMs = 60000;

// Standard output of an X tool; QFAIL-free so it can be used in conditions.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s %s did not finish", qPrintable(program), qPrintable(args.join(u' ')));
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text after "NAME... = " in xprop's output, or empty when the window lacks the property.
inline QString Property(quint64 window, const QString& name) {
    const QString out =
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    const qsizetype at = out.indexOf(QStringLiteral(" = "));
    return at < 0 ? QString() : out.mid(at + 3).trimmed();
}

inline QStringList PropertyList(quint64 window, const QString& name) {
    const QString value = Property(window, name);
    return value.isEmpty() ? QStringList() : value.split(QStringLiteral(", "));
}

// Window title as UTF-8, without xprop's quotes.
inline QString Title(quint64 window) {
    QString value = Property(window, QStringLiteral("_NET_WM_NAME"));
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The program's mapped top-level windows.
inline QList<quint64> VisibleWindows(qint64 pid) {
    QList<quint64> windows;
    const QString out = RunTool(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--all"),
                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(pid), QStringLiteral("--name"), QString()});
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

inline quint64 VisibleWindow(qint64 pid, const QString& title) {
    for (quint64 window : VisibleWindows(pid))
        if (Title(window) == title)
            return window;
    return 0;
}

// Waits, checking every 50 ms, until a condition holds; false after the bound.
template <class Condition> bool WaitUntil(Condition condition, int timeoutMs = kWindowTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

inline quint64 WaitForWindow(qint64 pid, const QString& title) {
    quint64 found = 0;
    WaitUntil([&] { return (found = VisibleWindow(pid, title)) != 0; });
    return found;
}

// The client area on the screen, as xwininfo reports it.
inline QRect ClientArea(quint64 window) {
    const QString out =
        RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// left, right, top, bottom of the frame the window manager put around the window.
inline QList<int> FrameExtents(quint64 window) {
    QList<int> extents;
    for (const QString& v : PropertyList(window, QStringLiteral("_NET_FRAME_EXTENTS")))
        extents.append(v.toInt());
    return extents;
}

// The whole window, frame included, as the window manager placed it.
inline QRect WholeWindow(quint64 window) {
    const QList<int> frame = FrameExtents(window);
    if (frame.size() != 4)
        return {};
    return ClientArea(window).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
}

// The managed windows from the bottom of the stack to its top, as the window manager keeps them.
inline QList<quint64> StackingOrder() {
    QList<quint64> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString out =
        RunTool(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const QRegularExpressionMatch& m : id.globalMatch(out))
        windows.append(m.captured().toULongLong(nullptr, 16));
    return windows;
}

// Places the mouse where a user would move it, with a real motion so Qt sees it arrive; xdotool's
// --sync waits for that motion, so the mouse must not stand there already.
inline void MouseTo(const QPoint& screen) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(screen.x()), QString::number(screen.y())});
}

inline void Click(const QPoint& screen) {
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
             QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

inline void TypeText(const QString& text) {
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

inline void PressKey(const QString& key) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
}

} // namespace tickwin::testing
