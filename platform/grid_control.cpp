#include "grid_control.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

#include "atomic_file.h"
#include "file_read.h"
#include "line_breaks.h"
#include "number_input.h"

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kWrapRole = Qt::UserRole + 2;

// A grid file is a small table of texts; anything far larger is not one of ours.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
const QString kFormatName = QStringLiteral("zsb-grid");

// A picture cell holds a drawing of about a cell's size. What a file's pictures may decode to,
// each and all together (4 bytes a pixel): a small PNG can stand for a huge image, and a file
// of such pictures would take gigabytes.
constexpr qint64 kMaxPictureBytes = qint64(16) << 20;  // 2048 x 2048 pixels
constexpr qint64 kMaxPicturesBytes = qint64(48) << 20;

// What a cell's text needs: the width of its widest word (or line, when it does not wrap) and
// the height of its lines at a given width, both without the cell's margins. Laid out as the
// item views draw a cell's text: wrapped at word boundaries, where a word longer than the line
// would be cut short with an ellipsis.
struct TextNeed {
    int width = 0;
    int height = 0;
};

// A cell's text as its lines show: a lone "\r" breaks a line too.
QString CellLines(const QString& text) {
    return linebreaks::CrLfToLf(text).replace(u'\r', u'\n');
}

TextNeed MeasureText(const QString& text, const QFont& font, bool wrap, int lineWidth) {
    QString shown = CellLines(text);
    shown.replace(u'\n', QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    auto layOut = [&](int width) {
        QTextLayout layout(shown, font);
        layout.setTextOption(option);
        TextNeed need;
        qreal height = 0, widest = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        need.width = int(std::ceil(widest));
        need.height = int(std::ceil(height));
        return need;
    };
    // At a width of one pixel every word stands on a line of its own.
    const int widestWord = layOut(1).width;
    TextNeed need = layOut(std::max(lineWidth, widestWord));
    need.width = std::max(need.width, widestWord);
    return need;
}

// A header's words: its text may break after a blank, before an opening bracket and after a
// closing bracket or a mark of punctuation, never inside a word, so "交联(YJV)系数" breaks into
// "交联", "(YJV)" and "系数" and never between 系 and 数. Blanks stay with the word before them.
QStringList HeaderWords(const QString& line) {
    static const QString opening = QStringLiteral("(（[【《{");
    static const QString closing = QStringLiteral(")）]】》}，。、；：！？,;:/");
    QStringList words;
    QString word;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!word.isEmpty()) {
            const QChar before = line[i - 1];
            const bool breaks =
                !c.isSpace() &&
                (before.isSpace() || (opening.contains(c) && !opening.contains(before)) ||
                 (closing.contains(before) && !closing.contains(c)));
            if (breaks) {
                words << word;
                word.clear();
            }
        }
        word += c;
    }
    if (!word.isEmpty()) words << word;
    return words;
}

// What a text kept as a key of the grids' measures holds (its characters, two bytes each).
qint64 KeyBytes(const QString& text) {
    return qint64(text.size()) * qint64(sizeof(QChar));
}

int TextWidth(const QFontMetricsF& metrics, const QString& text) {
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

// A cell's lines as written, or as the item views hand them to the delegate (with a line
// separator for each line break).
QStringList HeaderTextLines(const QString& text) {
    return CellLines(text).replace(QChar::LineSeparator, u'\n').split(u'\n');
}

// The widest word of a header text, over all its lines, each word's width on one line given by
// `advance` as QFontMetricsF::horizontalAdvance gives it.
template <typename Advance>
int WidestHeaderWord(const QString& text, const Advance& advance) {
    int widest = 0;
    for (const QString& line : HeaderTextLines(text)) {
        for (const QString& word : HeaderWords(line)) {
            widest = std::max(widest, int(std::ceil(advance(word.trimmed()))));
        }
    }
    return widest;
}

int WidestHeaderWord(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    return WidestHeaderWord(
        text, [&metrics](const QString& word) { return metrics.horizontalAdvance(word); });
}

// A header text with its lines broken between words to fit `width`; a word wider than that has
// a line of its own.
QString HeaderLines(const QString& text, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& line : HeaderTextLines(text)) {
        QString current;
        for (const QString& word : HeaderWords(line)) {
            const QString joined = current + word;
            if (current.isEmpty() || TextWidth(metrics, joined.trimmed()) <= width) {
                current = joined;
            } else {
                lines << current.trimmed();
                current = word;
            }
        }
        lines << current.trimmed();
    }
    return lines.join(QChar::LineSeparator);
}

// Whether a header text is one word (nowhere to break it, see HeaderWords) of letters and
// digits in the script of Latin text, every one of which the font draws itself. Its line is then
// as tall as the font's own glyphs make it, whatever the word: a fallback font, which may be
// taller, draws none of it, and text of another script may be laid out in another font.
bool OneWordInFont(const QString& text, const QRawFont& drawn) {
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), [&drawn](QChar c) {
        const QChar::Script script = c.script();
        return c.isLetterOrNumber() &&
               (script == QChar::Script_Latin || script == QChar::Script_Common) &&
               drawn.supportsCharacter(c);
    });
}

// The views' own headers are never shown, yet a header that may paint works out, for every
// single row or column resized, where that section now lies on screen: a sum over all the
// sections before it, so that sizing each row of a long grid would cost the square of the rows.
// A header that never paints skips that sum (the sizes and signals are the same). Qt lets them
// paint again now and then (showing a window does), so the grid holds them again wherever it
// resizes rows or columns: a long run of single resizes then pays for the sum once.
void HoldHeaderPainting(QTableView* view) {
    for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
        if (header->updatesEnabled()) header->setUpdatesEnabled(false);
    }
}

// A cell of the grid. Its text, and the alignment, wrap and colour that the panels give whole
// ranges of cells, are held in the cell itself rather than in the list of roles a
// QTableWidgetItem keeps: a grid of a hundred thousand rows then takes them without an
// allocation for each, and a cell already in the grid takes them without a signal of its own
// when the grid tells the views of the whole range once. Read and written through the item's
// functions, it behaves as a plain item does (a value of another type than the grid's own
// functions give goes to Qt's list); only QTableModel::itemData, which drag and drop reads and
// the grid never uses, lists Qt's roles alone. The grid never uses it for a header item.
class GridItem : public QTableWidgetItem {
public:
    static constexpr int kType = UserType + 1;

    GridItem() : QTableWidgetItem(kType) {}
    explicit GridItem(const QString& text) : QTableWidgetItem(kType), text_(text) {}

    QTableWidgetItem* clone() const override { return new GridItem(*this); }

    // The text when it is one, without a copy; null for another value.
    const QString* Text() const {
        return text_.typeId() == QMetaType::QString ? static_cast<const QString*>(text_.constData())
                                                    : nullptr;
    }

    // Whether the cell wraps its text, as data(kWrapRole).toBool() reads it.
    bool Wraps() const {
        return wrap_ >= 0 ? wrap_ > 0 : QTableWidgetItem::data(kWrapRole).toBool();
    }

    // What the text's characters are, as a grid fits it: found once for each text.
    struct Lines {
        bool one;       // no line break
        bool mayBreak;  // a blank or Chinese text, where a wrapped line may break
        // A hyphen, a slash or another mark after which a wrapped line breaks where it lacks
        // room ("WDZN-YJV" where its last letter leans past the cell); letters, digits, points,
        // commas and a sign before a digit ("-12.5") have no such place. The grid keeps such a
        // text whole as one word, with room for its last letter.
        bool marks;
    };
    static Lines LinesOf(const QString& text) {
        Lines lines{!text.contains(u'\n') && !text.contains(u'\r'), false, false};
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            if (ch > 0x7f || QChar(ch).isSpace()) {
                lines.mayBreak = true;
                continue;
            }
            const bool plain = (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') ||
                               (ch >= u'A' && ch <= u'Z') || ch == u'.' || ch == u',';
            const bool sign = (ch == u'-' || ch == u'+') && i + 1 < text.size() &&
                              text[i + 1] >= u'0' && text[i + 1] <= u'9';
            if (!plain && !sign) lines.marks = true;
        }
        return lines;
    }
    // Those of this cell's text (which `text` is).
    Lines TextLines(const QString& text) const {
        if (lines_ < 0) {
            const Lines lines = LinesOf(text);
            lines_ = static_cast<signed char>((lines.one ? 1 : 0) | (lines.mayBreak ? 2 : 0) |
                                              (lines.marks ? 4 : 0));
        }
        return {(lines_ & 1) != 0, (lines_ & 2) != 0, (lines_ & 4) != 0};
    }

