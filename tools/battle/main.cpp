// battle: plays whole battles headless from the game's own configuration and
// prints one line per battle. See README.md.

#include <iostream>
#include <string>
#include <vector>

#include "BattleTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  bool help = false;
  const auto options = battletool::ParseOptions(args, std::cerr, help);
  if (help) {
    battletool::PrintUsage(std::cout);
    return 0;
  }
  if (!options) {
    battletool::PrintUsage(std::cerr);
    return 2;
  }
  return battletool::Run(*options, std::cout, std::cerr);
}
