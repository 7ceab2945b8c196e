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

// A drawing scaled into the widget, whole and undistorted, at its top.
class WellDrawing : public QWidget {
    Q_OBJECT
public:
    enum class Which { Plan, Section };
    // Object name "planDrawing" or "sectionDrawing".
    WellDrawing(Which which, QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    // Where the picture is drawn: as large as fits, but never taller than the widget is wide.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

namespace well_page {

// A dimension box: whole millimetres, at most `digits` of them, wide enough for them all.
QLineEdit* DimensionBox(const QString& name, int digits);
// A read-only result box showing "0", wide enough for a result of `longest` characters.
QLineEdit* ResultBox(const QString& name, int longest);
// A control with its unit label right beside it.
QHBoxLayout* WithUnit(QWidget* control, QLabel* unit);
// Lays out `panel`: the hint, the settings and the results groups, and the plan and section
// side by side below them, each half the groups' width; the column stands in the middle.
void LayOut(QWidget* panel, const QString& hint, QGroupBox* settings, QGroupBox* quantities);

}  // namespace well_page
