/*
 * Builds a 24-bit colour from three draws, lowest byte first; a draw of 0 gives 0.5, 32767 gives
 * 1.0.
 */
#include "import/sdk3d/src/values/colour.h"

#include "import/sdk3d/src/storage/process_state.h"

namespace sdk3d {

uint32_t RandomLightColour() {
  uint32_t c = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double r = WindowsRand();
    c |= ChannelByte(r / 65534.0 + 0.5) << shift;
  }
  return c;
}

}  // namespace sdk3d
