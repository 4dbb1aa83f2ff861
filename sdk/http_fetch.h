#pragma once
// A GET awaited inside a routine: the request runs on the client's worker,
// the routine waits frame by frame (the main thread never blocks) and
// resumes once the result has come through the dispatcher.
#include <memory>

#include "engine/core/routine.h"
#include "engine/net/http_client.h"

namespace game {

struct FetchResult {
  bool done = false;
  eng::HttpResponse response;
};

// Fills out when the answer (or the failure) has arrived.
eng::Routine Fetch(eng::HttpClient& client, eng::HttpRequest request, std::shared_ptr<FetchResult> out);

}  // namespace game
