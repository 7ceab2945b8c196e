// Qt's own texts (the buttons of message boxes, the items of context menus and file dialogs) in
// Chinese, like the rest of the window, from the translations the system installs with Qt
// (Debian: qt6-translations-l10n).
#pragma once

class QCoreApplication;

namespace qttexts {

// Makes Chinese (China) the default locale, so that the texts Qt writes from locale data (the
// month and day names of a calendar or a date box) are Chinese whatever LANG says, and installs
// the Chinese translations of Qt's base and web-engine texts into `app`. Returns false when the
// base translation is not installed: Qt's translated texts then stay English.
bool InstallChinese(QCoreApplication& app);

}  // namespace qttexts
