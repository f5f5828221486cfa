/*
 * Maps shape types to metafiles embedded in the control's module and keeps the loaded ones in a
 * cache shared by the whole process. Acquire fills the cache when the holder count leaves zero and
 * Release empties it when the count returns there, so the two have to be called in pairs. Draw and
 * Loaded only look a picture up and never load one.
 */
#include "viewer2d/src/markups/plv_shape_artwork.h"

#include <map>
#include <mutex>

#include "platform/base/resources.h"

namespace plover {

namespace {

struct ArtworkCache {
  std::mutex lock;
  int holders = 0;
  std::map<int, std::unique_ptr<Gdiplus::Metafile>> byType;
};

ArtworkCache& Cache() {
  static ArtworkCache* cache = new ArtworkCache();  // outlives every markup's static destructor
  return *cache;
}

constexpr int kArtworkTypes[] = {100, 101, 102, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008};

HMODULE ControlModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&PlvArtworkResource)); }

}  // namespace

// Two ranges with their own offsets: 101 gives 101 + 5 = 106, and 1003 gives 1003 - 500 = 503.
WORD PlvArtworkResource(int type) {
  if (type >= 100 && type <= 102) return static_cast<WORD>(type + 5);
  if (type >= 1000 && type <= 1008) return static_cast<WORD>(type - 500);
  return 0;
}

std::unique_ptr<Gdiplus::Metafile> PlvLoadResourceMetafile(HMODULE module, WORD id) {
  HRSRC found = module ? FindResourceW(module, KsIntResource(id), RT_RCDATA) : nullptr;
  const DWORD size = found ? SizeofResource(module, found) : 0;
  // A missing module or resource leaves the size 0, which skips the load, so the one null test
  // below covers every way of not finding the bytes.
  const void* bytes = size ? LockResource(LoadResource(module, found)) : nullptr;
  if (!bytes) return nullptr;
  auto picture = std::make_unique<Gdiplus::Metafile>(bytes, size);
  if (picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return picture;
}

void PlvDrawPicture(Gdiplus::Graphics* g, const Gdiplus::Metafile& picture, const Gdiplus::RectF& r,
                    const Gdiplus::ImageAttributes* attributes) {
  g->DrawImage(&picture, r, 0, 0, static_cast<Gdiplus::REAL>(picture.GetWidth()),
               static_cast<Gdiplus::REAL>(picture.GetHeight()), Gdiplus::UnitPixel, attributes);
}

void PlvShapeArtwork::Acquire() {
  ArtworkCache& c = Cache();
  std::lock_guard<std::mutex> hold(c.lock);
  if (c.holders++ > 0) return;
  HMODULE module = ControlModule();
  // A picture that does not load gets no entry, and Draw then answers false for that type.
  for (int type : kArtworkTypes)
    if (std::unique_ptr<Gdiplus::Metafile> picture = PlvLoadResourceMetafile(module, PlvArtworkResource(type)))
      c.byType[type] = std::move(picture);
}

void PlvShapeArtwork::Release() {
  ArtworkCache& c = Cache();
  std::lock_guard<std::mutex> hold(c.lock);
  // A surplus call changes nothing: the count stays at zero and the next Acquire still loads.
  if (c.holders == 0) return;
  if (--c.holders == 0) c.byType.clear();
}

bool PlvShapeArtwork::Draw(int type, Gdiplus::Graphics* g, const Gdiplus::RectF& r,
                           const Gdiplus::ImageAttributes* attributes) {
  ArtworkCache& c = Cache();
  std::lock_guard<std::mutex> hold(c.lock);
  auto it = c.byType.find(type);
  if (it == c.byType.end() || !g) return false;
  PlvDrawPicture(g, *it->second, r, attributes);
  return true;
}

bool PlvShapeArtwork::Loaded(int type) {
  ArtworkCache& c = Cache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.byType.count(type) != 0;
}

}  // namespace plover
