// The install folder's layout and the steps that keep it in shape at start-up.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/install_paths.h"

namespace install {

// Sub-folders of the install folder.
using paths::kSettingsFolder;                              // settings, catalogues, trench grids
inline constexpr char16_t kHvacPriceFolder[] = u"tfjg";    // ventilation price files
inline constexpr char16_t kCoefficientFolder[] = u"dlxs";  // cable coefficient files
inline constexpr char16_t kCablePriceFolder[] = u"dlzcj";  // cable price list, contract files
inline constexpr char16_t kDefaultCoefficientFile[] = u"自定义.ini";
// The cable price list as the server sends it, stored enciphered in dlzcj.
inline constexpr char16_t kCablePriceListFile[] = u"szgwsdlzcj.json";
// The hardware handbook program: moved from the program's folder into the install folder,
// and opened from there with the desktop's open verb.
inline constexpr char16_t kHandbookFile[] = u"广联达五金手册.exe";

// Those folders and files in this user's install folder (paths::InstallDir()).
QString CoefficientFolder();
QString DefaultCoefficientFile();
QString CablePriceFolder();
QString CablePriceListFile();

// The default cable-coefficient file, byte for byte (GBK, CR LF, no final line break).
QByteArray DefaultCoefficientFileBytes();

// What CreateFolders did, for the caller and the tests.
struct FolderResult {
    bool createdSettings = false;
    bool createdHvac = false;
    bool createdCoefficients = false;
    bool createdCablePrices = false;
    bool wroteDefaultCoefficients = false;
};

// Creates the sub-folders that are missing (the install folder and its parent chain together
// with sz); writes dlxs/自定义.ini only in the run that creates dlxs, and only when it does not
// exist. Failures are not reported: later reads find nothing and later writes fail.
FolderResult CreateFolders(const QString& installParent, const QString& installDir);

// The first of the install folder and its sub-folders in which no file can be made (read-only,
// a file standing in a folder's place, a missing folder), or an empty text when all take files.
QString UnwritableFolder(const QString& installDir);

// Moves kelvo/广联达五金手册.exe from the program's folder into the install folder when it is
// there. When a plain move fails (the target exists, another file system), the file is copied
// over the target and the source deleted only after the copy succeeded. True when moved.
bool MoveHandbook(const QString& programDir, const QString& installDir);

}  // namespace install
