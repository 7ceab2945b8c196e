// Whole-file writes on a disk that fills up. A child process with a small file-size limit (and
// SIGXFSZ ignored) sees its writes fail with EFBIG past the limit, as on a full disk: a write
// that does not fit must report failure and leave the old file byte for byte, whatever its size
// against the write buffer, and a write that fits must land whole.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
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
int WriteWithSizeLimit(const QString& path, const QByteArray& bytes, rlim_t limit) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
        _exit(atomic_file::Write(path, bytes) ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code <= 1 ? code : -1;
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
    const int result = WriteWithSizeLimit(path, bytes, c.limit);
    const bool fits = rlim_t(c.size) <= c.limit;
    EXPECT_EQ(result, fits ? 1 : 0);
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

}  // namespace
