#pragma once

class QWidget;

namespace kavro {

// The navigation the screens push onto: a pushed screen shows over the one below it until it is
// removed.
class ScreenStack {
public:
    virtual ~ScreenStack() = default;
    virtual void pushScreen(QWidget* screen) = 0;
    // Removes the screen (and deletes it later) when it is on the stack.
    virtual void removeScreen(QWidget* screen) = 0;
    virtual bool isTopScreen(const QWidget* screen) const = 0;
};

}  // namespace kavro
