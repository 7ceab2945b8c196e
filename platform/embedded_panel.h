// The frame every calculator and table panel of the work area shares.
//
// A panel is made a child of the work area at (15,15) and is always 35 pixels narrower and
// lower than it: its own resize handler restores that size whenever it is set otherwise (the
// main window sets it again at every resize), then calls LayOutControls with the final size.
#pragma once

#include <QWidget>

class EmbeddedPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPosition = 15;
    static constexpr int kMargin = 35;

    // `workArea` becomes the parent; the panel is placed, sized and shown.
    explicit EmbeddedPanel(QWidget* workArea);

    // Sizes the panel to its work area less the margin (runs LayOutControls when it changes).
    void FollowWorkArea();

protected:
    // Places the controls for a panel of width w and height h.
    virtual void LayOutControls(int w, int h) = 0;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize WantedSize() const;
};
