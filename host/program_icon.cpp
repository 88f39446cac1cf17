#include "host/program_icon.h"

#include <QPixmap>

// Outside the namespace, as the resource system asks.
static void registerProgramIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace kavro {

QIcon programIcon() {
    registerProgramIconResource();
    const QPixmap image(QStringLiteral(":/host/kavro-icon.png"));
    QIcon icon;
    if (image.isNull()) return icon;
    // The desktop picks the size it shows (title bar, task switcher): give it each of them sharp.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

}  // namespace kavro
