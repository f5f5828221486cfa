// CGdiPlusBitmapResource: a module's picture resource decoded into a bitmap.
#include "utility/cgdiplus_bitmap_resource.h"

#include "platform/gdiplus/image.h"

bool CGdiPlusBitmapResource::Load(LPCWSTR name, LPCWSTR type, HMODULE module) {
  bitmap_.reset();
  HRSRC found = FindResourceW(module, name, type);
  if (!found) found = FindResourceW(module, name, RT_BITMAP);
  if (!found) return false;
  const DWORD size = SizeofResource(module, found);
  const void* bytes = LockResource(LoadResource(module, found));
  if (!bytes || size == 0) return false;
  bitmap_.reset(Gdiplus::Bitmap::FromImage(std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromMemory(bytes, size))));
  return bitmap_ != nullptr;
}
