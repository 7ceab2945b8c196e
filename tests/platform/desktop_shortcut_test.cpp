#include "platform/desktop_shortcut.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(DesktopShortcut, WrittenTargetReadsBackByteForByte) {
    QTemporaryDir dir;
    const QString file = shortcut::FilePath(dir.path(), QStringLiteral("筑算伴"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/筑算伴.desktop")));
    const QStringList targets = {QStringLiteral("/opt/筑算伴/筑算伴"),
                                 QStringLiteral("/home/a b/程序 \"x\"/$HOME\\筑算伴"),
                                 QStringLiteral("/tmp/`tick`/筑算伴")};
    for (const QString& target : targets) {
        ASSERT_TRUE(shortcut::Write(file, QStringLiteral("筑算伴"), target, QString()));
        EXPECT_EQ(shortcut::ReadTarget(file), target);
        EXPECT_TRUE(QFile::permissions(file) & QFile::ExeOwner);
    }
}

TEST(DesktopShortcut, MissingOrForeignFilesHaveNoTarget) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.desktop"));
    EXPECT_EQ(shortcut::ReadTarget(file), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=/bin/true\n");
    f.close();
    EXPECT_EQ(shortcut::ReadTarget(file), QString());
}

TEST(DesktopShortcut, ReadsUnquotedExecWithArguments) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.desktop"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/prog %f --x\n[Other]\nExec=/no\n");
    f.close();
    EXPECT_EQ(shortcut::ReadTarget(file), QStringLiteral("/usr/bin/prog"));
}

TEST(DesktopShortcut, UnwritableFolderFails) {
    EXPECT_FALSE(shortcut::Write(QStringLiteral("/nonexistent-dir/x.desktop"), "x", "/bin/x", ""));
}

}  // namespace
