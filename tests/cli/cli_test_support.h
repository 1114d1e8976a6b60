// cli_test_support.h: runs `vantry ARGS...` in process on a given input.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace vantry::cli {

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

inline RunResult RunCli(const std::vector<std::string>& words, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CommandIo io{in, out, err};
  const int status = RunVantry(words, io);
  return {status, out.str(), err.str()};
}

}  // namespace vantry::cli
