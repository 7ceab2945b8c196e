// What the program and its server say to each other, and where the program keeps it.
#pragma once

#include <QString>

#include "platform/product.h"

namespace server {

// Message kinds (the header of a message).
inline constexpr int kMsgHello = 123061;               // hello / update information
inline constexpr int kMsgLauncherMenu = 123062;        // launcher-menu data (unasked)
inline constexpr int kMsgAtlasCatalogue = 1230601;     // drawing atlases
inline constexpr int kMsgDocumentCatalogue = 1230602;  // documents
inline constexpr int kMsgProgramCatalogue = 1230603;   // programs
inline constexpr int kMsgCablePriceList = 1230604;     // cable price list
// The bc of the hello.
inline constexpr int kHelloBc = 35;

// Shorter texts of these kinds are not worth keeping (GBK bytes).
inline constexpr int kMinCatalogueBytes = 50;
inline constexpr int kMinLauncherMenuBytes = 30;

// The product name the hello carries.
using ::kProductName;
// Status texts of the link (status bar part 0).
inline constexpr char16_t kConnectedText[] = u"服务器连接成功！";
inline constexpr char16_t kConnectFailedText[] = u"服务器连接失败，请检查网络！";

// Entries of the settings file sz/设置.ini.
inline constexpr char16_t kUpdateInfoSection[] = u"更新信息";
inline constexpr char16_t kUpdateInfoKey[] = u"信息";
inline constexpr char16_t kLauncherMenuSection[] = u"卷帘菜单";
inline constexpr char16_t kLauncherMenuKey[] = u"菜单";
inline constexpr char16_t kConnectDateSection[] = u"更新日期";
inline constexpr char16_t kConnectDateKey[] = u"日期";

// The server and the messages' integrity key, from the settings.
QString Host();
int Port();
int MessageCheckKey();

// The cached texts of the settings file, deciphered (empty when missing).
QString CachedUpdateInfo();
QString CachedLauncherMenu();

// Files in the install folder that the server's replies fill.
QString AtlasCatalogueFile();     // sz/tuji.json
QString DocumentCatalogueFile();  // sz/ziliao.json
QString ProgramCatalogueFile();   // sz/chengxu.json

}  // namespace server
