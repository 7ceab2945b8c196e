#include "trench_earthwork_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid_control.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/number_input.h"
#include "platform/result_box.h"
#include "quantity/trench_earthwork.h"

namespace {

// Row heights: the header row, then the value rows of each table.
constexpr int kHeaderRowHeight = 38;
constexpr int kSlopeRowHeight = 30;
constexpr int kFaceRowHeight = 30;
// The panel's margin: small, so that a 1010 x 650 window shows both tables.
constexpr int kPageMargin = 8;
// A dimension box shows at least this many digits (a 100 km trench, 100000, or 1234.56 m) and
// more in a larger window; a longer value scrolls within it and is computed whole.
constexpr int kDimensionDigits = 7;
// The volume box's design width, in characters (1950000000.00 m3: 100 km of a trench 100 m
// deep); a longer volume asks for room and, where the window has none, is drawn smaller, so
// that every volume the dimension boxes let through shows whole.
constexpr int kVolumeDesignLength = 13;

QComboBox* List(const QString& name, const std::vector<trench::ListItem>& items) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (const trench::ListItem& item : items) list->addItem(item.text, item.value);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QCheckBox* Check(const QString& name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

QLineEdit* DecimalBox(const QString& name) {
    auto* box = new QLineEdit(QStringLiteral("0"));
    box->setObjectName(name);
    const QFontMetrics metrics = box->fontMetrics();
    box->setMinimumWidth(metrics.horizontalAdvance(QString(kDimensionDigits, u'9')) + 10);
    return box;
}

QPushButton* Button(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

trench::Cells CellsOf(const GridControl& table) {
    trench::Cells cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column) {
            texts << table.CellText(row, column);
        }
        cells.push_back(texts);
    }
    return cells;
}

// Writes rows 1 and on, columns 1 and on: the values without their headers.
void WriteValues(GridControl& table, const trench::Cells& cells) {
    for (int row = 1; row < int(cells.size()); ++row) {
        for (int column = 1; column < cells[size_t(row)].size(); ++column) {
            table.SetCellText(row, column, cells[size_t(row)][column]);
        }
    }
}

QString FileOf(const QString& relative) {
    return paths::InInstallDir(relative);
}

// The presentation both tables share, then the headers, then the saved table or the defaults
// (written to the file at once when it has none yet).
void SetUpTable(GridControl& table, const trench::Cells& defaults, int rowHeight,
                const QString& file) {
    const int rows = int(defaults.size());
    const int columns = trench::kTableColumns;
    table.setRowCount(rows);
    table.setColumnCount(columns);
    table.SetFixedRows(1);
    table.SetFixedColumns(1);
    table.SetEditable(true);
    table.SetAlignment(0, 0, rows - 1, columns - 1, GridControl::kCentre);
    table.setRowHeight(0, kHeaderRowHeight);
    for (int row = 1; row < rows; ++row) table.setRowHeight(row, rowHeight);
    for (int column = 0; column < columns; ++column) {
        table.SetCellText(0, column, defaults[0][column]);
    }
    for (int row = 1; row < rows; ++row) table.SetCellText(row, 0, defaults[size_t(row)][0]);

    const QString path = FileOf(file);
    if (QFileInfo::exists(path)) {
        // A file that cannot be read leaves the values empty and the file as it is.
        table.LoadFromFile(path);
    } else {
        WriteValues(table, defaults);
        table.SaveToFile(path);
    }
}

}  // namespace

