// OLE pictures: IPicture (and IPictureDisp for late binding) over a
// picture file, loaded by OleLoadPicturePath from a path or by
// OleLoadPicture from a stream. The format comes from the bytes' signature:
// BMP, JPEG, GIF, PNG (GDI bitmaps, PICTYPE_BITMAP), ICO (PICTYPE_ICON),
// placeable WMF (PICTYPE_METAFILE) and EMF (PICTYPE_ENHMETAFILE), decoded by
// the GDI and GDI+ layers.
//
//   ks::ComPtr<IPicture> picture;
//   OleLoadPicturePath(const_cast<LPOLESTR>(u"/data/logo.png"), nullptr, 0, 0, ks::IidOf<IPicture>(),
//                      picture.PutVoid());
//   OLE_XSIZE_HIMETRIC w;  OLE_YSIZE_HIMETRIC h;
//   picture->get_Width(&w);  picture->get_Height(&h);
//   picture->Render(dc, 0, 0, 120, 90, 0, h, w, -h, nullptr);   // upright
//   picture->SaveAsFile(stream, TRUE, &written);                   // the file's own bytes
//
// A PNG, GIF or BMP whose header states more than 2^26 pixels is refused
// before it is decoded. Sizes are HIMETRIC (0.01 mm): a raster picture's pixels at its file's
// resolution (96 dpi when it records none), a metafile's frame or placeable
// box. Render maps the HIMETRIC source rectangle, measured from the
// picture's bottom-left corner, onto the target rectangle: a negative source
// height draws the picture upright, a positive one mirrors it. A metafile's
// source rectangle places and scales the whole picture (nothing clips it);
// an icon draws opaque. On a Windows-metafile DC (CreateMetaFileW) a raster
// picture is recorded as StretchDIBits. The handles are the picture's own (the caller
// deletes none); a Windows-metafile picture's handle is the enhanced
// metafile that draws it, as this layer keeps no Windows-metafile handles.
// Palettes do not exist here: hPal is 0 and set_hPal answers E_NOTIMPL.
// Handles are pointer-sized (OLE_HANDLE), not 32-bit as on Windows.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/storage.h"
#include "platform/gdi/handles.h"

using OLE_HANDLE = uint64_t;
using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

inline constexpr SHORT PICTYPE_UNINITIALIZED = -1;
inline constexpr SHORT PICTYPE_NONE = 0;
inline constexpr SHORT PICTYPE_BITMAP = 1;
inline constexpr SHORT PICTYPE_METAFILE = 2;
inline constexpr SHORT PICTYPE_ICON = 3;
inline constexpr SHORT PICTYPE_ENHMETAFILE = 4;

inline constexpr DWORD PICTURE_SCALABLE = 0x1;
inline constexpr DWORD PICTURE_TRANSPARENT = 0x2;

// The bytes are no picture of a known format, or a damaged one.
#define CTL_E_INVALIDPICTURE static_cast<HRESULT>(0x800A01E1L)
// The path names no readable file.
#define CTL_E_PATHFILEACCESSERROR static_cast<HRESULT>(0x800A004BL)
#define CTL_E_FILENOTFOUND static_cast<HRESULT>(0x800A0035L)

struct IPicture : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* handle) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* palette) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                           OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc,
                                           OLE_YSIZE_HIMETRIC cySrc, const RECT* wBounds) = 0;
  virtual HRESULT STDMETHODCALLTYPE set_hPal(OLE_HANDLE palette) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurDC(HDC* dc) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectPicture(HDC dcIn, HDC* dcOut, OLE_HANDLE* bitmapOut) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL keep) = 0;
  virtual HRESULT STDMETHODCALLTYPE PictureChanged() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveAsFile(IStream* stream, BOOL saveMemCopy, LONG* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Attributes(DWORD* attributes) = 0;

 protected:
  ~IPicture() = default;
};
KS_DECLARE_IID(IPicture, "{7BF80980-BF32-101A-8BBB-00AA00300CAB}");
// Late binding reaches the properties by their standard dispatch ids
// (Handle 0, hPal 2, Type 3, Width 4, Height 5); Render, whose device
// context and rectangle late binding does not carry, only through IPicture.
KS_DISPATCH_TABLE(IPicture,
  ks::DispPropGet<&IPicture::get_Handle>(u"Handle", 0),
  ks::DispPropGet<&IPicture::get_hPal>(u"hPal", 2),
  ks::DispPropGet<&IPicture::get_Type>(u"Type", 3),
  ks::DispPropGet<&IPicture::get_Width>(u"Width", 4),
  ks::DispPropGet<&IPicture::get_Height>(u"Height", 5))

struct IPictureDisp : IDispatch {};
KS_DECLARE_IID(IPictureDisp, "{7BF80981-BF32-101A-8BBB-00AA00300CAB}");

// The picture in `stream` from its position: `size` bytes, or up to the
// stream's end when `size` is 0 or less (at most 256 MB either way). riid:
// IPicture, IPictureDisp, IDispatch or IUnknown. CTL_E_INVALIDPICTURE for
// bytes of no known format or damaged; the stream's own error when it
// cannot be read.
KS_PLATFORM_API HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID riid, void** object);

// The picture file at a suite path or a "file:" URL (other URLs:
// INET_E_UNKNOWN_PROTOCOL); CTL_E_FILENOTFOUND when there is no such file,
// CTL_E_PATHFILEACCESSERROR when it cannot be read, then as OleLoadPicture.
KS_PLATFORM_API HRESULT OleLoadPicturePath(LPOLESTR pathOrUrl, IUnknown* caller, DWORD reserved, DWORD colour,
                                           REFIID riid, void** object);

#define INET_E_UNKNOWN_PROTOCOL static_cast<HRESULT>(0x800C000DL)
