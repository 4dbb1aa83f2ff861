#pragma once
// One GET on a curl easy handle: the options that keep it bounded, the body
// as it arrives (capped in the write callback) and the reading of the result
// into an HttpResponse. Used by the client's worker thread only.
#include <curl/curl.h>

#include <string>

#include "engine/net/http_types.h"

namespace eng {

class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Null when curl could not make a handle.
  CURL* Handle() const { return easy_; }
  // The response for curl's final code of this transfer.
  HttpResponse Finish(CURLcode code);

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self);
  static size_t Header(char* data, size_t size, size_t count, void* self);
  HttpResponse HeaderTooLarge();
  void Configure();
  HttpResponse Failure(HttpError error, std::string summary, CURLcode code);

  HttpRequest request_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string body_;
  bool overflow_ = false;
  // Header bytes of the answer being read (each redirect starts again), and
  // whether its header is being read (from the status line to the blank
  // line): curl failing for memory then is a header line too long to keep.
  size_t headerBytes_ = 0;
  bool readingHeaders_ = false;
  bool headerOverflow_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace eng
