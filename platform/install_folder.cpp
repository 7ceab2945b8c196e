/*
 * Builds the paths of the cable folders, creates the install folder's sub-folders, probes them for
 * writing and moves the handbook program in. The path functions go through paths::InInstallDir,
 * while CreateFolders, UnwritableFolder and MoveHandbook work on the folders they are handed, so
 * the two agree when the caller passes paths::InstallDir(). The default coefficient table flows
 * from kDefaultCoefficients through DefaultCoefficientFileBytes into the file CreateFolders
 * writes. No state is kept between calls except on disk, so CreateFolders has to run before the
 * other two when the install folder may be missing.
 */
#include "install_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/gbk.h"
#include "platform/install_paths.h"

namespace install {

namespace {

// The hardware handbook program is a few tens of megabytes; a copy reads at most this much.
constexpr qint64 kMaxHandbookBytes = qint64(512) << 20;

// Cable price increases in percent by conductor cross-section: XLPE (YJV), flame-retardant
// classes A/B/C, fire-resistant (NH) and halogen-free (WD).
struct CoefficientRow {
    const char16_t* section;
    int yjv, classA, classB, classC, nh, wd;
};

// Each section text becomes a section header in the default file and must match the
// slash-separated list in DefaultCoefficientFileBytes.
constexpr CoefficientRow kDefaultCoefficients[] = {
    {u"<10mm2", 2, 5, 3, 2, 32, 12},
    {u"10~35mm2", 2, 5, 3, 2, 20, 8},
    {u"50~120mm2", 2, 5, 3, 2, 17, 5},
    {u">120mm2", 2, 5, 3, 2, 14, 3},
};

constexpr char16_t kCoefficientNote[] =
    u"本表内所列阻燃NH电缆价格增加系数适用于0.6/1KV  VV、VV22电缆，450/750V  BV、KVV、KVV22电缆；"
    u"本表内系数与交联价格增加系数同时出现时，系数相加，例如ZB-YJV价格增加2%+3%=5%；"
    u"执行标准：GB/T 19666-2005阻燃和NH电线电缆通则。";

bool EnsureFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return false;
    // mkdir makes one level, so the parent must exist by now. Its result is dropped: true means
    // the folder was missing before, not that it exists now.
    QDir().mkdir(path);
    return true;
}

QString InstallPath(const char16_t* folder, const char16_t* file = nullptr) {
    QString relative = QString::fromUtf16(folder);
    if (file) relative += u'/' + QString::fromUtf16(file);
    return paths::InInstallDir(relative);
}

// Whether a file can be made in the folder: one is made and removed again.
bool TakesFiles(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    // The probe's destructor deletes the file on return, and the X's are replaced to give an
    // unused name, so no existing file is touched.
    return probe.open();
}

}  // namespace

QString CoefficientFolder() {
    return InstallPath(kCoefficientFolder);
}

QString DefaultCoefficientFile() {
    return InstallPath(kCoefficientFolder, kDefaultCoefficientFile);
}

QString CablePriceFolder() {
    return InstallPath(kCablePriceFolder);
}

QString CablePriceListFile() {
    return InstallPath(kCablePriceFolder, kCablePriceListFile);
}

QString UnwritableFolder(const QString& installDir) {
    QStringList folders = {installDir};
    for (const char16_t* sub :
         {kSettingsFolder, kHvacPriceFolder, kCoefficientFolder, kCablePriceFolder}) {
        folders << installDir + u'/' + QString::fromUtf16(sub);
    }
    // The install folder is probed first, so when it is missing it is returned itself rather than
    // one of its sub-folders.
    for (const QString& folder : folders) {
        if (!TakesFiles(folder)) return folder;
    }
    return QString();
}

QByteArray DefaultCoefficientFileBytes() {
    QStringList lines = {
        QStringLiteral("[截面类型]"), QStringLiteral("截面类型=<10mm2/10~35mm2/50~120mm2/>120mm2"),
        QStringLiteral("[交联类型]"), QStringLiteral("交联类型=YJV"),
        QStringLiteral("[阻燃类型]"), QStringLiteral("阻燃类型=A类/B类/C类"),
    };
    // The row for 10~35mm2 gives [10~35mm2], then YJV=2, A类=5, B类=3, C类=2, NH=20 and WD=8.
    for (const CoefficientRow& row : kDefaultCoefficients) {
        lines << u'[' + QString::fromUtf16(row.section) + u']';
        lines << QStringLiteral("YJV=%1").arg(row.yjv) << QStringLiteral("A类=%1").arg(row.classA)
              << QStringLiteral("B类=%1").arg(row.classB)
              << QStringLiteral("C类=%1").arg(row.classC) << QStringLiteral("NH=%1").arg(row.nh)
              << QStringLiteral("WD=%1").arg(row.wd);
    }
    lines << QStringLiteral("[说明]")
          << QStringLiteral("说明=") + QString::fromUtf16(kCoefficientNote);
    return gbk::Encode(lines.join(QStringLiteral("\r\n")));
}

FolderResult CreateFolders(const QString& installParent, const QString& installDir) {
    FolderResult result;
    const QString sz = installDir + u'/' + QString::fromUtf16(kSettingsFolder);
    if (!QFileInfo(sz).isDir()) {
        // The parent chain (the user's data folder) may itself be missing on a new account.
        QDir().mkpath(installParent);
        // Each mkdir needs the level above it, hence parent before child; one that already exists
        // makes mkdir return false, and the next step still works.
        QDir().mkdir(installDir);
        QDir().mkdir(sz);
        result.createdSettings = true;
    }
    result.createdHvac = EnsureFolder(installDir + u'/' + QString::fromUtf16(kHvacPriceFolder));
    const QString dlxs = installDir + u'/' + QString::fromUtf16(kCoefficientFolder);
    result.createdCoefficients = EnsureFolder(dlxs);
    // A user who deletes the default file but keeps the folder does not get it back on the next
    // run.
    if (result.createdCoefficients) {
        const QString file = dlxs + u'/' + QString::fromUtf16(kDefaultCoefficientFile);
        if (!QFileInfo::exists(file)) {
            result.wroteDefaultCoefficients =
                atomic_file::Write(file, DefaultCoefficientFileBytes());
        }
    }
    result.createdCablePrices =
        EnsureFolder(installDir + u'/' + QString::fromUtf16(kCablePriceFolder));
    return result;
}

bool MoveHandbook(const QString& programDir, const QString& installDir) {
    const QString handbook = QString::fromUtf16(kHandbookFile);
    const QString source = programDir + QStringLiteral("/kelvo/") + handbook;
    const QString target = installDir + u'/' + handbook;
    if (!QFileInfo(source).isFile()) return false;
    if (QFile::rename(source, target)) return true;
    // Copy over the target (a regular file only); the source goes only once the copy is
    // complete.
    const file_read::Result read = file_read::ReadRegularFile(source, kMaxHandbookBytes);
    // A failed read stops before the write, so an old target is not replaced with empty bytes; on
    // either failure the source stays for a later call.
    if (read.status != file_read::Status::Ok || !atomic_file::Write(target, read.bytes)) {
        return false;
    }
    // The copy carries bytes alone, so the permissions, execute bits included, are taken over
    // while the source still exists.
    QFile::setPermissions(target, QFile::permissions(source));
    QFile::remove(source);
    return true;
}

}  // namespace install
