#include "cable_coefficient.h"

#include "platform/ini_file.h"
#include "pricing/text_between.h"

namespace cable_coefficient {

namespace {

QString KeyOfColumn(const QString& header) {
    return TextBetween(header, QStringLiteral("("), QStringLiteral(")"));
}

}  // namespace

cable_price::Grid EditorGrid(const cable_price::CoefficientFile& file) {
    cable_price::CoefficientFile additive = file;
    additive.priceInfo.clear();  // the editor never shows the two-tone column
    return cable_price::CoefficientGrid(additive);
}

bool Save(const QString& path, const cable_price::Grid& grid) {
    for (size_t r = 0; r < grid.rows.size() && r < size_t(grid.rowNames.size()); ++r) {
        const QStringList& row = grid.rows[r];
        for (qsizetype c = 1; c < grid.header.size() && c - 1 < row.size(); ++c) {
            if (!ini::WriteText(path, grid.rowNames[qsizetype(r)], KeyOfColumn(grid.header[c]),
                                row[c - 1])) {
                // The first refusal (a read-only file or folder) ends the save: the file keeps
                // what was already written and nothing is reported as saved.
                return false;
            }
        }
    }
    return true;
}

Message SavedMessage() {
    return {QStringLiteral("您所修改的数据已成功保存！"), QStringLiteral("提示："), false};
}

Message SaveFailedMessage() {
    return {QStringLiteral("保存失败：\r\n无法写入自定义文件，请检查文件或所在文件夹是否只读！"),
            QStringLiteral("失败："), true};
}

Message MissingFileMessage() {
    return {QStringLiteral("文件缺失：\r\n抱歉！自定义文件缺失，无法进行自定义设置！"),
            QStringLiteral("出错啦！"), true};
}

}  // namespace cable_coefficient
