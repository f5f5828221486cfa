// The 2D markups' common interface IPlvMarkup and the page's markup
// collection IPlvMarkups. Every markup kind (line, text, shape,
// measurement) answers IPlvMarkup beside its own dual kind interface; the
// page, the interaction modes and the control draw, hit-test, edit, order,
// save and load markups through it without knowing their kind.
//
//   ks::ComPtr<IPlvMarkups> markups;   page->get_Markups(&markups);
//   markups->Add(VariantOf(markup));   // Init, SetPage, complete or handed to the editor
//   VARIANT_BOOL hit;                  markup->Picking(120, 80, &hit);   // window pixels
//
// Coordinates of the input and picking members are window pixels; those of
// MoveTo and MoveBy are in the environment unit. A markup whose editable
// flag is clear ignores the changing members and answers S_OK. Members that
// need the markup bound (Init) and the control holding a document answer
// E_PENDING otherwise.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "viewer2d/iplv_context.h"

struct IPlvDocPage;

struct IPlvMarkup : IUnknown {
  // The control's address; the type must share a bit with 0x1A (VT_PTR).
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) = 0;
  // The markup, and the dashed frame of a picked one.
  virtual HRESULT STDMETHODCALLTYPE Render() = 0;
  // What editing shows (the handles).
  virtual HRESULT STDMETHODCALLTYPE RenderEdit() = 0;
  // The page that lists the markup (not counted).
  virtual HRESULT STDMETHODCALLTYPE SetPage(IPlvDocPage* page) = 0;
  // The markup's live box (counted), page millimetres.
  virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(IKS_BoundingBox2D** box) = 0;
  virtual HRESULT STDMETHODCALLTYPE Picking(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  // -1 nothing, 1000 the body, other values the kind's handles.
  virtual HRESULT STDMETHODCALLTYPE PickingHandle(LONG x, LONG y, int* handle) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select(VARIANT_BOOL flag, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) = 0;
  // The run-time id (never saved).
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsSelected(VARIANT_BOOL* selected) = 0;
  // (Re)starts interactive completion.
  virtual HRESULT STDMETHODCALLTYPE StartAutoComplete() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouseMove(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnChar(LONG c, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLDoubleClick(LONG x, LONG y, VARIANT_BOOL* goEdit) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartEditing() = 0;
  virtual HRESULT STDMETHODCALLTYPE StopEditing() = 0;
  // Z-order moves on the page's markup list.
  virtual HRESULT STDMETHODCALLTYPE SendBack(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendFront(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendBackward(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendForward(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  // Fires UpdateMarkup(id).
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserID(BSTR* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserID(BSTR id) = 0;
  // Local time; month 1-12.
  virtual HRESULT STDMETHODCALLTYPE SetCreationDate(LONG year, LONG month, LONG day, LONG hour, LONG mins,
                                                    LONG sec) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCreationDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                                                    LONG* sec) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLastChangeDate(LONG year, LONG month, LONG day, LONG hour, LONG mins,
                                                      LONG sec) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastChangeDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                                                      LONG* sec) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) = 0;
  // Removes the markup from its page.
  virtual HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) = 0;
  // The ks:MARKUP element (an IKsXmlNode, counted).
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) = 0;
  // Reads a ks:MARKUP element; res: the markup is complete.
  virtual HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) = 0;
  // The extra text, shown as a tooltip.
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHREF(BSTR link) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHREF(BSTR* link) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowXText(VARIANT_BOOL show) = 0;
  // The selected flag alone, nothing told.
  virtual HRESULT STDMETHODCALLTYPE SetSelectFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveTo(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) = 0;
  // A new enhanced metafile of the markup; the caller owns it.
  virtual HRESULT STDMETHODCALLTYPE GetMetafile(HENHMETAFILE* metafile) = 0;
  virtual HRESULT STDMETHODCALLTYPE Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEditable(VARIANT_BOOL* editable) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEditable(VARIANT_BOOL editable) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShadowingGet(VARIANT_BOOL* shadowing) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShadowingSet(VARIANT_BOOL shadowing) = 0;

 protected:
  ~IPlvMarkup() = default;
};
KS_DECLARE_IID(IPlvMarkup, "{585B5CCF-F0A2-4FB9-A0BD-9D941199807A}");

// The page's markups, 1-based, first drawn first.
struct IPlvMarkups : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvMarkup** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindByID(LONG id, IPlvMarkup** out) = 0;
  // The markup after (before) mk, wrapping around; the first (last) when
  // mk is not listed; null on an empty list.
  virtual HRESULT STDMETHODCALLTYPE NextOf(IPlvMarkup* mk, IPlvMarkup** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrevOf(IPlvMarkup* mk, IPlvMarkup** out) = 0;

 protected:
  ~IPlvMarkups() = default;
};
KS_DECLARE_IID(IPlvMarkups, "{7913CEB1-CDF5-4A18-832B-F3EC5D1CF427}");
