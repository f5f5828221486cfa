// The 2D control's layers: PlvLayer (one layer of a drawing, an ordered
// list of drawables) and PlvLayers (a drawing's layer collection). A layer
// answers IKS_Layer (dual, default: the 2D object model's face) and
// IPlvLayer (the drawing's working face); the collection answers IKS_Layers
// (dual, default) and IPlvLayers.
//
//   ks::ComPtr<IKS_Layer> layer;   control->CreateLayer(&layer);   // bound to the control
//   drawingLayers->Add(VariantOf(layer));     // named "layer<n>", attached to the drawing
//   ks::ComPtr<IKS_Drawables> d;   layer->get_Drawables(&d);   d->Add(VariantOf(raster));
//
// Lengths are page millimetres. Render, GetBoundBox, Picking and the moves
// need the layer ready (bound, in a drawing, the control ready): otherwise
// E_PENDING and nothing changes. Failures of saves and reads are told in the
// VARIANT_BOOL with S_OK.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "viewer2d/iplv_bound_box_2d.h"
#include "viewer2d/iplv_context.h"

struct IPlvDrawing;

struct IPlvLayer : IUnknown {
  // The control's address as VT_PTR; res is left untouched.
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT owner, VARIANT_BOOL* res) = 0;
  // Draws the drawables in list order on the control's current graphics
  // (nothing when hidden).
  virtual HRESULT STDMETHODCALLTYPE Render() = 0;
  // The owning drawing, not counted.
  virtual HRESULT STDMETHODCALLTYPE SetDrawing(IPlvDrawing* drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundBox(IPlvBoundBox2D** box) = 0;
  virtual HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) = 0;
  // Places the layer for the drawing's new origin.
  virtual HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) = 0;
  // Resizes the layer for the drawing's new width and height.
  virtual HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) = 0;
  // Deletes and drops the drawables, unbinds, raises LayerDeleted.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // "<destDir><GUID>.emf"; destDir ends with a separator.
  virtual HRESULT STDMETHODCALLTYPE SaveAsEMF(BSTR rootName, BSTR destDir, VARIANT_BOOL* res) = 0;
  // "<destDir><GUID>.jpg" of a layer holding one raster or snapshot.
  virtual HRESULT STDMETHODCALLTYPE SaveAsRaster(BSTR rootName, BSTR destDir, VARIANT_BOOL* res) = 0;
  // The ks:LAYER element (an IKsXmlNode); null for a layer without drawables.
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                                  VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  // Raises LayerEditingComplete and LayerRenamed only on a change.
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDrawing(IPlvDrawing** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsSnapshot(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsRaster(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE RequiresOffset(int* offsetX, int* offsetY, VARIANT_BOOL* res) = 0;
  // The metafiles' replacement colour as a COLORREF (red in the low byte).
  virtual HRESULT STDMETHODCALLTYPE get_CustomColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CustomColor(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UseCustomColor(VARIANT_BOOL* use) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UseCustomColor(VARIANT_BOOL use) = 0;

 protected:
  ~IPlvLayer() = default;
};
KS_DECLARE_IID(IPlvLayer, "{28332CD7-6F03-4DC0-ABF3-CD6912A8471D}");

struct IPlvLayers : IUnknown {
  // The first layer with that id (counted); null when none.
  virtual HRESULT STDMETHODCALLTYPE FindByID(LONG id, IKS_Layer** layer) = 0;
  // Removes the first layer with that id; the drawing rebuilds its fast map.
  virtual HRESULT STDMETHODCALLTYPE RemoveByID(LONG id) = 0;

 protected:
  ~IPlvLayers() = default;
};
KS_DECLARE_IID(IPlvLayers, "{8BA3C6D2-108E-42F5-ACFA-6445CBF1DA34}");
