// The three environment images of the module, 256 x 256 pixels, 24-bit,
// drawn by the module itself on first use (they are ours, made for the
// sphere-mapped finishes):
//   209 "KSDefault"    a soft sky over a darker floor with a bright horizon;
//   211 "KSReflective" a polished look: sharp bands of light and dark;
//   210 "KSStripes"    horizontal zebra stripes, 16 rows each, for surface
//                      quality checks.
#include <algorithm>
#include <cmath>

#include "kernel/src/drawing/vantre_material.h"

namespace vantre {
namespace {

constexpr uint32_t kSize = 256;

using Shade = void (*)(uint32_t x, uint32_t y, uint8_t bgr[3]);

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

void DefaultShade(uint32_t, uint32_t y, uint8_t bgr[3]) {
  // y counts rows from the bottom (storage order of the image).
  const double t = y / double(kSize - 1);
  const double glow = std::exp(-std::pow((t - 0.5) * 9.0, 2));
  const double sky = t > 0.5 ? (t - 0.5) * 2 : 0.0;
  const double floor = t < 0.5 ? (0.5 - t) * 2 : 0.0;
  bgr[2] = Byte(150 + 60 * sky - 90 * floor + 80 * glow);
  bgr[1] = Byte(160 + 60 * sky - 95 * floor + 80 * glow);
  bgr[0] = Byte(175 + 70 * sky - 110 * floor + 70 * glow);
}

void ReflectiveShade(uint32_t x, uint32_t y, uint8_t bgr[3]) {
  const double t = y / double(kSize - 1);
  const double bands = 0.5 + 0.5 * std::cos(t * 3.141592653589793 * 5.0 + x / 64.0);
  const double v = 40 + 215 * std::pow(bands, 3.0);
  bgr[0] = Byte(v + 10);
  bgr[1] = Byte(v);
  bgr[2] = Byte(v - 5);
}

void StripesShade(uint32_t, uint32_t y, uint8_t bgr[3]) {
  const uint8_t v = ((y / 16) % 2) ? 245 : 25;
  bgr[0] = bgr[1] = bgr[2] = v;
}

VantreDib Paint(Shade shade) {
  VantreDib dib;
  dib.width = dib.height = kSize;
  dib.bits.resize(kSize * kSize * 3);  // 768-byte rows need no padding
  uint8_t* p = dib.bits.data();
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x, p += 3) shade(x, y, p);
  return dib;
}

}  // namespace

const VantreDib* EnvironmentImage(int resourceId) {
  static const VantreDib images[3] = {Paint(DefaultShade), Paint(StripesShade), Paint(ReflectiveShade)};
  if (resourceId < kTextureDefault || resourceId > kTextureReflective) return nullptr;
  return &images[resourceId - kTextureDefault];
}

}  // namespace vantre
