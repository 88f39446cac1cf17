#pragma once

#include <QString>
#include <QStringList>

// The command line of the setup program: the switches the installer hands it, and nothing else.
//   /VERYSILENT /SILENT /SUPPRESSMSGBOXES /NORESTART /SP- /NOCLOSEAPPLICATIONS /NORESTARTAPPLICATIONS
//   /DIR=<install folder> /KVSTATUS=<progress file> /LOG=<log file>
// Names compare without regard to case; a folder or file switch given twice keeps the last value.
struct SetupOptions {
    QString installFolder;  // absolute and clean
    QString progressFile;   // empty: no progress is written
    QString logFile;        // empty: no log is kept
    QString refusal;        // French reason the command line is refused, for the log; empty when accepted
};

SetupOptions parseSetupSwitches(const QStringList& arguments);
