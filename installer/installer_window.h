#pragma once

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "installer/install_session.h"
#include "installer/installer_art.h"
#include "installer/installer_screen_painter.h"

class InstallerButton;

// The installer's one window, "Kavro · Installation": the painted screen, the buttons
// "Installer Kavro" (then "Installation…", "Ouvrir Kavro" or "Réessayer"), "Fermer" and
// "Parcourir…", and the read-only install folder field. Its 200 ms timer follows the session.
class InstallerWindow : public QWidget {
    Q_OBJECT

public:
    InstallerWindow(InstallSession& session, const InstallerArt& art, QWidget* parent = nullptr);

    // Renders the window as it stands into a PNG file of its size; false when the file was not written.
    bool renderPreview(const QString& path);

    InstallerButton* mainButton() const { return mainButton_; }
    InstallerButton* closeButton() const { return closeButton_; }
    InstallerButton* browseButton() const { return browseButton_; }
    QLineEdit* folderField() const { return folderField_; }
    double uiScale() const { return uiScale_; }

    // max(0.5, min(1, (work width − 40) / 1080, (work height − 80) / 700)).
    static double uiScaleFor(const QSize& workArea);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runMainCommand();
    void chooseFolder();
    void pollProgress();
    void followSession();
    void followScreen(QScreen* screen);
    void applyScale(double scale);
    void layOutControls();
    InstallerScreen currentScreen() const;

    InstallSession& session_;
    const InstallerArt& art_;
    InstallerScreen shown_;
    double uiScale_ = 1;
    QTimer progressTimer_;
    InstallerButton* mainButton_;
    InstallerButton* closeButton_;
    InstallerButton* browseButton_;
    QLineEdit* folderField_;
};
