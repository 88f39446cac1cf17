/*
 * Writes login codes and generated passwords as small text files, one per address and kind, both
 * through drop(), which replaces a file whole or leaves the old one.
 */
#include "backend/code_outbox.h"

#include <QDir>
#include <QSaveFile>

namespace kavro::backend {

CodeOutbox::CodeOutbox(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    // The execute bit is what lets the owner enter the folder.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void CodeOutbox::deliver(const QString& email, const QString& code) const {
    drop(email + ".txt", "Votre code de connexion Kavro : " + code + "\n");
}

QString CodeOutbox::deliverPassword(const QString& email, const QString& password) const {
    const QString fileName = email + ".password.txt";
    return drop(fileName, "Mot de passe du compte Kavro " + email + " : " + password + "\n")
               ? QDir(folder_).filePath(fileName)
               : QString();
}

bool CodeOutbox::drop(const QString& fileName, const QString& text) const {
    // Addresses passed normalisedEmail: no slash, so the name stays inside the folder, which only
    // the owner may enter.
    QSaveFile file(QDir(folder_).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Narrowed before the text is written, so the secret does not go into a file others can read.
    // A failed write makes commit() return false.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.toUtf8());
    return file.commit();
}

}  // namespace kavro::backend
