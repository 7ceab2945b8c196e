/*
 * Turns the bytes of a price file into a PriceFile and back, and holds the built-in default. A
 * read works out the encoding, refuses UTF-16 and parses the rest as UTF-8 JSON: GBK bytes are
 * decoded first, while UTF-8 bytes skip the trip through GBK when it would change nothing. The
 * JSON reader hands rows and coefficients to two sinks that fill the PriceFile in place. A save
 * builds one JSON text, encodes it as GBK and writes it atomically. Reading and writing share the
 * constant key tables and match fields by position, so both sides must keep the same order.
 */
#include "hvac_price_file.h"

#include <QStringDecoder>
#include <QStringList>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/gbk.h"
#include "platform/json_document.h"
#include "platform/json_records.h"
#include "platform/json_writer.h"

namespace hvac_price_file {

namespace {

// Keys of the file, in the order a save writes them.
constexpr std::string_view kName = "文件信息";
constexpr std::string_view kRows = "通风部件价格";
constexpr std::string_view kCoefficients = "调整系数";
constexpr std::string_view kNotes = "说明";
// As the reader asks for them: the root's texts, and the fields of a row and of the
// coefficients, in the order of Row and Coefficients.
constexpr std::string_view kTextMembers[] = {kName, kNotes};
// Position i here is f[i] in RowsBuilder::Record and values[i] in BuildHvacPriceText. Reordering
// the keys means reordering both of those too, or prices land under the wrong key without a
// compile error.
constexpr std::string_view kRowFields[] = {"类型",     "单价",     "调整金额",
                                           "计算公式", "执行机构", "机构价格"};
// Matched by position in the same way: f[i] in CoefficientsBuilder::Record and values[i] in
// BuildHvacPriceText.
constexpr std::string_view kCoefficientFields[] = {"铝合金", "钢制", "镀锌钢板"};

using json_writer::FromUtf8;

// The rows as the text gives them, never as a whole tree of values.
class RowsBuilder : public json_records::Sink {
public:
    // Holds a reference only, so the vector must outlive the sink; ParsePriceUtf8 declares the
    // file before its builders for that reason.
    explicit RowsBuilder(std::vector<Row>& rows) : rows_(rows) {}
    // Drops what was gathered so far, so that rows of a new start are not appended to older ones.
    void Restart() override { rows_.clear(); }
    void Record(std::span<const std::string> f) override {
        // Fills Row in member order from the six texts of kRowFields. No value is checked or
        // turned into a number here, so a price such as "673/673" stays one text.
        rows_.push_back({FromUtf8(f[0]), FromUtf8(f[1]), FromUtf8(f[2]), FromUtf8(f[3]),
                         FromUtf8(f[4]), FromUtf8(f[5])});
    }

private:
    std::vector<Row>& rows_;
};

// The coefficients are the first element of their array; later ones are not read.
class CoefficientsBuilder : public json_records::Sink {
public:
    explicit CoefficientsBuilder(Coefficients& coefficients) : coefficients_(coefficients) {}
    // Also clears the flag; without that, the first element after a restart would be ignored and
    // the coefficients would stay empty.
    void Restart() override {
        coefficients_ = Coefficients();
        taken_ = false;
    }
    void Record(std::span<const std::string> f) override {
        // The flag decides, not the content: a first element with three empty texts still counts
        // as taken, and a second one does not replace it.
        if (taken_) return;
        taken_ = true;
        coefficients_ = {FromUtf8(f[0]), FromUtf8(f[1]), FromUtf8(f[2])};
    }

private:
    Coefficients& coefficients_;
    bool taken_ = false;
};

// Whether UTF-8 bytes come back unchanged through GBK, so that the conversion may be left out:
// valid UTF-8 of ASCII, the CJK ideographs U+4E00-U+9FA5, the ideographic space and marks
// U+3000-U+3003 and the full-width forms U+FF01-U+FF5E only, each of which GBK holds and gives
// back as it was. Anything else (a character GBK lacks or maps to another, an invalid sequence)
// takes the whole conversion.
bool KeptByGbk(std::string_view utf8) {
    // Read as unsigned bytes because char may be signed, and a byte such as E4 would then be
    // negative and pass the test for ASCII.
    const auto* b = reinterpret_cast<const uchar*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i < size;) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        // Accepts a three-byte sequence only: a lead E0-EF and two bytes 80-BF. The length is
        // tested first so that b[i + 1] and b[i + 2] are not read past the end; size - i cannot
        // wrap since i < size.
        if (size - i < 3 || (b[i] & 0xF0) != 0xE0 || (b[i + 1] & 0xC0) != 0x80 ||
            (b[i + 2] & 0xC0) != 0x80) {
            return false;
        }
        // Joins 4 + 6 + 6 payload bits. For 价, E4 BB B7 gives 4000 + EC0 + 37 = U+4EF7, which lies
        // in the ideograph range.
        const char32_t c = char32_t(b[i] & 0x0F) << 12 | char32_t(b[i + 1] & 0x3F) << 6 |
                           char32_t(b[i + 2] & 0x3F);
        // The ranges also turn away overlong forms and surrogates: E0 80 80 passes the bit tests
        // above but decodes to 0. Widening a range needs proof that GBK returns each new character
        // unchanged, or the direct parse would differ from the converted one.
        if (!((c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3000 && c <= 0x3003) ||
              (c >= 0xFF01 && c <= 0xFF5E))) {
            return false;
        }
        i += 3;
    }
    return true;
}

