// CGdiPlusBitmapResource: a GDI+ bitmap decoded from a picture among a
// module's resources (PNG, JPEG or BMP bytes), held while the object lives.
// The resource is looked up with the given type and, when missing, with
// RT_BITMAP.
//
//   CGdiPlusBitmapResource badge(MAKEINTRESOURCEW(120), RT_RCDATA, ks::ModuleHandleOf(&SomeFunction));
//   if (Gdiplus::Bitmap* b = badge.Bitmap()) graphics->DrawImage(b, x, y, w, h);
//
// No bitmap is held when the resource is missing or empty or its picture
// does not decode; Load then answers false.
#pragma once

#include <memory>

#include "platform/base/resources.h"
#include "platform/gdiplus/bitmap.h"

class CGdiPlusBitmapResource {
 public:
  CGdiPlusBitmapResource() = default;
  CGdiPlusBitmapResource(LPCWSTR name, LPCWSTR type, HMODULE module) { Load(name, type, module); }

  // Drops the bitmap held before, then decodes the resource.
  bool Load(LPCWSTR name, LPCWSTR type, HMODULE module);
  Gdiplus::Bitmap* Bitmap() const { return bitmap_.get(); }

 private:
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};
