#pragma once
// Reading a message's argument array by position without throwing: a handler
// that meets a missing or mistyped argument logs it and leaves the message
// alone, instead of taking the game down with a bad cast.
#include <any>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>

#include "core/send.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace game {

template <class T>
bool ReadArg(const Objs& objs, size_t index, T& out, std::string_view handler) {
  if (index < objs.size()) {
    if (const T* value = std::any_cast<T>(&objs[index])) {
      out = *value;
      return true;
    }
  }
  eng::LogError(fmt::format("{0}: argument {1} is not a {2}", handler, index, eng::TypeName<T>()));
  return false;
}

}  // namespace game