// An index past the end counts as no continuation, so a sequence cut off by the end of the bytes
// is not taken for UTF-8.
bool IsContinuation(const QByteArray& b, qsizetype i) {
    return i < b.size() && (uchar(b[i]) & 0xC0) == 0x80;
}

// Tests the `count` bytes after `lead`; the lead byte itself is the caller's to judge.
bool ContinuationsFollow(const QByteArray& b, qsizetype lead, int count) {
    for (int k = 1; k <= count; ++k) {
        if (!IsContinuation(b, lead + k)) return false;
    }
    return true;
}

// The built-in default file: the rows of the 2021 Shenzhen price information, with the
// coefficients of that period against the base period.
struct DefaultRow {
    // In the order of Row's members, since DefaultPriceFile copies the cells by index; a component
    // without an actuator has empty texts in the last two.
    const char16_t* cells[6];
};

// clang-format off
constexpr DefaultRow kDefaultRows[] = {
    {u"铝合金单层活动百叶风口", u"200", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金双层活动百叶风口", u"310", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金连动百叶风口", u"360", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金固定百叶回风口", u"320", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金门铰式百叶回风口", u"360", u"20", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金防水百叶风口", u"330", u"15", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金蛋格风口", u"420", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金网式风口", u"155", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金自垂式百叶风口", u"360", u"18", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金人字闸", u"245", u"27", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金线形散流器", u"300", u"20", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金方（矩）形散流器", u"350", u"16", u"A*B*单价+调整金额", u"", u""},
    {u"铝合金圆形散流器", u"1181", u"57", u"D/2*D/2*3.14*单价+调整金额", u"", u""},
    {u"钢制自重式防火阀", u"541", u"70", u"A*B*单价+调整金额", u"", u""},
    {u"钢制矩形防火阀", u"541", u"70", u"A*B*单价+调整金额", u"WS-K", u"73"},
    {u"钢制圆形防火阀", u"929", u"50", u"D*D*单价+调整金额", u"WS-K", u"73"},
    {u"钢制矩形防火调节阀", u"544", u"70", u"A*B*单价+调整金额", u"WS-FK", u"74"},
    {u"钢制圆形防火调节阀", u"929", u"50", u"D*D*单价+调整金额", u"WS-FK", u"74"},
    {u"钢制矩形防烟防火调节阀", u"654", u"70", u"A*B*单价+调整金额", u"WSDc-FK", u"146"},
    {u"钢制圆形防烟防火调节阀", u"959", u"50", u"D*D*单价+调整金额", u"WSDc-FK", u"146"},
    {u"钢制矩形自动防烟防火调节阀", u"654", u"70", u"A*B*单价+调整金额", u"WSDj-K/WSDj-FK", u"673/673"},
    {u"钢制圆形自动防烟防火调节阀", u"959", u"50", u"D*D*单价+调整金额", u"WSDj-K/WSDj-FK", u"673/673"},
    {u"钢制矩形排烟阀", u"654", u"70", u"A*B*单价+调整金额", u"SDc-K", u"147"},
    {u"钢制圆形排烟阀", u"959", u"50", u"D*D*单价+调整金额", u"SDc-K", u"147"},
    {u"钢制矩形排烟防火阀", u"640", u"60", u"A*B*单价+调整金额", u"WSDc-K", u"159"},
    {u"钢制圆形排烟防火阀", u"959", u"50", u"D*D*单价+调整金额", u"WSDc-K", u"159"},
    {u"钢制矩形远控排烟防火阀", u"640", u"60", u"A*B*单价+调整金额", u"WSDc-YK", u"304"},
    {u"钢制板式排烟口", u"630", u"70", u"A*B*单价+调整金额", u"SDc-YK", u"262"},
    {u"钢制带铝合金面板多叶排烟/送风口（卧式、立式）", u"986", u"70", u"A*B*单价+调整金额", u"SDc-K", u"147"},
    {u"钢制带铝合金面板远控多叶排烟/送风口（卧式、立式）", u"986", u"70", u"A*B*单价+调整金额", u"SDc-YK", u"262"},
    {u"钢制带铝合金面板自动多叶排烟/送风口（卧式、立式）", u"986", u"70", u"A*B*单价+调整金额", u"WSDj-K/WSDj-FK", u"673/673"},
    {u"钢制蝶阀(圆形）（T302-7)", u"753", u"70", u"D*D*单价+调整金额", u"", u""},
    {u"钢制蝶阀(方形、矩形）（T302-8、9)", u"663", u"33", u"A*B*单价+调整金额", u"", u""},
    {u"钢制风管止回阀（方形、矩形）", u"589", u"33", u"A*B*单价+调整金额", u"", u""},
    {u"钢制风管止回阀（圆形）", u"764", u"60", u"D*D*单价+调整金额", u"", u""},
    {u"钢制手动对开风量调节阀", u"541", u"33", u"A*B*单价+调整金额", u"", u""},
    {u"钢制电动对开风量调节阀", u"524", u"53", u"A*B*单价+调整金额", u"ZAJ-2型", u"249"},
    {u"钢制电动对开密闭风量调节阀", u"623", u"53", u"A*B*单价+调整金额", u"ZAJ-2型", u"249"},
    {u"钢制三通调节阀", u"713", u"76", u"A*B*单价+调整金额", u"", u""},
    {u"钢制余压阀", u"612", u"158", u"A*B*单价+调整金额", u"", u""},
    {u"镀锌钢板矩形风管消声器", u"1039", u"408", u"(A*B*单价+调整金额)*L", u"", u""},
    {u"镀锌钢板圆形风管消声器", u"960", u"388", u"(D*D*单价+调整金额)*L", u"", u""},
    {u"镀锌钢板矩形阻性管片式消声器", u"1167", u"358", u"(A*B*单价+调整金额)*L", u"", u""},
    {u"镀锌钢板矩形阻抗复合式消声器", u"1978", u"379", u"A*B*单价*L+调整金额", u"", u""},
    {u"镀锌钢板矩形阻性直角消声弯头", u"515", u"900", u"(A*B*单价+调整金额)*(B+0.4)", u"", u""},
    {u"镀锌钢板内衬单层孔板静压箱", u"444", u"0", u"(LW+WH+LH)*单价", u"", u""},
    {u"镀锌钢板不带孔板静压箱", u"238", u"0", u"(LW+WH+LH)*单价", u"", u""},
    {u"镀锌钢板消声百叶窗", u"1039", u"135", u"A*B*单价+调整金额", u"", u""},
};

// The notes, one line each; joined by CR LF.
constexpr const char16_t* kDefaultNotes[] = {
    u"说明：由于通风空调部件的品种规格尺寸繁多，经过实际综合测算，本期刊出通风空调部件的计算公式，仅供参考。",
    u"1. 价格计算公式中字母的含义：S=A×B 表示横截面积，单位为：m2；D—表示直径，L—表示长度，H—表示高度，W—表示宽度，单位均为：m；",
    u"2. 执行机构中字母的含义：W—表示温感器控制自动关闭；S—表示手动控制关闭或开启；F-表示具有风量调节功能；Dc—表示直流24V电磁铁关闭或开启；Dj -表示电控电机关闭或开启；Y—表示具有远距离复位功能；K—表示阀门关闭或开启后阀门位置信号反馈功能；ZAJ-2型—表示用于风量调节阀，220V电动打开或电动关闭的开关型执行器；",
    u"3. 风口、散流器以颈尺寸计算，厚度为：1.0mm；",
    u"4. 风阀执行机构的数量为：1个/1.2m2（横截面积）；",
    u"5. 消声弯头的长度为：横截面宽B+400mm；",
    u"6. 带执行机构的风阀的价格=价格计算公式算出的价格+风阀执行机构单价×风阀执行机构数量；",
    u"7. 本期价格调整系数：铝合金通风空调部件价格计算公式调整系数为：1.26；钢制通风空调部件价格计算公式调整系数为：1.58；镀锌钢板通风空调部件价格计算公式调整系数为：1.43；",
    u"8. 价格调整系数的使用方法：用通风空调器材表格中‘价格计算公式’计算出的价格，再乘以价格调整系数为该部件的最终价格；",
    u"9. 价格调整系数是根据本期数据与基期（2014年第4期）数据综合测算的。",
};
// clang-format on

}  // namespace

