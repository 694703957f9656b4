#include <cstdio>

#include "platform/console.h"
#include "platform/program_arguments.h"
#include "repacker.h"

int main(int argc, char** argv) {
  platform::UseUtf8Console();
  return tightpack::Run(platform::ProgramArguments(argc, argv), stdout);
}
