#pragma once
// The checks every HTTP backend makes before a request leaves: an address, and header names and
// values that cannot smuggle a line break onto the wire.
#include <string>

#include "engine/net/http_types.h"

namespace eng {

// Empty when the request may be sent, else what is wrong with it in words.
std::string CheckHttpRequest(const HttpRequest& request);

}  // namespace eng
