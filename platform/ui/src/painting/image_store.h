// Pictures by id at two sizes, as cairo surfaces (premultiplied ARGB), for
// the controls that draw images of their callers' (the command bars, the
// shortcut bar): a picture up to 20 pixels a side is the small one, a larger
// one the large one; a missing size falls back to the other.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>

namespace ks::ui {

class ImageStore {
 public:
  ImageStore() = default;
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;
  ~ImageStore();

  // Takes the surface (its one reference), in the slot its size gives or
  // the one named.
  void Put(int id, cairo_surface_t* surface);
  void Put(int id, cairo_surface_t* surface, bool large);
  // The picture to draw at a size, the other size when that one is missing;
  // null for none.
  cairo_surface_t* Find(int id, bool large) const;
  bool Has(int id, bool large) const;
  void Clear();

 private:
  struct Entry {
    cairo_surface_t* small = nullptr;
    cairo_surface_t* large = nullptr;
  };
  std::map<int, Entry> byId_;
};

// A surface from straight ARGB pixels, rows from the top; null for a size
// outside 1 to 256.
cairo_surface_t* ImageSurfaceFromArgb(int width, int height, const uint32_t* argb);
// A surface from PNG bytes; null when they do not decode or pass 256 pixels a side.
cairo_surface_t* ImageSurfaceFromPng(const std::string& png);
// Draws the picture at (x, y) scaled to side x side, faded when disabled.
void DrawStoredImage(cairo_t* cr, cairo_surface_t* image, int x, int y, int side, bool enabled);

}  // namespace ks::ui