    // The width a grid measured of the text (on one line, or its widest header word when
    // `words`) in the measuring numbered `measuring`, else measure() remembered: kept until the
    // text changes, and good for that numbering alone, which a grid changes with its font.
    template <typename Measure>
    int Measured(quint64 measuring, bool words, const Measure& measure) const {
        if (measuring == 0 || measuredIn_ != measuring || measuredWords_ != words) {
            measured_ = measure();
            measuredIn_ = measuring;
            measuredWords_ = words;
        }
        return measured_;
    }

    QVariant data(int role) const override {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return text_;
            case Qt::TextAlignmentRole:
                if (alignment_ >= 0) return QVariant::fromValue(Qt::Alignment(alignment_));
                break;
            case Qt::ForegroundRole:
                if (foreground_) return QVariant(*foreground_);
                break;
            case kWrapRole:
                if (wrap_ >= 0) return QVariant(wrap_ > 0);
                break;
            default:
                break;
        }
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant& value) override { Set(role, value, true); }

    // A value of a role the cell holds itself (see Holds), read once for a range of cells.
    struct Held {
        int role = 0;
        int alignment = -1;
        std::optional<QBrush> foreground;
        signed char wrap = -1;
    };
    static std::optional<Held> Read(int role, const QVariant& value) {
        if (!HeldType(role, value)) return std::nullopt;
        Held held;
        held.role = role;
        if (!value.isValid()) return held;
        switch (role) {
            case Qt::TextAlignmentRole:
                held.alignment = value.value<Qt::Alignment>().toInt();
                break;
            case Qt::ForegroundRole:
                held.foreground = value.value<QBrush>();
                break;
            default:
                held.wrap = static_cast<signed char>(value.toBool());
                break;
        }
        return held;
    }
    // Sets the role as Set(role, value, false) does with the value `held` was read from; false,
    // with nothing changed, where Qt's list has the role (Set handles that).
    bool SetHeld(const Held& held) {
        if (QTableWidgetItem::data(held.role).isValid()) return false;
        switch (held.role) {
            case Qt::TextAlignmentRole:
                alignment_ = held.alignment;
                break;
            case Qt::ForegroundRole:
                if (foreground_ != held.foreground) foreground_ = held.foreground;
                break;
            default:
                wrap_ = held.wrap;
                break;
        }
        return true;
    }

    // Writes a text that differs from the text the cell holds (it holds one), as Set would.
    void SetText(const QString& text, bool tell) {
        // In place: the value is a text already (see Text).
        *static_cast<QString*>(text_.data()) = text;
        Forget();
        if (tell) Tell(Qt::DisplayRole);
    }

    // Sets a role as setData does, telling the views of a change only when `tell` (a value
    // that goes to Qt's list is told as Qt tells it).
    void Set(int role, const QVariant& value, bool tell) {
        role = role == Qt::EditRole ? Qt::DisplayRole : role;
        if (!Holds(role, value)) {
            // Qt's list has the role from now on.
            Drop(role);
            QTableWidgetItem::setData(role, value);
            return;
        }
        if (data(role) == value) return;
        if (role == Qt::DisplayRole) {
            text_ = value;
            Forget();
        } else {
            SetHeld(*Read(role, value));
        }
        if (tell) Tell(role);
    }

private:
    // Whether the role is held here with this value: a role Qt's list has no value for, and a
    // value of the type the grid itself gives it (or none).
    bool Holds(int role, const QVariant& value) const {
        if (role == Qt::DisplayRole) return true;
        return HeldType(role, value) && !QTableWidgetItem::data(role).isValid();
    }
    // Whether the value is of the type the grid itself gives the role (or none), for a role
    // besides the text that the cell may hold.
    static bool HeldType(int role, const QVariant& value) {
        QMetaType type;
        switch (role) {
            case Qt::TextAlignmentRole:
                type = QMetaType::fromType<Qt::Alignment>();
                break;
            case Qt::ForegroundRole:
                type = QMetaType::fromType<QBrush>();
                break;
            case kWrapRole:
                type = QMetaType::fromType<bool>();
                break;
            default:
                return false;
        }
        return !value.isValid() || value.metaType() == type;
    }

    void Drop(int role) {
        switch (role) {
            case Qt::TextAlignmentRole:
                alignment_ = -1;
                break;
            case Qt::ForegroundRole:
                foreground_.reset();
                break;
            case kWrapRole:
                wrap_ = -1;
                break;
            default:
                break;
        }
    }

    // What was found and measured of a text that has changed.
    void Forget() {
        lines_ = -1;
        measuredIn_ = 0;
    }

    // What QTableWidgetItem::setData tells the views of a cell's change.
    void Tell(int role) {
        QTableWidget* grid = tableWidget();
        if (!grid) return;
        const QModelIndex index = grid->model()->index(row(), column());
        emit grid->model()->dataChanged(
            index, index,
            role == Qt::DisplayRole ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role});
    }

    QVariant text_;
    std::optional<QBrush> foreground_;
    int alignment_ = -1;              // Qt::Alignment flags; -1 for none
    signed char wrap_ = -1;           // 1 wrapped, 0 not, -1 not set
    mutable signed char lines_ = -1;  // Lines as bits; -1 before they are found
    mutable bool measuredWords_ = false;
    mutable int measured_ = 0;
    mutable quint64 measuredIn_ = 0;  // 0: nothing measured
};

// A text laid out on one line without wrap is as high as the fonts its characters are drawn in
// make it, whatever its width; and since a font that has one digit has them all, texts that
// differ only in their digits are equally high ("风阀12" and "风阀47", "1250" and "7300"). The
// text with each digit as 0 stands for all of them; none for a text with a line break or another
// control character, which is laid out otherwise.
std::optional<QString> LineHeightKey(const QString& text) {
    QString key = text;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t ch = key.at(i).unicode();
        if (ch < 0x20 || (ch >= 0x7f && ch < 0xa0) || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator) {
            return std::nullopt;
        }
        if (ch > u'0' && ch <= u'9') key[i] = u'0';
    }
    return key;
}

// What the style sizes a plain cell by, where a row is sized to its contents: a cell of one line
// of text (or of none) in the grid's own font, without wrap, decoration, check box or a size of
// its own. Such a cell is one line high (see LineHeightKey).
struct CellKind {
    QString text;   // as LineHeightKey gives it
    int alignment;  // -1 where the cell has none of its own
    bool shown;     // a text to show, even an empty one (it still takes a line)
    bool fixed;     // a header cell (drawn apart)
    bool operator==(const CellKind&) const = default;
    friend size_t qHash(const CellKind& k, size_t seed = 0) {
        return qHashMulti(seed, k.text, k.alignment, k.shown, k.fixed);
    }
};

// The kind of a cell (see above); none for a cell of another sort, which the style sizes by more.
std::optional<CellKind> KindOf(const QTableWidgetItem* cell, bool fixed) {
    CellKind kind{QString(), -1, false, fixed};
    if (!cell) return kind;
    for (const int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole),
                           int(Qt::CheckStateRole)}) {
        if (cell->data(role).isValid()) return std::nullopt;
    }
    if (cell->data(kWrapRole).toBool()) return std::nullopt;
    const QVariant display = cell->data(Qt::DisplayRole);
    kind.shown = display.isValid() && !display.isNull();
    if (kind.shown) {
        if (display.typeId() != QMetaType::QString) return std::nullopt;
        std::optional<QString> key = LineHeightKey(display.toString());
        if (!key) return std::nullopt;
        kind.text = std::move(*key);
    }
    const QVariant alignment = cell->data(Qt::TextAlignmentRole);
    if (alignment.isValid()) kind.alignment = alignment.toInt();
    return kind;
}

}  // namespace

// Draws header cells on the button colour, pictures scaled into their cells, per-cell word
// wrap and "\r\n" as a line break; tells the grid which cell an edit was committed to.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(GridControl* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.typeId() != QMetaType::QString)
            return QStyledItemDelegate::displayText(value, locale);
        return QStyledItemDelegate::displayText(CellLines(value.toString()), locale);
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

    // While the grid sizes its rows to their contents, a content met before in that pass is
    // given the size the style gave it: the style sizes a cell by what its option holds.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!grid_->contentSizes_ || index.data(Qt::SizeHintRole).isValid()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        constexpr auto kOther =
            QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
        if ((shown.features & kOther) || shown.font != grid_->font()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        const GridControl::Content key{
            shown.text,          shown.rect.width(),          shown.rect.height(),
            int(shown.features), int(shown.displayAlignment), int(shown.state)};
        QHash<GridControl::Content, QSize>& known = *grid_->contentSizes_;
        const auto found = known.constFind(key);
        if (found != known.constEnd()) return *found;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        known.insert(key, size);
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && grid_->numberInput_) {
            num::RestrictInput(box, grid_->numberInput_->first, grid_->numberInput_->second);
        }
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        QStyledItemDelegate::setModelData(editor, model, index);
        grid_->NoteCommitted(index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_->KeepsWordsWhole(index.row(), index.column())) {
            // Broken here between words; the item view would break Chinese text anywhere.
            const int margin =
                grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
            option->text =
                HeaderLines(option->text, option->font, option->rect.width() - 2 * margin);
            option->features &= ~QStyleOptionViewItem::WrapText;
        } else if (index.data(kWrapRole).toBool()) {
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

// A view over the grid's header cells, laid over the scrolling grid. It has a current cell and
// a selection of its own, so moving about the grid never scrolls it; the grid moves it along its
// free axis only (the header rows sideways, the header columns up and down), and the wheel over
// it scrolls the grid as the wheel over the grid's own cells does.
class FrozenGridView : public QTableView {
public:
    FrozenGridView(GridControl* grid, Qt::Orientations follows)
        : QTableView(grid), grid_(grid), follows_(follows) {
        setModel(grid->model());
        setItemDelegate(new GridCellDelegate(grid));
        setSelectionMode(NoSelection);
        setAutoScroll(false);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepPlace(); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepPlace(); });
    }

    void scrollTo(const QModelIndex&, ScrollHint) override {}

    // Back to where the grid's scrolling puts it.
    void KeepPlace() {
        const int x = follows_ & Qt::Horizontal ? grid_->horizontalScrollBar()->value() : 0;
        const int y = follows_ & Qt::Vertical ? grid_->verticalScrollBar()->value() : 0;
        if (horizontalScrollBar()->value() != x) horizontalScrollBar()->setValue(x);
        if (verticalScrollBar()->value() != y) verticalScrollBar()->setValue(y);
    }

protected:
    void wheelEvent(QWheelEvent* event) override { grid_->ScrollByWheel(event); }

private:
    GridControl* grid_;
    Qt::Orientations follows_;
};

// The grid's selection, whose current cell is never a header cell: a cell asked for there, by
// the mouse dragged over the headers or by the program, gives the cell that stands for it.
class GridSelection : public QItemSelectionModel {
public:
    explicit GridSelection(GridControl* grid)
        : QItemSelectionModel(grid->model(), grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        QItemSelectionModel::setCurrentIndex(grid_->ScrollingCell(index), command);
    }

private:
    GridControl* grid_;
};

GridControl::GridControl(QWidget* parent) : QTableWidget(parent) {
    QItemSelectionModel* plain = selectionModel();
    setSelectionModel(new GridSelection(this));
    delete plain;
    setItemDelegate(new GridCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setWordWrap(true);  // lets the delegate decide per cell
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    frozenRows_ = MakeFrozenView(Qt::Horizontal);
    frozenColumns_ = MakeFrozenView(Qt::Vertical);
    frozenCorner_ = MakeFrozenView({});
    HoldHeaders();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                HoldHeaders();
                if (!fitting_) SetDesignSize(designWidths_, column, width);
                for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) {
                    view->setColumnWidth(column, width);
                }
                // A width set is the least the fit gives the column, which it reads afresh.
                ScheduleRefit();
                // Only the fixed columns make the frozen views wider; placing them again walks
                // every row and column, which for each of thousands of columns adds up.
                if (column < fixedColumns_) PlaceFrozenViews();
                updateGeometry();
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        HoldHeaders();
        if (!fitting_) SetDesignSize(designHeights_, row, height);
        for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) {
            view->setRowHeight(row, height);
        }
        ScheduleRefit();
        // Likewise only the fixed rows make them taller (a fit sets every row of the grid).
        if (row < fixedRows_) PlaceFrozenViews();
        updateGeometry();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozenRows_,
            &FrozenGridView::KeepPlace);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozenColumns_,
            &FrozenGridView::KeepPlace);
    QAbstractItemModel* cells = model();
    connect(cells, &QAbstractItemModel::dataChanged, this, [this] {
        // Cells the grid wrote itself are known by their range (see NoteWritten).
        if (tellingWritten_) {
            ScheduleRefit();
        } else {
            ScheduleFit();
        }
    });
    connect(cells, &QAbstractItemModel::rowsInserted, this, &GridControl::ScheduleFit);
    connect(cells, &QAbstractItemModel::columnsInserted, this, &GridControl::ScheduleFit);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, &GridControl::ScheduleFit);
    connect(cells, &QAbstractItemModel::columnsRemoved, this, &GridControl::ScheduleFit);
    // The selection gives a removed current cell the one next to it, which may be a header's.
    connect(cells, &QAbstractItemModel::rowsRemoved, this, &GridControl::KeepCurrentOffHeaders);
    connect(cells, &QAbstractItemModel::columnsRemoved, this, &GridControl::KeepCurrentOffHeaders);
}

GridControl::~GridControl() {
    // Qt takes the cells' model down before the other children, and the views still there
    // then reset their scrolling: none of them may call back into a grid half taken down.
    for (QObject* sender :
         {static_cast<QObject*>(model()), static_cast<QObject*>(horizontalHeader()),
          static_cast<QObject*>(verticalHeader()), static_cast<QObject*>(horizontalScrollBar()),
          static_cast<QObject*>(verticalScrollBar())}) {
        disconnect(sender, nullptr, this, nullptr);
    }
    for (FrozenGridView** view : {&frozenRows_, &frozenColumns_, &frozenCorner_}) {
        delete *view;
        *view = nullptr;
    }
}

FrozenGridView* GridControl::MakeFrozenView(Qt::Orientations follows) {
    auto* view = new FrozenGridView(this, follows);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(ScrollPerPixel);
    view->setVerticalScrollMode(ScrollPerPixel);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(NoEditTriggers);
    view->setWordWrap(true);
    view->hide();
    return view;
}

void GridControl::PlaceFrozenViews() {
    if (!frozenRows_) return;
    const QRect area = viewport()->geometry();
    const int height = std::min(FixedHeight(), area.height());
    const int width = std::min(FixedWidth(), area.width());
    for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) {
        for (int column = 0; column < columnCount(); ++column) {
            if (view->columnWidth(column) != columnWidth(column)) {
                view->setColumnWidth(column, columnWidth(column));
            }
        }
        for (int row = 0; row < rowCount(); ++row) {
            if (view->rowHeight(row) != rowHeight(row)) view->setRowHeight(row, rowHeight(row));
        }
        view->setShowGrid(showGrid());
    }
    frozenRows_->setGeometry(area.x(), area.y(), area.width(), height);
    frozenColumns_->setGeometry(area.x(), area.y(), width, area.height());
    frozenCorner_->setGeometry(area.x(), area.y(), width, height);
    frozenRows_->setVisible(height > 0);
    frozenColumns_->setVisible(width > 0);
    frozenCorner_->setVisible(width > 0 && height > 0);
    HoldHeaders();
    for (FrozenGridView* view : {frozenRows_, frozenColumns_, frozenCorner_}) view->KeepPlace();
    frozenRows_->raise();
    frozenColumns_->raise();
    frozenCorner_->raise();
}

void GridControl::HoldHeaders() {
    HoldHeaderPainting(this);
    for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) HoldHeaderPainting(view);
}

void GridControl::updateGeometries() {
    QTableWidget::updateGeometries();
    FillWidth();
    PlaceFrozenViews();
}

void GridControl::ScrollByWheel(QWheelEvent* event) {
    QTableWidget::wheelEvent(event);
}

int GridControl::FixedHeight() const {
    int height = 0;
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row) height += rowHeight(row);
    return height;
}

int GridControl::FixedWidth() const {
    int width = 0;
    for (int column = 0; column < std::min(fixedColumns_, columnCount()); ++column) {
        width += columnWidth(column);
    }
    return width;
}

void GridControl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid()) return;
    // A cell scrolled into view is brought out from under the header rows and columns too.
    const QRect cell = visualRect(index);
    const int top = std::min(FixedHeight(), viewport()->height() - cell.height());
    if (index.row() >= fixedRows_ && cell.top() < top) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (top - cell.top()));
    }
    const int left = std::min(FixedWidth(), viewport()->width() - cell.width());
    if (index.column() >= fixedColumns_ && cell.left() < left) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (left - cell.left()));
    }
}

QModelIndex GridControl::ScrollingCell(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model()) return index;
    const int row = std::max(index.row(), fixedRows_);
    const int column = std::max(index.column(), fixedColumns_);
    if (row >= rowCount() || column >= columnCount()) return {};
    return row == index.row() && column == index.column() ? index : model()->index(row, column);
}

void GridControl::KeepCurrentOffHeaders() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !IsFixedCell(current.row(), current.column())) return;
    // Its highlight moves with it: a header cell draws none.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

QModelIndex GridControl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
    if (!moved.isValid() || !IsFixedCell(moved.row(), moved.column())) return moved;
    // Shift+Tab from a row's first cell that scrolls goes to the end of the row above, and from
    // the first row to the end of the last, as Qt goes from a row's first cell.
    const QModelIndex current = currentIndex();
    if (action == MovePrevious && current.isValid()) {
        const int row = current.row() - 1 >= fixedRows_ ? current.row() - 1 : rowCount() - 1;
        return ScrollingCell(model()->index(row, columnCount() - 1));
    }
    // Up, Left, Page Up, Home and Ctrl+Home stop at the first row or column that scrolls; Tab
    // past the end starts again at the first cell that scrolls.
    return ScrollingCell(moved);
}

QItemSelectionModel::SelectionFlags GridControl::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command =
        QTableWidget::selectionCommand(index, event);
    // Qt moves the current cell with Ctrl and a key without selecting it, leaving the old cell
    // highlighted: two cells would look current. Shift still extends the selection.
    if (command != QItemSelectionModel::NoUpdate || !event || event->type() != QEvent::KeyPress ||
        selectionMode() == NoSelection) {
        return command;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier) return command;
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return QItemSelectionModel::ClearAndSelect;
        default:
            return command;
    }
}

void GridControl::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    // Texts take other room in another font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        ScheduleFit();
    }
}

void GridControl::setShowGrid(bool show) {
    if (show == showGrid()) return;
    QTableWidget::setShowGrid(show);
    // The line takes a pixel of each cell's width and height.
    ScheduleFit();
    PlaceFrozenViews();
}

void GridControl::resizeRowsToContents() {
    contentSizes_.emplace();
    if (!ResizeRowsByKind()) QTableWidget::resizeRowsToContents();
    contentSizes_.reset();
}

// Qt sizes each row to the largest of its cells' size hints (each asked of the delegate with the
// cell's place as its rectangle) plus the grid line, and to no less than the hidden row header's
// hint for the row's label, within the header's least and largest section sizes. Here a row of
// plain cells (see CellKind) takes its cells' heights from one hint per kind, and the label's
// from one hint per count of digits; a row holding any other cell is asked of Qt as a whole.
// (Qt also counts persistent editors and index widgets, which the grid never opens.)
bool GridControl::ResizeRowsByKind() {
    QHeaderView* rowsHeader = verticalHeader();
    QHeaderView* columnsHeader = horizontalHeader();
    const int rows = rowCount();
    const int columns = columnCount();
    const int precision = rowsHeader->resizeContentsPrecision();
    // Qt asks every column of a row (hidden ones aside) unless told to ask fewer.
    if (rows == 0 || columns == 0 || (precision >= 0 && precision < columns) ||
        rowsHeader->sectionsHidden() || rowsHeader->sectionsMoved() ||
        columnsHeader->sectionsHidden() || columnsHeader->sectionsMoved() ||
        !dynamic_cast<GridCellDelegate*>(itemDelegate())) {
        return false;
    }
    for (int column = 0; column < columns; ++column) {
        if (itemDelegateForColumn(column)) return false;
    }
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    auto asked = [&](int row, int column) {
        QStyleOptionViewItem shown = option;
        if (wordWrap()) {
            shown.rect = QRect(columnViewportPosition(column), rowViewportPosition(row),
                               columnWidth(column) - grid, std::max(1, rowHeight(row)));
        }
        return itemDelegate()->sizeHint(shown, model()->index(row, column)).height();
    };
    QHash<CellKind, int> kindHeights;
    std::map<int, int> labelHeights;  // by the label's count of digits
    auto labelHeight = [&](int row) {
        if (verticalHeaderItem(row)) return rowsHeader->sectionSizeHint(row);
        int digits = 1;
        for (int label = row + 1; label >= 10; label /= 10) ++digits;
        const auto found = labelHeights.find(digits);
        if (found != labelHeights.end()) return found->second;
        return labelHeights[digits] = rowsHeader->sectionSizeHint(row);
    };
    std::vector<int> heights(size_t(rows), 0);
    for (int row = 0; row < rows; ++row) {
        bool plain = !itemDelegateForRow(row);
        int hint = 0;
        for (int column = 0; plain && column < columns; ++column) {
            std::optional<CellKind> kind;
            if (rowSpan(row, column) == 1 && columnSpan(row, column) == 1) {
                kind = KindOf(item(row, column), IsFixedCell(row, column));
            }
            if (!kind) {
                plain = false;
                break;
            }
            auto found = kindHeights.constFind(*kind);
            if (found == kindHeights.constEnd()) {
                found = kindHeights.insert(*kind, asked(row, column));
            }
            hint = std::max(hint, *found);
        }
        const int cells = plain ? hint + grid : sizeHintForRow(row);
        heights[size_t(row)] =
            qBound(rowsHeader->minimumSectionSize(), std::max(cells, labelHeight(row)),
                   rowsHeader->maximumSectionSize());
    }
    for (int row = 0; row < rows; ++row) {
        if (rowHeight(row) != heights[size_t(row)]) setRowHeight(row, heights[size_t(row)]);
    }
    return true;
}

void GridControl::SetColumnsFillWidth(int firstColumn) {
    fillFrom_ = firstColumn;
    FillWidth();
}

