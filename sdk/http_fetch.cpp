/*
 * Starts a GET whose callback and waiting routine share one result, so done is set only after the
 * response.
 */
#include "sdk/http_fetch.h"

namespace game {

eng::Routine Fetch(eng::HttpClient& client, eng::HttpRequest request, std::shared_ptr<FetchResult> out) {
  client.Get(std::move(request), [out](eng::HttpResponse response) {
    out->response = std::move(response);
    out->done = true;
  });
  eng::WaitUntil arrived{[out] { return out->done; }};
  co_await std::move(arrived);
}

}  // namespace game
