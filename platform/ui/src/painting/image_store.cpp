// Pictures by id at two sizes, and the surfaces they are kept in.
#include "platform/ui/src/painting/image_store.h"

#include <algorithm>

namespace ks::ui {

ImageStore::~ImageStore() { Clear(); }

// The store holds the one reference to each surface, and the map keeps raw pointers, so both slots
// must be destroyed before the entries go. A pointer that Find returned is borrowed and dangles
// after this.
void ImageStore::Clear() {
  for (auto& [id, entry] : byId_) {
    if (entry.small) cairo_surface_destroy(entry.small);
    if (entry.large) cairo_surface_destroy(entry.large);
  }
  byId_.clear();
}

void ImageStore::Put(int id, cairo_surface_t* surface) {
  // The longer side decides: 20x20 goes to the small slot, 16x24 to the large one.
  const int side = std::max(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  Put(id, surface, side > 20);
}

void ImageStore::Put(int id, cairo_surface_t* surface, bool large) {
  Entry& entry = byId_[id];
  // A reference to the slot itself, so that the assignment below lands in the map. The entry's
  // other size is left alone.
  cairo_surface_t*& slot = large ? entry.large : entry.small;
  if (slot) cairo_surface_destroy(slot);
  slot = surface;
}

cairo_surface_t* ImageStore::Find(int id, bool large) const {
  auto found = byId_.find(id);
  if (found == byId_.end()) return nullptr;
  const Entry& entry = found->second;
  return large ? (entry.large ? entry.large : entry.small) : (entry.small ? entry.small : entry.large);
}

// Unlike Find, this does not fall back: with just a small picture stored, Has(id, true) is false
// while Find(id, true) returns the small one.
bool ImageStore::Has(int id, bool large) const {
  auto found = byId_.find(id);
  return found != byId_.end() && (large ? found->second.large : found->second.small);
}

cairo_surface_t* ImageSurfaceFromArgb(int width, int height, const uint32_t* argb) {
  if (!argb || width <= 0 || height <= 0 || width > 256 || height > 256) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are found by cairo's stride, which may be wider than width * 4 bytes, while the input
    // rows are packed.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * width + x];
      const uint32_t a = p >> 24;
      // Adding 127 rounds to the nearest value, and no channel ends above its alpha, as cairo's
      // format requires. For 0x80FF0000, red becomes (255 * 128 + 127) / 255 = 128, giving
      // 0x80800000.
      auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | premultiply((p >> 16) & 0xFF) << 16 | premultiply((p >> 8) & 0xFF) << 8 | premultiply(p & 0xFF);
    }
  }
  // The pixels were written behind cairo's back, so it must be told before it draws from the
  // surface.
  cairo_surface_mark_dirty(surface);
  return surface;
}

namespace {

struct ImageStorePngSource {
  const std::string& bytes;
  size_t at = 0;
};

cairo_status_t ReadImageStorePng(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<ImageStorePngSource*>(closure);
  // A short read is an error, not a partial copy: with 4 bytes left, a request for 8 fails. As
  // `at` never passes the size, the subtraction cannot wrap.
  if (length > source->bytes.size() - source->at) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(source->bytes.data() + source->at, length, data);
  source->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* ImageSurfaceFromPng(const std::string& png) {
  ImageStorePngSource source{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadImageStorePng, &source);
  // On failure cairo returns an error surface, not null, so the status is tested and the surface
  // still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(surface) > 256 ||
      cairo_image_surface_get_height(surface) > 256) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    // Draw an opaque picture onto an ARGB surface so that every image has one format.
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = argb;
  }
  return surface;
}

void DrawStoredImage(cairo_t* cr, cairo_surface_t* image, int x, int y, int side, bool enabled) {
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  cairo_save(cr);
  // Moving before scaling keeps x and y in the caller's units. The axes scale separately, so a
  // 16x32 picture drawn at side 32 is stretched to twice its width.
  cairo_translate(cr, x, y);
  if (w != side || h != side) cairo_scale(cr, static_cast<double>(side) / w, static_cast<double>(side) / h);
  cairo_set_source_surface(cr, image, 0, 0);
  if (enabled) cairo_paint(cr);
  else cairo_paint_with_alpha(cr, 0.35);
  cairo_restore(cr);
}

}  // namespace ks::ui
