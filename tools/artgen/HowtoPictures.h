#pragma once
#include "Artgen.h"

namespace artgen {

// "TutorialTexture/howto_{category}_{page}": the pictures of the how-to popup's pages, 480 x 460 each (the lowest
// 28 rows left clear: the page's text starts over them).
bool WriteHowtoPictures(const Context& ctx);

}  // namespace artgen
