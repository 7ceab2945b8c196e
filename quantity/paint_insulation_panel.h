// The painting, anticorrosion and insulation calculator of the work area: three groups, each
// with a kind list, its input boxes, a "计   算" button and read-only results, over a note that
// shows the rule set, the last formula or a correction hint. The panel reads its boxes, calls
// the paint:: functions and shows what they return; every formula and text is there.
// GUI thread only.
#pragma once

#include "platform/embedded_panel.h"
#include "quantity/paint_insulation.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PaintInsulationPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    explicit PaintInsulationPanel(QWidget* workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box with its caption above it and its unit to the right.
    struct Field {
        QLabel* caption = nullptr;
        QLineEdit* box = nullptr;
        QLabel* unit = nullptr;
    };
    // One calculation area; `thickness` and `volume` only in the insulation group.
    struct Group {
        QGroupBox* frame = nullptr;
        QLabel* kindCaption = nullptr;
        QComboBox* kind = nullptr;
        Field diameter;
        Field length;
        Field thickness;
        QPushButton* compute = nullptr;
        Field area;
        Field volume;
    };

    // Controls carry object names ("painting"/"anticorrosion"/"insulation", then "kind",
    // "diameter", "length", "thickness", "compute", "area", "volume", "note"; a box's caption
    // and unit add "Caption" and "Unit") so that tests and tools can find them.
    // Makes a group with its kind list, diameter, length or count box, button and area box.
    void BuildGroup(Group& group, const QString& key, const QString& title,
                    const QStringList& kinds, const paint::FieldLabel& length,
                    const QString& lengthText, const QString& areaCaption);
    // A caption over its box, the unit right of the box; a result box when `result`.
    Field AddField(QGroupBox* frame, const QString& key, const QString& caption,
                   const QString& unit, const QString& text, bool result);
    // The caption, box and unit of `field` as one block of a group's grid.
    static QLayout* Block(const Field& field);
    void Check(QLineEdit* box, paint::Box kind);
    void Reject(QLineEdit* box, const paint::Rejection& rejection);
    void ShowFormula(const QString& formula);
    // The note's text; the note keeps the height of all its lines.
    void SetNote(const QString& text);
    void KeepNoteWhole();
    void ChooseRuleSet(paint::RuleSet rules);
    paint::RuleSet Rules() const;

    void ComputePaintingArea();
    void ComputeAnticorrosionArea();
    void ComputeInsulationQuantities();
    void PaintingKindChosen(int index);
    void AnticorrosionKindChosen(int index);
    void InsulationKindChosen(int index);

    QRadioButton* bill2013_;
    QRadioButton* shenzhen2003_;
    QPushButton* ductInsulation_;
    Group painting_;
    Group anticorrosion_;
    Group insulation_;
    QLabel* note_;
};
