// The base price editor of ventilation price files: its texts, the rule that keeps the notes'
// coefficient figures in step with the coefficient boxes, the checks before a save, and the save
// itself. Inputs arrive as the boxes' and cells' texts. Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "pricing/hvac_price_file.h"

namespace hvac_base_price {

struct Texts {
    QString caption;
    QString unlock;  // the check box that unlocks editing
    QString nameLabel;
    QString designName;  // the name box before a file loads
    QString coefficientGroup;
    std::array<QString, 3> coefficientLabels;  // aluminium, steel, galvanised sheet
    QString save;
    QString saveHint;
    QString unlockText;  // the important note shown when editing is unlocked
    QString unlockTitle;
};
Texts EditorTexts();

// The grid: the headers, and the columns of the price file's six values after the row number.
inline constexpr int kGridColumns = 7;
inline constexpr int kUnitPriceColumn = 2;
QStringList GridHeaders();
// The cells of row r >= 1 of a loaded file.
std::array<QString, kGridColumns> GridRowCells(int r, const hvac_price_file::Row& row);
// The row a save writes from cells 1 to 6 of a grid row.
hvac_price_file::Row RowFromCells(const std::array<QString, kGridColumns>& cells);

// The coefficient boxes, in their order.
enum class Coefficient { Aluminium, Steel, Galvanised };

// The notes quote each coefficient after a marker such as
// "铝合金通风空调部件价格计算公式调整系数为：" and up to the next "；". When the box's text
// changes, every quote of the old figure (the text between the first marker and the next "；",
// empty when either is missing) is replaced by the new text. Notes without the marker stay as
// they are. Example: with the default notes and the aluminium box changed from 1.26 to 1.3,
// "...调整系数为：1.26；" becomes "...调整系数为：1.3；".
QString UpdateNotes(const QString& notes, Coefficient which, const QString& newText);

// A reason not to save, with the box to show it.
struct SaveProblem {
    enum class Where { Coefficient, UnitPrice };
    Where where = Where::Coefficient;
    int index = 0;  // the coefficient box (0-2), or the grid row (1 ...) whose unit price is bad
    QString text;
    QString title;
};
// Coefficients first, in box order, then the unit prices row by row: the first value that is
// not greater than 0 (in single precision, beyond the 1e-7 tolerance), or that single precision
// cannot hold (above 16777216, num::Holder::Single), stops the save.
std::optional<SaveProblem> CheckBeforeSave(const std::array<QString, 3>& coefficients,
                                           const std::vector<QString>& unitPrices);

// Notes as the notes box gives them (line breaks as LF, CR LF or CR) with the CR LF line breaks
// the price files keep.
QString NotesForFile(const QString& boxText);

// The file a save under `name` writes: `name`.json in `folder`. The name is a plain file name:
// one that holds a path separator or a control character, or is "..", gives nullopt. An empty
// name gives ".json".
std::optional<QString> SavePath(const QString& folder, const QString& name);

struct SaveResult {
    bool saved = false;
    QString path;  // the file written; empty when nothing was
    QString text;  // the message to show
    QString title;
    bool error = false;  // error icon, else information
};
// Writes `file` as `file.name`.json in `folder` (atomically, replacing a file of that name).
// `saved` only when the new file is in place; a refused name, or a text holding a character
// that GBK lacks (named in the message), writes nothing.
SaveResult SaveHvacPriceFile(const QString& folder, const hvac_price_file::PriceFile& file);

}  // namespace hvac_base_price
