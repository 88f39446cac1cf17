#pragma once

#include <string_view>

#include "document/json_fields.h"
#include "document/timeline_document.h"

namespace kavro {

// Reads versions 1, 2 and 3 of the document's JSON form; older versions are upgraded to the current
// model. Every failure, whatever raised it, is the FormatError
// "Version ou contenu de projet non pris en charge.": never a partial document.
TimelineDocument parseProjectTimeline(const Json& document);
// Decodes text strictly (see decodeJson), then reads it.
TimelineDocument decodeTimelineJson(std::string_view text);

// Readers of one record from a decoded object; they fail with the same message.
TimelineClip clipFromJson(const Json& object);
ProjectAsset assetFromJson(const Json& object);
TimelineTrack trackFromJson(const Json& object);
MediaFolder folderFromJson(const Json& object);
ClipTransition transitionFromJson(const Json& object);
ColorGrade colorGradeFromJson(const Json& object);
ClipMask maskFromJson(const Json& object);
MaskPoint maskPointFromJson(const Json& object);
ClipAnimation animationChannelsFromJson(const Json& object);
Keyframe keyframeFromJson(const Json& object);

// List items: each must be an object.
TimelineClip clipFromJsonItem(const Json& item);
TimelineClip clipFromVersion1Item(const Json& item);
ProjectAsset assetFromJsonItem(const Json& item);
TimelineTrack trackFromJsonItem(const Json& item);
MediaFolder folderFromJsonItem(const Json& item);

bool isDocumentKey(std::string_view key);
bool isExtraVersion1Key(std::string_view key);

}  // namespace kavro
