#include "install_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {

QString InstallParent() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString InstallDir() {
    return InstallParent() + QStringLiteral("/kelvo");
}

QString InInstallDir(const QString& relative) {
    return InstallDir() + u'/' + relative;
}

QString SettingsFile() {
    return InInstallDir(QStringLiteral("sz/设置.ini"));
}

QString ProgramDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString DesktopDir() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

}  // namespace paths