// An ASCII character of UTF-16 has one zero byte, "{" being 7B 00 in little-endian order, so JSON
// text is caught by its punctuation alone. Big-endian text without a mark passes as well and is
// reported as little-endian; ReadHvacPriceFile refuses both alike.
bool LooksLikeUtf16(const QByteArray& bytes) {
    return !bytes.isEmpty() && bytes.size() % 2 == 0 && bytes.contains('\0');
}

bool LooksLikeUtf8(const QByteArray& b) {
    if (b.isEmpty()) return false;
    if (b.startsWith("\xEF\xBB\xBF")) return true;
    // ASCII bytes are stepped over and the first other byte returns at once, so later bytes have
    // no say. A file that begins {"文 is decided at 文: E6 96 87 in UTF-8 gives true, CE C4 in GBK
    // falls through to false.
    for (qsizetype i = 0; i < b.size(); ++i) {
        const uchar c = uchar(b[i]);
        if (c <= 0x7F) continue;
        if (c >= 0xE0 && c <= 0xEF) return ContinuationsFollow(b, i, 2);
        if (c >= 0xF0 && c <= 0xF7) return ContinuationsFollow(b, i, 3);
        return false;
    }
    return false;
}

Encoding DetectTextEncoding(const QByteArray& b) {
    // Two of the three mark bytes are tested apart because EF BB with another third byte is no
    // mark, yet may still be UTF-8: EF BB 80 passes LooksLikeUtf8, EF BB 41 ends as GBK.
    const bool efbb = b.size() >= 3 && b.startsWith("\xEF\xBB");
    if (efbb && uchar(b[2]) == 0xBF) return Encoding::Utf8;
    if (!efbb) {
        if (b.startsWith("\xFF\xFE")) return Encoding::Utf16LittleEndian;
        if (b.startsWith("\xFE\xFF")) return Encoding::Utf16BigEndian;
    }
    // Comes before the UTF-8 test, which looks at one sequence only and would not notice zero
    // bytes elsewhere.
    if (LooksLikeUtf16(b)) return Encoding::Utf16LittleEndian;
    if (LooksLikeUtf8(b)) return Encoding::Utf8;
    return Encoding::Gbk;
}

