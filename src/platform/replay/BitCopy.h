#pragma once

#include <cstring>
#include <type_traits>

namespace platform {

// The bits of one value as another type of the same size (std::bit_cast, which the browser
// build's library lacks).
template <class To, class From>
To BitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace platform
