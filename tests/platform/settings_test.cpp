#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/ini_file.h"
#include "platform/install_paths.h"

namespace {

TEST(Settings, DefaultsAndOverridesFromTheSettingsFile) {
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    EXPECT_EQ(paths::InstallDir(), dir.path() + QStringLiteral("/kelvo"));
    EXPECT_EQ(paths::SettingsFile(), dir.path() + QStringLiteral("/kelvo/sz/设置.ini"));

    EXPECT_EQ(settings::Value(settings::Key::CipherPassword), QStringLiteral("km507"));
    EXPECT_EQ(settings::Value(settings::Key::ServerPort), QStringLiteral("7788"));

    ASSERT_TRUE(QDir().mkpath(paths::InInstallDir(QStringLiteral("sz"))));
    const QString section = QString::fromUtf16(settings::kSection);
    ASSERT_TRUE(ini::WriteText(paths::SettingsFile(), section, "ServerHost", "127.0.0.1"));
    ASSERT_TRUE(ini::WriteText(paths::SettingsFile(), section, "ServerPort", ""));
    EXPECT_EQ(settings::Value(settings::Key::ServerHost), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings::Value(settings::Key::ServerPort), QStringLiteral("7788"));
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace
