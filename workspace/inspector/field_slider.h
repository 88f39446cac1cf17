#pragma once

#include <QColor>
#include <QList>
#include <QSlider>

namespace kavro {

// The slider of a numeric property field: a thin track with a round thumb, over an optional colour
// gradient. It maps a real range onto its integer steps; a press on the track jumps the thumb there
// and starts a drag.
class FieldSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int kSteps = 10000;

    explicit FieldSlider(QWidget* parent = nullptr);

    void setRealRange(double minimum, double maximum);
    void setRealValue(double value);  // clamped; emits nothing
    double realValue() const;
    void setTrackGradient(QList<QColor> colours);
    const QList<QColor>& trackGradient() const { return gradient_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int stepAt(double x) const;
    double thumbX() const;

    double minimum_ = 0;
    double maximum_ = 1;
    QList<QColor> gradient_;
};

}  // namespace kavro
