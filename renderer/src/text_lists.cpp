/*
 * Answers false from both list builders without touching the device context.
 */
#include "renderer/src/text_lists.h"

namespace ksg {

bool BuildRasterFontLists(HDC) { return false; }

bool BuildOutlineFontList(HDC) { return false; }

}  // namespace ksg
