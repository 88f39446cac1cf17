#include "installer/installer_screen_painter.h"

#include <QLinearGradient>
#include <algorithm>
#include <utility>

#include "installer/installer_palette.h"
#include "installer/text_box.h"

namespace palette = installer_palette;

namespace {

// The image fitted into the box, keeping its aspect ratio, centred.
void drawFitted(QPainter& painter, const QImage& image, const QRectF& box) {
    if (image.isNull()) return;
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target(box.left() + (box.width() - size.width()) / 2,
                        box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(target, image);
}

}  // namespace

InstallerScreenPainter::InstallerScreenPainter(InstallerScreen screen, const InstallerArt& art)
    : screen_(std::move(screen)), art_(art) {}

void InstallerScreenPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size), palette::kBackground);
    const double scale = size.width() / kDesignWidth;
    painter.scale(scale, scale);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    paintHeader(painter);
    paintPitch(painter);
    paintPicturePanel(painter);
    paintStateLine(painter);
    paintFooter(painter);
    painter.restore();
}

void InstallerScreenPainter::paintHeader(QPainter& painter) const {
    QLinearGradient band(0, 0, kDesignWidth, 119);
    band.setColorAt(0, palette::kHeaderStart);
    band.setColorAt(1, palette::kHeaderEnd);
    painter.fillRect(QRectF(0, 0, kDesignWidth, 119), band);
    painter.fillRect(QRectF(0, 117, kDesignWidth, 2), palette::kAccent);
    drawFitted(painter, art_.logo(), QRectF(43, 14, 88, 88));
    painter.save();
    painter.translate(143, 27);
    art_.wordmark().paint(painter, QSizeF(202, 62));
    painter.restore();
    drawTextBox(painter, QRectF(812, 32, 224, 32), QStringLiteral("MOLVANE"), art_.displayFont(21),
                palette::kLabel, Qt::AlignRight | Qt::AlignTop);
    drawTextBox(painter, QRectF(815, 68, 217, 25), QStringLiteral("LINUX"), art_.textFont(13),
                palette::kBodyText, Qt::AlignRight | Qt::AlignTop);
}

QString InstallerScreenPainter::headline() const {
    switch (screen_.state) {
        case InstallerState::Idle:
            return QStringLiteral("Votre prochain montage\ncommence ici.");
        case InstallerState::Installing:
            return QStringLiteral("Votre studio prend place.");
        case InstallerState::Done:
            return QStringLiteral("Votre studio est prêt.");
        case InstallerState::Failed:
            return QStringLiteral("Reprenons sereinement.");
    }
    return {};
}

void InstallerScreenPainter::paintPitch(QPainter& painter) const {
    drawTextBox(painter, QRectF(43, 151, 465, 110), headline(), art_.displayFont(29), palette::kHeadline);
    drawTextBox(painter, QRectF(45, 266, 455, 32), QStringLiteral("Créez. Assemblez. Partagez vos idées."),
                art_.textFont(17), palette::kBodyText);
    const QString points[] = {
        QStringLiteral("Vos projets, dans votre workspace"),
        QStringLiteral("Découpe et assemblage vidéo"),
        QStringLiteral("Export MP4 et sauvegarde du montage"),
    };
    for (int i = 0; i < 3; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccent);
        painter.drawEllipse(QRectF(48, 337 + 53 * i, 8, 8));
        drawTextBox(painter, QRectF(70, 324 + 53 * i, 420, 40), points[i], art_.textFont(17),
                    palette::kFieldText, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void InstallerScreenPainter::paintPicturePanel(QPainter& painter) const {
    painter.setPen(QPen(palette::kPanelBorder, 1));
    painter.setBrush(palette::kPanel);
    painter.drawRoundedRect(QRectF(538.5, 151.5, 495, 357), 14, 14);
    drawFitted(painter, art_.screenshot(), QRectF(553, 171, 466, 282));
    drawTextBox(painter, QRectF(560, 466, 446, 29), QStringLiteral("L’interface Kavro · capture réelle"),
                art_.textFont(14), palette::kQuietText);
}

void InstallerScreenPainter::paintStateLine(QPainter& painter) const {
    switch (screen_.state) {
        case InstallerState::Idle:
            drawTextBox(painter, QRectF(44, 532, 500, 28), QStringLiteral("Dossier d’installation"),
                        art_.textFont(15), palette::kBodyText);
            painter.setPen(QPen(palette::kFieldBorder, 1));
            painter.setBrush(palette::kField);
            painter.drawRoundedRect(QRectF(44.5, 563.5, 832, 37), 9, 9);
            return;
        case InstallerState::Installing: {
            drawTextBox(painter, QRectF(44, 537, 990, 30),
                        QStringLiteral("Installation des fichiers · %1 %").arg(screen_.progress),
                        art_.textFont(17), palette::kLabel);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette::kTrack);
            painter.drawRoundedRect(QRectF(44, 582, 990, 7), 3.5, 3.5);
            painter.setBrush(palette::kAccent);
            painter.drawRoundedRect(QRectF(44, 582, screen_.progress * 990.0 / 100, 7), 3.5, 3.5);
            return;
        }
        case InstallerState::Done:
            drawTextBox(painter, QRectF(44, 538, 990, 58),
                        QStringLiteral("Installation terminée. Connectez-vous avec votre compte Molvane."),
                        art_.textFont(17), palette::kLabel);
            return;
        case InstallerState::Failed:
            drawTextBox(painter, QRectF(44, 527, 990, 79), screen_.errorText, art_.textFont(15),
                        palette::kErrorText);
            return;
    }
}

void InstallerScreenPainter::paintFooter(QPainter& painter) const {
    drawTextBox(painter, QRectF(44, 632, 550, 49),
                QStringLiteral("Kavro 0.7.0 · Alpha privée\nProjets et médias personnels conservés."),
                art_.textFont(13), palette::kQuietText);
}
