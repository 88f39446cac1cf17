#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "document_builders.h"
#include "fake_timeline_editor.h"

namespace kavro::test {

// A montage with every kind of clip: on V2 a text title; on V1 two video clips joined by a 500-ms
// dissolve, with fades, and an image after a gap; on A1 music with a fade out.
inline TimelineDocument sampleTimeline() {
    DocumentParts parts;
    parts.assets = {asset("v-city", 20000), asset("v-beach", 15000), asset("s-music", 60000, ClipKind::audio),
                    asset("p-logo", 5000, ClipKind::image)};
    TimelineClip city = clip("city", "v-city", 0, 6000, "v1");
    city.label = "Ville de nuit";
    city.fadeInMs = 800;
    TimelineClip beach = clip("beach", "v-beach", 5500, 5000, "v1");
    beach.label = "Plage";
    beach.transition = {"dissolve", 500};
    beach.fadeOutMs = 1200;
    TimelineClip logo = clip("logo", "p-logo", 13000, 3000, "v1", ClipKind::image);
    logo.label = "Logo";
    logo.volume = 0;
    TimelineClip title = textClip("title", 1000, 4000, "Bienvenue à Kavro");
    title.trackId = "v2";
    TimelineClip music = clip("music", "s-music", 0, 14000, "a1", ClipKind::audio);
    music.label = "Musique";
    music.fadeOutMs = 2000;
    parts.clips = {city, beach, logo, title, music};
    return parts.build();
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A press, moves in steps to `to` and a release, with the left button.
inline void dragMouse(QWidget* widget, QPointF from, QPointF to,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 4; ++step) {
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton, modifiers);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
}

inline void click(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(widget, QEvent::MouseButtonPress, at, button, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, at, button, modifiers);
}

inline void sendWheel(QWidget* widget, QPointF position, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

}  // namespace kavro::test
