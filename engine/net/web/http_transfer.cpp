#include "engine/net/web/http_transfer.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// What one fetch keeps alive until its answer: the request (its header texts back the pointer
// array the fetch reads), the callback and what was seen on the way.
struct Pending {
  HttpRequest request;
  HttpTransfer::Done done;
  std::vector<const char*> headerPointers;
  double startedMs = 0;
  bool tooLarge = false;
};

constexpr unsigned short kClosedInFlight = 0xFFFF;  // the status fetch reports for an abort

HttpResponse Failure(HttpError error, std::string text) {
  HttpResponse response;
  response.error = error;
  response.errorText = std::move(text);
  return response;
}

// Detaches the fetch's callbacks, closes it and hands the response over.
void Finish(emscripten_fetch_t* fetch, HttpResponse response) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
  fetch->userData = nullptr;
  fetch->__attributes.onsuccess = nullptr;
  fetch->__attributes.onerror = nullptr;
  fetch->__attributes.onprogress = nullptr;
  emscripten_fetch_close(fetch);
  if (pending) pending->done(std::move(response));
}

uint64_t Cap(const emscripten_fetch_t* fetch) {
  return static_cast<const Pending*>(fetch->userData)->request.limits.maxBodyBytes;
}

void OnSuccess(emscripten_fetch_t* fetch) {
  if (!fetch->userData) return;
  if (fetch->numBytes > Cap(fetch)) {
    Finish(fetch, Failure(HttpError::BodyTooLarge, "body too large"));
    return;
  }
  HttpResponse response;
  response.status = fetch->status;
  response.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
  Finish(fetch, std::move(response));
}

void OnError(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  if (!pending) return;
  if (pending->tooLarge || fetch->status == kClosedInFlight) {
    Finish(fetch, Failure(HttpError::BodyTooLarge, "body too large"));
    return;
  }
  if (fetch->status != 0) {
    HttpResponse response = Failure(HttpError::HttpStatus, fmt::format("HTTP status {}", fetch->status));
    response.status = fetch->status;
    if (fetch->data && fetch->numBytes <= Cap(fetch))
      response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    Finish(fetch, std::move(response));
    return;
  }
  // No status: the browser refused or lost the request (no server, no CORS permission, offline)
  // or it ran out of time; only the clock tells the last apart.
  auto total = pending->request.limits.totalTimeout.count();
  bool timedOut = total > 0 && emscripten_get_now() - pending->startedMs >= static_cast<double>(total);
  Finish(fetch, timedOut ? Failure(HttpError::Timeout, "timed out")
                         : Failure(HttpError::ConnectFailed,
                                   "could not connect: the browser refused or lost the "
                                   "request (no server, offline or no CORS permission)"));
}

// Bodies beyond the cap are refused while they arrive: the fetch is closed, which answers through
// OnError at once.
void OnProgress(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  if (!pending || pending->tooLarge) return;
  uint64_t cap = pending->request.limits.maxBodyBytes;
  if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) {
    pending->tooLarge = true;
    Finish(fetch, Failure(HttpError::BodyTooLarge, "body too large"));
  }
}

}  // namespace

void HttpTransfer::Start(HttpRequest request, Done done) {
  auto pending = std::make_unique<Pending>();
  pending->request = std::move(request);
  pending->done = std::move(done);
  for (const auto& [name, value] : pending->request.headers) {
    pending->headerPointers.push_back(name.c_str());
    pending->headerPointers.push_back(value.c_str());
  }
  pending->headerPointers.push_back(nullptr);
  pending->startedMs = emscripten_get_now();

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  auto total = pending->request.limits.totalTimeout.count();
  attr.timeoutMSecs = total > 0 ? static_cast<unsigned long>(total) : 0;
  attr.requestHeaders = pending->headerPointers.data();
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  attr.userData = pending.get();
  std::string url = pending->request.url;
  Pending* owned = pending.release();  // now the fetch's, freed by Finish
  if (!emscripten_fetch(&attr, url.c_str())) {
    std::unique_ptr<Pending> back(owned);
    back->done(Failure(HttpError::Transfer, "transfer failed: the browser could not start the request"));
  }
}

}  // namespace eng
