#include <iostream>

#include "app/demo_run.h"
#include "app/game_runner.h"
#include "app/options.h"

int main(int argc, char** argv) {
  game::GameOptions opts;
  if (auto code = game::ParseOptions(argc, argv, opts, std::cout, std::cerr)) return *code;
  if (opts.demo) return game::RunDemo(opts, std::cout, std::cerr);
  return game::RunGame(opts, std::cout, std::cerr);
}
