/*
 * Finds a picture among the module's resources, copies its bytes into a memory stream and has GDI+
 * decode the stream.
 */
#include "components/viewer3d/src/window/module_pictures.h"

#include "platform/base/resources.h"
#include "platform/com/comptr.h"
#include "platform/com/storage.h"

namespace ksviewer {

std::unique_ptr<Gdiplus::Bitmap> ModulePicture(WORD id, const WCHAR* type) {
  // The function's own address tells which module to search, which need not be the process's
  // executable.
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ModulePicture));
  HRSRC found = FindResourceW(self, KsIntResource(id), type);
  if (!found && type != RT_BITMAP) found = FindResourceW(self, KsIntResource(id), RT_BITMAP);
  if (!found) return nullptr;
  const void* bytes = LockResource(LoadResource(self, found));
  ks::ComPtr<IStream> stream;
  // Write leaves the position at the end of the stream, so it is rewound before the decoder reads.
  if (!bytes || FAILED(ks::CreateMemoryStream(stream.Put())) ||
      FAILED(stream->Write(bytes, SizeofResource(self, found), nullptr)) ||
      FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr)))
    return nullptr;
  return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromStream(stream.Get()));
}

}  // namespace ksviewer
