/*
 * Supplies the rules and texts behind an editor of ventilation part prices, keeping no state
 * between calls. A loaded row is turned into grid cells, and cells back into a row, by fixed
 * column positions. While a coefficient is edited, the figure quoted for it in the notes is
 * rewritten to match. Before a save the caller runs the value check and normalises the notes' line
 * breaks; the save itself repeats neither, and looks only for characters and file names it cannot
 * store before it writes.
 */
#include "hvac_base_price.h"

#include <QDir>

#include "platform/gbk.h"
#include "platform/line_breaks.h"
#include "platform/number_text.h"

namespace hvac_base_price {

namespace {

// By coefficient: aluminium, steel, galvanised.
QString Marker(Coefficient which) {
    // The list follows the order of the Coefficient enumerators, whose value is the index.
    // UpdateNotes searches for these texts literally, so changing one character here would leave
    // the figures in existing notes as they are.
    return QStringList{QStringLiteral("铝合金通风空调部件价格计算公式调整系数为："),
                       QStringLiteral("钢制通风空调部件价格计算公式调整系数为："),
                       QStringLiteral("镀锌钢板通风空调部件价格计算公式调整系数为：")}
        .value(int(which));
}

bool IsPositive(const QString& text) {
    return num::Greater(num::SingleFromText(text), 0);
}

const QString kWrongData = QStringLiteral("您设置的数据有误，请重新设置！\r\n");

// Coefficients and unit prices are held in single precision: a larger value would be priced
// as another number (or as infinity, blanking every price).
bool IsHeld(const QString& text) {
    return num::Holds(text, num::Holder::Single);
}

QString TooLarge(const QString& what) {
    return kWrongData + what + QStringLiteral("不能大于") + num::Plain(num::kLargestSingle) +
           QStringLiteral("！");
}

}  // namespace

Texts EditorTexts() {
    Texts t;
    t.caption = QStringLiteral("通风空调部件基价自定义设置");
    t.unlock = QStringLiteral("自定义数据编辑修改");
    t.nameLabel = QStringLiteral("名称设置：");
    t.designName = QStringLiteral("深圳市2021年1月通风部件信息价");
    t.coefficientGroup = QStringLiteral("调整系数设置");
    t.coefficientLabels = {QStringLiteral("铝合金："), QStringLiteral("钢制："),
                           QStringLiteral("镀锌钢板：")};
    t.save = QStringLiteral("保 存");
    t.saveHint = QStringLiteral("单击此按钮进行保存");
    t.unlockText = QStringLiteral(
        "提示：\r\n您可以自行设置所有数据，但请不要自行设置计算公式，否则计算会出错。"
        "保存后将覆盖掉原文件数据，如果不想覆盖原文件，请设置新的名称！");
    t.unlockTitle = QStringLiteral("重要提示：");
    return t;
}

// GridRowCells, RowFromCells and kUnitPriceColumn (2, the unit price) count columns in this order,
// so moving a header means changing them too.
QStringList GridHeaders() {
    return {QStringLiteral("序号"),
            QStringLiteral("类型"),
            QStringLiteral("单价(元)"),
            QStringLiteral("调整金额(元)"),
            QStringLiteral("计算公式"),
            QStringLiteral("执行机构"),
            QStringLiteral("执行机构单价(元)")};
}

std::array<QString, kGridColumns> GridRowCells(int r, const hvac_price_file::Row& row) {
    return {QString::number(r), row.type,     row.unitPrice,    row.adjustment,
            row.formula,        row.actuator, row.actuatorPrice};
}

hvac_price_file::Row RowFromCells(const std::array<QString, kGridColumns>& c) {
    // Cell 0, the row number, is dropped because GridRowCells makes it afresh from the row's
    // place. The braces fill Row by position, so cells 1 to 6 must stand in the order of its
    // fields.
    return {c[1], c[2], c[3], c[4], c[5], c[6]};
}

QString UpdateNotes(const QString& notes, Coefficient which, const QString& newText) {
    const QString marker = Marker(which);
    // Stays empty after the box has been cleared: the marker is then followed directly by "；", and
    // the next keystroke puts its text in right behind the bare marker.
    QString figure;
    const qsizetype at = notes.indexOf(marker);
    if (at >= 0) {
        const qsizetype start = at + marker.size();
        const qsizetype end = notes.indexOf(u'；', start);
        if (end >= 0) figure = notes.mid(start, end - start);
    }
    QString updated = notes;
    // Marker and figure are matched together, so the same number elsewhere in the notes, say a
    // 1.26 inside a formula, is not touched.
    updated.replace(marker + figure, marker + newText);
    return updated;
}

std::optional<SaveProblem> CheckBeforeSave(const std::array<QString, 3>& coefficients,
                                           const std::vector<QString>& unitPrices) {
    for (int i = 0; i < 3; ++i) {
        if (IsPositive(coefficients[i]) && IsHeld(coefficients[i])) continue;
        // The message depends on which test failed: 0 is held but not positive and gets the
        // "greater than 0" text, while 20000000 is positive but not held and gets the upper limit.
        return SaveProblem{
            SaveProblem::Where::Coefficient, i,
            IsHeld(coefficients[i])
                ? kWrongData + QStringLiteral("系数不能为空且必须设置为大于0的数值！")
                : TooLarge(QStringLiteral("系数")),
            QStringLiteral("错误：")};
    }
    for (int r = 0; r < int(unitPrices.size()); ++r) {
        if (IsPositive(unitPrices[r]) && IsHeld(unitPrices[r])) continue;
        if (!IsHeld(unitPrices[r])) {
            // The vector counts from 0 but grid row 0 holds the headers, so the first price is
            // reported as row 1.
            return SaveProblem{SaveProblem::Where::UnitPrice, r + 1,
                               TooLarge(QStringLiteral("单价")), QStringLiteral("错误：")};
        }
        return SaveProblem{SaveProblem::Where::UnitPrice, r + 1,
                           kWrongData + QStringLiteral("单价不能为空且必须设置为大于0的数值！"),
                           QStringLiteral("错误：")};
    }
    return std::nullopt;
}

QString NotesForFile(const QString& boxText) {
    // CR LF pairs must go first; otherwise the next step would turn each pair into two line
    // breaks. "a\r\nb\rc" becomes "a\nb\nc" and finally "a\r\nb\r\nc".
    QString text = linebreaks::CrLfToLf(boxText);
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

std::optional<QString> SavePath(const QString& folder, const QString& name) {
    // The name becomes a file of the price folder and nothing else: no way out of the folder,
    // no sub-folder, no character that a file name cannot hold on every system. Without a
    // separator the name is one path part; two dots elsewhere in it ("x..y") are harmless.
    if (name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral("..")) {
        return std::nullopt;
    }
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return std::nullopt;
    }
    return QDir(folder).filePath(name + QString::fromUtf16(hvac_price_file::kExtension));
}

namespace {

// The first character of the file's texts that GBK, the file's code page, lacks; null if none.
QString MissingCharacter(const hvac_price_file::PriceFile& file) {
    // Name, coefficients and notes come before the rows, so a bad character there is reported
    // ahead of one in the grid. A text field added to the file has to be added here too, or its
    // lost characters would go unreported.
    QStringList texts{file.name, file.coefficients.aluminium, file.coefficients.steel,
                      file.coefficients.galvanised, file.notes};
    for (const hvac_price_file::Row& r : file.rows) {
        texts << r.type << r.unitPrice << r.adjustment << r.formula << r.actuator
              << r.actuatorPrice;
    }
    for (const QString& text : texts) {
        const QString missing = gbk::FirstMissingCharacter(text);
        if (!missing.isNull()) return missing;
    }
    return QString();
}

}  // namespace

SaveResult SaveHvacPriceFile(const QString& folder, const hvac_price_file::PriceFile& file) {
    SaveResult result;
    // Such a character would be stored as "?": nothing is written, and the character is named.
    if (const QString missing = MissingCharacter(file); !missing.isNull()) {
        result.text = QStringLiteral("抱歉，数据保存失败：\r\n") +
                      gbk::CharacterForMessage(missing) +
                      QStringLiteral(
                          "无法存入价格文件（文件为GBK编码，没有这个字符），"
                          "请修改后再保存。");
        result.title = QStringLiteral("出错啦：");
        result.error = true;
        return result;
    }
    // A refused name skips the write and ends in the same general failure message as a write that
    // fails; the path is filled in only on success.
    const auto path = SavePath(folder, file.name);
    if (path && hvac_price_file::WriteHvacPriceFile(*path, file)) {
        result.saved = true;
        result.path = *path;
        result.text = QStringLiteral("设置数据已成功保存！");
        result.title = QStringLiteral("提示：");
        return result;
    }
    result.text = QStringLiteral("抱歉，数据保存失败，请检查！");
    result.title = QStringLiteral("出错啦：");
    result.error = true;
    return result;
}

}  // namespace hvac_base_price
