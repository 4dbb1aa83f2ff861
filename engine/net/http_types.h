#pragma once
// What an HTTP GET asks for and what comes back. The same client reads
// file: addresses, so a packaged document can stand in for a server.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_reflect.h"

namespace eng {

FACTORY_ENUM(HttpError, None = 0, InvalidRequest = 1, ConnectFailed = 2, Timeout = 3, TooSlow = 4, HttpStatus = 5,
             BodyTooLarge = 6, Truncated = 7, FileUnreadable = 8, Transfer = 9, HeaderTooLarge = 10)

struct HttpLimits {
  // Zero turns a timeout off.
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
  // A server that sends fewer than lowSpeedBytes per second for lowSpeedTime
  // (whole seconds; zero turns it off) is given up on before the total
  // timeout.
  long lowSpeedBytes = 16;
  std::chrono::seconds lowSpeedTime{5};
  // Bodies beyond this are refused while they arrive, not after.
  size_t maxBodyBytes = 4 * 1024 * 1024;
  // The header lines of one answer together; beyond this it is refused.
  // (curl itself refuses one line over 100 KB.)
  size_t maxHeaderBytes = 256 * 1024;
};

struct HttpRequest {
  std::string url;
  // Name and value, e.g. {"Content-Type", "text/plain"}.
  std::vector<std::pair<std::string, std::string>> headers;
  HttpLimits limits;
};

struct HttpResponse {
  HttpError error = HttpError::None;
  // The final HTTP status; 0 for file: addresses and when no answer came.
  long status = 0;
  // The document on success; the server's error page for HttpStatus; empty
  // for every other failure.
  std::string body;
  // Empty on success, else what went wrong in words, e.g.
  // "connection refused: Failed to connect to 127.0.0.1 port 9 ..." or
  // "HTTP status 503".
  std::string errorText;

  bool Ok() const { return error == HttpError::None; }
};

}  // namespace eng
