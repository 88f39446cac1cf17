#include "installer/installer_entry.h"

QByteArrayView carriedSetupProgram();

int main(int argc, char** argv) { return installerMain(argc, argv, carriedSetupProgram()); }
