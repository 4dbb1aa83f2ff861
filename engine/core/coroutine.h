#pragma once
// The standard coroutine names for every toolchain the game builds with. The browser build's
// libc++ 13 has them only under std::experimental, which its clang 14 still drives; there the
// names are brought into std, so the routines are written once against std::coroutine_handle.
// Only engine/core/routine.h includes this.
#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>

namespace std {
using experimental::coroutine_handle;
using experimental::noop_coroutine;
using experimental::noop_coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
