// IKS_MarkupFreeEdge: the free-edge markup's automation interface (dual, 44
// members): the common members of the dual kind interfaces (without the
// unit), the label position, the anchor (the chain's first point or the
// slot's centre), the chain's points, what the label shows, the edge's
// completion and coplanarity, the slot switch and the chain's length.
// Members stand in ascending dispid order, a property's get before its put.
//
//   edge->put_CenterOfSlot(VARIANT_TRUE);          // a closed chain's centre
//   double length = 0;  edge->GetLength(&length);
//   SAFEARRAY* xyz = nullptr;  edge->get_EdgePoints(&xyz);   // the caller destroys it
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/safearray.h"

// What the free-edge markup's label shows.
enum KS_MarkupFreeEdgeDisplay : int { ksLength = 0, ksCenter = 1 };

// Two ways lead to the same members. Compiled callers go through the vtable, where the declaration
// order fixes the slots: IUnknown takes 0 to 2, IDispatch 3 to 6, so get_StayFront is slot 7 and
// GetXLine, the 44th member, slot 50. Late-bound callers go through the dispids in the dispatch
// table below. Inserting or reordering a declaration moves each later slot and breaks callers
// already built. The EdgePoints array is flat: four points give 12 doubles, with point i at
// elements 3i to 3i+2.
struct IKS_MarkupFreeEdge : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  // There is no put for text: a caller can read the label but not write it through this property.
  // SetXText and SetXLine are separate pairs with dispids of their own. By COM convention, the
  // caller frees a returned BSTR with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  // The label position is read one coordinate at a time but written as a whole by SetPosition, so
  // a caller that moves only one axis has to read the other two first and pass them back.
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointZ(double* value) = 0;
  // x, y, z of every chain point (VT_R8, 3 n elements); the caller owns it.
  virtual HRESULT STDMETHODCALLTYPE get_EdgePoints(SAFEARRAY** points) = 0;
  // A late-bound caller handles this as a plain number, 0 for the length and 1 for the centre, so
  // renumbering the enum would change what existing scripts ask for.
  virtual HRESULT STDMETHODCALLTYPE get_DisplayType(KS_MarkupFreeEdgeDisplay* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayType(KS_MarkupFreeEdgeDisplay value) = 0;
  // The edge's completion; without an edge the output is left as it is.
  virtual HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* complete) = 0;
  // It takes no argument, so it can only set completion and has no counterpart here that clears
  // it. Callers of IsComplete should initialise their variable first, since without an edge the
  // call leaves it untouched and a success code alone doesn't show that it was written.
  virtual HRESULT STDMETHODCALLTYPE SetComplete() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EdgeCoplanarity(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EdgeCoplanarity(VARIANT_BOOL value) = 0;
  // The switch bears on the anchor, so PointX, PointY and PointZ should be read again after
  // changing it. As a VARIANT_BOOL it uses -1 for true and 0 for false, so compare with
  // VARIANT_FALSE rather than with 1.
  virtual HRESULT STDMETHODCALLTYPE get_CenterOfSlot(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CenterOfSlot(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  // A numeric identifier with no setter, distinct from the id property, which is a string the
  // caller can both read and write.
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  // The outcome comes back in ok, apart from the HRESULT, so a caller needs to look at both.
  // GetReferenceFrame hands out an interface pointer, which by COM convention the caller releases.
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLength(double* length) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Protected, so nobody can delete the object through this interface pointer and its lifetime
  // stays with AddRef and Release. It is also not virtual, because a virtual destructor would add
  // vtable entries that the COM layout doesn't have.
  ~IKS_MarkupFreeEdge() = default;
};
// The IID stands for this exact vtable layout. Changing the order or a signature while keeping the
// IID would let built callers obtain the interface and then call the wrong slot.
KS_DECLARE_IID(IKS_MarkupFreeEdge, "{9E50B8E4-A891-4097-B999-72ADC048F192}");

// A property's get and put share one name and dispid (CenterOfSlot is 61 twice), while method
// pairs such as SetVisible and GetVisible have two. Each signature comes in through the member
// pointer, but names and numbers are literals that must be kept by hand. Dispids are per
// interface: 460 is GetLength here, but ComputeVolume on the mass-properties markup.
KS_DISPATCH_TABLE(IKS_MarkupFreeEdge,
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PointX>(u"PointX", 53),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PointY>(u"PointY", 54),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_PointZ>(u"PointZ", 55),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_EdgePoints>(u"EdgePoints", 56),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_DisplayType>(u"DisplayType", 57),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_DisplayType>(u"DisplayType", 57),
  ks::DispMethod<&IKS_MarkupFreeEdge::IsComplete>(u"IsComplete", 58),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetComplete>(u"SetComplete", 59),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_EdgeCoplanarity>(u"EdgeCoplanarity", 60),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_EdgeCoplanarity>(u"EdgeCoplanarity", 60),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_CenterOfSlot>(u"CenterOfSlot", 61),
  ks::DispPropPut<&IKS_MarkupFreeEdge::put_CenterOfSlot>(u"CenterOfSlot", 61),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetType>(u"GetType", 100),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupFreeEdge::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupFreeEdge::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupFreeEdge::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetLength>(u"GetLength", 460),
  ks::DispMethod<&IKS_MarkupFreeEdge::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupFreeEdge::GetXLine>(u"GetXLine", 471))
