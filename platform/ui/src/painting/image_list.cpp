// Image lists: each image kept as premultiplied ARGB words of the list's
// size, ready for cairo.
#include "platform/ui/image_list.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/base/resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/cursor_icon.h"

// Behind an HIMAGELIST. Every image holds width * height words without row padding, which the
// drawing code relies on when it gives cairo a stride of width * 4.
struct _IMAGELIST {
  int width = 0;
  int height = 0;
  UINT flags = 0;
  std::vector<std::vector<uint32_t>> images;  // premultiplied
};

namespace ks::ui {
namespace {

// The longest side ImageList_Create accepts, in pixels; it also limits the strip height in
// ImageList_LoadImageW.
constexpr int kLargestSide = 256;

// The lists alive, so a stale or foreign handle is refused.
std::mutex& ListsLock() {
  // Allocated once and not deleted, as is the set below, so that lists can still be used while
  // static objects are destroyed at exit.
  static auto* lock = new std::mutex();
  return *lock;
}
std::set<HIMAGELIST>& Lists() {
  static auto* lists = new std::set<HIMAGELIST>();
  return *lists;
}

// Looks the handle up by value without reading what it points to, so even a handle already
// destroyed can be tested.
bool Known(HIMAGELIST list) {
  std::lock_guard guard(ListsLock());
  return list && Lists().count(list) > 0;
}

// Scales each colour channel by alpha, as cairo's ARGB32 wants it. The 127 rounds to nearest:
// alpha 128 and red 200 give (25600 + 127) / 255 = 100, so 0x80C80000 becomes 0x80640000.
uint32_t Premultiplied(uint32_t straight) {
  const uint32_t a = straight >> 24;
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((straight >> 16) & 0xFF) << 16) | (scale((straight >> 8) & 0xFF) << 8) |
         scale(straight & 0xFF);
}

// The way back, with some loss: red 100 at alpha 128 gives (25500 + 64) / 128 = 199, not the 200
// it came from. The cap at 255 keeps a channel larger than its alpha from spilling into the next
// one.
uint32_t Straight(uint32_t premultiplied) {
  const uint32_t a = premultiplied >> 24;
  // Avoids a division by zero; a clear pixel has no colour to recover.
  if (a == 0) return 0;
  const auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((premultiplied >> 16) & 0xFF) << 16) | (scale((premultiplied >> 8) & 0xFF) << 8) |
         scale(premultiplied & 0xFF);
}

// The icon's picture at the list's size and colour depth; empty without one.
std::vector<uint32_t> ImageOf(const _IMAGELIST& list, HICON icon) {
  const CursorPicture* picture = CursorPictureOf(icon);
  // The pixel count must match the sides, because cairo reads width * height words straight from
  // the buffer.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
    return {};
  std::vector<uint32_t> source(picture->pixels.size());
  std::transform(picture->pixels.begin(), picture->pixels.end(), source.begin(), Premultiplied);
  std::vector<uint32_t> image(static_cast<size_t>(list.width) * list.height, 0);
  // Both surfaces borrow the vectors' memory, so the vectors must not be resized or freed before
  // the surfaces are destroyed.
  cairo_surface_t* from = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(source.data()),
                                                              CAIRO_FORMAT_ARGB32, picture->width, picture->height,
                                                              picture->width * 4);
  cairo_surface_t* to = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()),
                                                            CAIRO_FORMAT_ARGB32, list.width, list.height,
                                                            list.width * 4);
  cairo_t* cr = cairo_create(to);
  // Has to precede the source, as cairo fixes a source to the transform in force when it is set. A
  // 32 pixel picture in a 16 pixel list is scaled by 0.5.
  cairo_scale(cr, static_cast<double>(list.width) / picture->width, static_cast<double>(list.height) / picture->height);
  cairo_set_source_surface(cr, from, 0, 0);
  // Applies to the source just set; setting the source again would lose the filter.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Finishing completes the drawing into the image's memory, which is read directly below.
  cairo_surface_finish(to);
  cairo_surface_destroy(to);
  cairo_surface_destroy(from);
  // A list of less than 32 bit colour keeps no partial alpha. With ILC_MASK, alpha 128 and up
  // becomes opaque and 127 and below is cleared. Without it every pixel becomes opaque, and a
  // clear one turns black.
  if ((list.flags & 0xFE) != ILC_COLOR32)
    for (uint32_t& p : image) {
      const bool shown = !(list.flags & ILC_MASK) || (p >> 24) >= 128;
      p = shown ? (0xFF000000u | (Straight(p) & 0xFFFFFF)) : 0;
    }
  return image;
}

}  // namespace

