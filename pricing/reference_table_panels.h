// The four reference-table panels of the work area: a title, one read-only grid with fixed
// contents and a note. Their texts are reference_tables:: data; the grid is as tall as its
// rows where the panel has room and scrolls only when it has not.
// GUI thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/embedded_panel.h"
#include "pricing/reference_tables.h"

class GridControl;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the four panels share. Controls carry the object names "title", "table", "note" (and
// "explain" for the support-spacing button) so that tests and tools can find them.
class ReferenceTablePanel : public EmbeddedPanel {
    Q_OBJECT
protected:
    // Design sizes of a table's cells, in pixels; the grid makes a cell larger where its text
    // needs it.
    struct CellSizes {
        int rowHeight = 30;                     // every row unless listed below
        std::vector<std::pair<int, int>> rows;  // (row, height)
        int column0Width = 0;                   // 0: column 0 shares the width like the rest
    };
    ReferenceTablePanel(QWidget* workArea, const reference_tables::Table& table,
                        const CellSizes& sizes);
    // Puts a button under the note, centred.
    void AddButton(QPushButton* button);

    QPushButton* explain_ = nullptr;  // only the support-spacing table has one

private:
    QVBoxLayout* column_ = nullptr;
    QLabel* title_ = nullptr;
    GridControl* grid_ = nullptr;
    QLabel* note_ = nullptr;
};

class InchSizeTablePanel : public ReferenceTablePanel {
    Q_OBJECT
public:
    explicit InchSizeTablePanel(QWidget* workArea);
};

class PipeDiameterTablePanel : public ReferenceTablePanel {
    Q_OBJECT
public:
    explicit PipeDiameterTablePanel(QWidget* workArea);
};

class SupportSpacingPanel : public ReferenceTablePanel {
    Q_OBJECT
public:
    explicit SupportSpacingPanel(QWidget* workArea);
};

class DuctSheetThicknessPanel : public ReferenceTablePanel {
    Q_OBJECT
public:
    explicit DuctSheetThicknessPanel(QWidget* workArea);
};
