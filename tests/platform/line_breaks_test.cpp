/*
 * Checks that the conversion turns each CR LF pair into one LF and leaves a lone CR or LF alone.
 * Pairs are matched once, left to right: "\r\r\n" becomes "\r\n", which is not converted again.
 */
#include "platform/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BreakCase {
    const char* name;
    const char* text;
    const char* shown;
};

// GoogleTest finds this by argument type and prints the row's name, where it would otherwise show
// the struct's raw contents.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class LineBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaksTest, OnlyCrLfBecomesLf) {
    EXPECT_EQ(linebreaks::CrLfToLf(QString::fromUtf8(GetParam().text)).toStdString(),
              std::string(GetParam().shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, LineBreaksTest, ::testing::Values(
    BreakCase{"NoBreak",          "一行",                 "一行"},
    BreakCase{"CrLf",             "一\r\n二",             "一\n二"},
    BreakCase{"BlankLine",        "\r\n一\r\n\r\n二\r\n", "\n一\n\n二\n"},
    BreakCase{"LfKept",           "一\n二",               "一\n二"},
    BreakCase{"LoneCrKept",       "一\r二",               "一\r二"},
    BreakCase{"CrBeforeCrLf",     "一\r\r\n二",           "一\r\n二"},
    BreakCase{"LfCrIsNotCrLf",    "一\n\r二",             "一\n\r二"},
    BreakCase{"Empty",            "",                     ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
