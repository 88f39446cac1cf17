/*
 * Goes through the arguments once and sorts each into ignored, stored or refused. Parsing
 * continues after a refusal, so a log file named later on the line is still picked up and can
 * receive the reason.
 */
#include "installer/setup/setup_switches.h"

#include <QDir>

namespace {

// Accepted and dropped: they set nothing in the options.
const QStringList kQuietSwitches = {
    QStringLiteral("/VERYSILENT"),
    QStringLiteral("/SILENT"),
    QStringLiteral("/SUPPRESSMSGBOXES"),
    QStringLiteral("/NORESTART"),
    QStringLiteral("/SP-"),
    QStringLiteral("/NOCLOSEAPPLICATIONS"),
    QStringLiteral("/NORESTARTAPPLICATIONS"),
};

// The value after "<name>" when the argument is that switch.
bool takeValue(const QString& argument, QLatin1String name, QString& value) {
    // The name includes the "=", so "/DIR=" alone matches with an empty value, while "/DIR" does
    // not match and ends up refused.
    if (!argument.startsWith(name, Qt::CaseInsensitive)) return false;
    value = argument.mid(name.size());
    return true;
}

}  // namespace

SetupOptions parseSetupSwitches(const QStringList& arguments) {
    SetupOptions options;
    for (const QString& argument : arguments) {
        if (kQuietSwitches.contains(argument, Qt::CaseInsensitive)) continue;
        if (takeValue(argument, QLatin1String("/DIR="), options.installFolder)) continue;
        if (takeValue(argument, QLatin1String("/KVSTATUS="), options.progressFile)) continue;
        if (takeValue(argument, QLatin1String("/LOG="), options.logFile)) continue;
        // Only the first unknown argument is reported.
        if (options.refusal.isEmpty()) options.refusal = QStringLiteral("Option refusée : ") + argument;
    }
    // An empty path is not absolute, so this also catches a missing /DIR=.
    if (options.refusal.isEmpty() && !QDir::isAbsolutePath(options.installFolder)) {
        options.refusal =
            QStringLiteral("Dossier d’installation absent ou relatif : ") + options.installFolder;
    }
    if (options.refusal.isEmpty()) options.installFolder = QDir::cleanPath(options.installFolder);
    return options;
}
