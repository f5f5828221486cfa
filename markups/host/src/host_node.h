// HostNode: the host's scene node object, IKS_Node over one node of the
// host's real kernel scene (a part instance or assembly by GUID text, an
// element by its 1-based position). It answers what the markups ask of a
// node (box, volume, area, centre, type, path, assembly XML, identity);
// every other member answers E_NOTIMPL.
//
//   ks::ComPtr<IKS_Node> node = HostNode::Make(scene, u"{guid}", 0);
//   double v = 0;  node->GetVolume(1.0, &v);
#pragma once

#include <string>

#include "kernel/iscenegraph3.h"
#include "markups/host/src/host_objects.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_node.h"

namespace ombra {

// Make binds the object to a scene, a GUID and an element position, and that binding never changes
// afterwards. No answer is cached, so a later change to the scene shows in the next call. The
// members that answer E_NOTIMPL leave their out parameters untouched, so a caller must look at the
// HRESULT before reading them.
class HostNode : public ks::ComObject<HostNode, HostEarlyBound<IKS_Node>> {
 public:
  // Doesn't check that the GUID exists in the scene; an unknown one comes to light only when a
  // later query fails. Null means that the object couldn't be created.
  static ks::ComPtr<IKS_Node> Make(ISceneGraph3* scene, const std::u16string& guid, LONG elementId);

  // Refers to the string inside the object, so the node must stay alive while the reference is
  // used.
  const std::u16string& Guid() const { return guid_; }
  // 0 stands for the node as a whole; other values are passed to the kernel to address one
  // element.
  LONG ElementId() const { return elementId_; }

  // Asks for the element's name when a position is set. Without a scene the text is empty, not
  // null, and the caller frees it.
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  // Identity is read with GetPermanentID, which gives the GUID and element position together.
  HRESULT STDMETHODCALLTYPE get_id(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ExtColorBlue(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ExtColorGreen(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ExtColorRed(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IntColorBlue(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IntColorGreen(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IntColorRed(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ShadingMode(SHORT*) override { return E_NOTIMPL; }
  // Looked up by GUID alone, so each element of a node answers with the same path.
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR*) override { return E_NOTIMPL; }
  // Makes a new point in world coordinates, which the caller releases. Reading both corners costs
  // two kernel queries, where GetMinMax needs one.
  HRESULT STDMETHODCALLTYPE get_MinPoint(IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE get_MaxPoint(IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Focus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Deselect() override;
  HRESULT STDMETHODCALLTYPE GetFirstChild(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextChild(IDispatch**) override { return E_NOTIMPL; }
  // Gives 0 with S_OK when there is no scene or GUID, but -1 with E_UNEXPECTED when the kernel
  // fails or reports a negative volume.
  HRESULT STDMETHODCALLTYPE GetVolume(double precision, double* volume) override;
  // Gives 0 without a scene or GUID and -1 when the kernel fails, with S_OK in both cases, so the
  // value has to be tested.
  HRESULT STDMETHODCALLTYPE GetSurfaceArea(double* area) override;
  HRESULT STDMETHODCALLTYPE Select() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetXSection(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXSection(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // A node without a scene or GUID returns S_OK and a null point, so test the pointer as well as
  // the HRESULT.
  HRESULT STDMETHODCALLTYPE GetCenterOfMass(double precision, IDispatch** point) override;
  HRESULT STDMETHODCALLTYPE SetExtColor(float, float, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetIntColor(float, float, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTransparency(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShadingMode(SHORT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Rotate(double, double, double, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Translate(double, double, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserID(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateChild(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Delete() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Hide(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsHidden(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // An assembly can be recognised through get_NodeType, which answers ksAssembly for it.
  HRESULT STDMETHODCALLTYPE IsAssembly(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyText(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPropertyText(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorXY() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorXZ() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MirrorYZ() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDisplayEntityes(LONG, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplayEntityes(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RelRotate(double, double, double, double, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RelTranslate(double, double, double, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddChildNode(IKS_Node*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Fills points that the caller has made, and max may be null. S_OK comes back even when no box
  // was found or min is null, and the points then keep their old values.
  HRESULT STDMETHODCALLTYPE GetMinMax(IKS_Point* min, IKS_Point* max, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE SaveCurrentPosition() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RestoreSavedPosition() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CommitTransformation() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CancelTransformation() override { return E_NOTIMPL; }
  // Stays -1 unless the kernel confirms the id with status 1.
  HRESULT STDMETHODCALLTYPE GetPartID(INT* partId) override;
  HRESULT STDMETHODCALLTYPE GetPartName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FrameToFrameTransform(IKS_ReferenceFrame*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  // Echoes the two values given to Make without asking the scene, so it works even with no scene.
  HRESULT STDMETHODCALLTYPE GetPermanentID(BSTR* guid, LONG* elementId) override;
  HRESULT STDMETHODCALLTYPE get_ShadingFlags(ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ShadingFlags(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ChildrenCount(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ChildItem(LONG, IDispatch**) override { return E_NOTIMPL; }
  // Returns S_OK with ksNodeTypeError when the kernel fails or its kind has no counterpart here.
  HRESULT STDMETHODCALLTYPE get_NodeType(KS_NodeType* type) override;
  HRESULT STDMETHODCALLTYPE GetTriangles(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVerticesColor(SAFEARRAY*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWorldTransformation(SAFEARRAY**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetXSectionColor(float, float, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXSectionColorIntRGB(LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate3DWidget(BSTR, IKS_ReferenceFrame*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Deactivate3DWidget(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Hilight(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXSectionStatus(KS_XSectionStatus*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisibilityStatus(KS_VisibilityStatus*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RelMirrorXY(IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RelMirrorXZ(IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RelMirrorYZ(IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  // Asks by GUID alone; an empty string means that the kernel supplied no XML.
  HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE RelScale(double, double, double, IKS_ReferenceFrame*) override { return E_NOTIMPL; }

 private:
  // True only when low and high were filled by a successful query. On false their contents must
  // not be relied on.
  bool Box(IKS_ReferenceFrame* frame, float low[3], float high[3]);

  // Counted reference: the node keeps the scene alive, so nodes still held prolong its life beyond
  // the host's.
  ks::ComPtr<ISceneGraph3> scene_;
  // Empty makes the box and the measures stop before they reach the kernel.
  std::u16string guid_;
  LONG elementId_ = 0;
};

}  // namespace ombra
