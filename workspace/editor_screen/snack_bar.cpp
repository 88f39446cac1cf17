/*
 * Shows a self-deleting notice near the bottom of a screen widget. Opening one schedules its
 * predecessors for deletion, then starts a timer for the new bar, which follows the screen's size
 * through an event filter until it goes.
 */
#include "workspace/editor_screen/snack_bar.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "platform/theme/theme_colours.h"

namespace kavro {

SnackBar* SnackBar::show(QWidget* screen, const QString& message, int durationMs) {
    if (!screen) return nullptr;
    // Runs before the new bar exists, so it cannot catch that one; only direct children count,
    // which spares notices on nested screens.
    for (auto* shown : screen->findChildren<SnackBar*>(QString(), Qt::FindDirectChildrenOnly))
        shown->deleteLater();
    auto* bar = new SnackBar(screen, message);
    // Qualified because the static show hides QLabel's own.
    bar->QLabel::show();
    bar->raise();
    // With the bar as context object, the timer call is dropped if the bar is replaced and deleted
    // earlier.
    QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
    return bar;
}

SnackBar::SnackBar(QWidget* screen, const QString& message) : QLabel(message, screen) {
    setObjectName("snackBar");
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(
        QString("#snackBar { background: %1; color: #FFFFFF; padding: 10px 16px; border-radius: 6px; }")
            .arg(kNoticeColour.name()));
    screen->installEventFilter(this);
    place();
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QLabel::eventFilter(watched, event);
}

void SnackBar::place() {
    // The style sheet's padding counts in the height: without it the text is cut at the bottom.
    ensurePolished();
    const QWidget* screen = parentWidget();
    // A screen 1000 wide gives the full 560, one 400 wide gives 368 with 16 pixels on either side.
    const int width = std::min(560, std::max(120, screen->width() - 32));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((screen->width() - width) / 2, screen->height() - height - 16, width, height);
}

}  // namespace kavro
