// The frame every calculator and table panel of the work area shares.
//
// A panel is made a child of the work area and keeps the place and size that panel_place.h
// gives it: its own resize handler restores that size whenever it is set otherwise (the main
// window sets it again at every resize), then calls LayOutControls with the final size.
// A panel whose controls sit in a Qt layout (set on the panel) needs nothing more: the layout
// follows the panel's size, and LayOutControls does nothing unless a panel overrides it.
//
// When the panel is first shown its controls move, layout and all, into a scroll area that
// fills the panel: in a window too short (or narrow) for them they keep the sizes they need and
// the panel scrolls, where they would otherwise be squeezed to slivers. In a window large
// enough the scroll area shows no scroll bar and the controls fill the panel as before.
#pragma once

#include <QWidget>

class QScrollArea;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize WantedSize() const;
    // Moves the controls into the scroll area (once, when there is a layout to move).
    void HoldControlsInScrollArea();
    // Sizes the controls' widget to the panel, or larger where they need more.
    void FitContent();

    QScrollArea* scroll_ = nullptr;
};
