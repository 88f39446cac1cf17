#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "document/timeline_document.h"

namespace kavro {

// Version 3 of the document's JSON form: every key always present, in a fixed order; integers as
// integers, reals with a fractional part or exponent.
nlohmann::ordered_json timelineToJson(const TimelineDocument& document);
// The same as compact UTF-8 text: what is saved, sent and measured.
std::string encodeTimelineJson(const TimelineDocument& document);

nlohmann::ordered_json trackToJson(const TimelineTrack& track);
nlohmann::ordered_json assetToJson(const ProjectAsset& asset);
nlohmann::ordered_json clipToJson(const TimelineClip& clip);
nlohmann::ordered_json folderToJson(const MediaFolder& folder);
nlohmann::ordered_json animationToJson(const ClipAnimation& animation);
nlohmann::ordered_json keyframeToJson(const Keyframe& keyframe);
nlohmann::ordered_json colorGradeToJson(const ColorGrade& grade);
nlohmann::ordered_json maskToJson(const ClipMask& mask);
nlohmann::ordered_json maskPointToJson(const MaskPoint& point);
nlohmann::ordered_json transitionToJson(const ClipTransition& transition);

// The length of encodeTimelineJson's text for these lists, from sizes cached on each shared record,
// so a document that changed one clip measures one clip.
std::int64_t encodedTimelineSize(const SharedList<TimelineClip>& clips,
                                 const SharedList<TimelineTrack>& tracks,
                                 const SharedList<ProjectAsset>& assets,
                                 const SharedList<MediaFolder>& folders);

}  // namespace kavro
