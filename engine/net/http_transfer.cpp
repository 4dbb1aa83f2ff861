/*
 * Runs one GET on a curl easy handle and turns its outcome into an HttpResponse. Configure sets
 * the handle up from the request and its limits; during the transfer curl calls Header and Write,
 * which count bytes against the caps and collect the body. Finish then maps curl's result code to
 * an error. The callbacks can only abort, so they leave a flag that tells Finish why. curl holds
 * this object's address, so it must not move while the handle is in use.
 */
#include "engine/net/http_transfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace eng {
namespace {

// curl_easy_setopt is variadic and converts nothing: value must already have the exact type the
// option expects, hence the 1L constants and the casts to long.
template <class T>
void Set(CURL* easy, CURLoption option, T value) {
  curl_easy_setopt(easy, option, value);
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)), easy_(curl_easy_init()) {
  // curl_easy_init returns null on failure; there is then nothing to configure.
  if (easy_) Configure();
}

HttpTransfer::~HttpTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
  // curl does not copy the header list, so it is freed only after the handle that refers to it.
  curl_slist_free_all(headers_);
}

void HttpTransfer::Configure() {
  const HttpLimits& limits = request_.limits;
  Set(easy_, CURLOPT_URL, request_.url.c_str());
  Set(easy_, CURLOPT_HTTPGET, 1L);
  // Signals would reach the game's threads; timeouts work without them.
  Set(easy_, CURLOPT_NOSIGNAL, 1L);
  Set(easy_, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server may move a document, but never point the client at local files.
  Set(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  Set(easy_, CURLOPT_MAXREDIRS, 5L);
  Set(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Loopback never goes through a proxy from the environment.
  Set(easy_, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  Set(easy_, CURLOPT_ACCEPT_ENCODING, "");
  Set(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  Set(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  // Both values must be above zero to switch this check on. A transfer it stops ends with the same
  // code as a timeout, and Finish tells the two apart.
  if (limits.lowSpeedTime.count() > 0 && limits.lowSpeedBytes > 0) {
    Set(easy_, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    Set(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
  }
  // Refuses an announced length early; Write() enforces the cap for the rest.
  Set(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  Set(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
  Set(easy_, CURLOPT_WRITEDATA, this);
  Set(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::Header);
  Set(easy_, CURLOPT_HEADERDATA, this);
  Set(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  Set(easy_, CURLOPT_PRIVATE, this);
  // curl_slist_append copies the text, so the formatted temporary may go away.
  for (const auto& [name, value] : request_.headers)
    headers_ = curl_slist_append(headers_, fmt::format("{}: {}", name, value).c_str());
  if (headers_) Set(easy_, CURLOPT_HTTPHEADER, headers_);
}

size_t HttpTransfer::Write(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  size_t n = size * count;
  // Compares with the room left, so a large n cannot overflow a sum. With a cap of 100 and 90
  // bytes held, 10 more fit and 11 abort.
  if (n > transfer->request_.limits.maxBodyBytes - transfer->body_.size()) {
    transfer->overflow_ = true;
    return 0;  // anything but n aborts the transfer
  }
  transfer->body_.append(data, n);
  return n;
}

// curl calls this once per header line. After a redirect a new status line restarts the count, so
// the cap applies to each answer and not to the whole chain.
size_t HttpTransfer::Header(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {  // the status line of a new answer
    transfer->headerBytes_ = 0;
    transfer->readingHeaders_ = true;
  }
  if (n > transfer->request_.limits.maxHeaderBytes - std::min(transfer->headerBytes_,
                                                              transfer->request_.limits.maxHeaderBytes)) {
    transfer->headerOverflow_ = true;
    return 0;  // aborts the transfer
  }
  transfer->headerBytes_ += n;
  // The blank line ends the header; from here on, Finish no longer blames it for an out-of-memory
  // code.
  if (line == "\r\n" || line == "\n") transfer->readingHeaders_ = false;
  return n;
}

HttpResponse HttpTransfer::HeaderTooLarge() {
  HttpResponse response;
  response.error = HttpError::HeaderTooLarge;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  // Our own cap counts the whole header; curl refuses any one line over its
  // buffer before we see it (and says only "Out of memory").
  response.errorText = headerOverflow_
                           ? fmt::format("header too large: over {} bytes", request_.limits.maxHeaderBytes)
                           : fmt::format("header too large: a header line over {} bytes", CURL_MAX_HTTP_HEADER);
  return response;
}

// Leaves out whatever part of the body had arrived, so callers do not mistake it for a whole one.
HttpResponse HttpTransfer::Failure(HttpError error, std::string summary, CURLcode code) {
  HttpResponse response;
  response.error = error;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  // curl's own sentence names the host, port and time; its code's text is the fallback.
  std::string_view detail = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
  response.errorText = fmt::format("{}: {}", summary, detail);
  return response;
}

// Call it once, as the body is moved out. The flags are tested before the switch because curl
// reports an abort by a callback as a plain write error, which would end up in the default case.
HttpResponse HttpTransfer::Finish(CURLcode code) {
  if (headerOverflow_ || (code == CURLE_OUT_OF_MEMORY && readingHeaders_)) return HeaderTooLarge();
#if LIBCURL_VERSION_NUM >= 0x080600
  // Newer curl versions have a code of their own for an oversized header line.
  if (code == CURLE_TOO_LARGE && readingHeaders_) return HeaderTooLarge();
#endif
  // Either Write hit the cap, or curl refused the length the server announced.
  if (overflow_ || code == CURLE_FILESIZE_EXCEEDED) {
    HttpResponse response;
    response.error = HttpError::BodyTooLarge;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    response.errorText = fmt::format("body too large: over {} bytes", request_.limits.maxBodyBytes);
    return response;
  }
  switch (code) {
    case CURLE_OK: {
      HttpResponse response;
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(body_);
      // file: transfers have no status; every HTTP answer has one.
      if (response.status != 0 && (response.status < 200 || response.status >= 300)) {
        // The body stays in the response: a 404 carries both this error and the server's page.
        response.error = HttpError::HttpStatus;
        response.errorText = fmt::format("HTTP status {}", response.status);
      }
      return response;
    }
    case CURLE_COULDNT_CONNECT: {
      long osError = 0;
      // curl uses one code for every failed connect; the system's errno singles out a refusal.
      curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osError);
      return Failure(HttpError::ConnectFailed, osError == ECONNREFUSED ? "connection refused" : "could not connect",
                     code);
    }
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return Failure(HttpError::ConnectFailed, "host not found", code);
    case CURLE_OPERATION_TIMEDOUT: {
      // Relies on the wording of curl's message; with any other text the result is reported as
      // Timeout.
      bool slow = std::string_view(errorBuffer_).starts_with("Operation too slow");
      return slow ? Failure(HttpError::TooSlow, "server too slow", code)
                  : Failure(HttpError::Timeout, "timed out", code);
    }
    // The connection closed before the announced length had arrived.
    case CURLE_PARTIAL_FILE:
      return Failure(HttpError::Truncated, "body truncated", code);
    case CURLE_URL_MALFORMAT:
    // Also the result when a redirect leads to a scheme other than http or https.
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Failure(HttpError::InvalidRequest, "bad address", code);
    case CURLE_FILE_COULDNT_READ_FILE:
      return Failure(HttpError::FileUnreadable, "file not readable", code);
    // Takes in the rest, such as too many redirects or a failed TLS handshake.
    default:
      return Failure(HttpError::Transfer, "transfer failed", code);
  }
}

}  // namespace eng
