// Qt's own texts (the buttons of message boxes, the items of context menus and file dialogs) in
// Chinese, like the rest of the window, from the translations the system installs with Qt
// (Debian: qt6-translations-l10n).
#pragma once

class QCoreApplication;

namespace qttexts {

// Installs the Chinese translations of Qt's base and web-engine texts into `app`. Returns false
// when the base translation is not installed: Qt's texts then stay English.
bool InstallChinese(QCoreApplication& app);

}  // namespace qttexts
