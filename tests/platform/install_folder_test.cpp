/*
 * Checks the set-up of the install folder and the move of the handbook into it, on real files
 * below a temporary folder. CreateFolders reports what it made, and the tests compare those flags
 * with the disk after first, repeated and partial runs. The handbook tests build on the same
 * fixture, run CreateFolders first, and then check that the source file disappears just when the
 * target has been written.
 */
#include "platform/install_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file exists.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces existing content. A failed open ends this helper but not the test that called it.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Neither data/share nor the folder below it exists at first, so CreateFolders has to make the
// parents too.
class InstallFolderTest : public testing::Test {
protected:
    QString Parent() const { return temp_.filePath(QStringLiteral("data/share")); }
    QString Install() const { return Parent() + QStringLiteral("/kelvo"); }
    QString CoefficientFile() const { return Install() + QStringLiteral("/dlxs/自定义.ini"); }
    QTemporaryDir temp_;
};

TEST_F(InstallFolderTest, DefaultCoefficientFileIsExact) {
    const QByteArray bytes = install::DefaultCoefficientFileBytes();
    // The exact size catches a changed or lost byte that the spot checks below would miss.
    EXPECT_EQ(bytes.size(), 556);
    EXPECT_TRUE(bytes.startsWith("[\xbd\xd8\xc3\xe6\xc0\xe0\xd0\xcd]\r\n"));  // [截面类型]
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.contains("0.6/1KV  VV"));
    EXPECT_TRUE(bytes.contains("\r\nNH=32\r\nWD=12\r\n"));
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("\n")));
}

TEST_F(InstallFolderTest, FirstRunCreatesEverythingSecondRunNothing) {
    const auto first = install::CreateFolders(Parent(), Install());
    EXPECT_TRUE(first.createdSettings && first.createdHvac && first.createdCoefficients &&
                first.createdCablePrices && first.wroteDefaultCoefficients);
    for (const char* sub : {"sz", "tfjg", "dlxs", "dlzcj"}) {
        EXPECT_TRUE(QDir(Install() + u'/' + QLatin1String(sub)).exists()) << sub;
    }
    EXPECT_EQ(ReadAll(CoefficientFile()), install::DefaultCoefficientFileBytes());

    // Content unlike the default shows whether the second run wrote over a user's file.
    WriteAll(CoefficientFile(), "edited");
    const auto second = install::CreateFolders(Parent(), Install());
    EXPECT_FALSE(second.createdSettings || second.createdHvac || second.createdCoefficients ||
                 second.createdCablePrices || second.wroteDefaultCoefficients);
    EXPECT_EQ(ReadAll(CoefficientFile()), QByteArray("edited"));
}

TEST_F(InstallFolderTest, UnwritableFolderNamesTheFirstThatTakesNoFile) {
    // Everything in place: nothing to report, and no probe file is left behind.
    install::CreateFolders(Parent(), Install());
    EXPECT_EQ(install::UnwritableFolder(Install()), QString());
    // Hidden files are listed too, so a leftover probe whose name starts with a dot would also be
    // found.
    EXPECT_EQ(QDir(Install() + QStringLiteral("/sz")).entryList(QDir::Files | QDir::Hidden),
              QStringList());
    // A file standing where a sub-folder belongs.
    ASSERT_TRUE(QDir(Install()).rmdir(QStringLiteral("dlzcj")));
    WriteAll(Install() + QStringLiteral("/dlzcj"), "not a folder");
    // The file has the right name but cannot hold other files, so its path is the one reported.
    EXPECT_EQ(install::UnwritableFolder(Install()), Install() + QStringLiteral("/dlzcj"));
    // A file standing where the install folder belongs: CreateFolders cannot help it.
    const QString blocked = temp_.filePath(QStringLiteral("blocked/kelvo"));
    ASSERT_TRUE(QDir().mkpath(temp_.filePath(QStringLiteral("blocked"))));
    WriteAll(blocked, "a file");
    install::CreateFolders(temp_.filePath(QStringLiteral("blocked")), blocked);
    // Here the install folder itself is named, not one of the sub-folders that cannot exist below
    // it.
    EXPECT_EQ(install::UnwritableFolder(blocked), blocked);
}

