#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "workspace/editor/timeline_drop_areas.h"
#include "workspace/timeline/timeline_lane_layout.h"

namespace kavro {

// The lanes of one canvas in the editor's registry of places that take files dropped from the
// desktop: every track lane under its track id, the zones under "new-false" (video) and "new-true"
// (audio). Each registration answers only for the part of the lanes the scroll view shows.
class LaneDropAreaRegistration {
public:
    LaneDropAreaRegistration(QWidget& lanes, TimelineDropAreas& areas) : lanes_(lanes), areas_(areas) {}
    ~LaneDropAreaRegistration() { clear(); }
    LaneDropAreaRegistration(const LaneDropAreaRegistration&) = delete;
    LaneDropAreaRegistration& operator=(const LaneDropAreaRegistration&) = delete;

    // Replaces this canvas's areas by those of the layout.
    void registerRows(const TimelineLaneLayout& layout);
    void clear();

private:
    QWidget& lanes_;
    TimelineDropAreas& areas_;
    std::vector<QString> keys_;
};

}  // namespace kavro