void GridControl::ScheduleFit() {
    if (fitting_) return;
    refitWhole_ = true;
    ScheduleRefit();
}

void GridControl::ScheduleRefit() {
    if (fitPending_ || fitting_) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            TellWritten();
            if (fitPending_) FitToTexts();
        },
        Qt::QueuedConnection);
}

void GridControl::NoteWritten(int row, int column) {
    // Each range grows to take in the cell: the views hear of it, and the fit reads it.
    for (Range* w : {&written_, &fitWritten_}) {
        *w = w->empty ? Range{row, column, row, column, false}
                      : Range{std::min(w->row1, row), std::min(w->column1, column),
                              std::max(w->row2, row), std::max(w->column2, column), false};
    }
    // Told before the fit, which the change calls for as its own signal would have (cells are
    // never written while the grid fits itself).
    ScheduleRefit();
}

void GridControl::TellWritten() {
    if (written_.empty) return;
    // Rows or columns removed since leave fewer cells to tell of.
    const Range r = Clipped(written_.row1, written_.column1, written_.row2, written_.column2);
    written_.empty = true;
    if (r.empty) return;
    tellingWritten_ = true;
    emit model()->dataChanged(model()->index(r.row1, r.column1), model()->index(r.row2, r.column2));
    tellingWritten_ = false;
}

void GridControl::SetDesignSize(std::vector<int>& sizes, int index, int size) {
    if (index < 0) return;
    if (size_t(index) >= sizes.size()) sizes.resize(size_t(index) + 1, -1);
    sizes[size_t(index)] = size;
}

int GridControl::DesignWidth(int column) const {
    const int set = size_t(column) < designWidths_.size() ? designWidths_[size_t(column)] : -1;
    return set >= 0 ? set : horizontalHeader()->defaultSectionSize();
}

int GridControl::DesignHeight(int row) const {
    const int set = size_t(row) < designHeights_.size() ? designHeights_[size_t(row)] : -1;
    return set >= 0 ? set : verticalHeader()->defaultSectionSize();
}

bool GridControl::KeepsWordsWhole(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell && KeepsWordsWhole(IsFixedCell(row, column), columnSpan(row, column),
                                   cell->data(kWrapRole).toBool());
}

bool GridControl::IsFillColumn(int column) const {
    return fillFrom_ >= 0 && column >= fillFrom_;
}

