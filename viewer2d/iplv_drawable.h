// The 2D control's drawables: the pictures a layer of a drawing holds, a
// raster (PlvRaster), a metafile (PlvMetafile) or a snapshot of the 3D
// viewer (PlvOrbisSnapshot), and the layer's collection of them
// (PlvDrawables). Each drawable answers IKS_RasterImage (dual, its default
// interface), its kind's interface below, IKS_Drawable and IPlvDrawable;
// the collection answers IPlvDrawables and IKS_Drawables.
//
//   ks::ComPtr<IPlvDrawable> d;   CoCreateInstance(CLSID_PlvRaster, ...);
//   VARIANT_BOOL ok;              d->Init(owner, &ok);   // the control, VT_PTR
//   ks::ComPtr<IKS_RasterImage> image;  d.As(&image);
//   image->LoadImage(fileName, &ok);    // a private copy is read
//   drawables->Add(VariantOf(d));       // the layer's collection; d is ready
//
// Rules every drawable keeps:
// - Lengths are page millimetres, y down; a load puts the origin at (0, 0)
//   and takes the picture's natural size.
// - Render, GetBoundBox, Picking and the moves and resizes need the
//   drawable bound (Init), in a layer (SetLayer), alive and its control
//   ready: otherwise E_PENDING and nothing changes.
// - Init takes only a live control of the module (VT_PTR or
//   VT_BYREF | VT_I4 holding its address); anything else is E_INVALIDARG.
// - Failures of loads and saves are told in the VARIANT_BOOL with S_OK and
//   reported on the control's error banner.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "viewer2d/iplv_bound_box_2d.h"

struct IPlvDrawable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT owner, VARIANT_BOOL* res) = 0;
  // Draws on the control's current graphics.
  virtual HRESULT STDMETHODCALLTYPE Render() = 0;
  // The owning layer (not counted); the drawable is ready once it also has
  // its control.
  virtual HRESULT STDMETHODCALLTYPE SetLayer(IKS_Layer* pILayer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundBox(IPlvBoundBox2D** ppBB) = 0;
  // Inside the box, edges included.
  virtual HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeBy(float dw, float dh) = 0;
  // The top-left corner.
  virtual HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) = 0;
  // Drops the picture and forgets control and layer; a later load and
  // binding make it usable again.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // The nearest vertex of a metafile; false and (0, 0) for other kinds.
  virtual HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                                  VARIANT_BOOL* res) = 0;

 protected:
  ~IPlvDrawable() = default;
};
KS_DECLARE_IID(IPlvDrawable, "{B5817F1B-31FE-43A7-8E17-C13680CAB074}");

struct IPlvRaster : IUnknown {
  // A JPEG file at quality 90, whatever the name's extension.
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) = 0;
  // A new GDI bitmap of the picture blended on opaque white; the caller
  // owns it.
  virtual HRESULT STDMETHODCALLTYPE GetHBITMAP(HBITMAP* res) = 0;
  // A copy of the handle's pixels becomes the picture; the caller keeps it.
  virtual HRESULT STDMETHODCALLTYPE FromHBITMAP(HBITMAP h_bitmap) = 0;
  // False without a picture; else whether the last operation on it
  // succeeded (the stored status is cleared).
  virtual HRESULT STDMETHODCALLTYPE IsOK(VARIANT_BOOL* res) = 0;

 protected:
  ~IPlvRaster() = default;
};
KS_DECLARE_IID(IPlvRaster, "{9C184C7C-4BAC-4D19-9E7D-0DB2312AEE8B}");

struct IPlvMetafile : IUnknown {
  // An EMF copy of the picture (a WMF comes out as EMF).
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) = 0;
  // A copy of the handle's metafile becomes the picture; the caller keeps it.
  virtual HRESULT STDMETHODCALLTYPE FromHMETAFILE(HENHMETAFILE h_Metafile) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsOK(VARIANT_BOOL* res) = 0;
  // Always false; the offsets are left as they are.
  virtual HRESULT STDMETHODCALLTYPE RequiresOffset(int* offsetX, int* offsetY, VARIANT_BOOL* res) = 0;
  // The replacement colour as a COLORREF (red in the low byte).
  virtual HRESULT STDMETHODCALLTYPE get_CustomColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CustomColor(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UseCustomColor(VARIANT_BOOL* use) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UseCustomColor(VARIANT_BOOL use) = 0;

 protected:
  ~IPlvMetafile() = default;
};
KS_DECLARE_IID(IPlvMetafile, "{E91293AA-2E79-463D-98FD-27A96945F337}");

struct IPlvOrbisSnapshot : IUnknown {
  // A new picture of the 3D viewer xv (an IDispatch answering IOrbis);
  // sourceID is the caller's GUID text.
  virtual HRESULT STDMETHODCALLTYPE Load(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) = 0;
  // Braced registry form, 38 characters.
  virtual HRESULT STDMETHODCALLTYPE GetSourceID(BSTR* res) = 0;
  // Renders the picture again from the stored hidden view.
  virtual HRESULT STDMETHODCALLTYPE Update(IDispatch* xv, VARIANT_BOOL* res) = 0;
  // The name of the hidden view; empty when none.
  virtual HRESULT STDMETHODCALLTYPE GetSourcePSTATE(BSTR* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHBITMAP(HBITMAP* res) = 0;

 protected:
  ~IPlvOrbisSnapshot() = default;
};
KS_DECLARE_IID(IPlvOrbisSnapshot, "{417849A7-53A8-4FB7-8D8A-8EFCCE6BC641}");

// The collection's default interface: no members of its own.
struct IPlvDrawables : IUnknown {
 protected:
  ~IPlvDrawables() = default;
};
KS_DECLARE_IID(IPlvDrawables, "{C453A400-52D7-4676-A60E-878A6AA8338F}");
