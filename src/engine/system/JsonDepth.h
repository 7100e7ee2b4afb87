#pragma once
#include <string_view>

namespace engine {

// Whether text is strict JSON nesting at most maxDepth arrays and objects. Checked as a stream before any document
// is built, so a hostile text cannot exhaust the stack of whatever walks the value afterwards.
bool JsonNestsWithin(std::string_view text, int maxDepth);

}  // namespace engine
