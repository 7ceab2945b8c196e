/*
 * Checks how desktop shortcuts and their icons are written and read back, on real files in a
 * temporary folder made anew for each test. Write puts the name, target and icon path into the
 * file that FilePath names, and ReadTarget gets the target back out of its Exec line; KeepIcon
 * stores a picture and returns the path it lies at. On failure Write gives false, and the other
 * two give an empty string.
 */
#include "platform/desktop_shortcut.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "tests/support/fifo_wait.h"

namespace {

TEST(DesktopShortcut, WrittenTargetReadsBackByteForByte) {
    QTemporaryDir dir;
    const QString file = shortcut::FilePath(dir.path(), QStringLiteral("筑算伴"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/筑算伴.desktop")));
    const QStringList targets = {QStringLiteral("/opt/筑算伴/筑算伴"),
                                 QStringLiteral("/home/a b/程序 \"x\"/$HOME\\筑算伴"),
                                 QStringLiteral("/tmp/`tick`/筑算伴")};
    // The same file is written three times, so the later turns also show that Write replaces an
    // older shortcut. Spaces, quotes, $, backslashes and backticks need quoting or escaping in an
    // Exec line, and ReadTarget must undo exactly what Write added.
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
    // An Exec line is there, but Type=Link makes the entry something other than a program, so no
    // target is expected.
    f.write("[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=/bin/true\n");
    f.close();
    EXPECT_EQ(shortcut::ReadTarget(file), QString());
}

TEST(DesktopShortcut, ReadsUnquotedExecWithArguments) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.desktop"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The target ends at the first space, without %f and --x. Exec=/no lies in another group: a
    // reader that ignored group headers and kept the last Exec would give /no.
    f.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/prog %f --x\n[Other]\nExec=/no\n");
    f.close();
    EXPECT_EQ(shortcut::ReadTarget(file), QStringLiteral("/usr/bin/prog"));
}

TEST(DesktopShortcut, UnwritableFolderFails) {
    // A file where the desktop folder should be: no folder can be made there.
    QTemporaryDir dir;
    // A plain file in the way stops root as well, for whom a read-only folder would still be
    // writable.
    QFile blocker(dir.filePath(QStringLiteral("Desktop")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(
        shortcut::Write(dir.filePath(QStringLiteral("Desktop/x.desktop")), "x", "/bin/x", ""));
}

TEST(DesktopShortcut, MissingDesktopFolderIsMade) {
    QTemporaryDir dir;
    const QString desktop = dir.filePath(QStringLiteral("桌面/子"));
    const QString file = shortcut::FilePath(desktop, QStringLiteral("筑算伴"));
    ASSERT_TRUE(shortcut::Write(file, QStringLiteral("筑算伴"), QStringLiteral("/opt/筑算伴"),
                                QStringLiteral("/home/u/.local/share/kelvo/筑算伴.png")));
    EXPECT_EQ(shortcut::ReadTarget(file), QStringLiteral("/opt/筑算伴"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll())
                    .contains(QStringLiteral("\nIcon=/home/u/.local/share/kelvo/筑算伴.png\n")));
}

TEST(DesktopShortcut, IconIsKeptAndRenewedWhenItDiffers) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kelvo/筑算伴.png"));
    const QByteArray png("\x89PNG\r\n\x1a\n-one", 13);
    EXPECT_EQ(shortcut::KeepIcon(file, png), file);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), png);
    kept.close();
    const QByteArray newer("\x89PNG\r\n\x1a\n-two!", 14);
    EXPECT_EQ(shortcut::KeepIcon(file, newer), file);
    // Opened again by name after the close, so the bytes come from whatever file has the name now,
    // even if KeepIcon put a new one in its place.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), newer);
    kept.close();
    EXPECT_EQ(shortcut::KeepIcon(file, QByteArray()), QString());  // no picture, no Icon line
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(shortcut::KeepIcon(dir.filePath(QStringLiteral("file/icon.png")), png), QString());
}

using testsupport::ReturnsWithin;

// A FIFO where the shortcut or the icon should be: neither is waited for, and the FIFO stays.
TEST(DesktopShortcut, FifoInPlaceOfTheShortcutOrIconIsNotWaitedFor) {
    QTemporaryDir dir;
    const QString entry = dir.filePath(QStringLiteral("筑算伴.desktop"));
    const QString icon = dir.filePath(QStringLiteral("筑算伴.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(icon).constData(), 0600), 0);
    // The starting text differs from the expected empty one, so a call that never assigned its
    // result cannot pass.
    QString target = QStringLiteral("(not read)");
    // Opening a FIFO for reading blocks by default until something opens it for writing, so a
    // plain open could hang here.
    EXPECT_TRUE(ReturnsWithin([&] { target = shortcut::ReadTarget(entry); }, entry,
                              std::chrono::seconds(5)));
    EXPECT_EQ(target, QString());
    QString kept = QStringLiteral("(not kept)");
    EXPECT_TRUE(ReturnsWithin([&] { kept = shortcut::KeepIcon(icon, QByteArray("\x89PNG", 4)); },
                              icon, std::chrono::seconds(5)));
    EXPECT_EQ(kept, QString());
    // isFile is false for a FIFO and true for a regular file, so an icon written in its place
    // would show here.
    EXPECT_FALSE(QFileInfo(icon).isFile()) << "the FIFO was replaced";
}

TEST(DesktopShortcut, DeviceInPlaceOfTheShortcutHasNoTarget) {
    // An endless device behind the shortcut's name is never read to its end.
    QTemporaryDir dir;
    const QString entry = dir.filePath(QStringLiteral("筑算伴.desktop"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), entry));
    EXPECT_EQ(shortcut::ReadTarget(entry), QString());
    EXPECT_EQ(shortcut::KeepIcon(entry, QByteArray("\x89PNG", 4)), QString());
}

}  // namespace
