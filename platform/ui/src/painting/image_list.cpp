// Image lists: each image kept as premultiplied ARGB words of the list's
// size, ready for cairo.
#include "platform/ui/image_list.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/gdi/surface_dc.h"
#include "platform/ui/cursor_icon.h"

struct _IMAGELIST {
  int width = 0;
  int height = 0;
  UINT flags = 0;
  std::vector<std::vector<uint32_t>> images;  // premultiplied
};

namespace ks::ui {
namespace {

constexpr int kLargestSide = 256;

// The lists alive, so a stale or foreign handle is refused.
std::mutex& ListsLock() {
  static auto* lock = new std::mutex();
  return *lock;
}
std::set<HIMAGELIST>& Lists() {
  static auto* lists = new std::set<HIMAGELIST>();
  return *lists;
}

bool Known(HIMAGELIST list) {
  std::lock_guard guard(ListsLock());
  return list && Lists().count(list) > 0;
}

uint32_t Premultiplied(uint32_t straight) {
  const uint32_t a = straight >> 24;
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((straight >> 16) & 0xFF) << 16) | (scale((straight >> 8) & 0xFF) << 8) |
         scale(straight & 0xFF);
}

uint32_t Straight(uint32_t premultiplied) {
  const uint32_t a = premultiplied >> 24;
  if (a == 0) return 0;
  const auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((premultiplied >> 16) & 0xFF) << 16) | (scale((premultiplied >> 8) & 0xFF) << 8) |
         scale(premultiplied & 0xFF);
}

// The icon's picture at the list's size and colour depth; empty without one.
std::vector<uint32_t> ImageOf(const _IMAGELIST& list, HICON icon) {
  const CursorPicture* picture = CursorPictureOf(icon);
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
    return {};
  std::vector<uint32_t> source(picture->pixels.size());
  std::transform(picture->pixels.begin(), picture->pixels.end(), source.begin(), Premultiplied);
  std::vector<uint32_t> image(static_cast<size_t>(list.width) * list.height, 0);
  cairo_surface_t* from = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(source.data()),
                                                              CAIRO_FORMAT_ARGB32, picture->width, picture->height,
                                                              picture->width * 4);
  cairo_surface_t* to = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()),
                                                            CAIRO_FORMAT_ARGB32, list.width, list.height,
                                                            list.width * 4);
  cairo_t* cr = cairo_create(to);
  cairo_scale(cr, static_cast<double>(list.width) / picture->width, static_cast<double>(list.height) / picture->height);
  cairo_set_source_surface(cr, from, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_finish(to);
  cairo_surface_destroy(to);
  cairo_surface_destroy(from);
  if ((list.flags & 0xFE) != ILC_COLOR32)
    for (uint32_t& p : image) {
      const bool shown = !(list.flags & ILC_MASK) || (p >> 24) >= 128;
      p = shown ? (0xFF000000u | (Straight(p) & 0xFFFFFF)) : 0;
    }
  return image;
}

}  // namespace

bool ImageListPixels(HIMAGELIST list, int index, std::vector<uint32_t>& pixels) {
  if (!Known(list) || index < 0 || index >= static_cast<int>(list->images.size())) return false;
  pixels.resize(list->images[index].size());
  std::transform(list->images[index].begin(), list->images[index].end(), pixels.begin(), Straight);
  return true;
}

}  // namespace ks::ui

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int) {
  if (width <= 0 || height <= 0 || width > ks::ui::kLargestSide || height > ks::ui::kLargestSide) return nullptr;
  auto* list = new _IMAGELIST{width, height, flags, {}};
  std::lock_guard guard(ks::ui::ListsLock());
  ks::ui::Lists().insert(list);
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  {
    std::lock_guard guard(ks::ui::ListsLock());
    if (!list || ks::ui::Lists().erase(list) == 0) return FALSE;
  }
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  return ks::ui::Known(list) ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
  if (!ks::ui::Known(list) || !width || !height) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  if (!ks::ui::Known(list) || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  std::vector<uint32_t> image = ks::ui::ImageOf(*list, icon);
  if (image.empty()) return -1;
  if (index == -1) {
    list->images.push_back(std::move(image));
    return static_cast<int>(list->images.size()) - 1;
  }
  list->images[index] = std::move(image);
  return index;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  std::vector<uint32_t> pixels;
  if (!ks::ui::ImageListPixels(list, index, pixels)) return nullptr;
  return ks::ui::CreateIconFromPixels(list->width, list->height, pixels.data());
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  if (!ks::ui::Known(list) || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface) return FALSE;
  std::vector<uint32_t>& image = list->images[index];
  cairo_surface_t* picture = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()),
                                                                 CAIRO_FORMAT_ARGB32, list->width, list->height,
                                                                 list->width * 4);
  cairo_t* cr = cairo_create(surface);
  ks::gdi::ApplyDeviceTransform(dc, cr);
  cairo_set_source_surface(cr, picture, x, y);
  cairo_paint_with_alpha(cr, style & ILD_BLEND50 ? 0.5 : 1.0);
  cairo_destroy(cr);
  cairo_surface_destroy(picture);
  return TRUE;
}
