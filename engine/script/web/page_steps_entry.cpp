// The page's way to read the game it shows (app/web/pre.js: Module.factorySteps): reading script
// steps (engine/script/page_steps.h) on the running game, between two of the page's frames.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>

#include "engine/script/page_steps.h"

// The reply: "ok" or "failed" on the first line, then what the steps wrote, then why one failed.
// Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* factory_page_steps(const char* text) {
  static std::string reply;
  std::ostringstream out;
  std::ostringstream err;
  const bool ok = text && eng::RunPageSteps(eng::ScriptHost{}, text, out, err);
  reply = (ok ? "ok\n" : "failed\n") + out.str() + err.str();
  return reply.c_str();
}
