#pragma once

#include <QLabel>

namespace kavro {

inline constexpr int kSnackBarMs = 4000;

// A short notice at the bottom of a screen that goes away by itself after 4000 ms; a new one
// replaces the one shown.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    // Shows `message` over `screen`; nothing when the screen is gone.
    static SnackBar* show(QWidget* screen, const QString& message, int durationMs = kSnackBarMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SnackBar(QWidget* screen, const QString& message);
    void place();
};

}  // namespace kavro
