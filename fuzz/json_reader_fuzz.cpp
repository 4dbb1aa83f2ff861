// Fuzzes the lenient JSON reader and the '#' comment stripper: any text must
// be read or refused without a crash, leak or undefined behaviour; a value
// read must dump (valid UTF-8) and read back equal; on text without single
// quotes or NUL bytes the reader must agree with nlohmann's strict parser,
// except where it refuses on purpose (nesting past the limit, numbers beyond
// a double); and stripping must keep every line break and leave no '#'.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/lenient_json_reader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool RefusedOnPurpose(const std::string& error) {
  return error.find("nesting deeper than") != std::string::npos ||
         error.find("number out of range") != std::string::npos;
}

void CheckRoundTrip(const nlohmann::json& value) {
  std::string dumped = value.dump();  // throws on invalid UTF-8, which aborts the run
  eng::JsonReadResult again = eng::ReadLenientJson(dumped);
  Check(again.ok && again.value == value);
  Check(nlohmann::json::parse(dumped) == value);
}

// nlohmann's lexer takes a NUL byte for the end of the text and ignores what
// follows; this reader refuses it, so such texts are not compared.
void CheckAgainstStrictParser(std::string_view text, const eng::JsonReadResult& ours) {
  if (text.find_first_of(std::string_view("'\0", 2)) != std::string_view::npos) return;
  nlohmann::json strict = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (ours.ok) {
    Check(!strict.is_discarded() && strict == ours.value);
  } else if (!strict.is_discarded()) {
    Check(RefusedOnPurpose(ours.error));
  }
}

void CheckStrip(std::string_view text) {
  std::string stripped = eng::StripHashComments(text);
  Check(stripped.size() <= text.size());
  Check(stripped.find('#') == std::string::npos);
  Check(std::count(stripped.begin(), stripped.end(), '\n') == std::count(text.begin(), text.end(), '\n'));
  eng::JsonReadResult result = eng::ReadLenientJson(stripped);
  if (result.ok) CheckRoundTrip(result.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::JsonReadResult result = eng::ReadLenientJson(text);
  if (result.ok) {
    Check(result.error.empty());
    CheckRoundTrip(result.value);
  } else {
    Check(!result.error.empty() && result.errorOffset <= size && result.value.is_null());
  }
  CheckAgainstStrictParser(text, result);
  if (text.find('#') != std::string_view::npos) CheckStrip(text);
  return 0;
}
