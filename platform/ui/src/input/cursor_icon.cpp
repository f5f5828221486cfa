/*
 * Loads, creates and destroys cursors and icons, and keeps the current cursor and its position.
 * Three kinds of handle are in use: the address of a kImages entry for a standard image, the
 * address of a CursorPicture for a module cursor, and a small odd number for an icon. A handle's
 * kind is found by comparing or looking it up, not by reading through it. Module cursors and icons
 * have a live table each, with its own lock. The current cursor belongs to the calling thread's
 * queue, while the position sits in the shared State under its mutex.
 */
#include "platform/ui/cursor_icon.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/src/windows/window_table.h"

namespace {

// One shared object per standard cursor or icon; the handle is its address.
struct StandardImage {
  WORD id;
  bool cursor;
};
// Numbers repeat between the two kinds: 32512 stands once as a cursor and once as an icon, so a
// lookup has to compare both fields. The entries need static storage because their addresses are
// the handles.
constexpr StandardImage kImages[] = {
    {32512, true},  {32513, true},  {32514, true},  {32515, true},  {32642, true},  {32643, true},
    {32644, true},  {32645, true},  {32646, true},  {32649, true},  {32650, true},  {32512, false}, {32513, false}, {32514, false}, {32515, false}, {32516, false},
};

// Standard images are known by number only; a string name fails with the same error as an unknown
// number.
HICON Find(LPCWSTR name, bool cursor) {
  if (IS_INTRESOURCE(name)) {
    const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    for (const StandardImage& image : kImages)
      if (image.id == id && image.cursor == cursor)
        return reinterpret_cast<HICON>(const_cast<StandardImage*>(&image));
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

}  // namespace

namespace {

// The module cursors alive, so that a handle is told from the standard ones.
struct LoadedCursors {
  std::mutex lock;
  std::set<const ks::ui::CursorPicture*> live;
};

LoadedCursors& LoadedModuleCursors() {
  // Never deleted, so a cursor can still be destroyed while static objects go away at exit.
  static LoadedCursors* cursors = new LoadedCursors();
  return *cursors;
}

// PNG stores lengths with the high byte first: 00 00 01 02 is 258.
uint32_t PngChunkLength(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The "HotSpot" text chunk of a PNG: "x y"; (0, 0) without one.
POINT PngHotSpot(const unsigned char* data, size_t size) {
  POINT spot{0, 0};
  size_t pos = 8;  // past the signature
  // Besides its data a chunk takes 12 bytes: length, type and checksum, 4 each.
  while (pos + 12 <= size) {
    const uint32_t length = PngChunkLength(data + pos);
    // Compared with what is left instead of adding to pos, so a huge length cannot overflow; the
    // loop condition keeps the subtraction from going below zero.
    if (length > size - pos - 12) break;
    const unsigned char* type = data + pos + 4;
    const char* text = reinterpret_cast<const char*>(data + pos + 8);
    // The 8 compared bytes include the zero that ends the keyword, so a longer keyword that starts
    // the same does not match. A length above 8 leaves at least one byte of text.
    if (std::memcmp(type, "tEXt", 4) == 0 && length > 8 && std::memcmp(text, "HotSpot", 8) == 0) {
      // Chunk text has no ending zero, which sscanf needs, so it is copied into a string first.
      const std::string value(text + 8, length - 8);
      int x = 0, y = 0;
      if (std::sscanf(value.c_str(), "%d %d", &x, &y) == 2 && x >= 0 && y >= 0) spot = {x, y};
      break;
    }
    if (std::memcmp(type, "IEND", 4) == 0) break;
    pos += 12 + length;
  }
  return spot;
}

constexpr int kMaxCursorSide = 256;

// A module's PNG resource of `type` as ARGB words, rows from the top; false
// (with the last error) when it is missing, damaged or larger than 256
// pixels a side.
bool LoadModulePicture(HINSTANCE instance, LPCWSTR name, LPCWSTR type, int& width, int& height,
                       std::vector<uint32_t>& pixels, POINT* hotSpot) {
  HRSRC found = FindResourceW(instance, name, type);
  if (!found) return false;  // the last error says why
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
  const size_t size = SizeofResource(instance, found);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Only the header has been read here, so an oversized picture is refused before memory is set
  // aside for its pixels.
  if (!data || !png_image_begin_read_from_memory(&image, data, size) || image.width == 0 || image.height == 0 ||
      image.width > kMaxCursorSide || image.height > kMaxCursorSide) {
    png_image_free(&image);
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  // One 32-bit word per pixel. The stride of 0 passed to png_image_finish_read means packed rows,
  // which matches this size.
  pixels.resize(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  if (hotSpot) *hotSpot = PngHotSpot(data, size);
  return true;
}

HCURSOR LoadModuleCursor(HINSTANCE instance, LPCWSTR name) {
  auto picture = std::make_unique<ks::ui::CursorPicture>();
  if (!LoadModulePicture(instance, name, RT_CURSOR, picture->width, picture->height, picture->pixels,
                         &picture->hotSpot))
    return nullptr;
  if (IS_INTRESOURCE(name)) picture->resourceId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  // A hot spot outside the picture falls back to the top left corner: in a picture 32 pixels wide
  // x = 31 is kept, while x = 32 resets both coordinates.
  if (picture->hotSpot.x >= picture->width || picture->hotSpot.y >= picture->height) picture->hotSpot = {0, 0};
  LoadedCursors& loaded = LoadedModuleCursors();
  std::lock_guard<std::mutex> hold(loaded.lock);
  // Registered before the unique_ptr lets go, so a throwing insert still frees the picture. After
  // release, the entry in the live set is what entitles DestroyCursor to delete it.
  loaded.live.insert(picture.get());
  return reinterpret_cast<HCURSOR>(picture.release());
}

// Icons made from pixels or a module's pictures. Their handles are small
// odd numbers, so that they pass where a caller carries a handle in 32 bits
// and are never taken for the address of a standard image or a cursor.
struct IconTable {
  std::mutex lock;
  std::map<uintptr_t, std::unique_ptr<ks::ui::CursorPicture>> live;
  uintptr_t next = 0x40000001;
};

IconTable& Icons() {
  static IconTable* icons = new IconTable();
  return *icons;
}

// Takes over the picture and returns its handle. Handles rise by 16 from 0x40000001, which keeps
// them odd, and are not reused, so a stale handle cannot name a newer icon. The last one given out
// is 0x7FFFFFE1; on failure the picture is freed.
HICON KeepIcon(std::unique_ptr<ks::ui::CursorPicture> picture) {
  IconTable& icons = Icons();
  std::lock_guard<std::mutex> hold(icons.lock);
  if (icons.next >= 0x7FFFFFF0) {  // handles would leave the positive 32-bit range
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const uintptr_t handle = icons.next;
  icons.next += 16;
  icons.live.emplace(handle, std::move(picture));
  return reinterpret_cast<HICON>(handle);
}

}  // namespace

// Without an instance the name means a standard cursor; with one it means a PNG resource of that
// module.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (!instance) return Find(name, true);
  return LoadModuleCursor(instance, name);
}

// The requested size and the load flags are ignored: a module's picture keeps the size it was
// stored with.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT) {
  if (type == IMAGE_CURSOR) return LoadCursorW(instance, name);
  if (type == IMAGE_ICON) return LoadIconW(instance, name);
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// The erase under the lock decides who deletes: of two threads destroying the same module cursor,
// only one finds it in the set and frees it.
BOOL DestroyCursor(HCURSOR cursor) {
  auto* picture = reinterpret_cast<const ks::ui::CursorPicture*>(cursor);
  LoadedCursors& loaded = LoadedModuleCursors();
  {
    std::lock_guard<std::mutex> hold(loaded.lock);
    if (!loaded.live.erase(picture)) return TRUE;  // a standard cursor: shared, never freed
  }
  delete picture;
  return TRUE;
}
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (!instance) return Find(name, false);
  auto picture = std::make_unique<ks::ui::CursorPicture>();
  if (!LoadModulePicture(instance, name, RT_ICON, picture->width, picture->height, picture->pixels, nullptr))
    return nullptr;
  if (IS_INTRESOURCE(name)) picture->resourceId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  return KeepIcon(std::move(picture));
}

BOOL DestroyIcon(HICON icon) {
  IconTable& icons = Icons();
  // Declared before the lock so that it is destroyed after it: the picture is freed once the lock
  // is released.
  std::unique_ptr<ks::ui::CursorPicture> doomed;
  std::lock_guard<std::mutex> hold(icons.lock);
  auto found = icons.live.find(reinterpret_cast<uintptr_t>(icon));
  if (found == icons.live.end()) {
    if (ks::ui::StandardResourceId(icon)) return TRUE;  // shared, never freed
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  doomed = std::move(found->second);
  icons.live.erase(found);
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto queue = ks::ui::CurrentQueue();
  HCURSOR previous = queue->cursor;
  queue->cursor = cursor;
  // The backend hears only of real changes, so a window that sets the same cursor on every mouse
  // move does not bother it.
  if (ks::ui::DisplayBackend* backend = ks::ui::CurrentDisplayBackend(); backend && previous != cursor)
    backend->CursorChanged(cursor);
  return previous;
}

HCURSOR GetCursor() { return ks::ui::CurrentQueue()->cursor; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  ks::ui::State& state = ks::ui::GetState();
  std::lock_guard lock(state.mutex);
  *point = state.cursorPos;
  return TRUE;
}

// Only records the position. It posts no mouse message and does not call the backend.
BOOL SetCursorPos(int x, int y) {
  ks::ui::State& state = ks::ui::GetState();
  std::lock_guard lock(state.mutex);
  state.cursorPos = {x, y};
  return TRUE;
}

namespace ks::ui {

// Gives the picture behind an icon or module cursor, and null for a standard image or an unknown
// handle. The icon lookup has its own scope, so the two locks are never held together. The picture
// stays owned by its table: the pointer is good only until DestroyIcon or DestroyCursor.
const CursorPicture* CursorPictureOf(HCURSOR cursor) {
  {
    IconTable& icons = Icons();
    std::lock_guard<std::mutex> hold(icons.lock);
    auto found = icons.live.find(reinterpret_cast<uintptr_t>(cursor));
    if (found != icons.live.end()) return found->second.get();
  }
  auto* picture = reinterpret_cast<const CursorPicture*>(cursor);
  LoadedCursors& loaded = LoadedModuleCursors();
  std::lock_guard<std::mutex> hold(loaded.lock);
  return loaded.live.count(picture) ? picture : nullptr;
}

HICON CreateIconFromPixels(int width, int height, const uint32_t* argb) {
  if (!argb || width <= 0 || height <= 0 || width > kMaxCursorSide || height > kMaxCursorSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto picture = std::make_unique<CursorPicture>();
  picture->width = width;
  picture->height = height;
  // The pixels are copied, so the caller's buffer may go away after the call.
  picture->pixels.assign(argb, argb + static_cast<size_t>(width) * height);
  return KeepIcon(std::move(picture));
}

// Compares the handle with the table's addresses without reading through it, so any value may be
// passed. 0 means it is not a standard image.
WORD StandardResourceId(HICON handle) {
  for (const StandardImage& image : kImages)
    if (reinterpret_cast<const void*>(&image) == handle) return image.id;
  return 0;
}

}  // namespace ks::ui
