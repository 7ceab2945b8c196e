// The plan and section 1-1 of a small cable handhole that both cable-well calculators show
// below their results: a picture scaled into the widget, whole and undistorted, at its top.
// GUI thread only.
#pragma once

#include <QPixmap>
#include <QWidget>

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
