// Whole-file writes on a disk that fills up. A child process with a small file-size limit (and
// SIGXFSZ ignored) sees its writes fail with EFBIG past the limit, as on a full disk: a write
// that does not fit must report failure and leave the old file byte for byte, whatever its size
// against the write buffer, and a write that fits must land whole.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
    return bytes;
}

// Writes `bytes` to `path` in a child process whose files may grow to `limit` bytes at most.
// 1 = the write reported success, 0 = failure, -1 = the child did not end normally.
int WriteWithSizeLimit(const QString& path, const QByteArray& bytes, rlim_t limit,
                       atomic_file::Error* error = nullptr) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(pipeEnds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
        const char code = char(atomic_file::WriteFile(path, bytes));
        if (::write(pipeEnds[1], &code, 1) != 1) _exit(4);
        _exit(code == char(atomic_file::Error::None) ? 1 : 0);
    }
    ::close(pipeEnds[1]);
    char code = -1;
    const bool told = ::read(pipeEnds[0], &code, 1) == 1;
    ::close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || !told) return -1;
    if (error) *error = atomic_file::Error(code);
    const int result = WEXITSTATUS(status);
    return result <= 1 ? result : -1;
}

struct SizeCase {
    const char* name;
    rlim_t limit;
    qsizetype size;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class FullDisk : public testing::TestWithParam<SizeCase> {};

TEST_P(FullDisk, FailedWriteLeavesTheOldFileAndSaysSo) {
    const SizeCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("设置.ini"));
    const QByteArray old = "[更新日期]\r\n日期=2023年5月30日\r\n";
    ASSERT_TRUE(atomic_file::Write(path, old));

    const QByteArray bytes = Pattern(c.size);
    atomic_file::Error error = atomic_file::Error::Other;
    const int result = WriteWithSizeLimit(path, bytes, c.limit, &error);
    const bool fits = rlim_t(c.size) <= c.limit;
    EXPECT_EQ(result, fits ? 1 : 0);
    // The failure is told as what it is: no room, not a file that may not be written.
    EXPECT_EQ(error, fits ? atomic_file::Error::None : atomic_file::Error::DiskFull);
    EXPECT_EQ(ReadAll(path), fits ? bytes : old);
    // No temporary file stays behind, either way.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("设置.ini")});
}

// The write buffer holds 16 KiB: sizes below it reach the disk only at the final flush.
INSTANTIATE_TEST_SUITE_P(Sizes, FullDisk,
                         testing::Values(SizeCase{"FewBytesOverATinyLimit", 4, 9},
                                         SizeCase{"OneByteOverTheLimit", 100, 101},
                                         SizeCase{"SettingsFileSizeOverTheLimit", 64, 700},
                                         SizeCase{"JustBelowTheBuffer", 1000, 16383},
                                         SizeCase{"ExactlyTheBuffer", 1000, 16384},
                                         SizeCase{"JustPastTheBuffer", 1000, 16385},
                                         SizeCase{"LimitInsideTheSecondBuffer", 20000, 40000},
                                         SizeCase{"LargeOverALimitPastTheBuffer", 16385, 200000},
                                         SizeCase{"SmallWriteThatFits", 100, 100},
                                         SizeCase{"BufferSizedWriteThatFits", 16384, 16384},
                                         SizeCase{"EmptyWriteAlwaysFits", 0, 0}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FullDiskSweep, EverySizeUpToPastTheBufferFailsCleanly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("grid"));
    const QByteArray old = "previous content";
    ASSERT_TRUE(atomic_file::Write(path, old));
    // Sizes from a few bytes to past the buffer, each one byte over a limit just below it.
    for (qsizetype size = 2; size <= 20000; size = size * 5 / 4 + 1) {
        SCOPED_TRACE(size);
        EXPECT_EQ(WriteWithSizeLimit(path, Pattern(size), rlim_t(size - 1)), 0);
        EXPECT_EQ(ReadAll(path), old);
    }
}

