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

// Adds the libraries and the font the application ships, each with the text of its Debian
// copyright file (assets/licenses/).
void registerThirdPartyLicences(LicenceRegistry& registry);

// Reads a licence text the application carries ("assets/licenses/…"); empty when there is none.
QString readLicenceAsset(const QString& assetPath);

}  // namespace kavro
