#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace game {

struct GameOptions {
  bool headless = false;
  // The bot plays a labelled demo session on a temporary save (./play without a display).
  bool demo = false;
  // Frames to run; 0 runs until the game is closed. Headless without a count
  // runs a short bounded session.
  std::optional<int64_t> frames;
  std::string saveDir;
  std::string contentDir;
  std::optional<uint64_t> seed;
  std::string clock = "system";
  // Where a fake clock starts (UTC, "3/7/2026 10:00:00 AM"); empty: now. A
  // scripted run that crosses dates needs to know where it starts.
  std::string clockStart;
  // The purchase mode instead of the platform settings' IAPType ("None",
  // "Purchase", "Video"); empty: the settings decide.
  std::string iapType;
  std::string logLevel = "info";
  // Device language override: a language number ("15") or a locale ("de_DE").
  std::string lang;
  // A script of player steps to run instead of the plain frame loop.
  std::string script;
  // Draw the frames off-screen and write the last one (frame --frames) to this PNG file.
  std::string screenshot;
  // Pixels of the window or off-screen target, width x height; 0 x 0 takes
  // the surface's default (off-screen: the 750 x 1334 reference).
  int32_t width = 0;
  int32_t height = 0;
  // The ad SDK: "vivo" or "base"; empty: $FACTORY_AD_SDK, else "base" for a
  // scripted run, else the platform settings ("AdSdk"). See ChooseAdSdk.
  std::string adSdk;
};

// Fills opts; returns an exit code when the program should stop at once
// (0 after --help, 2 for a bad command line, with the reason on err).
std::optional<int> ParseOptions(int argc, const char* const* argv, GameOptions& opts, std::ostream& out,
                                std::ostream& err);

// The ad SDK a session installs: --ad-sdk, else the environment's choice (env, may be null or
// empty), else the log-only "base" for a --script run (the simulated SDK's advertisements come on
// their own timers and cover what a script taps and reads), else the settings' choice.
std::string ChooseAdSdk(const GameOptions& opts, const char* env, const std::string& setting);

}  // namespace game