QByteArray Utf8ToGbk(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error at once, instead of holding it back
    // for a next call that does not come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The mark names the encoding; it is no part of the text, and GBK has no character for it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return gbk::Encode(text);
}

QString DecodePriceText(const QByteArray& bytes) {
    // UTF-8 text goes through GBK on purpose: a character that GBK lacks shows as "?" right after
    // loading, just as it would after a save. Bytes found to be UTF-16 are decoded as GBK here, so
    // callers that want to refuse them must check the encoding first.
    return DetectTextEncoding(bytes) == Encoding::Utf8 ? gbk::Decode(Utf8ToGbk(bytes))
                                                       : gbk::Decode(bytes);
}

namespace {

// Parses UTF-8 text without a byte-order mark. The sinks write straight into `file` while the
// reader runs, so its rows and coefficients are settled only after the `found` checks below.
std::optional<PriceFile> ParsePriceUtf8(std::string_view text) {
    PriceFile file;
    RowsBuilder rows(file.rows);
    CoefficientsBuilder coefficients(file.coefficients);
    const json_records::Records arrays[] = {{kRows, kRowFields, rows},
                                            {kCoefficients, kCoefficientFields, coefficients}};
    std::string texts[std::size(kTextMembers)];
    // Indexed as `arrays`, 0 for the rows and 1 for the coefficients, while `texts` follows
    // kTextMembers: 0 the name, 1 the notes.
    bool found[std::size(arrays)] = {};
    switch (json_records::ReadRoot(text, arrays, kTextMembers, texts, found)) {
        case json_records::Root::NotJson:
        case json_records::Root::Null:
            return std::nullopt;
        case json_records::Root::Other:
            // Any JSON value loads: a root that is no object holds nothing.
            return PriceFile();
        case json_records::Root::Object:
            break;
    }
    // A member whose last value is no array holds no rows, nor coefficients.
    if (!found[0]) file.rows.clear();
    if (!found[1]) file.coefficients = Coefficients();
    file.name = FromUtf8(texts[0]);
    file.notes = FromUtf8(texts[1]);
    return file;
}

// The content of a file's bytes, as ParsePriceText(DecodePriceText(bytes)) gives it.
std::optional<PriceFile> ParsePriceBytes(const QByteArray& bytes, Encoding encoding) {
    // The short way for UTF-8: the bytes are parsed where they lie, with no conversion to GBK and
    // back. It may be taken only when KeptByGbk holds, since both ways must give the same content.
    // One character outside its ranges, such as the × in the default notes, sends the whole file
    // the long way.
    if (encoding == Encoding::Utf8) {
        std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        // The mark has to go before KeptByGbk looks, as U+FEFF is outside its ranges and would
        // rule out the short way for a file that has one.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (KeptByGbk(text)) return ParsePriceUtf8(text);
    }
    return ParsePriceText(DecodePriceText(bytes));
}

}  // namespace

