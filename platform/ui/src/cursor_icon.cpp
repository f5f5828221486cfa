#include "platform/ui/cursor_icon.h"

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/ui/src/window_table.h"

namespace {

// One shared object per standard cursor or icon; the handle is its address.
struct StandardImage {
  WORD id;
  bool cursor;
};
constexpr StandardImage kImages[] = {
    {32512, true},  {32513, true},  {32514, true},  {32515, true},  {32644, true},  {32645, true},
    {32646, true},  {32649, true},  {32512, false}, {32513, false}, {32514, false}, {32515, false}, {32516, false},
};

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

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) { return Find(name, true); }
HICON LoadIconW(HINSTANCE, LPCWSTR name) { return Find(name, false); }

HCURSOR SetCursor(HCURSOR cursor) {
  auto queue = ks::ui::CurrentQueue();
  HCURSOR previous = queue->cursor;
  queue->cursor = cursor;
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

BOOL SetCursorPos(int x, int y) {
  ks::ui::State& state = ks::ui::GetState();
  std::lock_guard lock(state.mutex);
  state.cursorPos = {x, y};
  return TRUE;
}

namespace ks::ui {

WORD StandardResourceId(HICON handle) {
  for (const StandardImage& image : kImages)
    if (reinterpret_cast<const void*>(&image) == handle) return image.id;
  return 0;
}

}  // namespace ks::ui
