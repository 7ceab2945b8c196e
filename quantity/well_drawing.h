// What the two cable-well calculators share: the plan and section 1-1 of a small cable handhole
// below their results, the boxes of their dimensions and results, and the arrangement of their
// page. GUI thread only.
#pragma once

#include <QPixmap>
#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// A drawing scaled into the widget, whole and undistorted, at its top. The drawings are
// kDesignSize pixels square and write every text at least kSmallestText pixels high; the widget
// is never smaller than what keeps those texts kLegibleText pixels high on the screen.
class WellDrawing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignSize = 640;
    static constexpr int kSmallestText = 52;
    static constexpr int kLegibleText = 12;

    enum class Which { Plan, Section };
    // Object name "planDrawing" or "sectionDrawing".
    WellDrawing(Which which, QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    // Where the picture is drawn: as large as fits, but never taller than the widget is wide.
    QRect PictureRect() const;
    // The height on the screen of the drawing's smallest text, in pixels (fractions dropped).
    int SmallestTextShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

namespace well_page {

// A dimension box: whole millimetres, held in single precision (up to 16777216 mm), wide
// enough for all eight digits.
QLineEdit* DimensionBox(const QString& name);
// A read-only result box showing "0", at its design width for a result of 7 characters
// ("1297.47"). A longer result asks its layout for room and, where the window has none, is drawn
// smaller: a 99,999 mm well's results (1027784.83 m3) show whole at 1010 x 650.
QLineEdit* ResultBox(const QString& name);
// A control with its unit label right beside it.
QHBoxLayout* WithUnit(QWidget* control, QLabel* unit);
// Lays out `panel`: the hint, the settings and the results groups, and the plan and section
// side by side below them, each half the groups' width; the column stands in the middle.
void LayOut(QWidget* panel, const QString& hint, QGroupBox* settings, QGroupBox* quantities);

}  // namespace well_page
