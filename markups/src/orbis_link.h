// The markups' calls on the 3D control's automation interface. IOrbis is
// reached late-bound: the control is queried for IOrbis and called through
// its IDispatch by the members' dispids, so the markups depend on the
// control's dispatch contract only, not on its vtable.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"
#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"

namespace ombra {

class OrbisLink {
 public:
  // control: any interface of the control (IKS_OrbisPrivate); null links nothing.
  explicit OrbisLink(IUnknown* control);
  explicit operator bool() const { return orbis_ != nullptr; }

  // The renderer (property KSGraphics), null while the control has none.
  ks::ComPtr<IKSGraphics> Graphics() const;
  bool BackgroundBottomColor(GL_Color& colour) const;
  bool MarkupFontColor(GL_Color& colour) const;
  bool MarkupLabelColor(GL_Color& colour) const;
  // The face comes as a new string, freed here.
  bool MarkupFontProperties(ks::wstring& face, LONG& height, bool& bold, bool& italic) const;
  bool MarkupDecimalPlaces(LONG& places) const;
  bool PickingType(const char16_t* name) const;
  // The last picked point, as x, y, z; false without one.
  bool PickGetPoint(double& x, double& y, double& z) const;
  // The scene node picked last ("Parts" picking), or null.
  ks::ComPtr<IKS_Node> PickGetNode() const;
  // The free edge picked last ("freeformedge"), and the one picked to
  // continue its chain ("lastfreeformedge"), or null.
  ks::ComPtr<IKS_FreeEdge> PickGetEdge() const;
  ks::ComPtr<IKS_FreeEdge> PickGetAttachedEdge() const;
  // The scene node at a path, or null.
  ks::ComPtr<IKS_Node> SceneGetNode(BSTR path) const;
  // The first hit of the ray from start along direction: its point and its
  // node; false on a miss.
  bool SceneIntersectWithRay(IKS_Point* start, IKS_Vector* direction, GP_Point<double>& hit,
                             ks::ComPtr<IKS_Node>& node) const;
  // The frame named name among the control's reference frames, or null.
  ks::ComPtr<IKS_ReferenceFrame> ReferenceFrame(BSTR name) const;

 private:
  bool Colour(DISPID id, GL_Color& colour) const;
  ks::ComPtr<IKS_FreeEdge> Edge(DISPID id) const;
  ks::ComPtr<IDispatch> orbis_;
};

}  // namespace ombra
