// KS_Node (coclass ks_node): the scripts' handle on one node of the shown
// scene, an assembly, a part instance or one basic element of a part
// instance. It holds no geometry: the node's GUID and element id name it
// in the kernel, reached only through the control's scene link, and a few
// values (name, path, kernel id, colours, display mode) are cached when it
// is bound. The control is reached through its control link, so a node a
// script keeps after the control is gone answers its defaults.
//
//   ks::ComPtr<IKS_Node> node = KS_Node::Bind(control, u"{guid}", 0);
//   node->GetFirstChild(&child);      // children bound by kernel id
//
// Bound: the control is still there. Resolved: bound, and the kernel knew
// the node when it was bound (id is not -1). Members that need the scene do
// nothing for a node that is not and answer S_OK with empty, zero, -1,
// FALSE or null results. Window thread only.
#pragma once

#include <memory>

#include "platform/com/block_cache.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatchtable.h"
#include "utility/gp_transform.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/src/objects/ks_node_dispatch.h"
#include "viewer3d/src/objects/orbis_control_link.h"

class OX_SceneGraph3;

namespace orbis3d {

// IKS_Node and IKS_NodeMaker both have SetUserID(BSTR): the node's tells the
// control, the maker's only stores. These two faces give each its own name.
class NodeAutomationFace : public ks::Dual<IKS_Node> {
 public:
  HRESULT STDMETHODCALLTYPE SetUserID(BSTR userId) final { return SetUserIdInControl(userId); }
  virtual HRESULT SetUserIdInControl(BSTR userId) = 0;
};
class NodeMakerFace : public IKS_NodeMaker {
 public:
  using Interface = IKS_NodeMaker;
  HRESULT STDMETHODCALLTYPE SetUserID(BSTR userId) final { return StoreUserId(userId); }
  virtual HRESULT StoreUserId(BSTR userId) = 0;
};

}  // namespace orbis3d

