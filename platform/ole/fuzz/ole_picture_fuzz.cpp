// libFuzzer target of the OLE picture loader: each input is a stream's
// bytes as OleLoadPicture reads them. A picture it accepts must answer its
// size and draw onto a small bitmap; a refusal is CTL_E_INVALIDPICTURE (or
// memory), never a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>

#include "platform/com/comptr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ole/ole_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ks::ComPtr<IStream> stream;
  if (FAILED(ks::CreateMemoryStream(stream.Put()))) return 0;
  stream->Write(data, static_cast<ULONG>(size), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  ks::ComPtr<IPicture> picture;
  const HRESULT hr = OleLoadPicture(stream.Get(), 0, FALSE, ks::IidOf<IPicture>(), picture.PutVoid());
  if (FAILED(hr)) {
    if (hr != CTL_E_INVALIDPICTURE && hr != E_OUTOFMEMORY) __builtin_trap();
    return 0;
  }
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(dc, 16, 16);
  HGDIOBJ old = SelectObject(dc, target);
  if (w > 0 && h > 0) picture->Render(dc, 0, 0, 16, 16, 0, h, w, -h, nullptr);
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  return 0;
}
