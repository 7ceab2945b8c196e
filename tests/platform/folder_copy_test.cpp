#include "platform/folder_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
    QTemporaryDir dir_;
};

TEST_F(FolderCopyTest, AFileFromElsewhereIsCopiedInReplacingOneOfItsName) {
    Put(QStringLiteral("dlxs/电缆.txt"), "old");
    const QString chosen = Put(QStringLiteral("elsewhere/电缆.txt"), "new");
    EXPECT_EQ(folder_copy::CopyInto(chosen, Folder()),
              dir_.filePath(QStringLiteral("dlxs/电缆.txt")));
    EXPECT_EQ(Read(QStringLiteral("dlxs/电缆.txt")), QByteArray("new"));
    EXPECT_EQ(Read(QStringLiteral("elsewhere/电缆.txt")), QByteArray("new"));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"电缆.txt"});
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
    };
    for (const QString& chosen : spellings) {
        SCOPED_TRACE(chosen.toStdString());
        EXPECT_EQ(folder_copy::CopyInto(chosen, Folder()), chosen);
        EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
    }
    // A link elsewhere that points at the target keeps the target whole as well.
    const QString link = dir_.filePath(QStringLiteral("elsewhere/自定义.ini"));
    ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("dlxs/自定义.ini")), link));
    folder_copy::CopyInto(link, Folder());
    EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
    // The folder spelt another way still counts as the folder.
    EXPECT_EQ(folder_copy::CopyInto(dir_.filePath(QStringLiteral("dlxs/自定义.ini")),
                                    dir_.filePath(QStringLiteral("alias"))),
              dir_.filePath(QStringLiteral("dlxs/自定义.ini")));
    EXPECT_EQ(Read(QStringLiteral("dlxs/自定义.ini")), QByteArray("keep me"));
}

TEST_F(FolderCopyTest, AFailedCopyLeavesTheChosenFileToBeReadWhereItLies) {
    const QString chosen = Put(QStringLiteral("elsewhere/a.ini"), "x");
    const QString missingFolder = dir_.filePath(QStringLiteral("nowhere"));
    EXPECT_EQ(folder_copy::CopyInto(chosen, missingFolder), chosen);
    EXPECT_FALSE(QDir(missingFolder).exists());
    const QString unreadable = dir_.filePath(QStringLiteral("elsewhere/none.ini"));
    EXPECT_EQ(folder_copy::CopyInto(unreadable, Folder()), unreadable);
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
