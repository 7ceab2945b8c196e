// What a user would see wrong in a panel as it is laid out now: a text cut short, two controls on
// top of each other, a control outside its panel. Panel tests run it at the window sizes below.
// GUI thread only.
#pragma once

#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace layout_check {

// The main window sizes every panel is checked at: the design size and a larger one.
const std::vector<QSize>& CheckedWindowSizes();

// The work area the main window has at a window size, and the size it gives its panels.
QSize WorkAreaSizeAt(QSize window);
QSize PanelSizeAt(QSize window);

// One line per fault found in `panel` and everything below it, naming the controls (object name,
// class and text) and their places; empty when all is well:
// - a label, button, box or list smaller than it needs for its text (wrapped labels: too low for
//   their lines); a text box that cannot show the whole of its text; a table or list lower or
//   narrower than its least size (a grid: its headers and one cell);
// - two visible controls (or group boxes) that overlap, unless one holds the other;
// - a visible control that does not lie wholly inside `panel` (or inside what a scrolling panel
//   scrolls over).
QStringList Problems(QWidget* panel);

// A window lower than the program is made for: a panel scrolls there rather than squeeze its
// controls.
inline constexpr QSize kShortWindowSize(1010, 500);

// The widget an embedded panel's controls are laid out in when the panel can scroll (see
// EmbeddedPanel), or nullptr; and whether the panel shows a scroll bar now.
const QWidget* ScrolledContent(const QWidget* panel);
bool Scrolls(const QWidget* panel);

// True when a text box shows every character of its text at its present width.
bool ShowsWholeText(const QLineEdit* box);

// A panel made inside a bare work area of the size the main window gives it at `window`, shown
// and laid out. Resize() moves to another window size.
class HostedPanel {
public:
    using Factory = std::function<QWidget*(QWidget* workArea)>;
    HostedPanel(const Factory& make, QSize window);
    ~HostedPanel();
    void Resize(QSize window);
    QWidget* panel() const { return panel_; }
    QWidget* workArea() const { return workArea_.get(); }

private:
    std::unique_ptr<QWidget> workArea_;
    QWidget* panel_ = nullptr;
};

}  // namespace layout_check
