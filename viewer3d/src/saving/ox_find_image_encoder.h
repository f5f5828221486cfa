// OX_FindImageEncoder: the image encoder of GDI+ with a MIME type.
//
//   CLSID bmp{};
//   if (OX_FindImageEncoder(u"image/bmp", &bmp) >= 0) bitmap.Save(path, &bmp);
#pragma once

#include "platform/base/types.h"

// The index of the first encoder whose MIME type is `mimeType` exactly, its
// class id copied into *clsid; -1 when there is none or the list cannot be read.
int OX_FindImageEncoder(const WCHAR* mimeType, CLSID* clsid);
