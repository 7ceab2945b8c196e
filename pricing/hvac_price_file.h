// Ventilation price files: the rows that the ventilation component panel prices and that the base
// price editor edits, three material coefficients, a display name and notes.
//
// A price file is one JSON object whose values are all strings, numbers included ("200"):
//   {"文件信息":"自定义价格",
//    "通风部件价格":[{"类型":..,"单价":..,"调整金额":..,"计算公式":..,"执行机构":..,"机构价格":..},..],
//    "调整系数":[{"铝合金":"1.26","钢制":"1.58","镀锌钢板":"1.43"}],
//    "说明":"..."}
// A save writes exactly that: compact JSON on one line, keys in this order, GBK without a
// byte-order mark, no line break at the end. Line breaks inside the notes are CR LF, which the
// JSON text holds as the escape \r\n.
//
// Reading takes GBK or UTF-8 (see Encoding). Values are read as decoded JSON strings: a key that
// is missing, or a value that is not a string (a bare number such as "单价":200), reads as the
// empty text, which the calculators count as 0.
//
// Pure functions over bytes and files; any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace hvac_price_file {

// The default price file in the install folder's ventilation folder.
inline constexpr char16_t kDefaultFileName[] = u"自定义价格.json";
// Price files carry this extension when the editor saves them.
inline constexpr char16_t kExtension[] = u".json";

// What DetectTextEncoding makes of a file's bytes.
enum class Encoding {
    Utf8 = 1,               // converted to GBK before parsing
    Utf16LittleEndian = 2,  // not converted: read as GBK, so it does not parse
    Utf16BigEndian = 3,     // likewise
    Gbk = 4,                // anything else, read as stored
};

// The encoding of a file's whole content:
// 1. EF BB BF at the start: UTF-8. (EF BB followed by another byte goes on at step 3.)
// 2. FF FE at the start: UTF-16 little-endian; FE FF: big-endian.
// 3. LooksLikeUtf16: UTF-16 little-endian.
// 4. LooksLikeUtf8: UTF-8.
// 5. Otherwise GBK.
Encoding DetectTextEncoding(const QByteArray& bytes);

// Our test for UTF-16 text without a byte-order mark: an even, non-zero number of bytes of which
// at least one is zero. Neither GBK nor UTF-8 text holds a zero byte, so no price file in either
// is ever taken for UTF-16, whatever its length or its letters.
bool LooksLikeUtf16(const QByteArray& bytes);

// Whether the bytes read as UTF-8. The first byte above 7F decides alone:
// - EF BB BF at the very start: true;
// - E0-EF followed by two bytes 80-BF, or F0-F7 followed by three: true;
// - anything else, C0-DF included: false.
// Text of bytes up to 7F only, and empty text, give false (they read the same as GBK). A two-byte
// lead decides false because many GBK characters have exactly that shape (实 is CA B5).
bool LooksLikeUtf8(const QByteArray& bytes);

// UTF-8 bytes as GBK bytes. A leading byte-order mark is dropped; a character that GBK lacks, and
// an invalid UTF-8 sequence, become "?" as the code page's default character does.
QByteArray Utf8ToGbk(const QByteArray& bytes);

// The text of a price file's bytes: UTF-8 converted to GBK first, then GBK decoded.
QString DecodePriceText(const QByteArray& bytes);

// One component row, every value as stored.
struct Row {
    QString type;           // 类型, e.g. "铝合金单层活动百叶风口"
    QString unitPrice;      // 单价, yuan per m2 of the formula's area
    QString adjustment;     // 调整金额, yuan
    QString formula;        // 计算公式, one of the calculator's formula names
    QString actuator;       // 执行机构, e.g. "WS-K", or empty
    QString actuatorPrice;  // 机构价格: empty, a number, or two numbers joined by "/"
    bool operator==(const Row&) const = default;
};

// Factors applied to the formula price of aluminium, steel and galvanised-sheet components.
struct Coefficients {
    QString aluminium;   // 铝合金
    QString steel;       // 钢制
    QString galvanised;  // 镀锌钢板
    bool operator==(const Coefficients&) const = default;
};

struct PriceFile {
    QString name;  // 文件信息
    std::vector<Row> rows;
    Coefficients coefficients;  // element 0 of 调整系数
    QString notes;              // 说明, line breaks as CR LF
    bool operator==(const PriceFile&) const = default;
};

// The file's content when its text parses as JSON; nullopt when it is not JSON (or the literal
// null). Any JSON value loads: what is missing reads as empty.
std::optional<PriceFile> ParsePriceText(const QString& text);
// The same from the file at `path`; nullopt when it cannot be read (anything but a regular
// file; a missing file is not created), is larger than kMaxFileSize, is UTF-16 text or does
// not parse. `problem`, when given, then receives why, for a message.
std::optional<PriceFile> ReadHvacPriceFile(const QString& path, QString* problem = nullptr);
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// The JSON text a save writes. With no rows the key 通风部件价格 is absent.
QString BuildHvacPriceText(const PriceFile& file);
// Its GBK bytes written to `path` atomically, replacing the file; true only when the new file
// is in place. The folder must exist.
bool WriteHvacPriceFile(const QString& path, const PriceFile& file);

// The built-in default file, 自定义价格: 48 rows and the coefficients 1.26, 1.58, 1.43.
PriceFile DefaultPriceFile();
// Its bytes as written into the install folder when it is missing (7,332 bytes).
QByteArray DefaultPriceFileBytes();

}  // namespace hvac_price_file
