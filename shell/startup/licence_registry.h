#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace kavro {

// One entry of the licence page: a package name and the text of its licence.
struct LicenceEntry {
    QString packageName;
    QString text;
};

// The third-party licences the application adds to its licence page. Texts are assets, read
// only when the page asks for the entries.
class LicenceRegistry {
public:
    using AssetTextLoader = std::function<QString(const QString& assetPath)>;

    void add(const QString& packageName, const QString& assetPath);
    QList<LicenceEntry> licenceEntries(const AssetTextLoader& load) const;

private:
    QList<std::pair<QString, QString>> sources_;
};

// Adds "whisper.cpp" and "Whisper model", in that order.
void registerThirdPartyLicences(LicenceRegistry& registry);

}  // namespace kavro
