/*
 * Gives Qt the program's names and loads Qt's own texts in Japanese. The application object must
 * exist before the translations are loaded, because it becomes the translator's parent and is what
 * the translator is installed on.
 */
#include "common/app_setup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tickwin::common {

void SetDesktopIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("tickwin"));
    QGuiApplication::setDesktopFileName(DesktopFileName());
}

QString DesktopFileName() {
    return QStringLiteral("tickwin");
}

QTranslator* LoadQtTranslations(const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // After either failure the translator is deleted, so null means nothing was left installed.
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* LoadQtTranslations() {
    return LoadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace tickwin::common
