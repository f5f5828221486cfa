// A page of the 2D document (PlvDocPage), its drawing collection
// (PlvDrawings) and the control's page collection (PlvDocPages). The page answers IPlvDocPage (dual, default) and
// IPlvDocPagePrivate; it owns the z-ordered lists of its drawings and
// markups (first = backmost), draws them, hit-tests them, writes itself as
// ks:PAGE and coordinates its drawings' fast maps.
//
//   ks::ComPtr<IPlvDocPage> page;   control->CreatePage(&page);
//   ks::ComPtr<IPlvDrawings> drawings;   page->get_Drawings(&drawings);
//   drawings->Add(VariantOf(drawing));   // SetPage, DrawingAdded, repaint
//
// Lengths are page millimetres. Members that need the page bound (Init)
// and the control ready answer E_PENDING otherwise. IPlvMarkup and
// IPlvMarkups are the markups' own interfaces (iplv_markup.h).
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IPlvDrawing;
struct IPlvDrawings;
struct IPlvMarkup;
struct IPlvMarkups;

struct IPlvDocPage : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Drawings(IPlvDrawings** drawings) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Markups(IPlvMarkups** markups) = 0;
  // Clears the page: drawings and markups deleted.
  virtual HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) = 0;
  // The ks:PAGE element (an IKsXmlNode).
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendMarkupBack(IPlvMarkup* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendMarkupFront(IPlvMarkup* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendMarkupBackward(IPlvMarkup* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendMarkupForward(IPlvMarkup* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteMarkup(IPlvMarkup* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendDrawingBack(IKS_PaperSpace* ps, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendDrawingFront(IKS_PaperSpace* ps, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendDrawingBackward(IKS_PaperSpace* ps, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendDrawingForward(IKS_PaperSpace* ps, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteDrawing(IPlvDrawing* dr, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDrawingBoundingBox(IKS_BoundingBox2D** box) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMarkupBoundingBox(IKS_BoundingBox2D** box) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                                  IKS_PaperSpace** drawing, VARIANT_BOOL* res) = 0;
  // The paper colour as a COLORREF.
  virtual HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DrawPage(VARIANT_BOOL* draw) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DrawPage(VARIANT_BOOL draw) = 0;

 protected:
  ~IPlvDocPage() = default;
};
KS_DECLARE_IID(IPlvDocPage, "{E562D88F-4339-46C9-9E41-C5AB8065039D}");

struct IPlvDocPagePrivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(int pn) = 0;
  virtual HRESULT STDMETHODCALLTYPE Picking(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPicked(IPlvDrawing** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSelectedDrawing(IPlvDrawing* drawing, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSelectedMarkup(IPlvMarkup* markup, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdatePageSize() = 0;
  // Paper and content without the frame (printing, image export).
  virtual HRESULT STDMETHODCALLTYPE RenderContent(int pn) = 0;
  // The width in pixels of one drawing's fast map.
  virtual HRESULT STDMETHODCALLTYPE GetFastMapResolution(float* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ComputeFastMaps() = 0;
  virtual HRESULT STDMETHODCALLTYPE RenderPageFrame(int pn) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadXMLViewState(IUnknown* xmlFragment) = 0;

 protected:
  ~IPlvDocPagePrivate() = default;
};
KS_DECLARE_IID(IPlvDocPagePrivate, "{3F8EFEF7-E567-48DE-A333-CA01B2B21881}");

// The page's drawings, 1-based, first drawn first.
struct IPlvDrawings : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvDrawing** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindByID(LONG id, IPlvDrawing** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindByName(BSTR name, IPlvDrawing** out) = 0;

 protected:
  ~IPlvDrawings() = default;
};
KS_DECLARE_IID(IPlvDrawings, "{132257DF-AB93-4B74-9C62-81B5285AD3BB}");

// The control's pages, 1-based, in document order.
struct IPlvDocPages : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvDocPage** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IPlvDocPages() = default;
};
KS_DECLARE_IID(IPlvDocPages, "{28305141-5ECC-4D9F-ABB2-4F0B72AF1535}");
