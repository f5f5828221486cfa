// CopyImage for bitmaps: the pixels drawn into a new bitmap between two
// memory DCs.
#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"

// Returns a new bitmap that the caller must delete; the source is only read. Other image types and
// negative sizes are refused.
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT) {
  BITMAP source{};
  if (type != IMAGE_BITMAP || GetObjectType(static_cast<HGDIOBJ>(image)) != OBJ_BITMAP ||
      GetObjectW(static_cast<HGDIOBJ>(image), sizeof(source), &source) == 0 || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A side of 0 takes the source's: a 16 by 16 bitmap asked for at 0 by 32 comes out 16 by 32,
  // stretched in height only.
  const int targetWidth = width ? width : source.bmWidth;
  const int targetHeight = height ? height : source.bmHeight;
  HBITMAP copy = CreateCompatibleBitmap(nullptr, targetWidth, targetHeight);
  if (!copy) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = SelectObject(from, static_cast<HGDIOBJ>(image));
  HGDIOBJ oldTo = SelectObject(to, copy);
  const BOOL drawn = StretchBlt(to, 0, 0, targetWidth, targetHeight, from, 0, 0, source.bmWidth, source.bmHeight,
                                SRCCOPY);
  // Both DCs get their first bitmaps back before they are deleted, so neither the source nor the
  // copy is still selected when the caller uses it.
  SelectObject(to, oldTo);
  SelectObject(from, oldFrom);
  DeleteDC(to);
  DeleteDC(from);
  if (!drawn) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}