TrenchEarthworkPanel::TrenchEarthworkPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    const trench::Texts texts = trench::PanelTexts();
    // The choices on the first line, the dimensions and the volume below.
    auto* inputs = new QGroupBox(texts.inputs);
    soilClass_ = List(QStringLiteral("soilClass"), trench::SoilClasses());
    slope_ = Check(QStringLiteral("slope"), texts.slope);
    diggingMethod_ = List(QStringLiteral("diggingMethod"), trench::DiggingMethods());
    workingFace_ = Check(QStringLiteral("workingFace"), texts.workingFace);
    foundation_ = List(QStringLiteral("foundation"), trench::Foundations());
    foundation_->setCurrentIndex(trench::kDefaultFoundationIndex);
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{soilClass_, slope_, diggingMethod_,
                                                      workingFace_, foundation_}) {
        choices->addWidget(w);
    }
    choices->addStretch(1);

    bottomWidth_ = DecimalBox(QStringLiteral("bottomWidth"));
    depth_ = DecimalBox(QStringLiteral("depth"));
    length_ = DecimalBox(QStringLiteral("length"));
    auto* volume = new ResultBox(QStringLiteral("0"));
    volume->SetDesignWidth(
        volume->fontMetrics().horizontalAdvance(QString(kVolumeDesignLength, u'8')) + 12);
    volume_ = volume;
    volume_->setObjectName(QStringLiteral("volume"));
    // The dimensions are held in single precision; a keystroke that would make the volume too
    // large to show is refused like a letter.
    for (QLineEdit* box : {bottomWidth_, depth_, length_}) {
        num::RestrictInput(
            box, num::Input::Decimal, num::Holder::Single, [this, box](const QString& text) {
                trench::Inputs inputs = Inputs();
                QString& typed = box == bottomWidth_ ? inputs.bottomWidth
                                 : box == depth_     ? inputs.depth
                                                     : inputs.length;
                typed = text;
                return num::Showable(
                    trench::Volume(inputs, CellsOf(*slopeTable_), CellsOf(*workingFaceTable_)), 2);
            });
    }
    // Each caption sits close to its box, so that the volume keeps room for its longest text.
    auto* dimensions = new QHBoxLayout;
    dimensions->setSpacing(2);
    const std::pair<QString, QLineEdit*> boxes[] = {
        {texts.bottomWidth, bottomWidth_}, {texts.depth, depth_}, {texts.length, length_}};
    for (const auto& [caption, box] : boxes) {
        dimensions->addWidget(new QLabel(caption));
        dimensions->addWidget(box);
        dimensions->addWidget(new QLabel(texts.dimensionUnit));
        dimensions->addSpacing(4);
    }
    dimensions->addWidget(new QLabel(texts.volume));
    dimensions->addWidget(volume_, 1);
    dimensions->addWidget(new QLabel(texts.volumeUnit));
    auto* inputLines = new QVBoxLayout(inputs);
    inputLines->setContentsMargins(6, 6, 6, 6);
    inputLines->addLayout(choices);
    inputLines->addLayout(dimensions);

    // The buttons above the slope table.
    auto* slopeGroup = new QGroupBox(texts.slopeGroup);
    auto* save = Button(QStringLiteral("saveSettings"), texts.save);
    auto* restore = Button(QStringLiteral("restoreDefaults"), texts.restore);
    auto* note = Button(QStringLiteral("note"), texts.note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(restore);
    buttons->addWidget(note);
    buttons->addStretch(1);
    slopeTable_ = new GridControl;
    slopeTable_->setObjectName(QStringLiteral("slopeTable"));
    auto* slopeLines = new QVBoxLayout(slopeGroup);
    slopeLines->setContentsMargins(2, 4, 2, 2);
    slopeLines->setSpacing(4);
    slopeLines->addLayout(buttons);
    slopeLines->addWidget(slopeTable_);

    // The working-face table, which takes the height left.
    auto* faceGroup = new QGroupBox(texts.faceGroup);
    workingFaceTable_ = new GridControl;
    workingFaceTable_->setObjectName(QStringLiteral("workingFaceTable"));
    auto* faceLines = new QVBoxLayout(faceGroup);
    faceLines->setContentsMargins(2, 4, 2, 2);
    faceLines->addWidget(workingFaceTable_);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(5);
    page->addWidget(inputs);
    page->addWidget(slopeGroup);
    page->addWidget(faceGroup, 1);

    SetUpTable(*slopeTable_, trench::DefaultSlopeTable(), kSlopeRowHeight,
               trench::SlopeTableFile());
    slopeTable_->SetWordWrap(0, 1, trench::kSlopeRows - 1, trench::kTableColumns - 1, true);
    SetUpTable(*workingFaceTable_, trench::DefaultWorkingFaceTable(), kFaceRowHeight,
               trench::WorkingFaceTableFile());
    workingFaceTable_->SetWordWrap(0, 0, trench::kFaceRows - 1, trench::kTableColumns - 1, true);
    // The slope table shows its four rows whole, at the heights their wrapped texts take at the
    // present column widths (the grid's own size hint); the working-face table scrolls when
    // short. With every row in view it needs no vertical scroll bar, whose width would push the
    // columns into a horizontal one.
    slopeTable_->setSizePolicy(slopeTable_->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    slopeTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slopeTable_->installEventFilter(this);
    workingFaceTable_->installEventFilter(this);

    for (QLineEdit* box : {bottomWidth_, depth_, length_}) {
        connect(box, &QLineEdit::textChanged, this, &TrenchEarthworkPanel::ComputeTrenchVolume);
    }
    for (QComboBox* list : {soilClass_, diggingMethod_, foundation_}) {
        connect(list, &QComboBox::currentIndexChanged, this,
                &TrenchEarthworkPanel::ComputeTrenchVolume);
    }
    for (QCheckBox* box : {slope_, workingFace_}) {
        connect(box, &QCheckBox::clicked, this, &TrenchEarthworkPanel::ComputeTrenchVolume);
    }
    for (GridControl* table : {slopeTable_, workingFaceTable_}) {
        connect(table, &GridControl::CellEditEnded, this,
                &TrenchEarthworkPanel::ComputeTrenchVolume);
    }
    connect(save, &QPushButton::clicked, this, &TrenchEarthworkPanel::SaveTrenchSettings);
    connect(restore, &QPushButton::clicked, this, &TrenchEarthworkPanel::RestoreTrenchDefaults);
    connect(note, &QPushButton::clicked, this, [this] { msg::Show(this, trench::Note()); });
}

trench::Inputs TrenchEarthworkPanel::Inputs() const {
    return {bottomWidth_->text(),
            depth_->text(),
            length_->text(),
            soilClass_->currentData().toInt(),
            diggingMethod_->currentData().toInt(),
            foundation_->currentData().toInt(),
            slope_->isChecked(),
            workingFace_->isChecked()};
}

void TrenchEarthworkPanel::ComputeTrenchVolume() {
    volume_->setText(
        trench::VolumeText(Inputs(), CellsOf(*slopeTable_), CellsOf(*workingFaceTable_)));
}

bool TrenchEarthworkPanel::SaveTables() const {
    return slopeTable_->SaveToFile(FileOf(trench::SlopeTableFile())) &&
           workingFaceTable_->SaveToFile(FileOf(trench::WorkingFaceTableFile()));
}

void TrenchEarthworkPanel::SaveTrenchSettings() {
    msg::Show(this, trench::SaveMessage(SaveTables()));
}

void TrenchEarthworkPanel::RestoreTrenchDefaults() {
    WriteValues(*slopeTable_, trench::DefaultSlopeTable());
    WriteValues(*workingFaceTable_, trench::DefaultWorkingFaceTable());
    ComputeTrenchVolume();
    msg::Show(this, trench::RestoreMessage(SaveTables()));
}

bool TrenchEarthworkPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == slopeTable_) FitSlopeColumns();
        if (watched == workingFaceTable_) FitWorkingFaceColumns();
    }
    return EmbeddedPanel::eventFilter(watched, event);
}

void TrenchEarthworkPanel::FitSlopeColumns() {
    const double width = slopeTable_->width();
    for (int column = 0; column < trench::kTableColumns; ++column) {
        slopeTable_->setColumnWidth(column, int(width / 6 - 2));
    }
}

void TrenchEarthworkPanel::FitWorkingFaceColumns() {
    // The kinds' names take about twice the room of a width class.
    const double width = workingFaceTable_->width();
    for (int column = 1; column < trench::kTableColumns; ++column) {
        workingFaceTable_->setColumnWidth(column, int(width / 7));
    }
    workingFaceTable_->setColumnWidth(0, int(width / 7 * 2 - 20));
}
