/*
 * Carries the percentages of a coefficient file into the editor's grid and back into ini entries,
 * and words the boxes for each outcome. A column is tied to its key only by the text between its
 * header's brackets, and a row to its section only by its name, so Save needs no file object and
 * relies on headers built the way EditorGrid builds them. Save first gathers the cells, then
 * checks their characters, then writes them in one call; a refusal in the first two stages leaves
 * the file untouched.
 */
#include "cable_coefficient.h"

#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "pricing/text_between.h"

namespace cable_coefficient {

namespace {

// "交联(YJV)系数" gives "YJV", "耐火(NH)系数" gives "NH".
QString KeyOfColumn(const QString& header) {
    return TextBetween(header, QStringLiteral("("), QStringLiteral(")"));
}

}  // namespace

cable_price::Grid EditorGrid(const cable_price::CoefficientFile& file) {
    // The change is made on a copy, so the caller's file keeps its price source. With that text
    // gone TwoTone is false, and CoefficientGrid puts the NH column in its place.
    cable_price::CoefficientFile additive = file;
    additive.priceInfo.clear();  // the editor never shows the two-tone column
    return cable_price::CoefficientGrid(additive);
}

std::optional<Message> Save(const QString& path, const cable_price::Grid& grid) {
    QList<ini::Entry> entries;
    // Rows without a name and names without a row are skipped. Header 0 belongs to the row names,
    // so header c goes with row[c - 1]: header 2 names the key of the row's second text.
    for (size_t r = 0; r < grid.rows.size() && r < size_t(grid.rowNames.size()); ++r) {
        const QStringList& row = grid.rows[r];
        for (qsizetype c = 1; c < grid.header.size() && c - 1 < row.size(); ++c) {
            entries.append({grid.rowNames[qsizetype(r)], KeyOfColumn(grid.header[c]), row[c - 1]});
        }
    }
    // Section names and keys are checked as well as values, and all before the write. The first
    // character found ends the save and is the one the message names.
    for (const ini::Entry& e : entries) {
        for (const QString* text : {&e.section, &e.key, &e.value}) {
            const QString missing = gbk::FirstMissingCharacter(*text);
            if (!missing.isNull()) return MissingCharacterMessage(missing);
        }
    }
    const atomic_file::Error error = ini::WriteTexts(path, entries);
    if (error != atomic_file::Error::None) return SaveFailedMessage(error);
    return std::nullopt;
}

Message SavedMessage() {
    return {QStringLiteral("您所修改的数据已成功保存！"), QStringLiteral("提示："),
            msg::Icon::Information};
}

Message SaveFailedMessage(atomic_file::Error error) {
    return {QStringLiteral("保存失败：\r\n无法写入自定义文件（") + atomic_file::ErrorText(error) +
                QStringLiteral("），文件未作任何修改。"),
            QStringLiteral("失败："), msg::Icon::Error};
}

Message MissingCharacterMessage(const QString& character) {
    return {QStringLiteral("保存失败：\r\n") + gbk::CharacterForMessage(character) +
                QStringLiteral("无法存入自定义文件（文件为GBK编码，没有这个字符），请修改后再保存。"
                               "文件未作任何修改。"),
            QStringLiteral("失败："), msg::Icon::Error};
}

Message MissingFileMessage() {
    return {QStringLiteral("文件缺失：\r\n抱歉！自定义文件缺失，无法进行自定义设置！"),
            QStringLiteral("出错啦！"), msg::Icon::Error};
}

Texts PanelTexts() {
    Texts t;
    t.caption = QStringLiteral("电缆系数设置");
    t.group = QStringLiteral("电缆系数自定义设置（%）");
    t.hint = QStringLiteral("提示：请于下表中修改数据后，点击最下方按钮进行保存：");
    t.save = QStringLiteral("保存");
    return t;
}

}  // namespace cable_coefficient