std::optional<PriceFile> ParsePriceText(const QString& text) {
    // The temporary string lives until the call returns, and FromUtf8 makes new texts from it, so
    // the result keeps no view into it.
    return ParsePriceUtf8(text.toStdString());
}

std::optional<PriceFile> ReadHvacPriceFile(const QString& path, QString* problem) {
    // Gives each failure its reason and the empty result in one step. On success `problem` is left
    // as the caller set it.
    const auto fail = [problem](const QString& why) -> std::optional<PriceFile> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const file_read::Result read = file_read::ReadRegularFile(path, kMaxFileSize);
    if (read.status != file_read::Status::Ok) return fail(file_read::StatusText(read.status));
    const Encoding encoding = DetectTextEncoding(read.bytes);
    // Refused before parsing so that the message names the encoding; otherwise the user would be
    // told only that the JSON is faulty.
    if (encoding == Encoding::Utf16LittleEndian || encoding == Encoding::Utf16BigEndian) {
        return fail(
            QStringLiteral("文件是UTF-16（Unicode）编码，本程序只能读取GBK（ANSI）或"
                           "UTF-8编码的价格文件，请另存为其中一种后再选择"));
    }
    std::optional<PriceFile> file = ParsePriceBytes(read.bytes, encoding);
    if (!file) return fail(QStringLiteral("文件内容不是有效的价格文件（JSON格式有误或不完整）"));
    return file;
}

