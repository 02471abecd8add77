// The baseline of bench_display: a bare Qt Widgets window, a QLabel in a QApplication and nothing
// else, placed where the benchmark asks: bench_bare_window X Y.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QLabel label(QStringLiteral("a bare Qt window"));
    label.setWindowTitle(QStringLiteral("bare"));
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(args.value(1).toInt(), args.value(2).toInt(), 240, 120);
    label.show();
    return app.exec();
}
