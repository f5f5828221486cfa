// The 2D control's drawing (PlvDrawing): one sheet placed on a page, a
// stack of layers that moves, resizes, turns, locks, hides, is selected and
// picked as one rectangle. It answers IKS_PaperSpace (dual, default: the 2D
// object model's face, environment units), IPlvDrawing (the page's working
// face), IPlvDrawingPrivate (the editor's and the page's), IPlvResize (the
// drawing editor's handle operations, millimetres) and IKS_PaperSpace2
// (the import position).
//
//   ks::ComPtr<IPlvDrawing> d;     // CLSID_PlvDrawing
//   VARIANT_BOOL ok;               d->Init(PlvOwnerVariant(control), &ok);
//   d->LoadImageW(ks::Bstr(u"/docs/plan.png"), &ok);   // a layer "layer0"
//   pageDrawings->Add(VariantOf(d));                    // SetPage: ready
//
// Members that need the drawing ready (bound, on a page, the control ready)
// answer E_PENDING otherwise. Flags given as VARIANT_BOOL count as true only
// for VARIANT_TRUE.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "viewer2d/iplv_context.h"

struct IPlvDocPage;

struct IPlvDrawing : IUnknown {
  // The control's address; the type must share a bit with 0x1A (VT_PTR).
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Render() = 0;
  // The editing handles of a selected drawing.
  virtual HRESULT STDMETHODCALLTYPE RenderEdit() = 0;
  // The page that lists the drawing (not counted); the pending geometry
  // read from XML is applied here.
  virtual HRESULT STDMETHODCALLTYPE SetPage(IPlvDocPage* page) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(IKS_BoundingBox2D** box) = 0;
  virtual HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) = 0;
  // The handle under the point: 0..8, 1000 inside, -1 outside.
  virtual HRESULT STDMETHODCALLTYPE PickingHandle(float x, float y, int* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select(VARIANT_BOOL flag, VARIANT_BOOL* res) = 0;
  // Environment units.
  virtual HRESULT STDMETHODCALLTYPE MoveBy(float deltaX, float deltaY) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeBy(float deltaX, float deltaY) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) = 0;
  // A new layer holding one raster or metafile (".emf", ".wmf") of the file.
  virtual HRESULT STDMETHODCALLTYPE LoadImageW(BSTR fileName, VARIANT_BOOL* res) = 0;
  // Reads a ks:DRAWING element.
  virtual HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) = 0;
  // Does nothing; res is not written.
  virtual HRESULT STDMETHODCALLTYPE LoadXMLText(BSTR xmlText, IPlvContext* ctx, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateBy(float ox, float oy, float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE PreserveAspectRatio(VARIANT_BOOL flag) = 0;
  // Leaves the page and forgets the control.
  virtual HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) = 0;
  // Every layer writes its image file into the folder.
  virtual HRESULT STDMETHODCALLTYPE SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) = 0;
  // The ks:DRAWING element (an IKsXmlNode).
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) = 0;
  // A new layer holding a picture of the 3D viewer xv.
  virtual HRESULT STDMETHODCALLTYPE LoadSnapshot(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR name) = 0;
  // Z-order moves through the page.
  virtual HRESULT STDMETHODCALLTYPE SendBack(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendFront(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendBackward(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendForward(VARIANT_BOOL* res) = 0;
  // Millimetres.
  virtual HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                                  VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCalibrationFactor(double factor) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCalibrationFactor(double* factor) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPage(IPlvDocPage** page) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsSnapshot(VARIANT_BOOL* res) = 0;
  // Degrees, clockwise on the screen.
  virtual HRESULT STDMETHODCALLTYPE RotateAngle(float angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLock(VARIANT_BOOL lock) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLock(VARIANT_BOOL* lock) = 0;
  // An enhanced metafile of the layers; the caller deletes it.
  virtual HRESULT STDMETHODCALLTYPE GetMetafile(HENHMETAFILE* metafile) = 0;
  virtual HRESULT STDMETHODCALLTYPE Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) = 0;

 protected:
  ~IPlvDrawing() = default;
};
KS_DECLARE_IID(IPlvDrawing, "{660DC2A9-3EA6-4E2B-AD80-239F0B65D496}");

struct IPlvDrawingPrivate : IUnknown {
  // Nothing else changes (the drawing editor's).
  virtual HRESULT STDMETHODCALLTYPE SetSelectFlag(VARIANT_BOOL flag) = 0;
  // Deletes the layers and forgets the page.
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginTransform() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndTransform() = 0;
  virtual HRESULT STDMETHODCALLTYPE NeedFastMap(VARIANT_BOOL* res) = 0;
  // Rebuilds the cached bitmap of the layers.
  virtual HRESULT STDMETHODCALLTYPE CreateFastMap() = 0;

 protected:
  ~IPlvDrawingPrivate() = default;
};
KS_DECLARE_IID(IPlvDrawingPrivate, "{48BC2C3E-4667-4206-8B23-3798AC121F77}");

// The drawing editor's operations, in page millimetres.
struct IPlvResize : IUnknown {
  // Handle resizes towards the pointer (nx, ny).
  virtual HRESULT STDMETHODCALLTYPE ResizeNW(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeSE(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeNE(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeSW(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeN(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeS(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeW(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeE(float nx, float ny) = 0;
  // The box's min corner goes to (deltaX, deltaY): a position, not a step.
  virtual HRESULT STDMETHODCALLTYPE Move(float deltaX, float deltaY) = 0;
  virtual HRESULT STDMETHODCALLTYPE Resize(float nx, float ny) = 0;
  virtual HRESULT STDMETHODCALLTYPE Rotate(float ox, float oy, float nx, float ny) = 0;

 protected:
  ~IPlvResize() = default;
};
KS_DECLARE_IID(IPlvResize, "{46DBE656-6AB4-4722-8D47-A7445B5C73DA}");
