#include "installer/installer_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "installer/installer_button.h"
#include "installer/installer_locations.h"
#include "installer/installer_palette.h"

namespace palette = installer_palette;

namespace {

constexpr int kProgressIntervalMs = 200;

QRect scaled(double x, double y, double width, double height, double scale) {
    return QRectF(x * scale, y * scale, width * scale, height * scale).toRect();
}

QString mainButtonLabel(InstallerState state) {
    switch (state) {
        case InstallerState::Idle:
            return QStringLiteral("Installer Kavro");
        case InstallerState::Installing:
            return QStringLiteral("Installation…");
        case InstallerState::Done:
            return QStringLiteral("Ouvrir Kavro");
        case InstallerState::Failed:
            return QStringLiteral("Réessayer");
    }
    return {};
}

}  // namespace

double InstallerWindow::uiScaleFor(const QSize& workArea) {
    const double byWidth = (workArea.width() - 40) / InstallerScreenPainter::kDesignWidth;
    const double byHeight = (workArea.height() - 80) / InstallerScreenPainter::kDesignHeight;
    return std::max(0.5, std::min({1.0, byWidth, byHeight}));
}

InstallerWindow::InstallerWindow(InstallSession& session, const InstallerArt& art, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      art_(art),
      shown_(currentScreen()),
      mainButton_(new InstallerButton(QString(), InstallerButton::Kind::Primary, this)),
      closeButton_(new InstallerButton(QStringLiteral("Fermer"), InstallerButton::Kind::Secondary, this)),
      browseButton_(
          new InstallerButton(QStringLiteral("Parcourir…"), InstallerButton::Kind::Secondary, this)),
      folderField_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Kavro · Installation"));
    if (!art_.logo().isNull()) setWindowIcon(QIcon(QPixmap::fromImage(art_.logo())));
    setAttribute(Qt::WA_OpaquePaintEvent);

    folderField_->setReadOnly(true);
    folderField_->setFrame(false);
    folderField_->setFocusPolicy(Qt::TabFocus);
    QPalette fieldColors = folderField_->palette();
    fieldColors.setColor(QPalette::Base, palette::kField);
    fieldColors.setColor(QPalette::Text, palette::kFieldText);
    folderField_->setPalette(fieldColors);

    connect(mainButton_, &QAbstractButton::clicked, this, &InstallerWindow::runMainCommand);
    connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);
    connect(browseButton_, &QAbstractButton::clicked, this, &InstallerWindow::chooseFolder);
    connect(&session_, &InstallSession::changed, this, &InstallerWindow::followSession);
    connect(&progressTimer_, &QTimer::timeout, this, &InstallerWindow::pollProgress);

    applyScale(uiScaleFor(screen()->availableGeometry().size()));
    progressTimer_.start(kProgressIntervalMs);
}

InstallerScreen InstallerWindow::currentScreen() const {
    return InstallerScreen{session_.state(), session_.progress(), session_.errorText()};
}

void InstallerWindow::applyScale(double scale) {
    uiScale_ = scale;
    setFixedSize(
        QSizeF(InstallerScreenPainter::kDesignWidth * scale, InstallerScreenPainter::kDesignHeight * scale)
            .toSize());
    const QFont ui = art_.uiFont(scale);
    for (QWidget* control : {static_cast<QWidget*>(mainButton_), static_cast<QWidget*>(closeButton_),
                             static_cast<QWidget*>(browseButton_), static_cast<QWidget*>(folderField_)}) {
        control->setFont(ui);
    }
    layOutControls();
    update();
}

void InstallerWindow::layOutControls() {
    const InstallerState state = session_.state();
    const bool idle = state == InstallerState::Idle;
    const bool installing = state == InstallerState::Installing;
    mainButton_->setGeometry(scaled(802, 632, 232, 46, uiScale_));
    closeButton_->setGeometry(scaled(640, 632, 144, 46, uiScale_));
    browseButton_->setGeometry(scaled(895, 563, 139, 38, uiScale_));
    folderField_->setGeometry(scaled(55, 571, 811, 23, uiScale_));
    mainButton_->setText(mainButtonLabel(state));
    mainButton_->setEnabled(!installing);
    closeButton_->setEnabled(!installing);
    mainButton_->setVisible(true);
    closeButton_->setVisible(true);
    browseButton_->setVisible(idle);
    folderField_->setVisible(idle);
    folderField_->setText(session_.installFolder());
    folderField_->setCursorPosition(0);
}

void InstallerWindow::followSession() {
    const InstallerScreen now = currentScreen();
    layOutControls();
    if (InstallerScreenPainter(now, art_).shouldRepaint(InstallerScreenPainter(shown_, art_))) update();
    shown_ = now;
}

void InstallerWindow::pollProgress() { session_.pollInstallProgress(); }

void InstallerWindow::runMainCommand() {
    switch (session_.state()) {
        case InstallerState::Idle:
        case InstallerState::Failed:
            session_.startInstallerProcess({});
            return;
        case InstallerState::Done:
            session_.launchInstalledApp();
            close();
            return;
        case InstallerState::Installing:
            return;
    }
}

void InstallerWindow::chooseFolder() {
    if (session_.state() != InstallerState::Idle) return;
    const QString parent =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Choisir le dossier parent de Kavro"),
                                          QFileInfo(session_.installFolder()).path());
    if (!parent.isEmpty()) session_.setInstallFolder(installer_locations::installFolderUnder(parent));
}

void InstallerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    InstallerScreenPainter(currentScreen(), art_).paint(painter, size());
}

void InstallerWindow::closeEvent(QCloseEvent* event) {
    if (session_.state() != InstallerState::Installing) {
        event->accept();
        return;
    }
    event->ignore();
    auto* notice = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Kavro"),
        QStringLiteral("L’installation est en cours. Patientez jusqu’à sa fin pour fermer cette fenêtre."),
        QMessageBox::Ok, this);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

void InstallerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    connect(windowHandle(), &QWindow::screenChanged, this, &InstallerWindow::followScreen,
            Qt::UniqueConnection);
}

void InstallerWindow::followScreen(QScreen* screen) {
    applyScale(uiScaleFor(screen->availableGeometry().size()));
}

bool InstallerWindow::renderPreview(const QString& path) {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette::kBackground);
    render(&image);
    return !path.isEmpty() && image.save(path, "PNG");
}
