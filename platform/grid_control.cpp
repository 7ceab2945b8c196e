#include "grid_control.h"

#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <variant>
#include <vector>

#include "atomic_file.h"

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kWrapRole = Qt::UserRole + 2;

// A grid file is a small table of texts; anything far larger is not one of ours.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
const QString kFormatName = QStringLiteral("zsb-grid");

}  // namespace

// Draws header cells on the button colour, pictures scaled into their cells, per-cell word
// wrap and "\r\n" as a line break; tells the grid which cell an edit was committed to.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(GridControl* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.typeId() != QMetaType::QString)
            return QStyledItemDelegate::displayText(value, locale);
        QString text = value.toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return QStyledItemDelegate::displayText(text, locale);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant picture = index.data(kPictureRole);
        if (!picture.isValid()) return;
        const QPixmap pixmap = picture.value<QPixmap>();
        if (pixmap.isNull()) return;
        const QRect area = option.rect.adjusted(2, 2, -2, -2);
        if (area.width() <= 0 || area.height() <= 0) return;
        const QSize fitted = pixmap.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.x() + (area.width() - fitted.width()) / 2,
                           area.y() + (area.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, pixmap);
        painter->restore();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        QStyledItemDelegate::setModelData(editor, model, index);
        grid_->NoteCommitted(index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kWrapRole).toBool()) {
            option->features |= QStyleOptionViewItem::WrapText;
        } else {
            option->features &= ~QStyleOptionViewItem::WrapText;
        }
        if (grid_->IsFixedCell(index.row(), index.column())) {
            if (!index.data(Qt::BackgroundRole).isValid()) {
                option->backgroundBrush = option->palette.button();
            }
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    GridControl* grid_;
};

GridControl::GridControl(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setWordWrap(true);  // lets the delegate decide per cell
    setEditTriggers(NoEditTriggers);
}

void GridControl::SetFixedRows(int count) {
    fixedRows_ = std::max(0, count);
    viewport()->update();
}

void GridControl::SetFixedColumns(int count) {
    fixedColumns_ = std::max(0, count);
    viewport()->update();
}

QTableWidgetItem* GridControl::ItemAt(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    return cell;
}

void GridControl::SetCellText(int row, int column, const QString& text) {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
    QTableWidgetItem* cell = ItemAt(row, column);
    cell->setData(kPictureRole, QVariant());
    cell->setText(text);
}

void GridControl::SetCellPicture(int row, int column, const QPixmap& picture) {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
    QTableWidgetItem* cell = ItemAt(row, column);
    cell->setText(QString());
    cell->setData(kPictureRole, picture.isNull() ? QVariant() : QVariant::fromValue(picture));
}

QString GridControl::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QPixmap GridControl::CellPicture(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->data(kPictureRole).value<QPixmap>() : QPixmap();
}

void GridControl::clear() {
    QTableWidget::clear();
    clearSpans();
}

GridControl::Range GridControl::Clipped(int row1, int column1, int row2, int column2) const {
    Range r{row1, column1, std::min(row2, rowCount() - 1), std::min(column2, columnCount() - 1),
            false};
    r.empty = row1 < 0 || column1 < 0 || row1 >= rowCount() || column1 >= columnCount() ||
              r.row2 < row1 || r.column2 < column1;
    return r;
}

void GridControl::SetTextColor(int row1, int column1, int row2, int column2, const QColor& color) {
    const Range r = Clipped(row1, column1, row2, column2);
    if (r.empty) return;
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int column = r.column1; column <= r.column2; ++column) {
            ItemAt(row, column)->setForeground(color);
        }
    }
}

void GridControl::SetAlignment(int row1, int column1, int row2, int column2, int code) {
    Qt::Alignment horizontal;
    switch (code) {
        case kLeft:
            horizontal = Qt::AlignLeft;
            break;
        case kCentre:
            horizontal = Qt::AlignHCenter;
            break;
        case kRight:
            horizontal = Qt::AlignRight;
            break;
        default:
            return;
    }
    const Range r = Clipped(row1, column1, row2, column2);
    if (r.empty) return;
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int column = r.column1; column <= r.column2; ++column) {
            ItemAt(row, column)->setTextAlignment(horizontal | Qt::AlignVCenter);
        }
    }
}

