#pragma once

#include <QImage>
#include <string>
#include <unordered_map>

#include "document/color_grade.h"

namespace kavro {

// The clips' graded pictures kept from one paint to the next: a clip's picture is graded again only
// when its frame (the source image's cache key) or its grade changed, so a paused monitor, or a redraw
// between two decoded frames, paints the graded frame it already has.
class GradedPictureCache {
public:
    // The picture through the grade's colour matrix; `picture` is not null.
    QImage graded(const std::string& clipId, const QImage& picture, const ColorGrade& grade);
    // Forgets the clips not asked for since the last call, so that the clips left behind by the
    // playhead hold no frames.
    void forgetUnused();

private:
    struct Entry {
        qint64 sourceKey = 0;
        ColorGrade grade;
        QImage graded;
        bool used = false;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace kavro
