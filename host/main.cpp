/*
 * Passes the command line to runnerMain and returns its exit code.
 */
#include "host/runner_main.h"

int main(int argc, char** argv) { return kavro::runnerMain(argc, argv); }