// What stands in a save's place decides whether it may be replaced: a regular file, or a link
// to one (written through, the link kept), and nothing else.
class Target : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("放坡系数设置"));
    }
    QByteArray Name(const QString& path) const { return QFile::encodeName(path); }
    // Writes and checks that nothing was replaced: `path_` is still what lstat saw before.
    void ExpectRefused() {
        struct stat before {};
        ASSERT_EQ(lstat(Name(path_).constData(), &before), 0);
        EXPECT_EQ(atomic_file::WriteFile(path_, "grid"), atomic_file::Error::NotRegularFile);
        struct stat after {};
        ASSERT_EQ(lstat(Name(path_).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(QDir(dir_.path())
                      .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot |
                                 QDir::Dirs)
                      .size(),
                  entries_);
    }
    QTemporaryDir dir_;
    QString path_;
    int entries_ = 1;
};

TEST_F(Target, AFolderIsNotReplaced) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("放坡系数设置")));
    ExpectRefused();
}

TEST_F(Target, AFifoIsNotReplaced) {
    ASSERT_EQ(mkfifo(Name(path_).constData(), 0600), 0);
    ExpectRefused();
}

TEST_F(Target, ADeviceNodeIsNotReplaced) {
    // A node of its own (the numbers of /dev/null), so that a failure harms no real device.
    if (mknod(Name(path_).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    ExpectRefused();
}

TEST_F(Target, ALinkToADeviceIsNotReplaced) {
    // The link leads to a node of our own: a save that wrongly went through would replace it,
    // not a real device.
    const QString node = dir_.filePath(QStringLiteral("null"));
    if (mknod(Name(node).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    ASSERT_EQ(symlink(Name(node).constData(), Name(path_).constData()), 0);
    entries_ = 2;
    ExpectRefused();
    struct stat after {};
    ASSERT_EQ(lstat(Name(node).constData(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST_F(Target, ALinkToAFifoOrAFolderOrNothingIsNotReplaced) {
    const QString fifo = dir_.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(Name(fifo).constData(), 0600), 0);
    ASSERT_EQ(symlink(Name(fifo).constData(), Name(path_).constData()), 0);
    entries_ = 2;
    ExpectRefused();
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_EQ(symlink(Name(dir_.path()).constData(), Name(path_).constData()), 0);
    ExpectRefused();
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_EQ(symlink("nowhere", Name(path_).constData()), 0);
    ExpectRefused();
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("nowhere"))));
}

TEST_F(Target, ALinkToARegularFileIsWrittenThrough) {
    QDir(dir_.path()).mkdir(QStringLiteral("real"));
    const QString real = dir_.filePath(QStringLiteral("real/tables"));
    ASSERT_TRUE(atomic_file::Write(real, "old"));
    ASSERT_EQ(chmod(Name(real).constData(), 0640), 0);
    ASSERT_EQ(symlink(Name(real).constData(), Name(path_).constData()), 0);
    EXPECT_EQ(atomic_file::WriteFile(path_, "new"), atomic_file::Error::None);
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    // The new file keeps the old one's permissions.
    struct stat info {};
    ASSERT_EQ(stat(Name(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteError, NamesAMissingFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(atomic_file::WriteFile(dir.filePath(QStringLiteral("dlxs/自定义.ini")), "x"),
              atomic_file::Error::MissingFolder);
}

// Run as an unprivileged user, so that the permissions hold when the tests run as root.
TEST(WriteError, NamesAReadOnlyFolderAndFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(atomic_file::Write(file, "old"));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        const bool folderRefused = atomic_file::WriteFile(folder + QStringLiteral("/new"), "x") ==
                                   atomic_file::Error::ReadOnly;
        const bool fileRefused = atomic_file::WriteFile(file, "x") == atomic_file::Error::ReadOnly;
        _exit(folderRefused && fileRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(QFile::encodeName(folder).constData(), 0700);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a write was not refused as read-only; 3: no setuid";
    EXPECT_EQ(ReadAll(file), QByteArray("old"));
}

}  // namespace
