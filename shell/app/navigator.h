#pragma once

#include <QStackedWidget>
#include <functional>

namespace kavro {

// The stack of screens of the application, keyed: a new key discards every screen of the old
// one, so a sign-out or a change of user leaves nothing of the previous navigation behind.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    using QStackedWidget::QStackedWidget;

    // Starts a new stack with a new home, unless the key is the current one: then the stack,
    // and whatever screens were pushed on it, stay.
    void resetTo(const QString& key, const std::function<QWidget*()>& makeHome);
    void push(QWidget* screen);
    // Closes the top screen; the home stays.
    void pop();

    const QString& key() const { return key_; }
    int depth() const { return count(); }
    QWidget* top() const { return currentWidget(); }

private:
    void discardAll();

    QString key_;
};

}  // namespace kavro
