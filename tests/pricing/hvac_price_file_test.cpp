/*
 * Checks the path of a price file from raw bytes to a PriceFile and back: naming the encoding,
 * decoding, parsing the JSON, building the text and writing it. The parameterised suites take
 * tables of bytes and expected results. Other tests compare two routes to the same value, such as
 * reading a file against decoding its bytes whole and then parsing the text. Text passes through
 * GBK on the way in and out, so a character which GBK lacks comes back as a question mark. Tests
 * that touch the disk make their own temporary folder, so they share no files and can run in any
 * order.
 */
#include "pricing/hvac_price_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <ostream>
#include <random>
#include <string>

#include "platform/gbk.h"
#include "platform/json_document.h"

namespace {

using hvac_price_file::Encoding;
using hvac_price_file::PriceFile;
using hvac_price_file::Row;

QByteArray Gbk(const char* utf8) {
    return gbk::Encode(QString::fromUtf8(utf8));
}

// The constructor stops at the first zero byte, so inputs that hold zeros are built with Bytes or
// Utf16Le instead.
QByteArray Utf8(const char* utf8) {
    return QByteArray(utf8);
}

// Takes ints so that values above 0x7F, such as 0xFF, can be listed without a narrowing error.
// Zeros are kept as well, because each value is appended as one char.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// Writes the low byte of each UTF-16 unit first: 文 is U+6587 and becomes 87 65. ASCII letters
// therefore get a zero as their second byte, which is the only hint of UTF-16 when the mark is
// left out.
QByteArray Utf16Le(const QString& text, bool mark) {
    QByteArray b = mark ? Bytes({0xFF, 0xFE}) : QByteArray();
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The default file as it is meant to stand in the install folder, written independently of the
// code under test from the table of default rows.
QByteArray DefaultFixture() {
    // The folder is a macro that must expand to a string literal, since it is joined to the file
    // name at compile time. A fixture that can't be opened gives an empty array, which makes the
    // comparisons below fail and not pass by accident.
    QFile f(QStringLiteral(ZSB_TEST_DATA_DIR "/hvac_default_prices.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Replaces whatever the file held. The QFile is closed when the function returns, so the code
// under test then opens a finished file.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A missing file and an empty one look the same here, so callers compare the result with content
// that is not empty.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- encoding detection -----------------------------------------------------------------------

struct DetectCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    QByteArray bytes;
    Encoding encoding;
    // Kept apart from the encoding because LooksLikeUtf8 is a function of its own. In the cases
    // below it is true exactly where the encoding is Utf8.
    bool looksLikeUtf8;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of a
// dump of the struct's bytes.
void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

class Detect : public testing::TestWithParam<DetectCase> {};

TEST_P(Detect, NamesTheEncoding) {
    const DetectCase& c = GetParam();
    // Cast to int so that a mismatch is printed as two plain numbers.
    EXPECT_EQ(int(hvac_price_file::DetectTextEncoding(c.bytes)), int(c.encoding));
    EXPECT_EQ(hvac_price_file::LooksLikeUtf8(c.bytes), c.looksLikeUtf8);
}

// The first character outside ASCII settles the matter. 实 is CA B5, which fits the bit pattern of
// a two-byte UTF-8 sequence (110xxxxx 10xxxxxx), yet it must count as GBK; so must ×文 in UTF-8,
// where the two-byte × comes before the three-byte 文. Only a complete sequence of three or four
// bytes, or the full three-byte mark, gives Utf8. Pure ASCII is named Gbk, which does no harm as
// its bytes mean the same in both.
INSTANTIATE_TEST_SUITE_P(
    HvacPriceFile, Detect,
    testing::Values(
        // 文 is CE C4 in GBK: a two-byte lead followed by no continuation byte.
        DetectCase{"gbk_price_text", Gbk(R"({"文件信息":"自定义价格"})"), Encoding::Gbk, false},
        // 文 is E6 96 87 in UTF-8.
        DetectCase{"utf8_without_mark", Utf8(R"({"文件信息":"自定义价格"})"), Encoding::Utf8, true},
        DetectCase{"utf8_with_mark", Utf8("\xEF\xBB\xBF{\"a\":\"b\"}"), Encoding::Utf8, true},
        DetectCase{"mark_start_then_other_byte", Utf8("\xEF\xBB{\"a\":\"b\"}"), Encoding::Gbk,
                   false},
        DetectCase{"two_bytes_of_a_mark", Bytes({0xEF, 0xBB}), Encoding::Gbk, false},
        DetectCase{"utf16_le_mark", Utf16Le(QStringLiteral("{}"), true),
                   Encoding::Utf16LittleEndian, false},
        DetectCase{"utf16_be_mark", Bytes({0xFE, 0xFF, 0, '{', 0, '}'}), Encoding::Utf16BigEndian,
                   false},
        DetectCase{"utf16_le_without_mark", Utf16Le(QStringLiteral("{\"a\":\"b\"}"), false),
                   Encoding::Utf16LittleEndian, false},
        DetectCase{"zero_byte_in_odd_length", Bytes({'{', 0, '}'}), Encoding::Gbk, false},
        // Plain letters of an even count never pass for UTF-16 here.
        DetectCase{"ascii_of_even_length", Utf8("Bush hid the facts"), Encoding::Gbk, false},
        DetectCase{"ascii_json", Utf8(R"({"a":"1"})"), Encoding::Gbk, false},
        DetectCase{"empty", QByteArray(), Encoding::Gbk, false},
        // 实 is CA B5 in GBK, the shape of a valid two-byte UTF-8 sequence.
        DetectCase{"gbk_in_two_byte_utf8_shape", Gbk("实"), Encoding::Gbk, false},
        DetectCase{"two_byte_utf8_first_decides", Utf8("×文"), Encoding::Gbk, false},
        DetectCase{"four_byte_utf8", Utf8("a\xF0\x9F\x98\x80"), Encoding::Utf8, true},
        DetectCase{"three_byte_lead_cut_short", Bytes({'a', 0xE6, 0x96}), Encoding::Gbk, false},
        DetectCase{"lone_continuation_byte", Bytes({'a', 0x96, 0x96, 0x96}), Encoding::Gbk, false}),
    [](const testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

// ---- reading files ----------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    QByteArray bytes;
    // Whether the reader returns a value at all. When false, the three expectations after it are
    // not looked at.
    bool loads;
    const char* fileName;  // 文件信息 as read
    int rows;
    // The 铝合金 coefficient as text. Coefficients stay strings, so "1.3" is compared letter by
    // letter and never as a number.
    const char* aluminium;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class Read : public testing::TestWithParam<ReadCase> {};

// Goes through a real file, whose Chinese name also shows that paths outside ASCII work.
TEST_P(Read, LoadsWhatTheBytesHold) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("价格.json"));
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    const auto file = hvac_price_file::ReadHvacPriceFile(path);
    ASSERT_EQ(file.has_value(), c.loads);
    // The assertion above has already matched this against the case, so a missing value here is
    // the expected outcome and leaves nothing more to compare.
    if (!file) return;
    EXPECT_EQ(file->name, QString::fromUtf8(c.fileName));
    EXPECT_EQ(int(file->rows.size()), c.rows);
    EXPECT_EQ(file->coefficients.aluminium, QString::fromUtf8(c.aluminium));
}

// The smallest text with a row and a coefficient in it. It has no 说明 and most row fields are
// absent, so it also shows that missing members don't stop a file from loading.
const char kSmall[] =
    R"({"文件信息":"深圳2023","通风部件价格":[{"类型":"铝合金风口","单价":"200"}],)"
    R"("调整系数":[{"铝合金":"1.3"}]})";

// The default content must load alike as GBK, as UTF-8 and as UTF-8 with a mark. A file loads if
// its text parses to an object or an array, even when it holds nothing of use: [1,2] gives an
// empty PriceFile, while null, an empty file and broken JSON give none. Only strings are read as
// values, so 1.26 without quotes leaves the coefficient empty. UTF-16 is recognised by the
// detection above but still does not load.
INSTANTIATE_TEST_SUITE_P(
    HvacPriceFile, Read,
    testing::Values(
        ReadCase{"default_gbk", hvac_price_file::DefaultPriceFileBytes(), true, "自定义价格", 48,
                 "1.26"},
        ReadCase{"default_as_utf8", gbk::Decode(hvac_price_file::DefaultPriceFileBytes()).toUtf8(),
                 true, "自定义价格", 48, "1.26"},
        ReadCase{"default_as_utf8_with_mark",
                 "\xEF\xBB\xBF" + gbk::Decode(hvac_price_file::DefaultPriceFileBytes()).toUtf8(),
                 true, "自定义价格", 48, "1.26"},
        ReadCase{"small_gbk", Gbk(kSmall), true, "深圳2023", 1, "1.3"},
        ReadCase{"small_utf8", Utf8(kSmall), true, "深圳2023", 1, "1.3"},
        // Hangul is not in GBK: it arrives as the code page's default character.
        ReadCase{"utf8_letter_gbk_lacks", Utf8(R"({"文件信息":"价格한"})"), true, "价格?", 0, ""},
        ReadCase{"invalid_utf8_after_chinese", Utf8("{\"文件信息\":\"价\xFF\"}"), true, "价?", 0,
                 ""},
        ReadCase{"utf16_with_mark_does_not_parse", Utf16Le(QString::fromUtf8(kSmall), true), false,
                 "", 0, ""},
        ReadCase{"utf16_without_mark_does_not_parse", Utf16Le(QStringLiteral("{}"), false), false,
                 "", 0, ""},
        ReadCase{"empty_file", QByteArray(), false, "", 0, ""},
        ReadCase{"not_json", Gbk("文件信息=自定义价格"), false, "", 0, ""},
        ReadCase{"json_null", Utf8("null"), false, "", 0, ""},
        ReadCase{"ascii_object_without_keys", Utf8(R"({"a":"1"})"), true, "", 0, ""},
        ReadCase{"array_root_loads_no_rows", Utf8("[1,2]"), true, "", 0, ""},
        ReadCase{"rows_not_an_array", Utf8(R"({"通风部件价格":{"类型":"x"}})"), true, "", 0, ""},
        ReadCase{"empty_rows_array", Utf8(R"({"通风部件价格":[]})"), true, "", 0, ""},
        ReadCase{"number_coefficient_reads_empty", Utf8(R"({"调整系数":[{"铝合金":1.26}]})"), true,
                 "", 0, ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Existence is checked after the read, because it is the read that must not leave a new file
// behind.
TEST(HvacPriceFile, MissingFileGivesNothingAndIsNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.json"));
    EXPECT_FALSE(hvac_price_file::ReadHvacPriceFile(path).has_value());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(hvac_price_file::ReadHvacPriceFile(dir.path()).has_value());  // a folder
}

TEST(HvacPriceFile, ValuesAreDecodedStringsAndOthersReadEmpty) {
    // In the raw string the backslashes belong to the JSON. The first row has a number for 单价,
    // null for 执行机构 and no 计算公式 at all, and these three must all read as empty strings.
    const auto file = hvac_price_file::ParsePriceText(QString::fromUtf8(
        R"({"文件信息":"名称\"甲\"","说明":"第一行\r\n第二行\\r\\n\u4e2d","通风部件价格":[)"
        R"({"类型":"钢制\/阀","单价":200,"调整金额":"18","执行机构":null,"机构价格":"673/673"},)"
        R"("not an object"]})"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->name, QStringLiteral("名称\"甲\""));
    // A JSON escape \r\n is a line break; an escaped backslash stays a backslash.
    EXPECT_EQ(file->notes, QStringLiteral("第一行\r\n第二行\\r\\n中"));
    ASSERT_EQ(file->rows.size(), 2u);
    EXPECT_EQ(file->rows[0], (Row{QStringLiteral("钢制/阀"), QString(), QStringLiteral("18"),
                                  QString(), QString(), QStringLiteral("673/673")}));
    // The item that is not an object still takes its place as an empty row, so the rows keep the
    // positions they have in the file.
    EXPECT_EQ(file->rows[1], Row{});
    // The text has no 调整系数, which must leave the coefficients at their default values.
    EXPECT_EQ(file->coefficients, hvac_price_file::Coefficients{});
}

// The file as the whole document gives it: the document parsed, each row copied out of it and
// its members read by name.
std::optional<PriceFile> ParsedAsDocument(const QString& text) {
    // Serves as the reference for ParsePriceText in the next test. It takes the slow way on
    // purpose, with a full parse and a lookup by name for each field, and gives no value when the
    // text doesn't parse.
    JsonDocument doc;
    if (!doc.Parse(text)) return std::nullopt;
    const QString rows = QStringLiteral("通风部件价格");
    PriceFile file;
    file.name = doc.GetString(QStringLiteral("文件信息"));
    for (int i = 0; i < doc.GetCount(rows); ++i) {
        const JsonDocument e = doc.GetItemObject(i, rows);
        // The braces fill Row by position, so these lookups must stay in the order in which Row
        // declares its fields.
        file.rows.push_back(
            {e.GetString(QStringLiteral("类型")), e.GetString(QStringLiteral("单价")),
             e.GetString(QStringLiteral("调整金额")), e.GetString(QStringLiteral("计算公式")),
             e.GetString(QStringLiteral("执行机构")), e.GetString(QStringLiteral("机构价格"))});
    }
    // Only the first item of the array counts; a second set of coefficients is ignored.
    const JsonDocument c = doc.GetItemObject(0, QStringLiteral("调整系数"));
    file.coefficients = {c.GetString(QStringLiteral("铝合金")), c.GetString(QStringLiteral("钢制")),
                         c.GetString(QStringLiteral("镀锌钢板"))};
    file.notes = doc.GetString(QStringLiteral("说明"));
    return file;
}

// Builds balanced empty arrays: Nested(2) is [[]]. The count includes the innermost pair.
std::string Nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// A file is read as its rows come, never as a whole document: what it holds must be what the
// document gives, whatever the text.
TEST(HvacPriceFile, ReadAsItsRowsComeIsWhatTheDocumentGives) {
    // A row with all six fields filled, put into many of the texts below so that a lost or swapped
    // field shows up.
    const std::string row =
        R"({"类型":"风口","单价":"200","调整金额":"18","计算公式":"A*B*单价+调整金额",)"
        R"("执行机构":"WS-K","机构价格":"73"})";
    const std::string coefficients = R"([{"铝合金":"1.26","钢制":"1.58","镀锌钢板":"1.43"}])";
    struct Case {
        const char* name;
        std::string text;
    };
    // Texts where reading in passing could differ from a full parse: keys in another order,
    // members given twice, the file's own key names nested deeper, values of the wrong type. The
    // two deep cases differ by one level. Root object, row array and row object already make
    // three, so Nested(509) reaches 512 levels and Nested(510) reaches 513. In cut_short the
    // second row stops after 30 bytes, just behind the 2 of "200", which leaves a string, an
    // object, an array and the root open.
    const Case cases[] = {
        {"default_file", gbk::Decode(hvac_price_file::DefaultPriceFileBytes()).toStdString()},
        {"keys_in_another_order", R"({"说明":"n","调整系数":)" + coefficients +
                                      R"(,"通风部件价格":[)" + row + R"(],"文件信息":"f"})"},
        {"row_keys_in_another_order",
         R"({"通风部件价格":[{"机构价格":"1","执行机构":"K","计算公式":"F","调整金额":"2",)"
         R"("单价":"3","类型":"T"}]})"},
        {"missing_fields", R"({"通风部件价格":[{},{"单价":"5"}],"调整系数":[{"钢制":"2"}]})"},
        {"fields_of_other_types",
         R"({"文件信息":1,"说明":null,"通风部件价格":[{"类型":2,"单价":true,"调整金额":[],)"
         R"("计算公式":{}}],"调整系数":[{"铝合金":1.26,"钢制":null}]})"},
        {"texts_given_as_containers", R"({"文件信息":["f"],"说明":{"说明":"n"}})"},
        {"members_given_twice",
         R"({"文件信息":"a","文件信息":"b","说明":"n","说明":2,"通风部件价格":[)" + row +
             R"(],"通风部件价格":[{"类型":"新"}],"调整系数":[{"铝合金":"1"}],"调整系数":"x"})"},
        {"row_field_given_twice",
         R"({"通风部件价格":[{"类型":"a","类型":"b","单价":"1","单价":{}}]})"},
        {"rows_that_are_no_object", R"({"通风部件价格":[1,"s",null,[)" + row + "]," + row + "]}"},
        {"rows_not_an_array", R"({"通风部件价格":)" + row + "}"},
        {"coefficients_empty", R"({"调整系数":[]})"},
        {"coefficients_first_no_object", R"({"调整系数":[1,{"铝合金":"2"}]})"},
        {"coefficients_second_not_read", R"({"调整系数":[{"铝合金":"1"},{"铝合金":"2"}]})"},
        {"coefficients_an_object", R"({"调整系数":{"铝合金":"1"}})"},
        {"nested_members_are_not_the_files", R"({"x":{"文件信息":"深","通风部件价格":[)" + row +
                                                 R"(]},"通风部件价格":[{"y":)" + row + "}]}"},
        {"escapes",
         R"({"文件信息":"\u4e2d\"\\\/","说明":"\uFEFF\r\n","通风部件价格":[{"类型":"\t"}]})"},
        {"deep_inside_a_row", R"({"通风部件价格":[{"x":)" + Nested(509) + R"(,"类型":"t"}]})"},
        {"too_deep", R"({"通风部件价格":[{"x":)" + Nested(510) + "}]}"},
        {"root_an_array", "[" + row + "]"},
        {"root_a_string", R"("文件信息")"},
        {"root_a_number", "12"},
        {"root_null", "null"},
        {"cut_short", R"({"文件信息":"f","通风部件价格":[)" + row + "," + row.substr(0, 30)},
        {"text_after_the_root", R"({"文件信息":"f"} x)"},
        {"not_json", "文件信息=自定义价格"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromStdString(c.text);
        // Two missing values are equal as well, so both ways must refuse the same texts. This
        // shows agreement only; the expected values themselves are pinned by the Read cases and
        // the other tests.
        EXPECT_EQ(hvac_price_file::ParsePriceText(text), ParsedAsDocument(text));
    }
}

// A UTF-8 file whose characters all come back unchanged through GBK is parsed from its own
// bytes: what it holds must be what the whole conversion gives, whatever the bytes.
TEST(HvacPriceFile, Utf8KeptByGbkReadsAsConverted) {
    // The characters taken as they stand: each comes back through GBK unchanged.
    QString kept;
    for (char16_t c = 0; c < 0x80; ++c) kept += QChar(c);
    // These 20902 ideographs make up nearly all of the string. Together with the ASCII, the marks
    // and the full-width forms it has 21128 characters, so the random texts further down consist
    // almost wholly of ideographs.
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c) kept += QChar(c);
    for (char16_t c = 0x3000; c <= 0x3003; ++c) kept += QChar(c);
    for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) kept += QChar(c);
    // The rest of the test relies on this round trip: if one of these characters changed in GBK,
    // the string would not hold what its name says.
    EXPECT_EQ(gbk::Decode(gbk::Encode(kept)), kept);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("价格.json"));
    // Each call overwrites the same file. It returns a bool and asserts nothing itself, so that
    // the callers report the failure under their own trace.
    const auto same = [&](const QByteArray& bytes) {
        if (!WriteBytes(path, bytes)) return false;
        // Left is the reader with the raw bytes before it, right is the full conversion followed
        // by a parse. Texts that neither side can parse count as the same.
        return hvac_price_file::ReadHvacPriceFile(path) ==
               hvac_price_file::ParsePriceText(hvac_price_file::DecodePriceText(bytes));
    };
    // A price file whose name and first row's type hold the text.
    const auto file = [](const QByteArray& text) {
        // The text is inserted without escaping, so it has to be valid inside a JSON string or the
        // whole file becomes broken JSON. Some cases want exactly that.
        return R"({"文件信息":")" + text + R"(","通风部件价格":[{"类型":")" + text +
               R"(","单价":"200"}],"调整系数":[{"铝合金":"1.26"}],"说明":"价格"})";
    };
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Most entries sit on or just past an edge of the kept ranges: U+4DFF and U+9FA6 enclose the
    // ideographs, U+3004 follows the marks and U+FF5F the full-width forms. The rest are sequences
    // of other lengths, malformed UTF-8, and JSON escapes, which must not be mistaken for text to
    // convert.
    const Case cases[] = {
        {"chinese", "钢制矩形防火调节阀"},
        {"first_and_last_ideograph", "\xE4\xB8\x80\xE9\xBE\xA5"},       // U+4E00 U+9FA5
        {"before_the_ideographs", "风\xE4\xB7\xBF"},                    // U+4DFF
        {"after_the_ideographs", "风\xE9\xBE\xA6"},                     // U+9FA6
        {"ideographic_marks", "\xE3\x80\x80\xE3\x80\x81\xE3\x80\x82"},  // U+3000-3002
        {"ideographic_mark_past_them", "风\xE3\x80\x84"},               // U+3004
        {"full_width_forms", "（１２）：；\xEF\xBD\x9E"},               // up to U+FF5E
        {"full_width_past_them", "风\xEF\xBD\x9F"},                     // U+FF5F
        {"dash_and_quotes", "风—‘’×"},
        {"hangul", "价格한"},
        {"emoji", "风\xF0\x9F\x98\x80"},
        {"two_byte_sequence", "风\xC3\xA9"},
        {"overlong", "风\xE0\x80\xAF"},
        {"surrogate", "风\xED\xA0\x80"},
        {"cut_short_sequence", "风\xE9\xBE"},
        {"lone_continuation", "风\x96"},
        {"invalid_byte", "风\xFF"},
        {"escapes", R"(风\u4e2d\"\\)"},
        {"control_characters", "风\t\x01"},
        {"ascii_only", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same(file(c.text)));
        EXPECT_TRUE(same("\xEF\xBB\xBF" + file(c.text)));
        // A second mark is no longer a mark but content, and both ways must treat it alike,
        // whether or not the result parses.
        EXPECT_TRUE(same("\xEF\xBB\xBF\xEF\xBB\xBF" + file(c.text)));
        // Cuts the file inside the name. The text before it takes 17 bytes, so 40 leaves 23 bytes
        // of it: for the nine ideographs of the first case that is seven whole characters and two
        // bytes of the eighth.
        EXPECT_TRUE(same(file(c.text).left(40)));
    }
    // Random texts of kept characters with now and then one that is not, or a stray byte.
    std::mt19937 random(20261218);
    // The random index below is taken modulo 10, the number of entries here; the two must be
    // changed together.
    const QByteArray others[] = {
        "—",    "한",           "\xC3\xA9",         "\xE3\x80\x84", "\xEF\xBD\x9F",
        "\x96", "\xE4\xB7\xBF", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xFF"};
    // The generator starts from a fixed seed, so a round that fails will fail again on the next
    // run.
    for (int round = 0; round < 300; ++round) {
        QString text;
        // Between 1 and 12 characters. It must not be 0, since the insertion below takes a
        // remainder by the size of the bytes.
        const int length = 1 + int(random() % 12);
        for (int i = 0; i < length; ++i) {
            // Quotes and backslashes would end or escape the string: JSON gives them no matter.
            QChar c = kept[qsizetype(random() % kept.size())];
            // Control characters go too, as JSON doesn't allow them bare within a string. Of the
            // 128 ASCII characters 94 remain.
            if (c == u'"' || c == u'\\' || c < u' ') c = u'风';
            text += c;
        }
        QByteArray bytes = text.toUtf8();
        // Happens in about one round of three. The position counts bytes and not characters, so
        // the insertion can split a three-byte ideograph and leave broken sequences on both sides.
        if (random() % 3 == 0)
            bytes.insert(qsizetype(random() % bytes.size()), others[random() % 10]);
        SCOPED_TRACE(bytes.toStdString());
        // Stops at the first round that differs, with its bytes in the trace, instead of reporting
        // hundreds alike.
        ASSERT_TRUE(same(file(bytes)));
    }
}

// ---- the default file -------------------------------------------------------------------------

TEST(HvacDefaultPriceFile, IsTheBuiltInBlockByteForByte) {
    // The fixture is a separate copy of the content, so a change to the built-in block has to be
    // made in both places, and the size adjusted.
    const QByteArray bytes = hvac_price_file::DefaultPriceFileBytes();
    EXPECT_EQ(bytes.size(), 7332);
    EXPECT_EQ(bytes, DefaultFixture());
    EXPECT_TRUE(bytes.startsWith(Gbk(R"({"文件信息":"自定义价格","通风部件价格":[{"类型":")")));
    EXPECT_TRUE(bytes.endsWith(Gbk("数据综合测算的。\"}")));
    EXPECT_EQ(hvac_price_file::DetectTextEncoding(bytes), Encoding::Gbk);
}

TEST(HvacDefaultPriceFile, HoldsTheRowsCoefficientsAndNotes) {
    const PriceFile file = hvac_price_file::DefaultPriceFile();
    EXPECT_EQ(file.name, QStringLiteral("自定义价格"));
    // Must be an assertion that ends the test, because the lines below index up to row 47.
    ASSERT_EQ(file.rows.size(), 48u);
    EXPECT_EQ(file.rows[0], (Row{QStringLiteral("铝合金单层活动百叶风口"), QStringLiteral("200"),
                                 QStringLiteral("18"), QStringLiteral("A*B*单价+调整金额"),
                                 QString(), QString()}));
    // One of the rows with an actuator. Two models and their two prices are held as single strings
    // with a slash between them, and are not split on reading.
    EXPECT_EQ(file.rows[20],
              (Row{QStringLiteral("钢制矩形自动防烟防火调节阀"), QStringLiteral("654"),
                   QStringLiteral("70"), QStringLiteral("A*B*单价+调整金额"),
                   QStringLiteral("WSDj-K/WSDj-FK"), QStringLiteral("673/673")}));
    EXPECT_EQ(file.rows[44].formula, QStringLiteral("(A*B*单价+调整金额)*(B+0.4)"));
    EXPECT_EQ(file.rows[47], (Row{QStringLiteral("镀锌钢板消声百叶窗"), QStringLiteral("1039"),
                                  QStringLiteral("135"), QStringLiteral("A*B*单价+调整金额"),
                                  QString(), QString()}));
    EXPECT_EQ(file.coefficients,
              (hvac_price_file::Coefficients{QStringLiteral("1.26"), QStringLiteral("1.58"),
                                             QStringLiteral("1.43")}));
    // Ten lines joined by nine line breaks, none at the end.
    EXPECT_EQ(file.notes.count(QStringLiteral("\r\n")), 9);
    EXPECT_TRUE(file.notes.startsWith(QStringLiteral("说明：由于通风空调部件")));
    EXPECT_TRUE(file.notes.endsWith(QStringLiteral("数据综合测算的。")));
}

// ---- writing ----------------------------------------------------------------------------------

TEST(HvacPriceFile, SavingTheDefaultContentGivesTheDefaultBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("自定义价格.json"));
    // The content is written from the struct and not from the stored bytes. Matching the fixture
    // therefore ties together the built-in rows, the key order, the escaping and the GBK encoding.
    ASSERT_TRUE(hvac_price_file::WriteHvacPriceFile(path, hvac_price_file::DefaultPriceFile()));
    EXPECT_EQ(ReadBytes(path), DefaultFixture());
    const auto back = hvac_price_file::ReadHvacPriceFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, hvac_price_file::DefaultPriceFile());
}

struct RoundTripCase {
    const char* name;
    PriceFile saved;
    PriceFile read;  // what comes back after the GBK round trip
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Besides the content it checks the frame of the file: no UTF-8 mark in front and no line break at
// the end.
TEST_P(RoundTrip, ReadsBackWhatWasSaved) {
    const RoundTripCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.json"));
    ASSERT_TRUE(hvac_price_file::WriteHvacPriceFile(path, c.saved));
    const QByteArray bytes = ReadBytes(path);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.endsWith('\n'));
    const auto back = hvac_price_file::ReadHvacPriceFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.read);
}

// Gathers what escaping can get wrong. The name ends in a backslash, which would swallow the
// closing quote if written bare. The notes hold a real line break and also a typed \r\n, and the
// two must not turn into each other. "1e3" must stay text and not become 1000.
PriceFile Awkward() {
    return {QStringLiteral("名\"称\\"),
            {{QStringLiteral("钢制'阀\""), QStringLiteral("1e3"), QStringLiteral(""),
              QStringLiteral("A*B*单价+调整金额"), QStringLiteral("a\tb"), QStringLiteral("1/")}},
            {QStringLiteral("x"), QStringLiteral(""), QStringLiteral("0")},
            QStringLiteral("甲\r\n乙\\r\\n丙\"")};
}

// Builds both sides of a case: saved with 한 and expected back with a question mark, all else being
// equal.
PriceFile WithLetterGbkLacks(const QString& letter) {
    PriceFile f = Awkward();
    f.name = QStringLiteral("名") + letter;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    HvacPriceFile, RoundTrip,
    testing::Values(RoundTripCase{"quotes_backslashes_breaks", Awkward(), Awkward()},
                    RoundTripCase{"no_rows", PriceFile{QStringLiteral("空"), {}, {}, {}},
                                  PriceFile{QStringLiteral("空"), {}, {}, {}}},
                    RoundTripCase{"letter_gbk_lacks_becomes_default_character",
                                  WithLetterGbkLacks(QStringLiteral("한")),
                                  WithLetterGbkLacks(QStringLiteral("?"))}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(HvacPriceFile, TextIsCompactInKeyOrderAndLeavesOutAnEmptyRowList) {
    // Each value is different, so a coefficient written under the wrong key would change the text.
    const PriceFile file{QStringLiteral("甲"),
                         {},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                         QStringLiteral("a\r\nb")};
    EXPECT_EQ(
        hvac_price_file::BuildHvacPriceText(file),
        QStringLiteral(R"({"文件信息":"甲","调整系数":[{"铝合金":"1","钢制":"2","镀锌钢板":"3"}],)"
                       R"("说明":"a\r\nb"})"));
    // The same file with one row added: the row list now appears, between the name and the
    // coefficients.
    PriceFile one = file;
    one.rows.push_back({QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("a"),
                        QStringLiteral("f"), QStringLiteral("m"), QStringLiteral("p")});
    EXPECT_TRUE(hvac_price_file::BuildHvacPriceText(one).startsWith(QStringLiteral(
        R"({"文件信息":"甲","通风部件价格":[{"类型":"t","单价":"u","调整金额":"a","计算公式":"f",)"
        R"("执行机构":"m","机构价格":"p"}],"调整系数":)")));
}

TEST(HvacPriceFile, FailedWriteSaysSoAndLeavesTheOldFile) {
    QTemporaryDir dir;
    // The folder "no" does not exist, and writing must fail and not create it.
    EXPECT_FALSE(hvac_price_file::WriteHvacPriceFile(dir.filePath(QStringLiteral("no/x.json")),
                                                     hvac_price_file::DefaultPriceFile()));
    // A disk that fills up part way: writes past 1 KiB fail (EFBIG instead of a signal).
    const QString path = dir.filePath(QStringLiteral("old.json"));
    ASSERT_TRUE(WriteBytes(path, "old"));
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again. The default content has 7332 bytes, so the write is certain to run into
    // 1024.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote =
        hvac_price_file::WriteHvacPriceFile(path, hvac_price_file::DefaultPriceFile());
    // Lifted before the checks, because a failure message sent to a log file would be subject to
    // the same limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
    // No half-written or temporary file may stay beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.json")});
}

}  // namespace
