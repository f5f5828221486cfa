// IKS_MarkupMassProperties: the mass-properties markup's automation
// interface (dual, 41 members): the common members every dual kind
// interface shares, the label position, the node, the property shown
// (0 volume, 1 surface area, 2 centre of mass), the computed values and
// the summing of further nodes. Members stand in ascending dispid order, a
// property's get before its put.
//
//   mass->SetNode(node);  mass->SetPType(0);
//   BSTR text;  mass->get_text(&text);     // "Volume = 1000.00 mm³"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// The usual sequence is to give the node with SetNode, choose the value with SetPType, then read
// the label through get_text or the figures through the Compute members. For a cube with 10 mm
// edges, type 0 corresponds to a volume of 1000 mm³ and type 1 to a surface area of 600 mm². The
// 41 members fill vtable slots 7 to 47, after the seven of IUnknown and IDispatch, and a new one
// placed between them would shift all that follow.
struct IKS_MarkupMassProperties : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  // With no unit members on this interface, id directly follows text in the vtable, at slot 12. On
  // the vertex markup that slot holds get_unit, so the two interfaces can't stand in for each
  // other although they share many members.
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // The node property is read-only, and SetNode, a method with another dispid, does the writing.
  // The result is a bare IUnknown: the caller needs QueryInterface to reach a more specific
  // interface and, by COM convention, releases the pointer when done.
  virtual HRESULT STDMETHODCALLTYPE get_node(IUnknown** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNode(IUnknown* node) = 0;
  // The choice is a plain LONG and not an enum, so the compiler can't help with its meaning: 0, 1
  // and 2 are the values described at the top. Type 2 has three coordinates behind it, which the
  // three ComputeCenterofMass members return separately.
  virtual HRESULT STDMETHODCALLTYPE SetPType(LONG type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  // This is an ordinary interface call and doesn't consume the caller's reference, so the pointer
  // still has to be released afterwards.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // Each Compute member names its own quantity and takes no type, so a caller can ask for the area
  // without first changing the type that SetPType chose. The number arrives as a bare double, with
  // no unit text beside it as there is in the label.
  virtual HRESULT STDMETHODCALLTYPE ComputeVolume(double* volume) = 0;
  virtual HRESULT STDMETHODCALLTYPE ComputeSurfaceArea(double* area) = 0;
  // A full centre of mass takes three calls, one per axis. Check each HRESULT before putting the
  // coordinates together, because one call can fail on its own.
  virtual HRESULT STDMETHODCALLTYPE ComputeCenterofMassX(double* x) = 0;
  virtual HRESULT STDMETHODCALLTYPE ComputeCenterofMassY(double* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE ComputeCenterofMassZ(double* z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;
  // Takes one further node per call, so several nodes mean several calls. It has no output
  // parameter: the call itself reports only an HRESULT and no figure. It stands after GetXLine
  // because its dispid, 472, is the highest here.
  virtual HRESULT STDMETHODCALLTYPE ComputeMultiNodeProperties(IUnknown* node) = 0;
 protected:
  // Not public, so a delete through the interface pointer doesn't compile and Release remains the
  // way to let go of the object.
  ~IKS_MarkupMassProperties() = default;
};
// QueryInterface tells this interface from the other markup interfaces by this value, so it must
// stay unique and must change if the vtable above does.
KS_DECLARE_IID(IKS_MarkupMassProperties, "{8A2AFFE8-CF50-4D22-977D-8B51A28FDD37}");

// The numbers are the contract for late-bound callers, who may have stored them, so existing ones
// must not be reused or renumbered. Gaps are normal: 4, which is unit on the vertex markup, is
// left out here, and 8 to 49 are free. GetType is 101 here but 100 on the free-edge markup and the
// 3D note, so a dispid must be looked up for each interface and not carried over.
KS_DISPATCH_TABLE(IKS_MarkupMassProperties,
  ks::DispPropGet<&IKS_MarkupMassProperties::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupMassProperties::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupMassProperties::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupMassProperties::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupMassProperties::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupMassProperties::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_node>(u"node", 60),
  ks::DispMethod<&IKS_MarkupMassProperties::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_MarkupMassProperties::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupMassProperties::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupMassProperties::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupMassProperties::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupMassProperties::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupMassProperties::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupMassProperties::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupMassProperties::SetNode>(u"SetNode", 201),
  ks::DispMethod<&IKS_MarkupMassProperties::SetPType>(u"SetPType", 300),
  ks::DispMethod<&IKS_MarkupMassProperties::GetPType>(u"GetPType", 301),
  ks::DispMethod<&IKS_MarkupMassProperties::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupMassProperties::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupMassProperties::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupMassProperties::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupMassProperties::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupMassProperties::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupMassProperties::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeVolume>(u"ComputeVolume", 460),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeSurfaceArea>(u"ComputeSurfaceArea", 461),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeCenterofMassX>(u"ComputeCenterofMassX", 462),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeCenterofMassY>(u"ComputeCenterofMassY", 463),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeCenterofMassZ>(u"ComputeCenterofMassZ", 464),
  ks::DispMethod<&IKS_MarkupMassProperties::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupMassProperties::GetXLine>(u"GetXLine", 471),
  ks::DispMethod<&IKS_MarkupMassProperties::ComputeMultiNodeProperties>(u"ComputeMultiNodeProperties", 472))
