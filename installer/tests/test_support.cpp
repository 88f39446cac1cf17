/*
 * Gives installer tests two setup programs as bytes: one read from a path fixed at compile time,
 * one a shell script paced by files.
 */
#include "installer/tests/test_support.h"

namespace installer_test {

QByteArray realSetupProgram() { return readFileBytes(QStringLiteral(KAVRO_SETUP_PROGRAM)); }

QByteArray steppedSetupProgram() {
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$@\" > args.txt\n"
           "pwd > cwd.txt\n"
           "while [ ! -e release ]; do sleep 0.02; done\n"
           "exit \"$(cat exit-code 2>/dev/null || echo 0)\"\n";
}

}  // namespace installer_test
