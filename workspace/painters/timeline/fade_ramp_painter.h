#pragma once

#include <QPainter>
#include <QSizeF>
#include <memory>

namespace kavro {

// Which edge a ramp is drawn for. Handles keep one record per edge and hand the same object to
// every painter they make, so a repaint happens only when the record is replaced.
struct FadeRamp {
    bool fadeIn = true;
};

// The triangle of a fade over a clip tile's edge: rising from nothing at the left for a fade in,
// falling to nothing at the right for a fade out, with its diagonal.
class FadeRampPainter {
public:
    explicit FadeRampPainter(std::shared_ptr<const FadeRamp> ramp) : ramp_(std::move(ramp)) {}

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const FadeRampPainter& old) const { return old.ramp_ != ramp_; }

private:
    std::shared_ptr<const FadeRamp> ramp_;
};

}  // namespace kavro
