#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How the installer was asked to run, read from its arguments (the program name left out).

// A capture session's switches: "/PRENOLITESESSION=<id>" with "/VERYSILENT" and only the
// accepted quiet switches beside them.
struct SessionSwitches {
    enum Result { Invalid = -1, NoSession = 0, SilentSession = 1 };
    Result result = NoSession;
    QString sessionId;
};

SessionSwitches parseInstallerSwitches(const QStringList& arguments);

// Exactly 36 characters of a lower-case version-4 UUID: "-" at 8, 13, 18 and 23, "4" at 14,
// one of "89ab" at 19, lower-case hexadecimal digits elsewhere.
bool isSessionId(const QString& id);

// "/VERYSILENT" or "/SILENT" anywhere in the arguments, without regard to case.
bool asksForSilentRun(const QStringList& arguments);

// The text after "/PREVIEW=" (case-sensitive) of the last argument that starts with it.
std::optional<QString> previewPath(const QStringList& arguments);