void GridControl::FitToTexts() {
    HoldHeaders();
    fitPending_ = false;
    const Range written = fitWritten_;
    fitWritten_.empty = true;
    const bool whole = refitWhole_;
    refitWhole_ = false;
    fitting_ = true;
    // The item views leave a margin on either side of a cell's text and draw the grid line
    // inside the cell's right and bottom edge.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int grid = showGrid() ? 1 : 0;
    const int chrome = 2 * margin + grid + 1;
    const int columns = columnCount();
    const int rows = rowCount();
    const QFont gridFont = font();
    const int lineHeight = fontMetrics().height();
    // The cells keep what was measured of their texts in this measuring (see GridItem).
    const quint64 measuring = Measured().measuring;

    // The texts of the grid, each with the cells it covers (a merged cell shows the text of its
    // top-left cell only), in the order of the cells, row by row. A plain text, by far the most
    // common (one line that does not break, in one cell, in the grid's font), is held apart as
    // the width it needs alone; every other one in `texts`.
    struct Text {
        QString text;
        int row, column, rows, columns;
        const QFont* font;
        bool ownFont;  // a font of the cell's own, else the grid's
        bool wrap;
        bool wholeWords;  // a wrapped header cell of one column (see KeepsWordsWhole)
        bool oneLine;     // no line break
        bool oneWord;     // one line that does not break where it wraps
        // Wrapped where a line lacking room for its last letter's ink breaks (see Lines).
        bool leansOut;
        int advance;  // the width of the text on one line, once measured; -1 before
    };
    std::deque<QFont> ownFonts;  // the cells' own fonts, where they have one
    // What a cell holds for the fit; none for a cell without text or one a merge covers.
    auto textOf = [&](int row, int column, const QTableWidgetItem* cell) -> std::optional<Text> {
        const auto* own =
            cell->type() == GridItem::kType ? static_cast<const GridItem*>(cell) : nullptr;
        const QString* ownText = own ? own->Text() : nullptr;
        QString text = ownText ? *ownText : cell->text();
        if (text.isEmpty()) return std::nullopt;
        const int spanRows = rowSpan(row, column);
        const int spanColumns = columnSpan(row, column);
        if (spanRows > 1 || spanColumns > 1) {
            const QRect span = visualRect(model()->index(row, column));
            if (span.left() != columnViewportPosition(column) ||
                span.top() != rowViewportPosition(row)) {
                return std::nullopt;
            }
        }
        const QVariant fontData = cell->data(Qt::FontRole);
        const QFont* cellFont = &gridFont;
        if (fontData.isValid()) cellFont = &ownFonts.emplace_back(fontData.value<QFont>());
        const bool wrap = own ? own->Wraps() : cell->data(kWrapRole).toBool();
        const GridItem::Lines lines = own ? own->TextLines(text) : GridItem::LinesOf(text);
        // Where a wrapped line may break (blanks, Chinese text); else the whole line is one
        // word.
        return Text{std::move(text),
                    row,
                    column,
                    spanRows,
                    spanColumns,
                    cellFont,
                    fontData.isValid(),
                    wrap,
                    KeepsWordsWhole(IsFixedCell(row, column), spanColumns, wrap),
                    lines.one,
                    lines.one && !(wrap && lines.mayBreak),
                    wrap && (lines.mayBreak || lines.marks),
                    -1};
    };
    auto advance = [this](const Text& t) {
        return t.ownFont ? QFontMetrics(*t.font).horizontalAdvance(t.text) : TextWidth(t.text);
    };
    // How far the ink of a text's last letter reaches past its advance. A line that wraps keeps
    // room for it, and breaks where there is none: "无卤 WDZN-YJV" in a cell exactly its advance
    // wide takes two lines when its "V" leans out by a pixel.
    const QFontMetricsF gridMetrics(gridFont);
    auto overhangOf = [&](const QString& text, const QFont* font) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1].isSpace()) --end;
        if (end == 0) return 0;
        const QChar last = text[end - 1];
        // A letter beyond the first plane is not measured alone: such a text is laid out.
        if (last.isSurrogate()) return std::numeric_limits<int>::max() / 4;
        const qreal bearing = font == &gridFont ? gridMetrics.rightBearing(last)
                                                : QFontMetricsF(*font).rightBearing(last);
        return bearing < 0 ? int(std::ceil(-bearing)) : 0;
    };
    auto overhang = [&](const Text& t) { return t.leansOut ? overhangOf(t.text, t.font) : 0; };
    // The width a text needs: its widest word or line, with the cell's margins.
    auto leastOf = [&](Text& t) {
        int least;
        if (t.wholeWords && t.ownFont) {
            least = WidestHeaderWord(t.text, *t.font);
        } else if (t.wholeWords) {
            least = WidestWord(t.text);
        } else if (t.oneWord) {
            t.advance = advance(t);
            least = t.advance + overhang(t);
        } else {
            least = MeasureText(t.text, *t.font, t.wrap, 1).width;
        }
        return least + chrome;
    };
    // The height a text needs in cells `width` wide, with the cell's margins.
    auto needOf = [&](const Text& t, int width) {
        if (t.wholeWords) {
            const int lineWidth = width - grid - 2 * margin;
            return (t.ownFont ? HeaderHeight(t.text, *t.font, width, lineWidth)
                              : HeaderHeight(t.text, width, lineWidth)) +
                   grid + 2;
        }
        if (t.oneLine &&
            (t.advance >= 0 ? t.advance : advance(t)) + chrome + overhang(t) <= width) {
            return (t.ownFont ? QFontMetrics(*t.font).height() : lineHeight) + grid + 2;
        }
        return MeasureText(t.text, *t.font, t.wrap, width - grid - 2 * margin).height + grid + 2;
    };

    // Since the last fit of the whole grid, which had no merged text, cells were written and
    // sizes set: each column is as wide as its design or its widest text, each row as tall as
    // its design or its tallest, whatever the order of the cells, so the other cells count with
    // what that fit found of them. Only the written cells are read, and the cells that are not
    // plain in a column whose width changes.
    FitCells& last = lastFit_;
    const size_t cells = size_t(std::max(0, rows)) * size_t(std::max(0, columns));
    auto at = [columns](int row, int column) {
        return size_t(row) * size_t(columns) + size_t(column);
    };
    // The height a cell of one row and column needs in its column `width` wide: a plain text on
    // its line where it fits, else as its text is laid out (a fill column narrower than a line
    // wraps it where it can).
    auto cellNeed = [&](int row, int column, int width) {
        const size_t i = at(row, column);
        if (last.plain[i] && last.least[i] <= width) return lineHeight + grid + 2;
        const QTableWidgetItem* cell = item(row, column);
        const std::optional<Text> t = cell ? textOf(row, column, cell) : std::nullopt;
        return t ? needOf(*t, width) : -1;
    };
    const Range r = written.empty
                        ? written
                        : Clipped(written.row1, written.column1, written.row2, written.column2);
    if (!whole && !last.merged && last.rows == rows && last.columns == columns &&
        last.measuring == measuring && last.chrome == chrome && last.gridLine == grid &&
        last.lineHeight == lineHeight && fillFrom_ < 0 &&
        // A change of many cells is no dearer to fit whole.
        (r.empty ||
         qint64(r.row2 - r.row1 + 1) * (r.column2 - r.column1 + 1) <= qint64(cells / 8) + 64)) {
        bool kept = true;
        std::vector<bool> measure(cells, false);  // needs to be found again
        for (int row = r.row1; kept && !r.empty && row <= r.row2; ++row) {
            for (int column = r.column1; column <= r.column2; ++column) {
                if (rowSpan(row, column) != 1 || columnSpan(row, column) != 1) {
                    kept = false;
                    break;
                }
                const size_t i = at(row, column);
                last.least[i] = -1;
                last.plain[i] = false;
                if (const QTableWidgetItem* cell = item(row, column)) {
                    if (std::optional<Text> t = textOf(row, column, cell)) {
                        last.least[i] = leastOf(*t);
                        last.plain[i] = !t->ownFont && !t->wholeWords && t->oneWord;
                        measure[i] = true;
                    }
                }
                if (!measure[i]) last.need[i] = -1;
            }
        }
        if (kept) {
            std::vector<int> widths(static_cast<size_t>(columns));
            std::vector<int> least(static_cast<size_t>(columns), 0);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    least[size_t(column)] =
                        std::max(least[size_t(column)], last.least[at(row, column)]);
                }
            }
            leastWidths_ = least;
            bool resized = false;
            for (int column = 0; column < columns; ++column) {
                const int width = std::max(DesignWidth(column), least[size_t(column)]);
                widths[size_t(column)] = width;
                if (columnWidth(column) != width) {
                    setColumnWidth(column, width);
                    resized = true;
                }
                // Its cells were measured at another width: they may need other heights now.
                if (last.widths[size_t(column)] == width) continue;
                last.widths[size_t(column)] = width;
                for (int row = 0; row < rows; ++row) {
                    if (last.least[at(row, column)] >= 0) measure[at(row, column)] = true;
                }
            }
            for (int row = 0; row < rows; ++row) {
                int height = DesignHeight(row);
                for (int column = 0; column < columns; ++column) {
                    const size_t i = at(row, column);
                    if (measure[i]) last.need[i] = cellNeed(row, column, widths[size_t(column)]);
                    height = std::max(height, last.need[i]);
                }
                if (rowHeight(row) != height) {
                    setRowHeight(row, height);
                    resized = true;
                }
            }
            last.measuring = Measured().measuring;
            fitting_ = false;
            if (resized) {
                PlaceFrozenViews();
                updateGeometry();
            }
            return;
        }
    }

    // Widths first, as the texts are gathered: every column at its design width, widened to its
    // widest word or line.
    last = FitCells{rows, columns, 0, chrome, grid, lineHeight, false, {}, {}, {}, {}};
    last.least.assign(cells, -1);
    last.need.assign(cells, -1);
    last.plain.assign(cells, false);
    std::deque<Text> texts;  // kept in place as they come, however many
    std::vector<int> widths(size_t(std::max(0, columns)));
    for (int column = 0; column < columns; ++column) {
        widths[size_t(column)] = IsFillColumn(column) ? columnWidth(column) : DesignWidth(column);
    }
    leastWidths_.assign(size_t(std::max(0, columns)), 0);
    auto widen = [&](int column, int spanColumns, int least) {
        const int last = column + spanColumns - 1;
        if (IsFillColumn(last)) {
            // The fill columns are spread later, each at least its least width: the last one
            // of the span needs what the others leave, counting a fill column among them at its
            // least (it may be given more, never less).
            int others = 0;
            for (int c = column; c < last; ++c) {
                others +=
                    IsFillColumn(c) ? std::max(1, leastWidths_[size_t(c)]) : widths[size_t(c)];
            }
            leastWidths_[size_t(last)] = std::max(leastWidths_[size_t(last)], least - others);
            return;
        }
        int have = 0;
        for (int c = column; c < column + spanColumns; ++c) have += widths[size_t(c)];
        if (spanColumns == 1) {
            leastWidths_[size_t(column)] = std::max(leastWidths_[size_t(column)], least);
        }
        if (least > have) widths[size_t(last)] += least - have;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QTableWidgetItem* cell = item(row, column);
            if (!cell) continue;
            const size_t i = at(row, column);
            // A plain text in a cell of the grid's own: its width remembered with the cell.
            const auto* own =
                cell->type() == GridItem::kType ? static_cast<const GridItem*>(cell) : nullptr;
            if (const QString* text = own ? own->Text() : nullptr) {
                if (text->isEmpty()) continue;
                const GridItem::Lines lines = own->TextLines(*text);
                const bool wrap = own->Wraps();
                if (lines.one && !(wrap && lines.mayBreak) && rowSpan(row, column) == 1 &&
                    columnSpan(row, column) == 1 &&
                    !KeepsWordsWhole(IsFixedCell(row, column), 1, wrap) &&
                    !cell->data(Qt::FontRole).isValid()) {
                    const int width = own->Measured(measuring, false, [&] {
                        return TextWidth(*text);
                    }) + (wrap && lines.marks ? overhangOf(*text, &gridFont) : 0);
                    last.least[i] = width + chrome;
                    last.plain[i] = true;
                    widen(column, 1, width + chrome);
                    continue;
                }
            }
            std::optional<Text> found = textOf(row, column, cell);
            if (!found) continue;
            Text& t = texts.emplace_back(std::move(*found));
            if (t.rows > 1 || t.columns > 1) last.merged = true;
            int least;
            if (t.wholeWords && !t.ownFont && own) {
                // Remembered with the cell too.
                least = own->Measured(measuring, true, [&] { return WidestWord(t.text); }) + chrome;
            } else {
                least = leastOf(t);
            }
            last.least[i] = least;
            widen(t.column, t.columns, least);
        }
    }
    for (int column = 0; column < columns; ++column) {
        if (!IsFillColumn(column) && columnWidth(column) != widths[size_t(column)]) {
            setColumnWidth(column, widths[size_t(column)]);
        }
    }
    FillWidth();

    // Then heights, at the widths now in place: every row at its design height, made taller
    // for its lines.
    for (int column = 0; column < columns; ++column) widths[size_t(column)] = columnWidth(column);
    last.widths = widths;
    std::vector<int> heights(size_t(std::max(0, rows)));
    for (int row = 0; row < rows; ++row) heights[size_t(row)] = DesignHeight(row);
    auto heighten = [&](int row, int spanRows, int need) {
        int have = 0;
        for (int r = row; r < row + spanRows; ++r) have += heights[size_t(r)];
        if (need > have) heights[size_t(row + spanRows - 1)] += need - have;
    };
    auto next = texts.cbegin();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const size_t i = at(row, column);
            if (last.plain[i]) {
                last.need[i] = cellNeed(row, column, widths[size_t(column)]);
                heighten(row, 1, last.need[i]);
                continue;
            }
            if (next == texts.cend() || next->row != row || next->column != column) continue;
            const Text& t = *next++;
            int spanned = 0;
            for (int c = t.column; c < t.column + t.columns; ++c) spanned += widths[size_t(c)];
            last.need[i] = needOf(t, spanned);
            heighten(t.row, t.rows, last.need[i]);
        }
    }
    for (int row = 0; row < rows; ++row) {
        if (rowHeight(row) != heights[size_t(row)]) setRowHeight(row, heights[size_t(row)]);
    }
    last.measuring = Measured().measuring;
    fitting_ = false;
    PlaceFrozenViews();
    updateGeometry();
}

