/*
 * Turns a list of menu entries into a popup, waits for the user's choice and returns the value of
 * the chosen entry. The presenter wraps this in a callable, so the canvas can be given another one
 * in its place.
 */
#include "workspace/timeline/timeline_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/theme/theme_colours.h"
#include "workspace/painters/timeline/split_icon_painter.h"

namespace kavro {

std::optional<std::string> showTimelineMenuAt(const std::vector<TimelineMenuEntry>& entries, QPoint globalPos,
                                              QWidget* context) {
    QMenu menu(context);
    menu.setFixedWidth(static_cast<int>(kTimelineMenuWidth));
    // These sizes must agree with `timelineMenuHeight`, which the placement below relies on: 6 px
    // of padding at each end makes its 12, then 36 per item and 9 per separator.
    menu.setStyleSheet(
        QStringLiteral("QMenu { padding: 6px 0; } QMenu::item { height: 36px; padding: 0 12px; }"
                       "QMenu::separator { height: 9px; }"));
    for (const TimelineMenuEntry& entry : entries) {
        if (entry.isDivider()) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(entry.label);
        // QMenu shows the text after a tab in its shortcut column; this does not bind the key.
        if (!entry.shortcut.empty()) text += QLatin1Char('\t') + QString::fromStdString(entry.shortcut);
        QAction* action = menu.addAction(text);
        action->setData(QString::fromStdString(*entry.value));
        action->setEnabled(entry.enabled);
        if (entry.icon == TimelineMenuIcon::split) {
            action->setIcon(splitMenuIcon(entry.enabled ? kAccentColour : kDisabledIconColour));
        }
    }
    QPoint position = globalPos;
    if (QWidget* window = context ? context->window() : nullptr) {
        const QPoint local = window->mapFromGlobal(globalPos);
        // Placement works in window coordinates, so the point is mapped in and back out. In a
        // window 1000 px wide, a click at x 900 puts the menu at 1000 - 286 - 4 = 710.
        const MenuPlacement placed = timelineMenuPlacement(local.x(), local.y(), timelineMenuHeight(entries),
                                                           window->width(), window->height());
        position = window->mapToGlobal(QPoint(static_cast<int>(placed.left), static_cast<int>(placed.top)));
    }
    const QAction* chosen = menu.exec(position);
    if (!chosen) return std::nullopt;
    // The action belongs to the local menu, so its value is copied out before the menu is
    // destroyed.
    return chosen->data().toString().toStdString();
}

TimelineMenuPresenter popupMenuPresenter(QWidget* context) {
    // The presenter may outlive the widget; the pointer then reads null and the call ends like a
    // dismissed menu.
    QPointer<QWidget> guarded(context);
    return [guarded](const std::vector<TimelineMenuEntry>& entries,
                     QPoint globalPos) -> std::optional<std::string> {
        if (!guarded) return std::nullopt;
        return showTimelineMenuAt(entries, globalPos, guarded);
    };
}

}  // namespace kavro