// Gives the image with straight alpha, unlike the stored form. On failure the caller's vector is
// left untouched.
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
    // Erasing from the set decides who deletes: of two calls with the same handle, only one finds
    // it. A null or unknown handle is refused here.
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

// Index -1 appends, any other must exist. Returns the image's index or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  if (!ks::ui::Known(list) || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  // The image is made before the list is touched, so an icon without a usable picture changes
  // nothing.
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
  // The icon is made from straight pixels, hence the way through ImageListPixels and not the
  // stored words.
  return ks::ui::CreateIconFromPixels(list->width, list->height, pixels.data());
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  if (!ks::ui::Known(list) || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  if (!surface) return FALSE;
  // The surface below draws from this memory without a copy, so the image must stay unchanged
  // until the surface is destroyed.
  std::vector<uint32_t>& image = list->images[index];
  cairo_surface_t* picture = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()),
                                                                 CAIRO_FORMAT_ARGB32, list->width, list->height,
                                                                 list->width * 4);
  cairo_t* cr = cairo_create(surface);
  // Set before the source, so that x and y are taken in the DC's own coordinates.
  ks::gdi::ApplyDeviceTransform(dc, cr);
  cairo_set_source_surface(cr, picture, x, y);
  // ILD_BLEND50 draws at half strength on top of the image's own alpha.
  cairo_paint_with_alpha(cr, style & ILD_BLEND50 ? 0.5 : 1.0);
  cairo_destroy(cr);
  cairo_surface_destroy(picture);
  return TRUE;
}

namespace ks::ui {
namespace {

// A picture as premultiplied ARGB words, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The pixels of a bitmap of the layer (read through a memory DC); empty
// for a handle that is no bitmap.
Picture PictureOfBitmap(HBITMAP bitmap) {
  Picture picture;
  if (!bitmap) return picture;
  HDC memory = CreateCompatibleDC(nullptr);
  // SelectObject gives null for something that cannot be selected; then no surface is read and the
  // picture stays empty.
  HGDIOBJ old = SelectObject(memory, bitmap);
  cairo_surface_t* surface = old ? ks::gdi::SurfaceOf(memory) : nullptr;
  if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    // Other pixel formats are not converted; they end as an empty picture.
    if (data && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
      picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
      for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        // RGB24 leaves the top byte of each word undefined, so it is set to opaque. ARGB32 words
        // are already premultiplied and are taken as they are.
        for (int x = 0; x < picture.width; ++x)
          picture.pixels[static_cast<size_t>(y) * picture.width + x] =
              format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : row[x];
      }
    }
  }
  // The bitmap must be out of the DC before the DC is deleted, so that its owner can select or
  // delete it again.
  if (old) SelectObject(memory, old);
  DeleteDC(memory);
  // Resets the sides too, so an empty pixel vector goes with a size of 0 by 0.
  if (picture.pixels.empty()) picture = Picture{};
  return picture;
}

