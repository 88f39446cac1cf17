/*
 * Keeps the screens as pages of a stacked widget, the home at index 0 and the newest last, and
 * frees removed pages with deleteLater, so a screen can be closed from its own signal handler.
 */
#include "shell/app/navigator.h"

namespace kavro {

void Navigator::resetTo(const QString& key, const std::function<QWidget*()>& makeHome) {
    if (count() > 0 && key == key_) return;
    discardAll();
    key_ = key;
    push(makeHome());
}

void Navigator::push(QWidget* screen) { setCurrentIndex(addWidget(screen)); }

void Navigator::pop() {
    if (count() <= 1) return;
    QWidget* screen = widget(count() - 1);
    removeWidget(screen);
    screen->deleteLater();
}

void Navigator::discardAll() {
    while (count() > 0) {
        QWidget* screen = widget(0);
        removeWidget(screen);
        screen->deleteLater();
    }
}

}  // namespace kavro
