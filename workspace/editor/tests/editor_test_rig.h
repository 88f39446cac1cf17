#pragma once

#include <memory>

#include "document/tests/document_builders.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/tests/session_fakes.h"

namespace kavro::test {

// c1 0-4000 and c2 4000-7000 on V1 (of m1), a sound on A1, a text on V2.
inline TimelineDocument editorDocument() { return simpleParts().build(); }

struct EditorRig {
    SessionRig sessionRig;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<EditorController> editor;

    explicit EditorRig(const TimelineDocument& document = editorDocument(), EditorServices services = {}) {
        session = sessionRig.makeLoadedSession(document);
        editor = std::make_unique<EditorController>(*session, std::move(services));
    }
};

}  // namespace kavro::test