quint64 GridControl::NextMeasuring() {
    static std::atomic<quint64> count{0};
    return ++count;
}

GridControl::MeasuredTexts& GridControl::Measured() const {
    if (!measured_ || measured_->font != font()) {
        // The grids of one font share what they measured (GUI thread only, like the grids).
        static std::vector<std::weak_ptr<MeasuredTexts>> shared;
        measured_.reset();
        std::erase_if(shared, [](const std::weak_ptr<MeasuredTexts>& m) { return m.expired(); });
        for (const std::weak_ptr<MeasuredTexts>& m : shared) {
            std::shared_ptr<MeasuredTexts> known = m.lock();
            if (known && known->font == font()) {
                measured_ = std::move(known);
                break;
            }
        }
        if (!measured_) {
            measured_ = std::make_shared<MeasuredTexts>();
            measured_->font = font();
            measured_->measuring = NextMeasuring();
            shared.push_back(measured_);
        }
    }
    MeasuredTexts& measured = *measured_;
    const qsizetype kept = measured.advances.size() + measured.widestWords.size() +
                           measured.headerHeights.size() + measured.lineHeights.size();
    // Many short texts or a few long ones: 300-character texts take the bytes of a few hundred
    // numbers each.
    if (kept > kMeasuredTextsKept || measured.bytes > kMeasuredBytesKept) {
        measured = MeasuredTexts{font(), {}, {}, {}, {}, {}, NextMeasuring(), {}, {}, 0};
    }
    return measured;
}

qreal GridControl::Advance(const QString& text) const {
    MeasuredTexts& measured = Measured();
    // A text held in the very buffer of one measured lately is that text: the buffer is held
    // there too, so it can be neither changed nor freed and used again.
    auto& recent = measured.recent[(quintptr(text.constData()) >> 4) % measured.recent.size()];
    if (recent.first.constData() == text.constData() && recent.first.size() == text.size() &&
        recent.first.capacity() > 0) {
        return recent.second;
    }
    QHash<QString, qreal>& known = measured.advances;
    auto found = known.constFind(text);
    if (found == known.constEnd()) {
        found = known.insert(text, QFontMetricsF(font()).horizontalAdvance(text));
        measured.bytes += KeyBytes(text);
    }
    // Only a buffer of its own: one that merely points at other memory may change.
    if (text.capacity() > 0) recent = {text, *found};
    return *found;
}

int GridControl::TextWidth(const QString& text) const {
    // As QFontMetrics rounds the same width.
    return qRound(Advance(text));
}

int GridControl::CellTextWidth(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    if (!cell) return 0;
    const auto* own =
        cell->type() == GridItem::kType ? static_cast<const GridItem*>(cell) : nullptr;
    const QString* text = own ? own->Text() : nullptr;
    if (!text) return TextWidth(cell->text());
    return own->Measured(Measured().measuring, false, [&] { return TextWidth(*text); });
}

int GridControl::WidestWord(const QString& text) const {
    QHash<QString, int>& known = Measured().widestWords;
    const auto found = known.constFind(text);
    if (found != known.constEnd()) return *found;
    // Its words are measured as its other texts are, and remembered with them.
    const int width = WidestHeaderWord(text, [this](const QString& word) { return Advance(word); });
    // Its words were counted as they were measured: they may have dropped what was kept.
    MeasuredTexts& measured = Measured();
    measured.widestWords.insert(text, width);
    measured.bytes += KeyBytes(text);
    return width;
}

int GridControl::HeaderHeight(const QString& text, const QFont& font, int width, int lineWidth) {
    return MeasureText(HeaderLines(text, font, lineWidth), font, false, width).height;
}

int GridControl::HeaderHeight(const QString& text, int width, int lineWidth) const {
    // A header column of thousands of names ("185", "YJV22") meets as many texts as rows, yet
    // each of one word in the font's own Latin letters and digits stands on one line exactly
    // as tall as the others: the first one met is measured for them all.
    MeasuredTexts& measured = Measured();
    if (!measured.drawn) measured.drawn = QRawFont::fromFont(font());
    if (OneWordInFont(text, *measured.drawn)) {
        std::optional<int>& height = measured.wordHeight;
        if (!height) height = HeaderHeight(text, font(), width, lineWidth);
        return *height;
    }
    const std::pair key(text, std::pair(width, lineWidth));
    const auto found = measured.headerHeights.constFind(key);
    if (found != measured.headerHeights.constEnd()) return *found;
    // Broken into one line, it is as high as every line of its kind.
    const QString lines = HeaderLines(text, font(), lineWidth);
    const std::optional<QString> line = LineHeightKey(lines);
    auto measure = [&] { return MeasureText(lines, font(), false, width).height; };
    int height;
    if (!line) {
        height = measure();
    } else if (const auto same = measured.lineHeights.constFind(*line);
               same != measured.lineHeights.constEnd()) {
        height = *same;
    } else {
        height = measure();
        measured.lineHeights.insert(*line, height);
        measured.bytes += KeyBytes(*line);
    }
    measured.headerHeights.insert(key, height);
    measured.bytes += KeyBytes(text);
    return height;
}

void GridControl::FillWidth() {
    if (fillFrom_ < 0 || fillFrom_ >= columnCount()) return;
    const bool wasFitting = fitting_;
    fitting_ = true;
    bool changed = false;
    int room = viewport()->width();
    for (int column = 0; column < fillFrom_; ++column) room -= columnWidth(column);
    // The least width of each fill column: what its texts need, as FitToTexts last measured.
    std::vector<int> least;
    for (int column = fillFrom_; column < columnCount(); ++column) {
        least.push_back(column < int(leastWidths_.size()) ? std::max(1, leastWidths_[column]) : 1);
    }
    // Equal shares, except that a column needing more than its share gets its need and the
    // others share what is left.
    std::vector<bool> atLeast(least.size(), false);
    int left = room;
    int sharing = int(least.size());
    for (bool changed = true; changed && sharing > 0;) {
        changed = false;
        const int share = left / sharing;
        for (size_t i = 0; i < least.size(); ++i) {
            if (!atLeast[i] && least[i] > share) {
                atLeast[i] = true;
                left -= least[i];
                --sharing;
                changed = true;
            }
        }
    }
    const int share = sharing > 0 ? std::max(0, left) / sharing : 0;
    int remainder = sharing > 0 ? std::max(0, left) - share * sharing : 0;
    for (size_t i = 0; i < least.size(); ++i) {
        int width = least[i];
        if (!atLeast[i]) {
            width = std::max(least[i], share + (remainder > 0 ? 1 : 0));
            if (remainder > 0) --remainder;
        }
        const int column = fillFrom_ + int(i);
        if (columnWidth(column) != width) {
            setColumnWidth(column, width);
            changed = true;
        }
    }
    fitting_ = wasFitting;
    // New widths may change how many lines a cell needs.
    if (changed && !wasFitting) ScheduleFit();
}

