#pragma once
// The browser's counterpart of the curl transfer: one GET through emscripten's fetch API (an
// XMLHttpRequest under the hood, so CORS applies and no socket is ours). The browser calls back on
// the main thread between frames; the transfer frees itself once it has answered.
#include <functional>

#include "engine/net/http_types.h"

namespace eng {

class HttpTransfer {
 public:
  using Done = std::function<void(HttpResponse)>;

  // Starts the GET; done runs exactly once (inside Start when the browser refuses the request at
  // once, else from a browser callback). The browser gives no connect or
  // low-speed limits: the total timeout bounds the request, the body cap is checked as it arrives.
  static void Start(HttpRequest request, Done done);
};

}  // namespace eng