// Swaps red and blue, since a COLORREF keeps red in its lowest byte: RGB(255, 128, 0) is
// 0x000080FF and becomes 0xFFFF8000.
uint32_t ArgbOf(COLORREF colour) {
  return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Image `slot` of the strip at the list's size, its masked pixels cleared:
// those whose mask pixel is white, or of the mask colour.
std::vector<uint32_t> Slice(const _IMAGELIST& list, const Picture& strip, int slot, const Picture* mask,
                            COLORREF maskColour) {
  // Starts out clear, so rows below a strip shorter than the list stay transparent.
  std::vector<uint32_t> image(static_cast<size_t>(list.width) * list.height, 0);
  // 0 stands for no key colour. A real key has alpha 255 and so cannot be 0, and it matches fully
  // opaque pixels of exactly that colour.
  const uint32_t keyed = maskColour == CLR_NONE ? 0 : ArgbOf(maskColour);
  for (int y = 0; y < std::min(list.height, strip.height); ++y)
    for (int x = 0; x < list.width; ++x) {
      // Slot 2 of a 16 pixel list starts at column 32, so x = 3 reads column 35. The column is not
      // checked against the strip here: callers must pass a slot that lies wholly inside it.
      const int sx = slot * list.width + x;
      const uint32_t p = strip.pixels[static_cast<size_t>(y) * strip.width + sx];
      bool hidden = keyed && p == keyed;
      // A mask smaller than the strip hides nothing beyond its own edges.
      if (mask && sx < mask->width && y < mask->height)
        hidden = hidden || (mask->pixels[static_cast<size_t>(y) * mask->width + sx] & 0xFFFFFF) == 0xFFFFFF;
      image[static_cast<size_t>(y) * list.width + x] = hidden ? 0 : p;
    }
  return image;
}

int AddStrip(HIMAGELIST list, const Picture& strip, const Picture* mask, COLORREF maskColour) {
  if (!Known(list) || strip.pixels.empty() || strip.width < list->width) return -1;
  const int first = static_cast<int>(list->images.size());
  // Counts whole images only: a strip 50 wide in a 16 pixel list adds 3, and the last 2 columns
  // are ignored. The index of the first one is returned.
  for (int slot = 0; slot < strip.width / list->width; ++slot)
    list->images.push_back(Slice(*list, strip, slot, mask, maskColour));
  return first;
}

// A PNG resource as premultiplied pixels; empty when missing or damaged.
Picture PictureOfResource(HINSTANCE instance, LPCWSTR name) {
  Picture picture;
  HRSRC found = FindResourceW(instance, name, RT_BITMAP);
  const auto* data = found ? static_cast<const unsigned char*>(LockResource(LoadResource(instance, found))) : nullptr;
  if (!data) return picture;
  png_image image{};
  // libpng requires the version to be set, and the rest zeroed, before reading begins.
  image.version = PNG_IMAGE_VERSION;
  // Checked against the sides from the header before any pixel memory is allocated, so a damaged
  // header cannot ask for a huge buffer.
  constexpr png_uint_32 kLargest = 1 << 14;
  if (!png_image_begin_read_from_memory(&image, data, SizeofResource(instance, found)) || image.width == 0 ||
      image.height == 0 || image.width > kLargest || image.height > kLargest) {
    png_image_free(&image);
    return picture;
  }
  // Blue first in memory makes each word read as 0xAARRGGBB on a little-endian machine, the order
  // Premultiplied expects.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> straight(static_cast<size_t>(image.width) * image.height);
  // A row stride of 0 means rows without gaps, which fits the vector's width * height words.
  if (!png_image_finish_read(&image, nullptr, straight.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(straight.size());
  std::transform(straight.begin(), straight.end(), picture.pixels.begin(), Premultiplied);
  return picture;
}

}  // namespace
}  // namespace ks::ui

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  const ks::ui::Picture strip = ks::ui::PictureOfBitmap(image);
  // A null mask gives an empty picture, and the images are then added with nothing hidden. The
  // mask also goes unused in a list made without ILC_MASK.
  const ks::ui::Picture masks = ks::ui::PictureOfBitmap(mask);
  const bool masked = list && (list->flags & ILC_MASK) && !masks.pixels.empty();
  return ks::ui::AddStrip(list, strip, masked ? &masks : nullptr, CLR_NONE);
}

// Hides by colour instead of by a mask bitmap, and does so whether or not the list has ILC_MASK.
// CLR_NONE hides nothing.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
  return ks::ui::AddStrip(list, ks::ui::PictureOfBitmap(image), nullptr, mask);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  if (!ks::ui::Known(list) || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const ks::ui::Picture strip = ks::ui::PictureOfBitmap(image);
  // Tested before the slice, which needs a strip at least one image wide.
  if (strip.pixels.empty() || strip.width < list->width) return FALSE;
  const ks::ui::Picture masks = ks::ui::PictureOfBitmap(mask);
  const bool masked = (list->flags & ILC_MASK) && !masks.pixels.empty();
  // Takes slot 0 alone, so further images in a wider strip are ignored.
  list->images[index] = ks::ui::Slice(*list, strip, 0, masked ? &masks : nullptr, CLR_NONE);
  return TRUE;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
  if (!ks::ui::Known(list) || count > (1u << 20)) return FALSE;
  // Shrinking drops images from the end; growing adds fully clear ones, to be filled by
  // ImageList_Replace or ImageList_ReplaceIcon.
  list->images.resize(count, std::vector<uint32_t>(static_cast<size_t>(list->width) * list->height, 0));
  return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  const ks::ui::Picture picture = ks::ui::PictureOfResource(instance, name);
  if (picture.pixels.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the rows run from the top, as in Picture; a positive one would turn
  // the image upside down.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return nullptr;
  // One copy does for all rows, as 32 bit rows have no padding. The bitmap's pixels are
  // premultiplied.
  std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<uint32_t*>(bits));
  return bitmap;
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF mask, UINT type,
                                UINT) {
  if (type != IMAGE_BITMAP) return nullptr;
  const ks::ui::Picture strip = ks::ui::PictureOfResource(instance, name);
  if (strip.pixels.empty() || width <= 0 || strip.width < width) return nullptr;
  // The strip's height becomes the images' height, and ILC_MASK is set only when a key colour is
  // given. The list is null when a side exceeds the limit of ImageList_Create.
  HIMAGELIST list = ImageList_Create(width, strip.height, ILC_COLOR32 | (mask == CLR_NONE ? 0 : ILC_MASK), 0, grow);
  if (list) ks::ui::AddStrip(list, strip, nullptr, mask);
  return list;
}
