// IKS_MarkupNote2D: the screen note's automation interface (dual): a text
// label fixed to the view window at fractions of the viewport's width and
// height, always in front. Members stand in ascending dispid order.
//
//   note->SetPosition(0.25, 0.25);  note->SetText(ks::Bstr(u"Top view"));
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// Positions here are fractions of the viewport and not model coordinates: in a viewport of 800 by
// 600 pixels, 0.25 and 0.25 stand for 200 and 150 pixels, and after a resize to 1600 by 600 the
// same values stand for 400 and 150. That is why there is no Z and no anchor point among the
// members. The 32 members occupy vtable slots 7 to 38, so a pointer to this interface can't be
// used as one to the 3D note.
struct IKS_MarkupNote2D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  // Only X and Y exist, so dispid 52, which is PositionZ on the other markups, is unused here.
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  // Takes two arguments where the 3D note's method of the same name and dispid, 110, takes three.
  // A late-bound caller that treats both kinds of note alike has to tell them apart before
  // calling.
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  // The way to write the label, since the text property has only a get. The argument is a BSTR,
  // which carries its length in front of the characters, so a plain wide string literal won't do;
  // the example at the top wraps it in ks::Bstr.
  virtual HRESULT STDMETHODCALLTYPE SetText(BSTR labelText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  // The second parameter is an output even though its name is flag: it sits in the place that the
  // other markup interfaces call ok.
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTemporaryText(BSTR tmpText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Callers holding this interface can't destroy the object with delete and have to call Release.
  ~IKS_MarkupNote2D() = default;
};
// Must differ from the 3D note's IID, because the two vtables part ways after get_PositionY.
KS_DECLARE_IID(IKS_MarkupNote2D, "{CFD7DF8D-56BC-4BF3-A2C2-2EED2A8B88ED}");

// This is a subset of the 3D note's numbering, except that GetType is 101 here and 100 there.
// SetText and SetTemporaryText keep 201 and 460 on both notes, while 200, the 3D note's SetPoint,
// is left empty because a screen note has no such member. A member added later needs an unused
// number and its place in ascending order.
KS_DISPATCH_TABLE(IKS_MarkupNote2D,
  ks::DispPropGet<&IKS_MarkupNote2D::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupNote2D::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupNote2D::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupNote2D::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupNote2D::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupNote2D::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupNote2D::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupNote2D::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupNote2D::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupNote2D::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupNote2D::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupNote2D::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupNote2D::get_PositionY>(u"PositionY", 51),
  ks::DispMethod<&IKS_MarkupNote2D::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_MarkupNote2D::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupNote2D::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupNote2D::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupNote2D::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupNote2D::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupNote2D::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupNote2D::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupNote2D::SetText>(u"SetText", 201),
  ks::DispMethod<&IKS_MarkupNote2D::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupNote2D::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupNote2D::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupNote2D::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupNote2D::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupNote2D::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupNote2D::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupNote2D::SetTemporaryText>(u"SetTemporaryText", 460),
  ks::DispMethod<&IKS_MarkupNote2D::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupNote2D::GetXLine>(u"GetXLine", 471))