void GridControl::SetFixedRows(int count) {
    // Header cells are fitted otherwise.
    if (fixedRows_ != std::max(0, count)) ScheduleFit();
    fixedRows_ = std::max(0, count);
    viewport()->update();
    PlaceFrozenViews();
    KeepCurrentOffHeaders();
}

void GridControl::SetFixedColumns(int count) {
    if (fixedColumns_ != std::max(0, count)) ScheduleFit();
    fixedColumns_ = std::max(0, count);
    viewport()->update();
    PlaceFrozenViews();
    KeepCurrentOffHeaders();
}

QSize GridControl::sizeHint() const {
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column) width += columnWidth(column);
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row) height += rowHeight(row);
    return QSize(width, height);
}

QSize GridControl::minimumSizeHint() const {
    // The header rows and columns and one cell beside them, with room for the scroll bar that
    // the cells then hidden along the other side call for: the bar takes its room from the
    // viewport, where the cell would be hidden under it.
    const QSize whole = sizeHint();
    int height = 2 * frameWidth() + FixedHeight();
    if (fixedRows_ < rowCount()) height += rowHeight(fixedRows_);
    int width = 2 * frameWidth() + FixedWidth();
    if (fixedColumns_ < columnCount()) width += columnWidth(fixedColumns_);
    height = std::min(height, whole.height());
    width = std::min(width, whole.width());
    const bool rowsHidden = height < whole.height();
    const bool columnsHidden = width < whole.width();
    // As QAbstractScrollArea lays them out, by their size hints.
    auto shown = [](Qt::ScrollBarPolicy policy, bool needed) {
        return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && needed);
    };
    if (shown(verticalScrollBarPolicy(), rowsHidden)) {
        width += verticalScrollBar()->sizeHint().width();
    }
    if (shown(horizontalScrollBarPolicy(), columnsHidden)) {
        height += horizontalScrollBar()->sizeHint().height();
    }
    return QSize(width, height);
}

QTableWidgetItem* GridControl::ItemAt(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new GridItem;
        setItem(row, column, cell);
    }
    return cell;
}

void GridControl::SetCellText(int row, int column, const QString& text) {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
    QTableWidgetItem* cell = item(row, column);
    const bool picture = cell && cell->data(kPictureRole).isValid();
    auto* own = cell && cell->type() == GridItem::kType ? static_cast<GridItem*>(cell) : nullptr;
    // A cell that holds a text is compared with it as it is.
    const QString* holds = own && !picture ? own->Text() : nullptr;
    const QVariant value = holds ? QVariant() : QVariant(text);
    // A cell that already shows the text changes nothing, as QTableWidgetItem::setData sees it.
    if (holds ? *holds == text : cell && !picture && cell->data(Qt::DisplayRole) == value) return;
    // A panel writes its cells one by one, often thousands of them: the views and the fit hear
    // of them as one range once the events of the change are handled (see NoteWritten). An
    // editor open in place hears of its cell at once, as Qt would tell it.
    const bool editing = state() == EditingState;
    {
        const QSignalBlocker quiet(editing ? nullptr : model());
        if (!cell) {
            // Written before it is placed: nothing is said of it twice.
            setItem(row, column, new GridItem(text));
        } else {
            if (picture) cell->setData(kPictureRole, QVariant());
            if (holds) {
                own->SetText(text, editing);
            } else if (own) {
                own->Set(Qt::DisplayRole, value, editing);
            } else {
                cell->setData(Qt::DisplayRole, value);
            }
        }
    }
    if (!editing) NoteWritten(row, column);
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
    // Sizes widened for texts no longer there go back to what the panel set.
    ScheduleFit();
    for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) view->clearSpans();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

GridControl::Range GridControl::Clipped(int row1, int column1, int row2, int column2) const {
    Range r{row1, column1, std::min(row2, rowCount() - 1), std::min(column2, columnCount() - 1),
            false};
    r.empty = row1 < 0 || column1 < 0 || row1 >= rowCount() || column1 >= columnCount() ||
              r.row2 < row1 || r.column2 < column1;
    return r;
}

void GridControl::ChangeCells(const Range& r, int role, const QVariant& value) {
    if (r.empty) return;
    // Each cell's own signal would reach four views and the fit; they hear of the range once.
    {
        const QSignalBlocker quiet(model());
        // Read once for all the cells that hold it themselves.
        const std::optional<GridItem::Held> held = GridItem::Read(role, value);
        for (int row = r.row1; row <= r.row2; ++row) {
            for (int column = r.column1; column <= r.column2; ++column) {
                QTableWidgetItem* cell = ItemAt(row, column);
                if (cell->type() == GridItem::kType && held &&
                    static_cast<GridItem*>(cell)->SetHeld(*held)) {
                    continue;
                }
                if (cell->type() == GridItem::kType) {
                    static_cast<GridItem*>(cell)->Set(role, value, false);
                } else {
                    cell->setData(role, value);
                }
            }
        }
    }
    emit model()->dataChanged(model()->index(r.row1, r.column1), model()->index(r.row2, r.column2));
}

void GridControl::SetTextColor(int row1, int column1, int row2, int column2, const QColor& color) {
    // As QTableWidgetItem::setForeground keeps it.
    const QBrush brush(color);
    ChangeCells(Clipped(row1, column1, row2, column2), Qt::ForegroundRole,
                brush.style() != Qt::NoBrush ? QVariant(brush) : QVariant());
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
    // As QTableWidgetItem::setTextAlignment keeps it.
    ChangeCells(Clipped(row1, column1, row2, column2), Qt::TextAlignmentRole,
                QVariant::fromValue(horizontal | Qt::AlignVCenter));
}

void GridControl::SetWordWrap(int row1, int column1, int row2, int column2, bool on) {
    ChangeCells(Clipped(row1, column1, row2, column2), kWrapRole, on);
}

void GridControl::Merge(int row1, int column1, int row2, int column2) {
    const Range r = Clipped(row1, column1, row2, column2);
    if (r.empty || (r.row1 == r.row2 && r.column1 == r.column2)) return;
    setSpan(r.row1, r.column1, r.row2 - r.row1 + 1, r.column2 - r.column1 + 1);
    // The text of its top-left cell has the room of the whole range now, and a header text
    // there no longer keeps its words whole.
    ScheduleFit();
    for (QTableView* view : {frozenRows_, frozenColumns_, frozenCorner_}) {
        view->setSpan(r.row1, r.column1, r.row2 - r.row1 + 1, r.column2 - r.column1 + 1);
    }
}

void GridControl::SetNumberInput(num::Input kind, num::Holder held) {
    numberInput_ = std::pair(kind, held);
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
    // Told later, the cells written before would set an editor opened now back to their texts,
    // over what the user has typed since.
    TellWritten();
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
    const file_read::Result read = file_read::ReadRegularFile(path, kMaxFileBytes);
    if (read.status != file_read::Status::Ok) return false;
    const QByteArray& bytes = read.bytes;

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
    qint64 pictureBytes = 0;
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
            QByteArray png = QByteArray::fromBase64(picture.toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
            if (png.isEmpty()) return false;
            // The size comes from the PNG's header, before anything is decoded.
            QBuffer buffer(&png);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "PNG");
            reader.setAllocationLimit(int(kMaxPictureBytes >> 20));
            const QSize size = reader.size();
            if (!size.isValid()) return false;
            const qint64 decoded = qint64(size.width()) * size.height() * 4;
            pictureBytes += decoded;
            if (decoded > kMaxPictureBytes || pictureBytes > kMaxPicturesBytes) return false;
            QImage image;
            if (!reader.read(&image)) return false;
            cells.emplace_back(QPixmap::fromImage(std::move(image)));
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
