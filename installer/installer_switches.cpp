#include "installer/installer_switches.h"

namespace {

const QString kSessionSwitch = QStringLiteral("/PRENOLITESESSION=");
const QString kVerySilent = QStringLiteral("/VERYSILENT");
const QString kPreviewSwitch = QStringLiteral("/PREVIEW=");
const QStringList kAcceptedInSession = {
    QStringLiteral("/SUPPRESSMSGBOXES"),
    QStringLiteral("/NORESTART"),
    QStringLiteral("/SP-"),
    QStringLiteral("/NOCLOSEAPPLICATIONS"),
    QStringLiteral("/NORESTARTAPPLICATIONS"),
};

bool isLowerHex(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

}  // namespace

bool isSessionId(const QString& id) {
    if (id.size() != 36) return false;
    for (qsizetype i = 0; i < id.size(); ++i) {
        const QChar c = id[i];
        const bool fits = (i == 8 || i == 13 || i == 18 || i == 23) ? c == QLatin1Char('-')
                          : i == 14                                 ? c == QLatin1Char('4')
                          : i == 19                                 ? QStringLiteral("89ab").contains(c)
                                                                    : isLowerHex(c);
        if (!fits) return false;
    }
    return true;
}

SessionSwitches parseInstallerSwitches(const QStringList& arguments) {
    SessionSwitches switches;
    bool valid = true;
    bool sessionSeen = false;
    bool verySilentSeen = false;
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        if (upper.size() > kSessionSwitch.size() - 1 && upper.startsWith(kSessionSwitch)) {
            switches.sessionId = argument.mid(kSessionSwitch.size());
            valid = valid && !sessionSeen && isSessionId(switches.sessionId);
            sessionSeen = true;
        } else if (upper == kVerySilent) {
            verySilentSeen = true;
        } else if (!kAcceptedInSession.contains(upper)) {
            valid = false;
        }
    }
    if (!sessionSeen)
        switches.result = SessionSwitches::NoSession;
    else
        switches.result = valid && verySilentSeen ? SessionSwitches::SilentSession : SessionSwitches::Invalid;
    return switches;
}

bool asksForSilentRun(const QStringList& arguments) {
    const QString tail = arguments.join(QLatin1Char(' ')).toUpper();
    return tail.contains(kVerySilent) || tail.contains(QStringLiteral("/SILENT"));
}

std::optional<QString> previewPath(const QStringList& arguments) {
    std::optional<QString> path;
    for (const QString& argument : arguments) {
        if (argument.startsWith(kPreviewSwitch)) path = argument.mid(kPreviewSwitch.size());
    }
    return path;
}