QString BuildHvacPriceText(const PriceFile& file) {
    // `d` is the whole file and `e` one element at a time, reused for each row and then for the
    // coefficients. The order of the calls on `d` is the order of the keys in the file.
    JsonDocument d;
    JsonDocument e;
    d.SetValue(FromUtf8(kName), file.name);
    // A row's keys, made once for all the rows.
    QString rowKeys[std::size(kRowFields)];
    for (std::size_t f = 0; f < std::size(kRowFields); ++f) rowKeys[f] = FromUtf8(kRowFields[f]);
    const QString rows = FromUtf8(kRows);
    for (const Row& row : file.rows) {
        const QString* values[] = {&row.type,    &row.unitPrice, &row.adjustment,
                                   &row.formula, &row.actuator,  &row.actuatorPrice};
        // Catches a field added on one side only. It compares counts, not order.
        static_assert(std::size(values) == std::size(kRowFields));
        for (std::size_t f = 0; f < std::size(values); ++f) e.SetValue(rowKeys[f], *values[f]);
        // Passed on as JSON so that the row becomes an object in the array and not a quoted
        // string. The array appears with its first item, hence no key for a file without rows,
        // which ParsePriceUtf8 reads back as no rows.
        d.AddItem(e.ToText(), rows, /*asJson=*/true);
        // Empties `e` for the next row, and after the last one for the coefficients, which would
        // otherwise carry the row's keys as well.
        e.Clear();
    }
    const Coefficients& c = file.coefficients;
    const QString* values[] = {&c.aluminium, &c.steel, &c.galvanised};
    static_assert(std::size(values) == std::size(kCoefficientFields));
    for (std::size_t f = 0; f < std::size(values); ++f) {
        e.SetValue(FromUtf8(kCoefficientFields[f]), *values[f]);
    }
    // Written even when all three texts are empty, and as an array of one element, the only one
    // that CoefficientsBuilder takes.
    d.AddItem(e.ToText(), FromUtf8(kCoefficients), /*asJson=*/true);
    d.SetValue(FromUtf8(kNotes), file.notes);
    return d.ToText();
}

bool WriteHvacPriceFile(const QString& path, const PriceFile& file) {
    // Encoding happens before the file is touched. A character that GBK lacks does not survive it,
    // so the file may then differ from the PriceFile in memory.
    return atomic_file::Write(path, gbk::Encode(BuildHvacPriceText(file)));
}

PriceFile DefaultPriceFile() {
    PriceFile file;
    file.name = QStringLiteral("自定义价格");
    for (const DefaultRow& r : kDefaultRows) {
        file.rows.push_back({QString::fromUtf16(r.cells[0]), QString::fromUtf16(r.cells[1]),
                             QString::fromUtf16(r.cells[2]), QString::fromUtf16(r.cells[3]),
                             QString::fromUtf16(r.cells[4]), QString::fromUtf16(r.cells[5])});
    }
    file.coefficients = {QStringLiteral("1.26"), QStringLiteral("1.58"), QStringLiteral("1.43")};
    QStringList notes;
    for (const char16_t* line : kDefaultNotes) notes << QString::fromUtf16(line);
    // CR LF stands between the lines only, with none after the last.
    file.notes = notes.join(QStringLiteral("\r\n"));
    return file;
}

QByteArray DefaultPriceFileBytes() {
    // Takes the same steps as WriteHvacPriceFile, so saving the unchanged default gives these same
    // bytes.
    return gbk::Encode(BuildHvacPriceText(DefaultPriceFile()));
}

}  // namespace hvac_price_file
