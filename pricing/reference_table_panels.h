// The four reference-table panels of the work area: a title, one read-only grid with fixed
// contents and a note. Their texts and layout rules are reference_tables:: data.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"
#include "pricing/reference_tables.h"

class GridControl;
class QLabel;
class QPushButton;

// What the four panels share. Controls carry the object names "title", "table", "note" (and
// "explain" for the support-spacing button) so that tests and tools can find them.
class ReferenceTablePanel : public EmbeddedPanel {
    Q_OBJECT
protected:
    using LayoutRule = reference_tables::Layout (*)(int w, int h);
    ReferenceTablePanel(QWidget* workArea, const reference_tables::Table& table, LayoutRule rule);
    void LayOutControls(int w, int h) override;

    QPushButton* explain_ = nullptr;  // only the support-spacing table has one

private:
    LayoutRule rule_;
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
