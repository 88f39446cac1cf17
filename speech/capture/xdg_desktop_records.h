#pragma once

#include <QString>
#include <QStringList>

#include "speech/capture/capture_app_locator.h"

namespace kavro {

// The capture program's uninstall id: its own desktop entry is named after it. A setting; this is
// the value the official installer uses.
inline const QString kDefaultCaptureUninstallId =
    QStringLiteral("prenolite-3c7e5f2a-9b14-4d6e-a8c1-7f2b9e0d4a63");

// Answers from the freedesktop records: `xdg-mime` names the URL scheme's handler, desktop entries
// are read from the user's and then the system's applications folders.
class XdgDesktopRecords : public DesktopRecords {
public:
    struct Places {
        QString userDataFolder;         // $XDG_DATA_HOME
        QStringList systemDataFolders;  // $XDG_DATA_DIRS
        QString queryTool = QStringLiteral("xdg-mime");
    };

    XdgDesktopRecords(Places places, QString uninstallId = kDefaultCaptureUninstallId);

    // The places of this process's environment, with the XDG defaults.
    static Places placesFromEnvironment();

    std::optional<QString> protocolHandlerEntry() override;
    std::optional<QString> uninstallEntry(Scope scope) override;

private:
    std::optional<QString> readEntry(const QStringList& dataFolders, const QString& entryId) const;

    Places places_;
    QString uninstallId_;
};

}  // namespace kavro
