#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

#include "document/edit/clip_split_delete.h"

namespace kavro {

// Where a drag hovering a lane would land: the dragged clip (none for a media item) and the time.
struct DropPreview {
    std::optional<std::string> clipId;
    std::int64_t ms = 0;

    bool operator==(const DropPreview&) const = default;
};

// The timeline view's options of one editor. Each value notifies only when it changes, and nothing
// once disposed.
class EditorViewOptions : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<TimelineGap>& selectedGap() const { return selectedGap_; }
    const std::optional<DropPreview>& dropPreview() const { return dropPreview_; }
    bool magnetism() const { return magnetism_; }
    bool keyframesShown() const { return keyframesShown_; }

    void setSelectedGap(std::optional<TimelineGap> gap);
    void setDropPreview(std::optional<DropPreview> preview);
    void setMagnetism(bool on);
    void setKeyframesShown(bool shown);
    void dispose() { disposed_ = true; }

signals:
    void selectedGapChanged();
    void dropPreviewChanged();
    void magnetismChanged();
    void keyframesShownChanged();

private:
    std::optional<TimelineGap> selectedGap_;
    std::optional<DropPreview> dropPreview_;
    bool magnetism_ = true;
    bool keyframesShown_ = true;
    bool disposed_ = false;
};

}  // namespace kavro
