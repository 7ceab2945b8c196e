/*
 * Resolves a settings key to text through one constant table, whose rows tie a key to its name in
 * the file and its built-in text. A lookup of the value first asks the ini reader for that name
 * under the shared section and turns to the table's text when nothing comes back. No result is
 * kept here, so every such lookup goes to the reader again.
 */
#include "settings.h"

#include "ini_file.h"
#include "install_paths.h"

namespace settings {

namespace {

// Both texts are pointers to UTF-16 literals, so the table can be constexpr; a QString is made
// only when a caller asks for one.
struct Row {
    Key key;
    const char16_t* name;
    const char16_t* fallback;
};

// clang-format off
constexpr Row kRows[] = {
    {Key::ServerHost,            u"ServerHost",            u"server.kelvo.cn"},
    {Key::ServerPort,            u"ServerPort",            u"7788"},
    {Key::MessageCheckKey,       u"MessageCheckKey",       u"0x5A17C3E9"},
    {Key::CipherPassword,        u"CipherPassword",        u"km507"},
    {Key::HomePage,              u"HomePage",              u"https://www.kelvo.cn/"},
    {Key::ContactGroupPage,      u"ContactGroupPage",      u"https://www.kelvo.cn/group"},
    {Key::OnlineTestPage,        u"OnlineTestPage",        u"https://www.kelvo.cn/online.html"},
    {Key::CalculatorProgram,     u"CalculatorProgram",     u"gnome-calculator"},
    {Key::CalculatorDownload,    u"CalculatorDownload",    u"https://www.kelvo.cn/download/calculator"},
    {Key::HandbookDownload,      u"HandbookDownload",      u"https://www.kelvo.cn/download/handbook"},
    {Key::HvacPriceDownload,     u"HvacPriceDownload",     u"https://www.kelvo.cn/download/hvac-prices"},
    {Key::ArticleInchSize,       u"ArticleInchSize",       u"https://www.kelvo.cn/tables/inch-size.html"},
    {Key::ArticlePipeDiameter,   u"ArticlePipeDiameter",   u"https://www.kelvo.cn/tables/pipe-diameter.html"},
    {Key::ArticleSupportSpacing, u"ArticleSupportSpacing", u"https://www.kelvo.cn/tables/support-spacing.html"},
    {Key::ArticleSeismicSpacing, u"ArticleSeismicSpacing", u"https://www.kelvo.cn/tables/seismic-spacing.html"},
    {Key::ArticleDuctSheet,      u"ArticleDuctSheet",      u"https://www.kelvo.cn/tables/duct-sheet.html"},
    {Key::CableCoefficientDownload, u"CableCoefficientDownload", u"https://www.kelvo.cn/download/cable-coefficients"},
    {Key::CableContractDownload, u"CableContractDownload", u"https://www.kelvo.cn/download/cable-contracts"},
    {Key::CopperPricePage,       u"CopperPricePage",       u"https://www.kelvo.cn/prices/copper.html"},
    {Key::ScrapMetalPriceSite,   u"ScrapMetalPriceSite",   u"www.kelvo.cn/prices/scrap"},
};
// clang-format on

const Row& RowOf(Key key) {
    for (const Row& row : kRows) {
        if (row.key == key) return row;
    }
    // Reaching this point is undefined behaviour, so a new enumerator in Key needs its row in
    // kRows as well. The order of the rows is free, because the search compares keys.
    Q_UNREACHABLE();
}

}  // namespace

QString Name(Key key) {
    return QString::fromUtf16(RowOf(key).name);
}

QString Default(Key key) {
    return QString::fromUtf16(RowOf(key).fallback);
}

QString Value(Key key) {
    const QString v = ini::ReadText(paths::SettingsFile(), QString::fromUtf16(kSection), Name(key));
    // An empty override counts as none: if ServerPort reads as empty, the result is 7788. A
    // setting can therefore not be overridden with an empty text.
    return v.isEmpty() ? Default(key) : v;
}

}  // namespace settings
