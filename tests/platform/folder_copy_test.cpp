#include "platform/folder_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class FolderCopyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("dlxs")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("elsewhere")));
    }
    QString Folder() const { return dir_.filePath(QStringLiteral("dlxs")); }
    QString Put(const QString& relative, const QByteArray& bytes) {
        const QString path = dir_.filePath(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString& relative) const {
        QFile f(dir_.filePath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Copies with the user's answer to the replace question, and counts the questions.
    QString Copy(const QString& chosen, const QString& folder, bool replace = true) {
        return folder_copy::CopyInto(chosen, folder,
                                     [&](const QString& target) {
                                         asked_ << target;
                                         return replace;
                                     })
            .path;
    }
    QTemporaryDir dir_;
    QStringList asked_;
};

TEST_F(FolderCopyTest, AFileFromElsewhereIsCopiedInReplacingOneOfItsNameWhenTheUserAgrees) {
    Put(QStringLiteral("dlxs/电缆.txt"), "old");
    const QString chosen = Put(QStringLiteral("elsewhere/电缆.txt"), "new");
    EXPECT_EQ(Copy(chosen, Folder()), dir_.filePath(QStringLiteral("dlxs/电缆.txt")));
    EXPECT_EQ(asked_, QStringList{dir_.filePath(QStringLiteral("dlxs/电缆.txt"))});
    EXPECT_EQ(Read(QStringLiteral("dlxs/电缆.txt")), QByteArray("new"));
    EXPECT_EQ(Read(QStringLiteral("elsewhere/电缆.txt")), QByteArray("new"));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"电缆.txt"});
    // A new name is copied without a question.
    asked_.clear();
    const QString other = Put(QStringLiteral("elsewhere/广州.ini"), "gz");
    EXPECT_EQ(Copy(other, Folder()), dir_.filePath(QStringLiteral("dlxs/广州.ini")));
    EXPECT_TRUE(asked_.isEmpty());
}

// An outside 自定义.ini must not silently replace the user's customised one.
TEST_F(FolderCopyTest, AFileOfTheSameNameKeepsItsEditsUnlessTheUserAgrees) {
    Put(QStringLiteral("dlxs/自定义.ini"), "my own percentages");
    const QString chosen = Put(QStringLiteral("elsewhere/自定义.ini"), "someone else's");
    EXPECT_EQ(Copy(chosen, Folder(), /*replace=*/false), chosen);
    EXPECT_EQ(asked_.size(), 1);
    EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("my own percentages"));
    // The same bytes need no question: the file there is used.
    asked_.clear();
    const QString same = Put(QStringLiteral("elsewhere/自定义.ini"), "my own percentages");
    EXPECT_EQ(Copy(same, Folder(), /*replace=*/false),
              dir_.filePath(QStringLiteral("dlxs/自定义.ini")));
    EXPECT_TRUE(asked_.isEmpty());
}

// A file in a sub-folder already lies in the folder: it is read where it lies and never
// copied over the file of its name in the folder.
TEST_F(FolderCopyTest, AFileInASubFolderIsReadWhereItLies) {
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("2023")));
    Put(QStringLiteral("dlxs/深圳.json"), "current");
    const QString chosen = Put(QStringLiteral("dlxs/2023/深圳.json"), "older");
    EXPECT_EQ(Copy(chosen, Folder()), chosen);
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(Read(QStringLiteral("dlxs/深圳.json")), QByteArray("current"));
}

// The chosen file is read through the bounded reader: a FIFO would hold the window for ever,
// a link to /dev/zero would fill the memory.
TEST_F(FolderCopyTest, OnlyARegularFileWithinTheBoundIsUsed) {
    const QString fifo = dir_.filePath(QStringLiteral("elsewhere/fifo.ini"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir_.filePath(QStringLiteral("elsewhere/zero.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString large = Put(QStringLiteral("elsewhere/large.ini"), QByteArray(101, 'x'));
    const struct {
        QString chosen;
        file_read::Status status;
    } cases[] = {
        {fifo, file_read::Status::NotRegular},
        {zero, file_read::Status::NotRegular},
        {dir_.filePath(QStringLiteral("elsewhere")), file_read::Status::NotRegular},
        {large, file_read::Status::TooLarge},
        {dir_.filePath(QStringLiteral("elsewhere/none.ini")), file_read::Status::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const folder_copy::Copied copied = folder_copy::CopyInto(
            c.chosen, Folder(), [](const QString&) { return true; }, 100);
        EXPECT_EQ(copied.path, QString());
        EXPECT_EQ(copied.status, c.status);
        EXPECT_FALSE(file_read::StatusText(c.status).isEmpty());
    }
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FolderCopyTest, TheTargetItselfUnderAnySpellingIsLeftWhole) {
    Put(QStringLiteral("dlxs/自定义.ini"), "keep me");
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("dlxs/自定义.ini")),
                            dir_.filePath(QStringLiteral("elsewhere/link.ini"))));
    ASSERT_TRUE(
        QFile::link(dir_.filePath(QStringLiteral("dlxs")), dir_.filePath(QStringLiteral("alias"))));
    const QStringList spellings = {
        dir_.filePath(QStringLiteral("dlxs/自定义.ini")),
        dir_.path() + QStringLiteral("//dlxs/./sub/../自定义.ini"),
        dir_.filePath(QStringLiteral("alias/自定义.ini")),
        dir_.filePath(QStringLiteral("elsewhere/../dlxs/自定义.ini")),
    };
    for (const QString& chosen : spellings) {
        SCOPED_TRACE(chosen.toStdString());
        EXPECT_EQ(Copy(chosen, Folder()), chosen);
        EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
    }
    // A link elsewhere that points at the target keeps the target whole as well.
    const QString link = dir_.filePath(QStringLiteral("elsewhere/自定义.ini"));
    ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("dlxs/自定义.ini")), link));
    Copy(link, Folder());
    EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
    // The folder spelt another way still counts as the folder.
    EXPECT_EQ(Copy(dir_.filePath(QStringLiteral("dlxs/自定义.ini")),
                   dir_.filePath(QStringLiteral("alias"))),
              dir_.filePath(QStringLiteral("dlxs/自定义.ini")));
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
}

TEST_F(FolderCopyTest, AFailedCopyLeavesTheChosenFileToBeReadWhereItLies) {
    const QString chosen = Put(QStringLiteral("elsewhere/a.ini"), "x");
    const QString missingFolder = dir_.filePath(QStringLiteral("nowhere"));
    EXPECT_EQ(Copy(chosen, missingFolder), chosen);
    EXPECT_FALSE(QDir(missingFolder).exists());
    // A FIFO in the target's place is neither replaced nor asked about.
    const QString fifo = dir_.filePath(QStringLiteral("dlxs/a.ini"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(Copy(chosen, Folder()), chosen);
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

}  // namespace
