// Whole-file writes whose failure only the last steps report: the flush to the disk (a full disk
// on a network or quota file system, an I/O error) or the rename over the old file (a read-only
// remount, no room for the new entry). This program is linked with fsync and rename wrapped
// (-Wl,--wrap), so that a test can make them fail in this process alone; every other call goes
// through to the system.
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/atomic_file.h"

namespace {

enum class Fails { Nothing, FileFsync, FolderFsync, Rename };

// What the wrapped calls do: fail with `failError`, or go through.
Fails fails = Fails::Nothing;
int failError = 0;
int failed = 0;  // how many calls were made to fail

bool IsFolder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd) {
    if (fails == (IsFolder(fd) ? Fails::FolderFsync : Fails::FileFsync)) {
        ++failed;
        errno = failError;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    if (fails == Fails::Rename) {
        ++failed;
        errno = failError;
        return -1;
    }
    return __real_rename(from, to);
}
}

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct FaultCase {
    const char* name;
    Fails fails;
    int error;
    atomic_file::Error reported;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class LateFailure : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("放坡系数设置.ini"));
    }
    void TearDown() override { fails = Fails::Nothing; }
    // Writes with the wrapped call failing as the case says.
    atomic_file::Error WriteFailing(const QByteArray& bytes) {
        const FaultCase c = GetParam();
        fails = c.fails;
        failError = c.error;
        failed = 0;
        const atomic_file::Error error = atomic_file::WriteFile(path_, bytes);
        fails = Fails::Nothing;
        return error;
    }
    QStringList Files() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir_;
    QString path_;
};

TEST_P(LateFailure, IsReportedAndKeepsTheOldFile) {
    const FaultCase c = GetParam();
    const QByteArray old = "[放坡系数]\r\n一类土=0.5\r\n";
    ASSERT_TRUE(atomic_file::Write(path_, old));
    EXPECT_EQ(WriteFailing("[放坡系数]\r\n一类土=0.33\r\n"), c.reported);
    EXPECT_EQ(failed, 1) << "the write never came to the failing call";
    EXPECT_EQ(ReadAll(path_), old);
    // No temporary file stays behind.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("放坡系数设置.ini")});
}

TEST_P(LateFailure, IsReportedAndMakesNoNewFile) {
    const FaultCase c = GetParam();
    EXPECT_EQ(WriteFailing("[放坡系数]\r\n一类土=0.33\r\n"), c.reported);
    EXPECT_EQ(failed, 1) << "the write never came to the failing call";
    EXPECT_EQ(Files(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LateFailure,
    testing::Values(
        FaultCase{"FlushFindsTheDiskFull", Fails::FileFsync, ENOSPC, atomic_file::Error::DiskFull},
        FaultCase{"FlushFindsTheQuotaSpent", Fails::FileFsync, EDQUOT,
                  atomic_file::Error::DiskFull},
        FaultCase{"FlushFailsWithAnIoError", Fails::FileFsync, EIO, atomic_file::Error::Other},
        FaultCase{"RenameOnADiskRemountedReadOnly", Fails::Rename, EROFS,
                  atomic_file::Error::ReadOnly},
        FaultCase{"RenameFindsNoRoomForTheEntry", Fails::Rename, ENOSPC,
                  atomic_file::Error::DiskFull},
        FaultCase{"RenameFailsWithAnIoError", Fails::Rename, EIO, atomic_file::Error::Other}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Once the file has replaced the old one, the folder is flushed too; a folder that cannot be
// flushed takes nothing back: the new bytes are in place, and the write says so.
TEST(FolderFlush, FailingIsNoWriteFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("grid"));
    ASSERT_TRUE(atomic_file::Write(path, "old"));
    fails = Fails::FolderFsync;
    failError = EIO;
    failed = 0;
    const atomic_file::Error error = atomic_file::WriteFile(path, "new");
    fails = Fails::Nothing;
    EXPECT_EQ(failed, 1) << "the folder was not flushed";
    EXPECT_EQ(error, atomic_file::Error::None);
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

}  // namespace
