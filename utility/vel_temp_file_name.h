// A unique temporary file of a name the caller chooses ("~KSOEM.BMP"),
// made in the user's private temporary folder (GetTempPathW: mode 0700,
// this run's own) and left there created and empty, so that no one else
// can take the name before the caller writes it:
// "<folder>~KSOEM.BMP", else "<folder>~KSOEM(1).BMP", "(2)", ... up to
// 100000.
//
//   ks::wstring path;
//   if (VelMakeTempFileName(path, u"~KSOEM.BMP")) control->RasterSnapshot(path, ...);   // overwrites it
//
// The caller owns the file and deletes it after use.
#pragma once

#include "platform/base/wstr.h"

// False (the path empty) when there is no temporary folder or every name is taken.
bool VelMakeTempFileName(ks::wstring& path, const WCHAR* templateName);
