// The vantry command: see `vantry --help`.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  vantry::cli::CommandIo io{std::cin, std::cout, std::cerr};
  int status = vantry::cli::RunVantry(args, io);
  std::cout.flush();
  return status;
}
