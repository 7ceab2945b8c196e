/*
 * Checks where the program's data folder lies and how the settings file replaces built-in
 * defaults. Both suites steer the paths through XDG_DATA_HOME, which belongs to the whole process,
 * so each test sets or unsets it before asking for a path and unsets it at the end.
 */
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

    // The temporary folder is still empty here, so there is no settings file and both values are
    // the defaults.
    EXPECT_EQ(settings::Value(settings::Key::CipherPassword), QStringLiteral("km507"));
    EXPECT_EQ(settings::Value(settings::Key::ServerPort), QStringLiteral("7788"));

    ASSERT_TRUE(QDir().mkpath(paths::InInstallDir(QStringLiteral("sz"))));
    const QString section = QString::fromUtf16(settings::kSection);
    ASSERT_TRUE(ini::WriteText(paths::SettingsFile(), section, "ServerHost", "127.0.0.1"));
    // An empty value counts as no setting: the port read below is still 7788, while the host comes
    // from the file.
    ASSERT_TRUE(ini::WriteText(paths::SettingsFile(), section, "ServerPort", ""));
    EXPECT_EQ(settings::Value(settings::Key::ServerHost), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings::Value(settings::Key::ServerPort), QStringLiteral("7788"));
    qunsetenv("XDG_DATA_HOME");
}

struct DataHomeCase {
    const char* name;
    QByteArray value;  // XDG_DATA_HOME; empty = unset
    bool used;         // whether it is taken, else the default under the home folder
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const DataHomeCase& c, std::ostream* os) {
    *os << c.name;
}

class DataHome : public testing::TestWithParam<DataHomeCase> {};

TEST_P(DataHome, OnlyAnAbsolutePathCounts) {
    const DataHomeCase& c = GetParam();
    if (c.value.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", c.value);
    // The path is cleaned before the suffix is added: /tmp/data-home/ gives /tmp/data-home/kelvo
    // with a single slash. A relative value is ignored, not resolved against the working folder.
    const QString expected =
        c.used ? QDir::cleanPath(QString::fromUtf8(c.value)) + QStringLiteral("/kelvo")
               : QDir::homePath() + QStringLiteral("/.local/share/kelvo");
    EXPECT_EQ(paths::InstallDir(), expected);
    qunsetenv("XDG_DATA_HOME");
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataHome,
    testing::Values(DataHomeCase{"Absolute", "/tmp/data-home", true},
                    DataHomeCase{"AbsoluteWithTrailingSlash", "/tmp/data-home/", true},
                    DataHomeCase{"Relative", "data-home", false},
                    DataHomeCase{"DotRelative", "./share", false},
                    DataHomeCase{"Unset", "", false}),
    [](const testing::TestParamInfo<DataHomeCase>& info) { return std::string(info.param.name); });

}  // namespace
