#pragma once

#include <QColor>
#include <QString>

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

// Text tones: captions and hints, muted labels, warnings and errors.
inline const QColor kCaptionTextColour{0x91, 0xA2, 0xB8};
inline const QColor kMutedTextColour{255, 255, 255, 138};
inline const QColor kWarningTextColour{0xFF, 0xAB, 0x40};
inline const QColor kErrorTextColour{0xFF, 0x6B, 0x6B};
inline const QColor kDisabledLinkColour{0x4A, 0x5A, 0x70};
// Something the user must see at once: the monitor's error line and its transform handles.
inline const QColor kAlertColour{0xFF, 0xB3, 0x00};

// Surfaces: the header bars, the panels and their borders, the notices that rise over them, the
// sign-in card over its gradient, thin dividers and slider tracks.
inline const QColor kHeaderBarColour{0x0E, 0x14, 0x20};
inline const QColor kPanelColour{0x11, 0x18, 0x26};
inline const QColor kPanelBorderColour{0x1E, 0x2A, 0x3A};
inline const QColor kPanelHeadingColour{0xC9, 0xD4, 0xE3};
inline const QColor kNoticeColour{0x26, 0x32, 0x44};
inline const QColor kSignInCardColour{0x12, 0x1A, 0x28};
inline const QColor kSignInCardBorderColour{0x22, 0x32, 0x4A};
inline const QColor kSignInGradientTopColour{0x07, 0x1B, 0x2A};
inline const QColor kSignInGradientBottomColour{0x1A, 0x10, 0x2E};
inline const QColor kDividerColour{255, 255, 255, 40};
inline const QColor kSliderTrackColour{255, 255, 255, 60};
// The transition swatches beside the accent.
inline const QColor kSwatchPink{0xFF, 0x4F, 0xB8};
inline const QColor kSwatchIndigo{0x4B, 0x3C, 0xC9};

// The monitor: the export button's lit label and the placeholder of a layer with no picture.
inline const QColor kExportButtonColour{0x22, 0xD3, 0xEE};
inline const QColor kMonitorPlaceholderColour{0x5A, 0x6A, 0x80};

// The media bin: its surface, texts and icons, tiles, folders, the missing-file badge and the
// highlight of a hovered folder or a chosen tile.
inline const QColor kBinColour{0x18, 0x1B, 0x21};
inline const QColor kBinTextColour{0xE6, 0xE9, 0xEF};
inline const QColor kBinHintColour{0x7D, 0x85, 0x94};
inline const QColor kBinIconColour{0xD0, 0xD5, 0xDE};
inline const QColor kBinDisabledColour{0x5A, 0x60, 0x6B};
inline const QColor kBinCheckedColour{0x2F, 0x37, 0x44};
inline const QColor kBinScrollHandleColour{0x3A, 0x41, 0x4D};
inline const QColor kBinTileColour{0x24, 0x28, 0x30};
inline const QColor kBinPlaceholderIconColour{0x8A, 0x93, 0xA3};
inline const QColor kBinHighlightColour{0x00, 0xCF, 0xE7};
inline const QColor kFolderColour{0xFF, 0xBF, 0x47};
inline const QColor kMissingBadgeColour{0xFF, 0x9F, 0x1C};

// A colour at an opacity from 0 (none) to 255 (opaque), for glows, shades and translucent fills.
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}
inline QColor accentColour(int alpha) { return withAlpha(kAccentColour, alpha); }
inline QColor whiteAt(int alpha) { return withAlpha(Qt::white, alpha); }
inline QColor blackAt(int alpha) { return withAlpha(Qt::black, alpha); }

// The style sheet rule that gives a label's text the colour.
inline QString textColourStyle(const QColor& colour) { return QString("color: %1;").arg(colour.name()); }

}  // namespace kavro
