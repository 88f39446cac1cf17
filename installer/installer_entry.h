#pragma once

#include <QByteArrayView>

// The installer's entry: decides the mode from the arguments and gives the process exit code.
//   /PRENOLITESESSION=<id> /VERYSILENT [quiet switches]   silent run in the capture session's folder
//   any argument holding /VERYSILENT or /SILENT             silent run; the arguments go on to the setup
//   program /PREVIEW=<file.png>                                      the idle window rendered into that file
//   otherwise                                                the window
// Exit codes: 0 window closed or preview written; 2 bad session switches, no data folder,
// preview not written, or a silent run that could not start; 5 a silent run cancelled through
// "cancel.request"; else the setup program's own code.
int installerMain(int argc, char** argv, QByteArrayView carriedSetup);
