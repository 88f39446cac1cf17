#include "speech/capture/capture_installer_check.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kavro {

bool verifyCaptureInstaller(const QString& file, const CaptureInstallerInfo& info) {
    const QFileInfo entry(file);
    if (entry.isSymLink() || !entry.isFile() || entry.size() != info.sizeBytes) return false;
    QFile installer(file);
    if (!installer.open(QIODevice::ReadOnly)) return false;
    if (installer.read(4) != QByteArrayLiteral("\x7f"
                                               "ELF"))
        return false;
    installer.seek(0);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!digest.addData(&installer)) return false;
    return QString::fromLatin1(digest.result().toHex()) == info.sha256.toLower();
}

}  // namespace kavro
