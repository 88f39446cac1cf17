#include "backend/code_outbox.h"

#include <QDir>
#include <QSaveFile>

namespace kavro::backend {

CodeOutbox::CodeOutbox(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void CodeOutbox::deliver(const QString& email, const QString& code) const {
    // The address passed normalisedEmail: no slash, so it names a file inside the folder.
    QSaveFile file(QDir(folder_).filePath(email + ".txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(("Votre code de connexion Kavro : " + code + "\n").toUtf8());
    file.commit();
}

}  // namespace kavro::backend
