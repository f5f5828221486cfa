// IKS_MarkupBoundBox: the bounding-box markup's automation interface
// (dual). Its common members are those every dual kind interface shares;
// the box adds its three label positions, its node and the label setters.
// Members stand in ascending dispid order, a property's get before its put.
//
//   box->SetNode(node);                    // an IKS_Node of the scene
//   BSTR text;  box->get_text(&text);      // "[Dx=12.00 mm][Dy=3.50 mm][Dz=7.25 mm]"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// The slots here are not those of the other markup interfaces, even where the names agree: GetType
// has slot 30 in this one and slot 32 in the three-point circle. A pointer to one markup interface
// therefore can't be cast to another; ask for the other with QueryInterface. Code that must handle
// several kinds alike can go through IDispatch by name.
struct IKS_MarkupBoundBox : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  // The unit travels as text in both directions. For put_unit the caller keeps ownership of the
  // BSTR and frees it after the call, as COM lays down for in parameters; the string from get_unit
  // is the caller's to free.
  virtual HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_unit(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  // Nine properties give the three label positions: the first letter names the label and the last
  // the coordinate, so YPositionX is the x coordinate of the Y label. Their dispids run on in that
  // order, 50 to 52 for X, 53 to 55 for Y and 56 to 58 for Z.
  virtual HRESULT STDMETHODCALLTYPE get_XPositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_XPositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_XPositionZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_YPositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_YPositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_YPositionZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ZPositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ZPositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ZPositionZ(double* value) = 0;
  // The measured node (with a reference), or null.
  virtual HRESULT STDMETHODCALLTYPE get_node(IUnknown** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  // This interface has no PositionX, PositionY or PositionZ to read such a position back, unlike
  // the circle, the distance and the draft angle. What can be read are the positions of the three
  // labels.
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  // The style is a LONG here and on the distance markup, but a BSTR on the circle and the draft
  // angle, under the same name and dispid 134. A caller that treats markups alike has to choose
  // the argument type by kind.
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  // Each of the three setters moves one label and takes all of its coordinates at once. The
  // matching properties have no put, so writing goes through these methods alone, under dispids
  // 140 to 142.
  virtual HRESULT STDMETHODCALLTYPE SetXPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetYPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetZPosition(double x, double y, double z) = 0;
  // Setting the node is a method with dispid 201, while reading it is the property node with
  // dispid 60. A script therefore calls SetNode(n); an assignment to node finds no put in the
  // table. Both sides use plain IUnknown, so after get_node a caller needs QueryInterface to reach
  // the node's own members, and has to release the pointer when done.
  virtual HRESULT STDMETHODCALLTYPE SetNode(IUnknown* node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  // There are two results: the HRESULT of the call and the flag in ok. A caller should look at
  // both, and has to supply a variable for the flag.
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // The destructor stays out of the clients' reach and out of the vtable. The object's life is
  // governed by AddRef and Release, and the method Delete doesn't relieve a caller of releasing
  // its own reference.
  ~IKS_MarkupBoundBox() = default;
};
// This id must be unlike that of each other interface, since a QueryInterface for it promises
// exactly the 44 members above. When copying this header for a new markup, give the copy an id of
// its own.
KS_DECLARE_IID(IKS_MarkupBoundBox, "{1FC1421C-BC2A-4253-9BC9-7C4EB83068DC}");

// The table has one entry for each of the 44 members, in the order of the declarations. A member
// added to the struct alone can be called through the vtable but is not found by a script. No line
// may take a dispid used for another name, since the number is what an invoke is resolved by.
KS_DISPATCH_TABLE(IKS_MarkupBoundBox,
  ks::DispPropGet<&IKS_MarkupBoundBox::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_unit>(u"unit", 4),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_unit>(u"unit", 4),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupBoundBox::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_XPositionX>(u"XPositionX", 50),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_XPositionY>(u"XPositionY", 51),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_XPositionZ>(u"XPositionZ", 52),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_YPositionX>(u"YPositionX", 53),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_YPositionY>(u"YPositionY", 54),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_YPositionZ>(u"YPositionZ", 55),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_ZPositionX>(u"ZPositionX", 56),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_ZPositionY>(u"ZPositionY", 57),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_ZPositionZ>(u"ZPositionZ", 58),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_node>(u"node", 60),
  ks::DispMethod<&IKS_MarkupBoundBox::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_MarkupBoundBox::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupBoundBox::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupBoundBox::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupBoundBox::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupBoundBox::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupBoundBox::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupBoundBox::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupBoundBox::SetXPosition>(u"SetXPosition", 140),
  ks::DispMethod<&IKS_MarkupBoundBox::SetYPosition>(u"SetYPosition", 141),
  ks::DispMethod<&IKS_MarkupBoundBox::SetZPosition>(u"SetZPosition", 142),
  ks::DispMethod<&IKS_MarkupBoundBox::SetNode>(u"SetNode", 201),
  ks::DispMethod<&IKS_MarkupBoundBox::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupBoundBox::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupBoundBox::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupBoundBox::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupBoundBox::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupBoundBox::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupBoundBox::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupBoundBox::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupBoundBox::GetXLine>(u"GetXLine", 471))
