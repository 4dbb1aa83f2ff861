#pragma once
// The script steps a web page may run on the game it shows: the ones that only read the screen
// (print, locate, assert-text, assert-active). On a page the player's own input plays the game and
// the browser paces its frames, so steps that would run frames, press, send messages, change focus
// or move the clock are refused before any step runs.
#include <iosfwd>
#include <string_view>

#include "engine/script/script_driver.h"

namespace eng {

// Whether a step (its first word) only reads the screen.
bool IsReadingStep(std::string_view step);

// Runs `text` (script lines, docs/script.md) against the host's scene; false at a refused line or the
// first failing step, reported on err as "page:<line>: <step>: <why>".
bool RunPageSteps(ScriptHost host, std::string_view text, std::ostream& out, std::ostream& err);

}  // namespace eng
