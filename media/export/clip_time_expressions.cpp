/*
 * Builds ffmpeg expression strings by pasting smaller ones together, starting from the filter's
 * time text. timePlus shifts that time onto the clip, its source or the next clip, and the ramps
 * and keyframe pieces are written around the shifted time. factor joins the ramps into one
 * product, and channelValue writes one channel as a tree of tests. The formulas repeat those of
 * the clip state, so a change to a ramp there has to be made here as well.
 */
#include "media/export/clip_time_expressions.h"

#include <vector>

#include "media/export/clip_frame_state.h"
#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"

namespace kavro {
namespace {

std::string clamped01(const std::string& value) { return "max(0,min(1," + value + "))"; }

std::string progressAt(const TimelineClip& clip, const std::string& local) {
    if (clip.transition.kind == "none") return "1";
    return clamped01("(" + local + ")/" + formatInteger(clip.transition.durationMs));
}

// The value on one stretch of a keyframed channel: piece -1 lies before the first keyframe, piece k
// between keyframes k and k+1, the last piece after the last keyframe.
class KeyframePieces {
public:
    KeyframePieces(const std::vector<Keyframe>& keyframes, std::string source)
        : keyframes_(keyframes), source_(std::move(source)) {}

    std::string tree(int first, int last) const {
        if (first == last) return piece(first);
        // Never less than first + 1, so both halves hold a piece and split is a valid keyframe
        // index. Three keyframes give tree(-1, 2): split 1, then pieces -1 and 0 on the lower
        // side, 1 and 2 on the upper.
        const int split = first + (last - first + 1) / 2;  // first piece of the upper half
        return "if(lt((" + source_ + ")," + formatInteger(keyframes_[static_cast<std::size_t>(split)].ms) +
               ")," + tree(first, split - 1) + "," + tree(split, last) + ")";
    }

private:
    std::string piece(int index) const {
        if (index < 0) return fmt8(keyframes_.front().value);
        // Also the case of a single keyframe: piece 0 is then the last one.
        if (static_cast<std::size_t>(index) + 1 == keyframes_.size()) return fmt8(keyframes_.back().value);
        const Keyframe& from = keyframes_[static_cast<std::size_t>(index)];
        const Keyframe& to = keyframes_[static_cast<std::size_t>(index) + 1];
        const std::string u =
            clamped01("((" + source_ + ")-" + formatInteger(from.ms) + ")/" + formatInteger(to.ms - from.ms));
        std::string eased = u;
        if (from.ease == "hold") {
            eased = "0";
        } else if (from.ease == "smooth") {
            // Starts and ends gently: u = 0.25 gives 0.0625 * (3 - 0.5) = 0.15625.
            eased = "(" + u + ")*(" + u + ")*(3-2*(" + u + "))";
        }
        return fmt8(from.value) + "+" + fmt8(to.value - from.value) + "*(" + eased + ")";
    }

    const std::vector<Keyframe>& keyframes_;
    std::string source_;
};

}  // namespace

ClipTimeExpressions::ClipTimeExpressions(const TimelineDocument& document, const TimelineClip& clip,
                                         double sectionStartMs, std::string time)
    : document_(document), clip_(clip), sectionStartMs_(sectionStartMs), time_(std::move(time)) {}

std::string ClipTimeExpressions::timePlus(double offsetMs) const {
    return "(" + time_ + ")+" + fmt8(offsetMs);
}

std::string ClipTimeExpressions::localTime() const {
    // A section at 4000 and a clip at 1000 give an offset of 3000: filter time 0 is then 3 seconds
    // into the clip.
    return timePlus(sectionStartMs_ - static_cast<double>(clip_.atMs));
}

std::string ClipTimeExpressions::sourceTime() const {
    return timePlus(static_cast<double>(clip_.startMs) + sectionStartMs_ - static_cast<double>(clip_.atMs));
}

std::string ClipTimeExpressions::fadesFactor() const {
    const std::string local = localTime();
    const std::string in =
        clip_.fadeInMs == 0 ? "1" : clamped01("(" + local + ")/" + formatInteger(clip_.fadeInMs));
    const std::string out = clip_.fadeOutMs == 0 ? "1"
                                                 : clamped01("(" + formatInteger(clipLength(clip_)) + "-(" +
                                                             local + "))/" + formatInteger(clip_.fadeOutMs));
    // Without fades this is exactly "1*1", the text that appendClipVisualStatements looks for to
    // leave the alpha out.
    return in + "*" + out;
}

std::string ClipTimeExpressions::transitionProgress() const { return progressAt(clip_, localTime()); }

std::string ClipTimeExpressions::factor(FactorTarget target) const {
    std::vector<std::string> factors{fadesFactor()};
    const std::string& kind = clip_.transition.kind;
    // The sound follows every kind of transition; the picture only those that change its alpha, as
    // a slide moves it instead.
    if (target == FactorTarget::audio) {
        if (kind != "none") factors.push_back(transitionProgress());
    } else if (kind == "dissolve") {
        factors.push_back(transitionProgress());
    } else if (kind == "dip") {
        factors.push_back("max(0,min(1,((" + transitionProgress() + ")-0.5)*2))");
    }
    if (const TimelineClip* next = nextTransitionClip(document_, clip_)) {
        // Before the next clip starts this progress is clamped to 0, so no test on time is needed.
        const std::string p = progressAt(*next, timePlus(sectionStartMs_ - static_cast<double>(next->atMs)));
        if (target == FactorTarget::audio) {
            factors.push_back("(1-(" + p + "))");
        } else if (next->transition.kind == "dip") {
            factors.push_back("max(0,1-2*(" + p + "))");
        }
    }
    return joinedText(factors, "*");
}

std::string ClipTimeExpressions::channelValue(std::string_view channel) const {
    const auto* keyframes = clip_.animation.find(channel);
    // Without keyframes the time has no effect, so 0.0 will do.
    if (keyframes == nullptr || keyframes->empty()) return fmt8(clipPropertyValueAt(clip_, channel, 0.0));
    const KeyframePieces pieces(keyframes->view(), sourceTime());
    return pieces.tree(-1, static_cast<int>(keyframes->size()) - 1);
}

}  // namespace kavro
