/*
 * Runs the repacker on the command-line arguments, reporting on stdout.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "repacker.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tightpack::Run(args, stdout);
}
