// IKS_MarkupVertex: the vertex markup's automation interface (dual): the
// common members every dual kind interface shares, the label position, the
// picked point (as stored, not in the frame) and SetPoint. Members stand in
// ascending dispid order, a property's get before its put.
//
//   vertex->SetPoint(1, 2, 3);  vertex->SetPosition(5, 5, 5);
//   BSTR text;  vertex->get_text(&text);   // "[1.00,2.00,3.00] mm"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// SetPoint stores the picked point and SetPosition places the label, and neither call carries the
// other's values. PointX to PointZ return what was stored: after SetPoint(1, 2, 3) PointX is 1,
// even when a reference frame is set. Of the five markup interfaces here, this one alone has the
// unit property, which puts its id and the members after it at later vtable slots than elsewhere.
// The 37 members run from slot 7 to slot 43.
struct IKS_MarkupVertex : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  // The label shows the point with two decimals, so it is unsuited to reading coordinates back:
  // 1.234 would appear as 1.23. PointX, PointY and PointZ return doubles instead.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  // The unit pair takes slots 12 and 13 and moves get_id to 14, whereas get_id is at 12 on the
  // other four interfaces. The value is a string, such as the mm at the end of the example label,
  // and by COM convention the caller frees the copy it gets.
  virtual HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_unit(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // Read-only and one axis per call; SetPoint replaces the three together.
  virtual HRESULT STDMETHODCALLTYPE get_PointX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  // GetXML is the counterpart that hands the text out. Its BSTR belongs to the caller, whereas the
  // one passed in here stays the caller's own to free after the call.
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPoint(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  // Takes the frame as a plain IDispatch, so no frame type is needed in this header. Read ok as
  // well as the HRESULT to learn the outcome.
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Objects are let go through Release; this line makes a mistaken delete through the interface
  // pointer a compile error.
  ~IKS_MarkupVertex() = default;
};
// Ties the IID to the struct, so the same value has to serve both those who ask for the interface
// and the object that answers.
KS_DECLARE_IID(IKS_MarkupVertex, "{8CAA2BC8-CCBD-439E-8926-77A1F5142E7C}");

// The point is at 65 to 67 here, not at 53 to 55 as on the 3D note and the free-edge markup, so a
// script that stored 53 from one of those finds no member under it. Dispid 4 is in use only here,
// for unit. SetPoint is 200, as on the 3D note. Renaming an entry breaks scripts that look members
// up by name, and renumbering breaks those that keep the dispid.
KS_DISPATCH_TABLE(IKS_MarkupVertex,
  ks::DispPropGet<&IKS_MarkupVertex::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupVertex::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupVertex::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupVertex::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupVertex::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupVertex::get_unit>(u"unit", 4),
  ks::DispPropPut<&IKS_MarkupVertex::put_unit>(u"unit", 4),
  ks::DispPropGet<&IKS_MarkupVertex::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupVertex::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupVertex::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupVertex::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupVertex::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupVertex::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupVertex::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupVertex::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_MarkupVertex::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_MarkupVertex::get_PointX>(u"PointX", 65),
  ks::DispPropGet<&IKS_MarkupVertex::get_PointY>(u"PointY", 66),
  ks::DispPropGet<&IKS_MarkupVertex::get_PointZ>(u"PointZ", 67),
  ks::DispMethod<&IKS_MarkupVertex::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_MarkupVertex::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupVertex::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupVertex::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupVertex::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupVertex::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupVertex::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupVertex::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupVertex::SetPoint>(u"SetPoint", 200),
  ks::DispMethod<&IKS_MarkupVertex::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupVertex::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupVertex::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupVertex::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupVertex::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupVertex::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupVertex::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupVertex::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupVertex::GetXLine>(u"GetXLine", 471))
