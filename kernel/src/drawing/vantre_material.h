// Lighting material and environment textures of the triangle meshes.
//
// SetupMaterial turns an appearance into the renderer's material: diffuse
// two thirds and ambient one third of the external colour on the front
// face and of the internal colour on the back face, the opacity as alpha,
// and a specular of 1.0 (render-mode bit 0x2000) or 0.1 with shininess 40.
//
// The environment textures ("KSDefault", "KSReflective", "KSStripes") are
// images of the module (VantreEnvironmentImage). Each renderer instance
// gets its own copy of a texture once; EnvironmentTexture keeps the handles
// in a process-wide cache keyed by the renderer's InstanceID and the name,
// guarded for scenes that draw on several threads.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/src/parts/vantre_appearance.h"
#include "platform/base/wstr.h"

struct IKSGraphics;

namespace vantre {

void SetupMaterial(IKSGraphics& r, const VantreAppearance& look);

// A 24-bit bottom-up device-independent image: rows of width x 3 bytes
// (blue, green, red) padded to a multiple of 4.
struct VantreDib {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bitsPerPixel = 24;
  std::vector<uint8_t> bits;
};

// Resource ids of the three images, as the texture names select them.
inline constexpr int kTextureDefault = 209;
inline constexpr int kTextureStripes = 210;
inline constexpr int kTextureReflective = 211;

// The module's image of that id; null for an unknown id.
const VantreDib* EnvironmentImage(int resourceId);
// RGBA, 4 bytes per pixel, rows in the image's storage order, no padding;
// empty unless the image is 24-bit.
std::vector<uint8_t> DibToRgba(const VantreDib& dib);

// Asks the renderer for a new texture from the named image (case-sensitive
// names); an unknown name asks for a 0 x 0 texture without data. Returns
// the handle the renderer gives.
uint32_t CreateEnvironmentTexture(IKSGraphics& r, const ks::wstring& name);

// The handle of the named texture in this renderer: created once per
// renderer instance and name; when the renderer no longer holds it, the
// copy of another renderer of its world is asked for, and failing that the
// texture is created again and the cache entry replaced.
uint32_t EnvironmentTexture(IKSGraphics& r, const ks::wstring& name);

}  // namespace vantre
