#include "app/options.h"

#include "app/build_info.h"
#include "engine/core/date_time.h"
#include "engine/core/parse_number.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace game {

namespace {

// "1080x2400": each side from 16 to 8192 pixels.
bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int32_t w = 0, h = 0;
  if (!eng::ParseWholeNumber(text.substr(0, x), w) || !eng::ParseWholeNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, GameOptions& opts, std::ostream& out,
                                std::ostream& err) {
  CLI::App app{"Factory: an idle factory tycoon", "factory"};
  app.set_version_flag("--version", std::string("factory ") + FACTORY_VERSION, "Print the version and quit");
  app.add_flag("--headless", opts.headless, "Run without a window (and without touching any display)");
  app.add_flag("--demo", opts.demo,
               "Let the bot play a short demo headless on a temporary save and print what happened");
  app.add_option("--frames", opts.frames, "Run this many frames, then quit (0: until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--save-dir", opts.saveDir, "Folder of the saved progress (default: the user's data folder)");
  app.add_option("--content", opts.contentDir, "Folder of the game's content (default: beside the program)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", opts.seed, "Seed of the random generator");
  app.add_option("--clock", opts.clock, "Clock: system, or fake (advances with the frames)")
      ->check(CLI::IsMember({"system", "fake"}));
  app.add_option("--clock-start", opts.clockStart, "Where the fake clock starts, UTC: \"3/7/2026 10:00:00 AM\"")
      ->check([](const std::string& v) {
        return eng::DateTime::ParseEnUs(v) ? std::string() : std::string("expected M/d/yyyy h:mm:ss AM|PM");
      });
  app.add_option("--log-level", opts.logLevel, "Lowest level shown: info, warning, error, off")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  app.add_option("--lang", opts.lang,
                 "Device language for a first start: a language number (15) or a locale (de_DE.UTF-8)");
  app.add_option("--iap-type", opts.iapType, "Purchase mode instead of the settings' IAPType")
      ->check(CLI::IsMember({"None", "Purchase", "Video"}));
  app.add_option("--script", opts.script, "Run the steps of a script file (docs/script.md), then quit")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", opts.screenshot,
                 "Draw off-screen (no display needed) and write the last frame to this PNG file");
  app.add_option("--ad-sdk", opts.adSdk,
                 "Ad SDK: vivo (the phone maker's, simulated in Java on the desktop) or base (log only)")
      ->check(CLI::IsMember({"vivo", "base"}));
  std::string size;
  app.add_option("--size", size, "Pixels of the window or off-screen target, WIDTHxHEIGHT (1080x2400)")
      ->check([](const std::string& v) {
        int32_t w = 0, h = 0;
        return ParseSize(v, w, h) ? std::string() : std::string("expected WIDTHxHEIGHT, each from 16 to 8192");
      });
  try {
    app.parse(argc, argv);
    if (!size.empty()) ParseSize(size, opts.width, opts.height);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "factory: " << e.what() << "\n" << "Run with --help for the options.\n";
    return 2;
  }
  return std::nullopt;
}

std::string ChooseAdSdk(const GameOptions& opts, const char* env, const std::string& setting) {
  if (!opts.adSdk.empty()) return opts.adSdk;
  if (env && *env) return env;
  if (!opts.script.empty()) return "base";
  return setting;
}

}  // namespace game
