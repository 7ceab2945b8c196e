#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qttexts {

bool InstallChinese(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Widgets made from now on take it; number texts never go through the locale (number_text).
    QLocale::setDefault(chinese);
    bool base = false;
    for (const char* catalogue : {"qtbase", "qtwebengine"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"),
                             folder)) {
            app.installTranslator(translator);
            if (QLatin1String(catalogue) == QLatin1String("qtbase")) base = true;
        } else {
            delete translator;
        }
    }
    return base;
}

}  // namespace qttexts
