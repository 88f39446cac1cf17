#pragma once

#include <QColor>

namespace kavro {

// The application's one palette: every widget and painter takes its colours from here, by role.

// The accent (selections, highlights, main buttons, links) and the window's background.
inline const QColor kAccentColour{0x05, 0xD9, 0xED};
inline const QColor kBackgroundColour{0x0B, 0x0F, 0x17};

// Warm marks: amber for keyframes, flags that are on and mask outlines; gold for gaps and grips.
inline const QColor kAmberColour{255, 196, 119};
inline const QColor kGoldColour{255, 209, 122};
// The playhead, on the ruler and across the lanes.
inline const QColor kPlayheadColour{255, 82, 82};

// Keyframe marks: the one under the playhead stands out in amber from the others.
inline const QColor kKeyframeColour{0, 211, 237};
inline const QColor kCurrentKeyframeColour = kAmberColour;
// The plot area of a value curve and its grid.
inline const QColor kGraphAreaColour{0x10, 0x17, 0x22};
inline const QColor kGraphGridColour{0x2B, 0x38, 0x4A};

// The timeline: its lanes and the rows' dividing line, the zones that take a new track, the
// track headers, the ruler and the toolbar's icons.
inline const QColor kLaneColour{16, 23, 34};
inline const QColor kLaneAcceptingColour{33, 60, 80};
inline const QColor kLinkedLaneColour{13, 26, 24};
inline const QColor kLaneDividerColour{43, 56, 74};
inline const QColor kNewTrackZoneColour{12, 17, 26};
inline const QColor kNewTrackZoneTextColour{120, 136, 156};
inline const QColor kTrackHeaderColour{14, 20, 30};
inline const QColor kLinkedTrackHeaderColour{12, 22, 22};
inline const QColor kTrackHeaderTextColour{200, 210, 222};
inline const QColor kAudioTrackEdgeColour{70, 200, 140};
inline const QColor kRulerTextColour{0x9F, 0xAE, 0xC0};
inline const QColor kRulerTickColour{0x35, 0x44, 0x57};
inline const QColor kTimelineIconColour{0xD8, 0xE1, 0xEC};
inline const QColor kDisabledIconColour{0x6B, 0x78, 0x88};

// The clip tiles: a fill by kind, the border, the grip of a trim handle that cannot move, the
// outline of a preset hovered over the tile, the fade ramps and the waveform.
inline const QColor kVideoClipColour{23, 78, 102};
inline const QColor kAudioClipColour{36, 92, 73};
inline const QColor kTextClipColour{89, 55, 119};
inline const QColor kClipBorderColour{73, 108, 129};
inline const QColor kLockedGripColour{140, 140, 140};
inline const QColor kPresetOutlineColour{255, 193, 7};
inline const QColor kFadeRampColour{0x5A, 0xE1, 0xEF};
inline const QColor kWaveformColour{0xB1, 0xEE, 0xD1};

// A colour at an opacity from 0 (none) to 255 (opaque), for glows, shades and translucent fills.
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}
inline QColor accentColour(int alpha) { return withAlpha(kAccentColour, alpha); }
inline QColor whiteAt(int alpha) { return withAlpha(Qt::white, alpha); }
inline QColor blackAt(int alpha) { return withAlpha(Qt::black, alpha); }

}  // namespace kavro
