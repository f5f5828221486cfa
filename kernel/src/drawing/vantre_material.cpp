/*
 * Turns an appearance into lighting material and supplies the environment textures by name. A
 * texture request looks in a cache shared by all renderers, checks with the renderer that a cached
 * handle is still valid, and otherwise obtains a new one and stores it. New textures are painted
 * images converted from blue-green-red rows to RGBA.
 */
#include "kernel/src/drawing/vantre_material.h"

#include <map>
#include <mutex>

#include "kernel/src/drawing/ksg_call.h"

namespace vantre {

void SetupMaterial(IKSGraphics& r, const VantreAppearance& look) {
  const KsgColour ext = Unpack(look.External);
  const KsgColour in = Unpack(look.Internal);
  const float op = look.Transparency;
  constexpr float kTwoThirds = 2.0f / 3.0f;
  // A colour byte of 153 is 0.6, which gives 0.4 diffuse here and 0.2 ambient below; the two
  // shares add up to the full colour.
  Ksg(r.SetMaterialProperty(KSG_FRONT, KSG_DIFFUSE, ext.r * kTwoThirds, ext.g * kTwoThirds, ext.b * kTwoThirds, op,
                            0.0f));
  Ksg(r.SetMaterialProperty(KSG_BACK, KSG_DIFFUSE, in.r * kTwoThirds, in.g * kTwoThirds, in.b * kTwoThirds, op,
                            0.0f));
  Ksg(r.SetMaterialProperty(KSG_FRONT, KSG_AMBIENT, ext.r / 3.0f, ext.g / 3.0f, ext.b / 3.0f, op, 0.0f));
  Ksg(r.SetMaterialProperty(KSG_BACK, KSG_AMBIENT, in.r / 3.0f, in.g / 3.0f, in.b / 3.0f, op, 0.0f));
  const float s = (look.RenderMode & 0x2000) ? 1.0f : 0.1f;
  Ksg(r.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_SPECULAR, s, s, s, 1.0f, 40.0f));
}

std::vector<uint8_t> DibToRgba(const VantreDib& dib) {
  std::vector<uint8_t> out;
  if (dib.bitsPerPixel != 24) return out;
  // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
  const size_t stride = (static_cast<size_t>(dib.width) * 3 + 3) & ~size_t{3};
  // Too few bytes for the stated size return an empty result, before any row is read.
  if (dib.bits.size() < stride * dib.height) return out;
  out.resize(static_cast<size_t>(dib.width) * dib.height * 4);
  uint8_t* o = out.data();
  for (uint32_t row = 0; row < dib.height; ++row) {
    const uint8_t* p = dib.bits.data() + row * stride;
    for (uint32_t x = 0; x < dib.width; ++x, p += 3, o += 4) {
      o[0] = p[2];
      o[1] = p[1];
      o[2] = p[0];
      o[3] = 255;
    }
  }
  return out;
}

uint32_t CreateEnvironmentTexture(IKSGraphics& r, const ks::wstring& name) {
  int id = 0;
  if (name == u"KSDefault") id = kTextureDefault;
  else if (name == u"KSReflective") id = kTextureReflective;
  else if (name == u"KSStripes") id = kTextureStripes;
  const VantreDib* dib = id ? EnvironmentImage(id) : nullptr;
  std::vector<uint8_t> rgba = dib ? DibToRgba(*dib) : std::vector<uint8_t>();
  // A non-empty rgba implies that dib is not null, so this test also guards the access to dib.
  const UINT width = rgba.empty() ? 0 : dib->width;
  const UINT height = rgba.empty() ? 0 : dib->height;
  ULONG handle = 0;
  Ksg(r.CreateTextureHandle(0, width, height, rgba.empty() ? nullptr : rgba.data(), &handle));
  return handle;
}

namespace {

struct TextureCache {
  std::mutex lock;
  std::map<LONG, std::map<ks::wstring, uint32_t>> handles;
};

TextureCache& Cache() {
  static TextureCache cache;
  return cache;
}

}  // namespace

uint32_t EnvironmentTexture(IKSGraphics& r, const ks::wstring& name) {
  LONG instance = 0;
  Ksg(r.get_InstanceID(&instance));
  TextureCache& cache = Cache();
  uint32_t handle = 0;
  // Kept apart from the handle, so that a cached handle of 0 still counts as found.
  bool known = false;
  {
    // The lock covers only the lookup and is released before the renderer is called, so a slow
    // texture creation does not hold up other threads.
    std::lock_guard hold(cache.lock);
    auto& names = cache.handles[instance];
    auto it = names.find(name);
    if (it != names.end()) {
      handle = it->second;
      known = true;
    }
  }
  if (!known) {
    handle = CreateEnvironmentTexture(r, name);
  } else {
    VARIANT_BOOL valid = VARIANT_FALSE;
    Ksg(r.TextureHandleIsValid(handle, &valid));
    if (!valid) {
      // Another renderer of the same world may hold it under that number.
      ULONG copied = 0;
      // Passes the old number with no size or data; a result of 0 means no copy was had, and the
      // texture is then created from its image.
      Ksg(r.CreateTextureHandle(handle, 0, 0, nullptr, &copied));
      handle = copied ? copied : CreateEnvironmentTexture(r, name);
    }
  }
  // Taken again for the write, which stores a replaced handle and merely repeats one that was
  // still valid.
  std::lock_guard hold(cache.lock);
  cache.handles[instance][name] = handle;
  return handle;
}

}  // namespace vantre