void GridControl::SetWordWrap(int row1, int column1, int row2, int column2, bool on) {
    const Range r = Clipped(row1, column1, row2, column2);
    if (r.empty) return;
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int column = r.column1; column <= r.column2; ++column) {
            ItemAt(row, column)->setData(kWrapRole, on);
        }
    }
}

void GridControl::Merge(int row1, int column1, int row2, int column2) {
    const Range r = Clipped(row1, column1, row2, column2);
    if (r.empty || (r.row1 == r.row2 && r.column1 == r.column2)) return;
    setSpan(r.row1, r.column1, r.row2 - r.row1 + 1, r.column2 - r.column1 + 1);
}

void GridControl::SetEditable(bool on) {
    editable_ = on;
    setEditTriggers(
        on ? EditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed)
           : EditTriggers(NoEditTriggers));
}

bool GridControl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && (!editable_ || IsFixedCell(index.row(), index.column()))) {
        return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

void GridControl::commitData(QWidget* editor) {
    committed_ = QPersistentModelIndex();
    QTableWidget::commitData(editor);
    if (!committed_.isValid()) return;
    const int row = committed_.row();
    const int column = committed_.column();
    committed_ = QPersistentModelIndex();
    emit CellEditEnded(row, column);
}

bool GridControl::SaveToFile(const QString& path) const {
    QJsonArray rows;
    for (int row = 0; row < rowCount(); ++row) {
        QJsonArray cells;
        for (int column = 0; column < columnCount(); ++column) {
            const QPixmap picture = CellPicture(row, column);
            if (picture.isNull()) {
                cells.append(CellText(row, column));
                continue;
            }
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!picture.save(&buffer, "PNG")) return false;
            cells.append(
                QJsonObject{{QStringLiteral("picture"), QString::fromLatin1(png.toBase64())}});
        }
        rows.append(cells);
    }
    const QJsonObject root{{QStringLiteral("format"), kFormatName},
                           {QStringLiteral("version"), kFileVersion},
                           {QStringLiteral("rows"), rowCount()},
                           {QStringLiteral("columns"), columnCount()},
                           {QStringLiteral("cells"), rows}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    return atomic_file::Write(path, bytes);
}

bool GridControl::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.size() > kMaxFileBytes) return false;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) return false;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormatName) return false;
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kFileVersion) return false;
    const QJsonValue rows = root.value(QStringLiteral("rows"));
    const QJsonValue columns = root.value(QStringLiteral("columns"));
    if (!rows.isDouble() || rows.toDouble() != rowCount() || !columns.isDouble() ||
        columns.toDouble() != columnCount()) {
        return false;
    }
    const QJsonArray table = root.value(QStringLiteral("cells")).toArray();
    if (table.size() != rowCount()) return false;

    // Everything is checked before the first cell changes, so a refused file leaves the grid.
    using Cell = std::variant<QString, QPixmap>;
    std::vector<Cell> cells;
    cells.reserve(size_t(rowCount()) * size_t(columnCount()));
    for (const QJsonValue& rowValue : table) {
        if (!rowValue.isArray()) return false;
        const QJsonArray row = rowValue.toArray();
        if (row.size() != columnCount()) return false;
        for (const QJsonValue& value : row) {
            if (value.isString()) {
                cells.emplace_back(value.toString());
                continue;
            }
            const QJsonValue picture = value.toObject().value(QStringLiteral("picture"));
            if (!picture.isString()) return false;
            QPixmap pixmap;
            const QByteArray png = QByteArray::fromBase64(picture.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (png.isEmpty() || !pixmap.loadFromData(png, "PNG")) return false;
            cells.emplace_back(pixmap);
        }
    }

    size_t next = 0;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const Cell& cell = cells[next++];
            if (const QString* text = std::get_if<QString>(&cell)) {
                // An empty cell without an item stays without one.
                if (text->isEmpty() && !item(row, column)) continue;
                SetCellText(row, column, *text);
            } else {
                SetCellPicture(row, column, std::get<QPixmap>(cell));
            }
        }
    }
    return true;
}