// A walk of the tree makes and drops one node per child, so nodes are made
// in blocks of the thread's cache.
class KS_Node final
    : public ks::ComObject<KS_Node, orbis3d::NodeAutomationFace, orbis3d::NodeMakerFace>,
      public ks::ThreadCachedAllocation<KS_Node> {
 public:
  // The root's render-mode bits right after binding.
  static constexpr ULONG kRootShadingFlags = 0x703802;
  // Made, called and released on the control's window thread only.
  static constexpr bool kApartmentThreaded = true;

  // Provided, so that making a node (a walk makes one per child) does not
  // first zero its 480 bytes: every member starts at its own initial value.
  KS_Node();

  // A new node bound by GUID and element id (init2); null when no object
  // can be made.
  static ks::ComPtr<IKS_Node> Bind(IUnknown* control, const WCHAR* guid, LONG element);
  // The same bound by kernel id (Init).
  static ks::ComPtr<KS_Node> BindById(IUnknown* control, LONG id);

  // --- IKS_Node ----------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_id(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_ExtColorBlue(float* value) override;
  HRESULT STDMETHODCALLTYPE get_ExtColorGreen(float* value) override;
  HRESULT STDMETHODCALLTYPE get_ExtColorRed(float* value) override;
  HRESULT STDMETHODCALLTYPE get_IntColorBlue(float* value) override;
  HRESULT STDMETHODCALLTYPE get_IntColorGreen(float* value) override;
  HRESULT STDMETHODCALLTYPE get_IntColorRed(float* value) override;
  HRESULT STDMETHODCALLTYPE get_ShadingMode(SHORT* mode) override;
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR* userId) override;
  HRESULT STDMETHODCALLTYPE get_MinPoint(IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE get_MaxPoint(IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float* value) override;
  HRESULT STDMETHODCALLTYPE Focus() override;
  HRESULT STDMETHODCALLTYPE Deselect() override;
  HRESULT STDMETHODCALLTYPE GetFirstChild(IDispatch** child) override;
  HRESULT STDMETHODCALLTYPE GetNextChild(IDispatch** sibling) override;
  HRESULT STDMETHODCALLTYPE GetVolume(double precision, double* volume) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(double* area) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE SetXSection(VARIANT_BOOL cut) override;
  HRESULT STDMETHODCALLTYPE GetXSection(VARIANT_BOOL* cut) override;
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(double precision, IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE SetExtColor(float r, float g, float b) override;
  HRESULT STDMETHODCALLTYPE SetIntColor(float r, float g, float b) override;
  HRESULT STDMETHODCALLTYPE SetTransparency(float value) override;
  HRESULT STDMETHODCALLTYPE SetShadingMode(SHORT mode) override;
  HRESULT STDMETHODCALLTYPE Rotate(double x, double y, double z, double angle) override;
  HRESULT STDMETHODCALLTYPE Translate(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE CreateChild(IDispatch** child) override;
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE Hide(VARIANT_BOOL hide) override;
  HRESULT STDMETHODCALLTYPE IsHidden(VARIANT_BOOL* hidden) override;
  HRESULT STDMETHODCALLTYPE IsAssembly(VARIANT_BOOL* assembly) override;
  HRESULT STDMETHODCALLTYPE GetPropertyText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetPropertyText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE MirrorXY() override;
  HRESULT STDMETHODCALLTYPE MirrorXZ() override;
  HRESULT STDMETHODCALLTYPE MirrorYZ() override;
  HRESULT STDMETHODCALLTYPE SetDisplayEntityes(LONG entityType, VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE GetDisplayEntityes(LONG entityType, VARIANT_BOOL* shown) override;
  HRESULT STDMETHODCALLTYPE RelRotate(double x, double y, double z, double angle, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE RelTranslate(double x, double y, double z, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE AddChildNode(IKS_Node* node, VARIANT_BOOL* added) override;
  HRESULT STDMETHODCALLTYPE GetMinMax(IKS_Point* min, IKS_Point* max, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE SaveCurrentPosition() override;
  HRESULT STDMETHODCALLTYPE RestoreSavedPosition() override;
  HRESULT STDMETHODCALLTYPE CommitTransformation() override;
  HRESULT STDMETHODCALLTYPE CancelTransformation() override;
  HRESULT STDMETHODCALLTYPE GetPartID(INT* partId) override;
  HRESULT STDMETHODCALLTYPE GetPartName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE FrameToFrameTransform(IKS_ReferenceFrame* source, IKS_ReferenceFrame* target) override;
  HRESULT STDMETHODCALLTYPE GetPermanentID(BSTR* guid, LONG* elementId) override;
  HRESULT STDMETHODCALLTYPE get_ShadingFlags(ULONG* flags) override;
  HRESULT STDMETHODCALLTYPE put_ShadingFlags(ULONG flags) override;
  HRESULT STDMETHODCALLTYPE get_ChildrenCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_ChildItem(LONG index, IDispatch** child) override;
  HRESULT STDMETHODCALLTYPE get_NodeType(KS_NodeType* type) override;
  HRESULT STDMETHODCALLTYPE GetTriangles(SAFEARRAY** vertexCoordiantes, SAFEARRAY** TriangleVertexIndexes, SAFEARRAY** NormalsCoordinates, SAFEARRAY** TriangleNormalsIndexes, SAFEARRAY** VertexColorsValues, ULONG* NumTriangles) override;
  HRESULT STDMETHODCALLTYPE SetVerticesColor(SAFEARRAY* colors, VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE GetWorldTransformation(SAFEARRAY** transformationMatrix, VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE SetXSectionColor(float r, float g, float b) override;
  HRESULT STDMETHODCALLTYPE GetXSectionColorIntRGB(LONG* r, LONG* g, LONG* b) override;
  HRESULT STDMETHODCALLTYPE Activate3DWidget(BSTR widgetType, IKS_ReferenceFrame* frame, VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE Deactivate3DWidget(VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE Hilight(VARIANT_BOOL on) override;
  HRESULT STDMETHODCALLTYPE GetXSectionStatus(KS_XSectionStatus* status) override;
  HRESULT STDMETHODCALLTYPE GetVisibilityStatus(KS_VisibilityStatus* status) override;
  HRESULT STDMETHODCALLTYPE RelMirrorXY(IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE RelMirrorXZ(IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE RelMirrorYZ(IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE RelScale(double x, double y, double z, IKS_ReferenceFrame* frame) override;
  HRESULT SetUserIdInControl(BSTR userId) override;

  // --- IKS_NodeMaker -------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE Init(IUnknown* control, LONG id) override;
  HRESULT StoreUserId(BSTR userId) override;
  HRESULT STDMETHODCALLTYPE reset() override;
  HRESULT STDMETHODCALLTYPE GetTemporaryTransformation(double* matrix) override;
  HRESULT STDMETHODCALLTYPE init2(IUnknown* control, BSTR nodeGuid, LONG basicElementId) override;

 private:
  Orbis* Control() const { return link_ ? link_->Control() : nullptr; }
  // The control's scene link, or null when unbound or without a kernel.
  OX_SceneGraph3* Scene() const;
  bool Bound() const { return Control() != nullptr; }
  bool Resolved() const { return Bound() && id_ != -1; }
  // The node's GUID; a node bound by kernel id looks it up by its path on
  // first use, so a walk that reads only names and kinds makes no lookup.
  const WCHAR* Guid() const;
  // The node's path; a node bound by kernel id asks for it on first use.
  const ks::Bstr& Path() const;
  // A node bound by kernel id reads its colours and shading mode on first
  // use of any of them, so a walk that reads only names and kinds asks the
  // kernel nothing more.
  void LoadLooks();
  // What a node bound by id has not read yet, read while the kernel still
  // answers (before the node is deleted or loses its control).
  void LoadPending();
  // Init's work once the link to the control is set.
  HRESULT BindToId(LONG id);
  bool HasGuid() const { return *Guid() != u'\0'; }
  IUnknown* ControlUnknown() const;
  // The view drawn again at once, the relative markups first.
  void RedrawNow();
  // A frame's matrices (left as they are without a frame); E_INVALIDARG for
  // a frame without the frames' private interface.
  HRESULT FrameMatrices(IKS_ReferenceFrame* frame, GP_Transform<double>& toWorld,
                        GP_Transform<double>& toFrame) const;
  bool AnimatesMoves() const;
  HRESULT RelMirror(const GP_Transform<double>& mirror, IKS_ReferenceFrame* frame);
  template <class Step>
  void Animate(double steps, Step step);
  // The node's render-mode bits (element 1 stands for an element-0 node);
  // the kernel's default when it cannot tell.
  ULONG RenderMode() const;
  int BitOverNode(ULONG bit) const;
  // A node bound by id to `found`, a child of kernel node `parent`; null
  // when `found` is -1.
  ks::ComPtr<IDispatch> ChildNode(int parent, int found) const;
  // UpdatePart with the id, then UpdatePartElement with the GUID and element.
  void FirePartChanged();

  orbis3d::OrbisControlLinkRef link_;
  ks::Bstr userId_;
  ks::Bstr name_;
  mutable ks::Bstr path_;
  mutable bool pathPending_ = false;
  mutable ks::Bstr guid_;
  mutable bool guidPending_ = false;
  bool looksPending_ = false;
  LONG element_ = 0;
  LONG id_ = -1;
  // The parent's kernel id when GetFirstChild or GetNextChild found the
  // node (-1: found otherwise).
  int parentId_ = -1;
  GL_Color external_;
  GL_Color internal_;
  GL_Color section_;
  ULONG shadingFlags_ = 0;
  LONG shadingMode_ = 0;
  // The position SaveCurrentPosition kept; null for none, which restores
  // the identity. Held apart, as a walk makes many nodes that never save.
  std::unique_ptr<GP_Transform<double>> saved_;
  bool mirrorSwitchPending_ = false;
};
