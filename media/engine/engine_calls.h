#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "document/timeline_document.h"
#include "media/engine/engine_library.h"

namespace kavro {

// One clip as the engine sees it: where it sits on the timeline and the used span of its source.
struct EngineClipSpan {
    std::int64_t atMs = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

// The engine's end of the latest clip. More than 500 clips: FormatError "Trop de clips." without
// calling the engine; an answer of -1: FormatError "Timeline multipiste native invalide.".
std::int64_t nativeMultitrackDuration(EngineLibrary& engine, const std::vector<EngineClipSpan>& clips);

// The same for every clip of the document, in document order, through a new holder.
std::int64_t multitrackDurationOf(const TimelineDocument& document);

// Before an export: the engine's length must equal the document's own, else FormatError
// "Timeline invalide.". The engine's bounds (500 clips, 60 hours, ordered spans) so guard every export.
void requireEngineAgreesOnLength(const TimelineDocument& document);

// Moves the finished file onto its destination without ever replacing one; a refusal is
// FormatError "Destination déjà utilisée ou inaccessible.".
void commitExportFile(EngineLibrary& engine, const QString& source, const QString& destination);

}  // namespace kavro
