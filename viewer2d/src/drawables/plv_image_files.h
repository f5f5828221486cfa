// The image files of a 2D document's drawables: the working folder, the
// private working copy a file load reads from (so the caller may delete its
// file at once and the source is never opened by the decoder), the pieces
// of a name the load messages show, and the streams of a storage.
//
//   std::u16string copy = PlvMakeWorkingCopy(u"/docs/plan.png");  // .../ks_1A2.TMP.png
//   if (copy.empty()) ...   // no folder or no free name: the load fails
//
// Working copies are created exclusively: a name already taken by any file
// is passed over, so two drawables never share a copy.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/storage.h"
#include "platform/gdiplus/bitmap.h"

namespace plover {

// The process's WorkingFolder when it has 3 characters or more, else the
// system's temporary folder; ends with a separator.
std::u16string PlvImageFolder();

// A new empty file "ks_<unique>.TMP<ext of source>" in the image folder,
// made exclusively, holding a copy of source (overwritten onto the new
// name); empty when no name could be made. The copy failing leaves the
// empty file, which the decoder then refuses.
std::u16string PlvMakeWorkingCopy(std::u16string_view source);
// The same unique name with `suffix` appended, made exclusively and left
// empty (the 3D viewer's picture is written onto it).
std::u16string PlvMakeScratchFile(std::u16string_view suffix);

// The extension of a name's last component, with its dot ("" when none).
std::u16string PlvExtensionOf(std::u16string_view path);
// The last component without its extension.
std::u16string PlvStemOf(std::u16string_view path);

// The whole stream `name` directly below storage, read exclusively; false
// when it cannot be opened or read.
bool PlvReadStream(IStorage* storage, std::u16string_view name, std::string* bytes);

// The class id of the first installed image encoder whose MIME type is
// exactly `mime`, and its index; -1 and clsid untouched when there is none.
int PlvGetEncoderClsid(std::u16string_view mime, CLSID* clsid);

// Writes the bitmap as a JPEG file at quality 90; the GDI+ status.
Gdiplus::Status PlvSaveJpeg(Gdiplus::Bitmap& bitmap, const std::u16string& path);

// Deletes a file when the path is not empty.
void PlvDeleteFile(const std::u16string& path);

}  // namespace plover
