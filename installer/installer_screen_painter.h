#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>

#include "installer/install_session.h"
#include "installer/installer_art.h"

// What the screen shows of an installation.
struct InstallerScreen {
    InstallerState state = InstallerState::Idle;
    int progress = 0;
    QString errorText;

    bool operator==(const InstallerScreen&) const = default;
};

// The installer's screen on its 1080 × 700 design surface, scaled to the size it is given:
// header band with the logo and wordmark, headline, three points, the picture of the editor,
// the state's line (folder label, progress bar, end or error text) and the footer. The buttons
// and the folder field are child controls drawn over it.
class InstallerScreenPainter {
public:
    static constexpr double kDesignWidth = 1080;
    static constexpr double kDesignHeight = 700;

    InstallerScreenPainter(InstallerScreen screen, const InstallerArt& art);

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const InstallerScreenPainter& old) const { return old.screen_ != screen_; }

private:
    void paintHeader(QPainter& painter) const;
    void paintPitch(QPainter& painter) const;
    void paintPicturePanel(QPainter& painter) const;
    void paintStateLine(QPainter& painter) const;
    void paintFooter(QPainter& painter) const;
    QString headline() const;

    InstallerScreen screen_;
    const InstallerArt& art_;
};
