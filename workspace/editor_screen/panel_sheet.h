#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavro {

// A bottom sheet over the whole window: it holds one panel, lent to it while it is open, in a
// box 75 % of the window's height high with its top corners rounded; a press outside the box or
// Escape closes it, and the panel goes back to its owner (`giveBack`) with its state untouched.
class PanelSheet : public QWidget {
    Q_OBJECT
public:
    using GiveBack = std::function<void(QWidget* panel)>;

    // Opens at once over `window`; deletes itself when closed.
    static PanelSheet* openOver(QWidget* window, QWidget* panel, GiveBack giveBack);

    QWidget* panel() const { return panel_; }
    QRect sheetRect() const;
    void closeSheet();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelSheet(QWidget* window, QWidget* panel, GiveBack giveBack);
    void place();

    QPointer<QWidget> panel_;
    GiveBack giveBack_;
};

}  // namespace kavro
