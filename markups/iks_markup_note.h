// IKS_MarkupNote: the 3D note's automation interface (dual): a text label
// in the scene with, unless made without one, an anchor point on the model,
// a leader and an arrowhead. The text is plain (SetText, typing) or rich
// (SetRTFText; the label shows its plain text). Members stand in ascending
// dispid order, a property's get before its put.
//
//   note->SetPoint(0, 0, 10);  note->SetPosition(5, 5, 15);
//   note->SetText(ks::Bstr(u"Check this edge"));
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// Two separate places define the note: the anchor on the model, written by SetPoint and read
// through PointX to PointZ, and the label, written by SetPosition and read through PositionX to
// PositionZ. With SetPoint(0, 0, 10) and SetPosition(5, 5, 15) the label sits 5 units away from
// its anchor along each axis. The 41 members take vtable slots 7 to 47 in the order declared, so
// that order has to stay as it is.
struct IKS_MarkupNote : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  // The text property has no put. Writing goes through SetText or SetRTFText, and after the latter
  // the label shows the plain text and not the markup.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // These carry dispids 53 to 55, the same as on the free-edge markup, whereas the vertex markup
  // has its point at 65 to 67.
  virtual HRESULT STDMETHODCALLTYPE get_PointX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  // All three coordinates are replaced in one call, so to change one the caller passes the other
  // two again from PointX, PointY or PointZ.
  virtual HRESULT STDMETHODCALLTYPE SetPoint(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetText(BSTR labelText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // The flag is stated in the negative: VARIANT_TRUE asks for a note without an anchor point,
  // VARIANT_FALSE for one with it. There is no matching getter, so a caller that needs the setting
  // later has to remember it.
  virtual HRESULT STDMETHODCALLTYPE SetWithoutPoint(VARIANT_BOOL withoutPoint) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // Separate from SetText, with its own dispid, and without a getter of its own.
  virtual HRESULT STDMETHODCALLTYPE SetTemporaryText(BSTR tmpText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRTFText(BSTR rtfText) = 0;
  // The six doubles are two triples, first the base and then the up values. Since all have the
  // same type, the compiler won't notice if the triples are swapped, and a late-bound caller must
  // supply all six.
  virtual HRESULT STDMETHODCALLTYPE SetPlane(double baseX, double baseY, double baseZ, double upX, double upY, double upZ) = 0;
  // The flag is write-only on this interface, so its present state can't be asked for here.
  virtual HRESULT STDMETHODCALLTYPE DisplayIn3D(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Keeps deletion out of callers' hands, as COM reference counting demands, and adds no vtable
  // entry because it isn't virtual.
  ~IKS_MarkupNote() = default;
};
// Built callers pair this IID with the slot order above. A changed layout needs a new IID, so that
// an old caller's QueryInterface fails cleanly instead of returning a table it misreads.
KS_DECLARE_IID(IKS_MarkupNote, "{5991FD1F-CF9C-4C23-BA74-A68B4C4E1ABE}");

// The entries follow the declarations one for one, so a new member needs both a declaration and an
// entry: without the entry, only vtable callers could reach it. Numbers above 459 differ in
// meaning between the markups: 461 is SetRTFText here and ComputeSurfaceArea on the
// mass-properties markup. No entry uses 0, the number Automation reserves for a default member, so
// scripts have to name the member they want.
KS_DISPATCH_TABLE(IKS_MarkupNote,
  ks::DispPropGet<&IKS_MarkupNote::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupNote::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupNote::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupNote::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupNote::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupNote::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupNote::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupNote::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupNote::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupNote::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupNote::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupNote::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupNote::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_MarkupNote::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_MarkupNote::get_PointX>(u"PointX", 53),
  ks::DispPropGet<&IKS_MarkupNote::get_PointY>(u"PointY", 54),
  ks::DispPropGet<&IKS_MarkupNote::get_PointZ>(u"PointZ", 55),
  ks::DispMethod<&IKS_MarkupNote::GetType>(u"GetType", 100),
  ks::DispMethod<&IKS_MarkupNote::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupNote::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupNote::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupNote::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupNote::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupNote::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupNote::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupNote::SetPoint>(u"SetPoint", 200),
  ks::DispMethod<&IKS_MarkupNote::SetText>(u"SetText", 201),
  ks::DispMethod<&IKS_MarkupNote::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupNote::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupNote::SetWithoutPoint>(u"SetWithoutPoint", 410),
  ks::DispMethod<&IKS_MarkupNote::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupNote::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupNote::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupNote::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupNote::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupNote::SetTemporaryText>(u"SetTemporaryText", 460),
  ks::DispMethod<&IKS_MarkupNote::SetRTFText>(u"SetRTFText", 461),
  ks::DispMethod<&IKS_MarkupNote::SetPlane>(u"SetPlane", 462),
  ks::DispMethod<&IKS_MarkupNote::DisplayIn3D>(u"DisplayIn3D", 463),
  ks::DispMethod<&IKS_MarkupNote::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupNote::GetXLine>(u"GetXLine", 471))
