/*
 * Runs the CLI against standard output and error and returns its exit code.
 */
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) { return qn::cli::runCli(argc, argv, std::cout, std::cerr); }
