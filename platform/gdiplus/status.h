// The result code of every GDI+ call. Values are those callers compare and
// store (Ok is 0), so a status can be logged or passed on as a number.
//
//   Gdiplus::Status s = bitmap.SetPixel(x, y, color);
//   if (s != Gdiplus::Ok) ...
#pragma once

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
};

}  // namespace Gdiplus
