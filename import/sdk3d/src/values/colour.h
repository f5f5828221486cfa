// COLORREF values of the 3D object model (0x00BBGGRR) and the random light
// colour of a colour or material nobody has set.
#pragma once

#include <cmath>
#include <cstdint>

namespace sdk3d {

// A channel from 0..1 to its byte: ceil(v * 255 - 0.5), cut to 8 bits.
inline uint32_t ChannelByte(double v) { return static_cast<uint32_t>(static_cast<int64_t>(std::ceil(v * 255.0 - 0.5))) & 0xFF; }

inline uint32_t PackRgb(double r, double g, double b) {
  return ChannelByte(r) | (ChannelByte(g) << 8) | (ChannelByte(b) << 16);
}

inline double RedOf(uint32_t c) { return (c & 0xFF) / 255.0; }
inline double GreenOf(uint32_t c) { return ((c >> 8) & 0xFF) / 255.0; }
inline double BlueOf(uint32_t c) { return ((c >> 16) & 0xFF) / 255.0; }

// Three draws of the process generator, each channel
// ceil((r / 65534 + 0.5) * 255 - 0.5), between 127 and 255.
uint32_t RandomLightColour();

}  // namespace sdk3d
