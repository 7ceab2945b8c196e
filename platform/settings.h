// The program's settings: every address it opens or shows, the server it talks to, and the
// keys of its cached texts and messages. Each has a built-in default and can be overridden in
// the section [程序设置] of the settings file sz/设置.ini, one key per line (names below).
// Values are read when asked for, so an edited file takes effect at the next use.
#pragma once

#include <QString>

namespace settings {

enum class Key {
    ServerHost,           // ServerHost: the server's host name or address
    ServerPort,           // ServerPort: its TCP port
    MessageCheckKey,      // MessageCheckKey: the messages' 32-bit integrity key (decimal or 0x hex)
    CipherPassword,       // CipherPassword: the password of the cached-text cipher
    HomePage,             // HomePage: the default home page
    ContactGroupPage,     // ContactGroupPage: the contact group's join page
    OnlineTestPage,       // OnlineTestPage: the public page the online test requests
    CalculatorProgram,    // CalculatorProgram: the desktop calculator started from the launcher
    CalculatorDownload,   // CalculatorDownload: where a missing calculator can be fetched
    HandbookDownload,     // HandbookDownload: where a missing hardware handbook can be fetched
    HvacPriceDownload,    // HvacPriceDownload: where ventilation price files can be fetched
    ArticleInchSize,      // ArticleInchSize: web article of the nominal/inch size table
    ArticlePipeDiameter,  // ArticlePipeDiameter: web article of the pipe diameter table
    ArticleSupportSpacing,     // ArticleSupportSpacing: web article of the support spacing table
    ArticleSeismicSpacing,     // ArticleSeismicSpacing: web article of the seismic support table
    ArticleDuctSheet,          // ArticleDuctSheet: web article of the duct sheet thickness table
    CableCoefficientDownload,  // CableCoefficientDownload: where cable coefficient files are shared
    CableContractDownload,     // CableContractDownload: where cable contract files are shared
    CopperPricePage,           // CopperPricePage: the copper spot price page
    ScrapMetalPriceSite,       // ScrapMetalPriceSite: where the default scrap prices come from
};

// The section of the settings file that holds overrides.
inline constexpr char16_t kSection[] = u"程序设置";

// The key's name in the settings file.
QString Name(Key key);
// The built-in default.
QString Default(Key key);
// The override from the settings file when present and not empty, else the default.
QString Value(Key key);

}  // namespace settings
