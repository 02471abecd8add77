// Runs every file of the kept corpora through the fuzz inputs, with the program's own compiler:
// fuzz_replay KIND FILE_OR_FOLDER...
#include "fuzz/inputs.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    // Built for every kind, with widgets or without, and before the arguments are read:
    // QApplication takes out the options it knows, such as -platform.
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const tickwin::fuzz::FuzzInput* input =
        args.isEmpty() ? nullptr : tickwin::fuzz::FindFuzzInput(args[0]);
    // The input is null for no arguments as well as for an unknown kind.
    if (args.size() < 2 || !input) {
        std::fprintf(stderr, "usage: fuzz_replay %s FILE_OR_FOLDER...\n",
                     qPrintable(tickwin::fuzz::FuzzKinds()));
        return 2;
    }

    QStringList files;
    for (const QString& path : args.mid(1)) {
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            // Not checked here; a path that does not exist fails at the open below and ends the
            // run with 1.
            files << path;
        }
    }
    // A directory is listed in no fixed order; sorting makes two runs go through the inputs alike.
    files.sort();

    qint64 slowestMs = 0;
    QString slowest;
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout); // a crash shows which input it was
        QElapsedTimer timer;
        timer.start();
        input->run(bytes);
        // With >= even a first input of 0 ms gets named; among equals the last one stays.
        if (timer.elapsed() >= slowestMs) {
            slowestMs = timer.elapsed();
            slowest = path;
        }
    }
    std::printf("%lld inputs, slowest %lld ms (%s)\n", static_cast<long long>(files.size()),
                static_cast<long long>(slowestMs), qPrintable(QFileInfo(slowest).fileName()));
    // No files at all counts as a failure, so an empty corpus folder does not pass.
    return files.isEmpty() ? 1 : 0;
}
