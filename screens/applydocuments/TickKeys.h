#pragma once

#include <functional>

namespace qz::TickKeys {

inline constexpr int kSpace = 32;
inline constexpr int kYes = 89;
inline constexpr int kNo = 78;

// The keys of a Yes/No cell of the grids: space turns it over, Y ticks it, N unticks it; other
// keys do nothing.
inline void Press(int keyCode, const std::function<bool()>& ticked,
                  const std::function<void(bool tick)>& set) {
    if (keyCode == kSpace) set(!ticked());
    if (keyCode == kYes || keyCode == kNo) set(keyCode == kYes);
}

}  // namespace qz::TickKeys
