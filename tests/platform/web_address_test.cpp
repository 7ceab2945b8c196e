/*
 * Checks which texts web::Address accepts as an address to open and which it turns into an empty
 * string. Each table row pairs an input with the exact expected result, so a single test body
 * covers accepted, trimmed and refused texts.
 */
#include "platform/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    const char* name;
    const char* text;
    const char* address;  // what is opened; empty when nothing may be
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

// A refused text gives an empty result, so one comparison serves both outcomes. The comparison is
// exact: an upper-case scheme has to come back in upper case, and a query has to survive. Spaces
// and line breaks around the address are dropped, but a space inside the host refuses the whole
// text.
TEST_P(WebAddressTest, OnlyHttpAndHttpsWithAHost) {
    EXPECT_EQ(web::Address(QString::fromUtf8(GetParam().text)).toStdString(),
              std::string(GetParam().address));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest, ::testing::Values(
    AddressCase{"Http",                  "http://www.example.com/a.zip",  "http://www.example.com/a.zip"},
    AddressCase{"HttpsWithQuery",        "https://example.com/a?b=1",     "https://example.com/a?b=1"},
    AddressCase{"UpperCaseScheme",       "HTTPS://example.com",           "HTTPS://example.com"},
    AddressCase{"SpacesAroundAreDropped", "  http://example.com/  ",      "http://example.com/"},
    AddressCase{"LineBreakAfterIsDropped", "http://example.com/\r\n",     "http://example.com/"},
    AddressCase{"SpaceInsideIsRefused",  "http://exa mple.com/",          ""},
    AddressCase{"LocalFile",             "file:///etc/passwd",            ""},
    AddressCase{"PlainPath",             "/usr/bin/xterm",                ""},
    AddressCase{"OtherScheme",           "smb://host/share/setup.exe",    ""},
    AddressCase{"Ftp",                   "ftp://example.com/x",           ""},
    AddressCase{"Javascript",            "javascript:alert(1)",           ""},
    AddressCase{"NoHost",                "http://",                       ""},
    AddressCase{"OnlySpaces",            "   ",                           ""},
    AddressCase{"Empty",                 "",                              ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
