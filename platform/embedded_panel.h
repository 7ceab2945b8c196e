// The frame every calculator and table panel of the work area shares.
//
// A panel is made a child of the work area and keeps the place and size that panel_place.h
// gives it: its own resize handler restores that size whenever it is set otherwise (the main
// window sets it again at every resize), then calls LayOutControls with the final size.
// A panel whose controls sit in a Qt layout (set on the panel) needs nothing more: the layout
// follows the panel's size, and LayOutControls does nothing unless a panel overrides it.
#pragma once

#include <QWidget>

class EmbeddedPanel : public QWidget {
    Q_OBJECT
public:
    // `workArea` becomes the parent; the panel is placed, sized and shown.
    explicit EmbeddedPanel(QWidget* workArea);

    // Sizes the panel to its work area less the margin (runs LayOutControls when it changes).
    void FollowWorkArea();

protected:
    // Places the controls for a panel of width w and height h; by default nothing (the panel's
    // layout does it).
    virtual void LayOutControls(int w, int h);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize WantedSize() const;
};