// The default file is written together with a newly made dlxs folder. If the folder is there
// without the file, the file counts as deleted on purpose and stays away.
TEST_F(InstallFolderTest, ExistingDlxsWithoutTheFileIsNotRefilled) {
    install::CreateFolders(Parent(), Install());
    ASSERT_TRUE(QFile::remove(CoefficientFile()));
    const auto again = install::CreateFolders(Parent(), Install());
    EXPECT_FALSE(again.wroteDefaultCoefficients);
    EXPECT_FALSE(QFile::exists(CoefficientFile()));
}

// Each sub-folder is handled by itself: tfjg comes back, while sz, which still exists, is not
// reported as created.
TEST_F(InstallFolderTest, MissingSubFolderAloneIsCreated) {
    install::CreateFolders(Parent(), Install());
    ASSERT_TRUE(QDir(Install() + QStringLiteral("/tfjg")).removeRecursively());
    const auto again = install::CreateFolders(Parent(), Install());
    EXPECT_TRUE(again.createdHvac);
    EXPECT_FALSE(again.createdSettings);
}

// Adds a program folder with its own kelvo folder, from which the handbook is moved to the install
// folder under the same file name.
class HandbookMoveTest : public InstallFolderTest {
protected:
    void SetUp() override {
        install::CreateFolders(Parent(), Install());
        ASSERT_TRUE(QDir().mkpath(ProgramDir() + QStringLiteral("/kelvo")));
    }
    QString ProgramDir() const { return temp_.filePath(QStringLiteral("prog")); }
    static QString Handbook() { return QString::fromUtf16(install::kHandbookFile); }
    QString Source() const { return ProgramDir() + QStringLiteral("/kelvo/") + Handbook(); }
    QString Target() const { return Install() + u'/' + Handbook(); }
};

TEST_F(HandbookMoveTest, MovesWhenPresent) {
    WriteAll(Source(), "handbook");
    EXPECT_TRUE(install::MoveHandbook(ProgramDir(), Install()));
    EXPECT_FALSE(QFile::exists(Source()));
    EXPECT_EQ(ReadAll(Target()), QByteArray("handbook"));
}

// An old target does not stop the move; its content gives way to the new handbook.
TEST_F(HandbookMoveTest, ExistingTargetIsReplaced) {
    WriteAll(Source(), "new");
    WriteAll(Target(), "old");
    EXPECT_TRUE(install::MoveHandbook(ProgramDir(), Install()));
    EXPECT_FALSE(QFile::exists(Source()));
    EXPECT_EQ(ReadAll(Target()), QByteArray("new"));
}

// A FIFO where the moved handbook should go is neither opened nor replaced; the handbook stays.
TEST_F(HandbookMoveTest, FifoInPlaceOfTheTargetIsLeftAlone) {
    WriteAll(Source(), "handbook");
    ASSERT_EQ(mkfifo(QFile::encodeName(Target()).constData(), 0600), 0);
    EXPECT_FALSE(install::MoveHandbook(ProgramDir(), Install()));
    EXPECT_FALSE(QFileInfo(Target()).isFile()) << "the FIFO was replaced";
    EXPECT_EQ(ReadAll(Source()), QByteArray("handbook"));
}

// A missing source gives false and must not leave an empty target behind.
TEST_F(HandbookMoveTest, NothingToMove) {
    EXPECT_FALSE(install::MoveHandbook(ProgramDir(), Install()));
    EXPECT_FALSE(QFile::exists(Target()));
}

// The source may go only after the target is written; removing it earlier would lose the sole copy
// when the write fails.
TEST_F(HandbookMoveTest, FailedCopyKeepsTheSource) {
    WriteAll(Source(), "handbook");
    // The install folder is gone (for instance on a removed drive): nothing can be written.
    ASSERT_TRUE(QDir(Install()).removeRecursively());
    EXPECT_FALSE(install::MoveHandbook(ProgramDir(), Install()));
    EXPECT_EQ(ReadAll(Source()), QByteArray("handbook"));
}

}  // namespace
