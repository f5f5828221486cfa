// The scene node object of the 3D viewer control (coclass ks_node,
// CLSID_KS_Node in orbis3d_ids.h): IKS_Node, the dual automation face of one
// node of the shown scene (an assembly, a part instance or one basic element
// of a part instance), and IKS_NodeMaker, the private binding interface the
// control and the node objects use. IOrbis hands these objects out; they
// hold no geometry, only the node's GUID and element id and the control
// that bound them. Slots never move: the members stand in their fixed
// order, the dispids of IKS_Node in IKSNodeDispId.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "viewer3d/iks_reference_frame.h"

// The values travel through get_NodeType as plain LONGs, so they must keep their numbers. The
// error value stands well apart from the real types.
enum KS_NodeType : LONG {
  ksAssembly = 0,
  ksPartinstace = 1,
  ksTriangleMesh = 2,
  ksPolyline = 3,
  ksPointset = 4,
  ksNodeTypeError = 100,
};

// Adds the partial case that the VARIANT_BOOL of GetXSection cannot express. Do not convert
// between the two: here 0 means cut, while a VARIANT_BOOL of 0 is false.
enum KS_XSectionStatus : LONG { ksMaterialCut = 0, ksMaterialShown = 1, ksPartial = 2 };
// The same three-way answer for visibility, next to the yes or no of IsHidden. Compare with
// ksHidden, not VARIANT_TRUE: the first is 1, the second -1.
enum KS_VisibilityStatus : LONG { ksVisible = 0, ksHidden = 1, ksPartialVisibility = 2 };

// The declaration order is the binary layout. IUnknown and IDispatch fill slots 0 to 6, so
// get_Name is slot 7 and get_id slot 8. Inserting, removing or swapping a member makes callers
// built earlier land in the wrong method.
struct IKS_Node : IDispatch {
  // By COM convention a string handed out through a BSTR* belongs to the caller, who frees it with
  // SysFreeString. The same goes for the other members that return text.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(LONG* id) = 0;
  // The channel getters stand in the order blue, green, red, while SetExtColor and SetIntColor
  // take r, g, b. Read them by name, not by position.
  virtual HRESULT STDMETHODCALLTYPE get_ExtColorBlue(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtColorGreen(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtColorRed(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IntColorBlue(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IntColorGreen(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IntColorRed(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ShadingMode(SHORT* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserID(BSTR* userId) = 0;
  // The corner comes back as a new reference that the caller releases. GetMinMax works the other
  // way round: the caller passes in both point objects, along with a reference frame.
  virtual HRESULT STDMETHODCALLTYPE get_MinPoint(IDispatch** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxPoint(IDispatch** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Focus() = 0;
  virtual HRESULT STDMETHODCALLTYPE Deselect() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstChild(IDispatch** child) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextChild(IDispatch** sibling) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVolume(double precision, double* volume) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceArea(double* area) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  // VARIANT_TRUE is -1, not 1, so pass and compare the named constants for this and the other
  // VARIANT_BOOL parameters.
  virtual HRESULT STDMETHODCALLTYPE SetXSection(VARIANT_BOOL cut) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXSection(VARIANT_BOOL* cut) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCenterOfMass(double precision, IDispatch** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExtColor(float r, float g, float b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetIntColor(float r, float g, float b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTransparency(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShadingMode(SHORT mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Rotate(double x, double y, double z, double angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE Translate(double x, double y, double z) = 0;
  // IKS_NodeMaker declares a SetUserID with the same signature but a different duty: it must not
  // tell the control. A class that inherits both interfaces directly and overrides SetUserID once
  // fills both slots with the same code, so the two need separate overriders.
  virtual HRESULT STDMETHODCALLTYPE SetUserID(BSTR userId) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateChild(IDispatch** child) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // The argument carries the direction, as there is no separate member for showing a node.
  virtual HRESULT STDMETHODCALLTYPE Hide(VARIANT_BOOL hide) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsHidden(VARIANT_BOOL* hidden) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsAssembly(VARIANT_BOOL* assembly) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPropertyText(BSTR text) = 0;
  // Name, UserID, Transparency and ShadingMode have only a getter as a property. Changes go
  // through Set methods with dispids of their own, so assigning to the property is not the way in.
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorXY() = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorXZ() = 0;
  virtual HRESULT STDMETHODCALLTYPE MirrorYZ() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplayEntityes(LONG entityType, VARIANT_BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayEntityes(LONG entityType, VARIANT_BOOL* shown) = 0;
  // The Rel members take the numbers of their plain counterparts and add the reference frame as
  // the last argument. RelScale has no plain counterpart.
  virtual HRESULT STDMETHODCALLTYPE RelRotate(double x, double y, double z, double angle, IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE RelTranslate(double x, double y, double z, IKS_ReferenceFrame* frame) = 0;
  // The result has two parts: the HRESULT for the call and the flag for whether the node was
  // added. Check both, here and wherever a member has a done argument.
  virtual HRESULT STDMETHODCALLTYPE AddChildNode(IKS_Node* node, VARIANT_BOOL* added) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMinMax(IKS_Point* min, IKS_Point* max, IKS_ReferenceFrame* frame) = 0;
  // The saved position belongs to the binding: IKS_NodeMaker::reset puts the saved transform back
  // to identity.
  virtual HRESULT STDMETHODCALLTYPE SaveCurrentPosition() = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreSavedPosition() = 0;
  virtual HRESULT STDMETHODCALLTYPE CommitTransformation() = 0;
  virtual HRESULT STDMETHODCALLTYPE CancelTransformation() = 0;
  // INT, not LONG as for the other ids. Both are 32 bits wide but distinct types in C++, so an
  // override must use INT to match.
  virtual HRESULT STDMETHODCALLTYPE GetPartID(INT* partId) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPartName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE FrameToFrameTransform(IKS_ReferenceFrame* source,
                                                          IKS_ReferenceFrame* target) = 0;
  // Yields the pair of node GUID and element id that IKS_NodeMaker::init2 takes, so the two values
  // can bind another object to the same node.
  virtual HRESULT STDMETHODCALLTYPE GetPermanentID(BSTR* guid, LONG* elementId) = 0;
  // Unlike ShadingMode this is a full property: getter and setter are two slots that share dispid
  // 221.
  virtual HRESULT STDMETHODCALLTYPE get_ShadingFlags(ULONG* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShadingFlags(ULONG flags) = 0;
  // The last eighteen carry the automatic dispids 0x6002003A to 0x6002004B.
  virtual HRESULT STDMETHODCALLTYPE get_ChildrenCount(LONG* count) = 0;
  // Together with get_ChildrenCount this reaches children by index, as an alternative to stepping
  // with GetFirstChild and GetNextChild.
  virtual HRESULT STDMETHODCALLTYPE get_ChildItem(LONG index, IDispatch** child) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NodeType(KS_NodeType* type) = 0;
  // Arrays are SAFEARRAYs of the element types named, owned by the caller.
  virtual HRESULT STDMETHODCALLTYPE GetTriangles(SAFEARRAY** vertexCoordiantes, SAFEARRAY** TriangleVertexIndexes,
                                                 SAFEARRAY** NormalsCoordinates, SAFEARRAY** TriangleNormalsIndexes,
                                                 SAFEARRAY** VertexColorsValues, ULONG* NumTriangles) = 0;
  // The array is an input here and stays the caller's to destroy, unlike the arrays GetTriangles
  // hands out.
  virtual HRESULT STDMETHODCALLTYPE SetVerticesColor(SAFEARRAY* colors, VARIANT_BOOL* done) = 0;
  // Returns a new array, while IKS_NodeMaker::GetTemporaryTransformation writes into a buffer of
  // 16 doubles that the caller provides.
  virtual HRESULT STDMETHODCALLTYPE GetWorldTransformation(SAFEARRAY** transformationMatrix, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXSectionColor(float r, float g, float b) = 0;
  // Returns whole numbers although SetXSectionColor takes floats, so the values cannot simply be
  // passed back to the setter.
  virtual HRESULT STDMETHODCALLTYPE GetXSectionColorIntRGB(LONG* r, LONG* g, LONG* b) = 0;
  virtual HRESULT STDMETHODCALLTYPE Activate3DWidget(BSTR widgetType, IKS_ReferenceFrame* frame,
                                                     VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE Deactivate3DWidget(VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE Hilight(VARIANT_BOOL on) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXSectionStatus(KS_XSectionStatus* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisibilityStatus(KS_VisibilityStatus* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE RelMirrorXY(IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE RelMirrorXZ(IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE RelMirrorYZ(IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAssemblyXML(BSTR* xml) = 0;
  virtual HRESULT STDMETHODCALLTYPE RelScale(double x, double y, double z, IKS_ReferenceFrame* frame) = 0;

 protected:
  // Protected, so deleting through an interface pointer does not compile and lifetime stays with
  // AddRef and Release. Not virtual, because a virtual destructor would add table entries that COM
  // callers do not expect.
  ~IKS_Node() = default;
};
// The IID stands for this exact slot order and these signatures. A changed layout under the same
// IID would still be accepted by existing clients and then miscalled.
KS_DECLARE_IID(IKS_Node, "{44E6CD9A-C0D1-40E2-B016-59D288D0598F}");

// Late-bound callers may keep these numbers, so they stay as they are, gaps included. No member
// has dispid 0, DISPID_VALUE, so the list names no default member.
enum IKSNodeDispId : DISPID {
  kNodeDispName = 1,
  kNodeDispId = 2,
  kNodeDispExtColorBlue = 3,
  kNodeDispExtColorGreen = 4,
  kNodeDispExtColorRed = 5,
  kNodeDispIntColorBlue = 6,
  kNodeDispIntColorGreen = 7,
  kNodeDispIntColorRed = 8,
  kNodeDispShadingMode = 9,
  kNodeDispPath = 10,
  kNodeDispUserID = 11,
  kNodeDispMinPoint = 12,
  kNodeDispMaxPoint = 13,
  kNodeDispTransparency = 14,
  kNodeDispFocus = 100,
  kNodeDispDeselect = 101,
  kNodeDispGetFirstChild = 102,
  kNodeDispGetNextChild = 103,
  kNodeDispGetVolume = 104,
  kNodeDispGetSurfaceArea = 105,
  kNodeDispSelect = 106,
  kNodeDispSetXSection = 107,
  kNodeDispGetXSection = 108,
  kNodeDispGetCenterOfMass = 109,
  kNodeDispSetExtColor = 110,
  kNodeDispSetIntColor = 111,
  kNodeDispSetTransparency = 112,
  kNodeDispSetShadingMode = 113,
  kNodeDispRotate = 114,
  kNodeDispTranslate = 115,
  kNodeDispSetUserID = 116,
  kNodeDispCreateChild = 117,
  kNodeDispDelete = 118,
  kNodeDispHide = 120,
  kNodeDispIsHidden = 121,
  kNodeDispIsAssembly = 125,
  kNodeDispGetPropertyText = 130,
  kNodeDispSetPropertyText = 135,
  kNodeDispSetName = 140,
  kNodeDispMirrorXY = 150,
  kNodeDispMirrorXZ = 151,
  kNodeDispMirrorYZ = 152,
  kNodeDispSetDisplayEntityes = 155,
  kNodeDispGetDisplayEntityes = 156,
  kNodeDispRelRotate = 160,
  kNodeDispRelTranslate = 161,
  kNodeDispAddChildNode = 165,
  kNodeDispGetMinMax = 170,
  kNodeDispSaveCurrentPosition = 172,
  kNodeDispRestoreSavedPosition = 174,
  kNodeDispCommitTransformation = 175,
  kNodeDispCancelTransformation = 176,
  kNodeDispGetPartID = 200,
  kNodeDispGetPartName = 201,
  kNodeDispFrameToFrameTransform = 210,
  kNodeDispGetPermanentID = 220,
  // One id serves reading and writing; the flags passed to Invoke tell the two apart.
  kNodeDispShadingFlags = 221,
  // The low part is the member's zero-based place in IKS_Node. 58 members precede
  // get_ChildrenCount, which gives 0x3A, and RelScale at place 75 ends the run with 0x4B. The ids
  // from here on therefore depend on the declaration order, with the ShadingFlags getter and
  // setter counted as two.
  kNodeDispChildrenCount = 0x6002003A,
  kNodeDispChildItem = 0x6002003B,
  kNodeDispNodeType = 0x6002003C,
  kNodeDispGetTriangles = 0x6002003D,
  kNodeDispSetVerticesColor = 0x6002003E,
  kNodeDispGetWorldTransformation = 0x6002003F,
  kNodeDispSetXSectionColor = 0x60020040,
  kNodeDispGetXSectionColorIntRGB = 0x60020041,
  kNodeDispActivate3DWidget = 0x60020042,
  kNodeDispDeactivate3DWidget = 0x60020043,
  kNodeDispHilight = 0x60020044,
  kNodeDispGetXSectionStatus = 0x60020045,
  kNodeDispGetVisibilityStatus = 0x60020046,
  kNodeDispRelMirrorXY = 0x60020047,
  kNodeDispRelMirrorXZ = 0x60020048,
  kNodeDispRelMirrorYZ = 0x60020049,
  kNodeDispGetAssemblyXML = 0x6002004A,
  kNodeDispRelScale = 0x6002004B,
};

// Binds node objects; `control` is the control's IUnknown.
struct IKS_NodeMaker : IUnknown {
  // Binds by the kernel's internal id (0 is the root).
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* control, LONG id) = 0;
  // Stores the user id in the object without telling the control.
  virtual HRESULT STDMETHODCALLTYPE SetUserID(BSTR userId) = 0;
  // Unbinds: no control, the saved transform back to identity.
  virtual HRESULT STDMETHODCALLTYPE reset() = 0;
  // The node's temporary transformation, 16 doubles.
  virtual HRESULT STDMETHODCALLTYPE GetTemporaryTransformation(double* matrix) = 0;
  // Binds by node GUID and basic-element id.
  virtual HRESULT STDMETHODCALLTYPE init2(IUnknown* control, BSTR nodeGuid, LONG basicElementId) = 0;

 protected:
  // Protected and not virtual for the same reasons as in IKS_Node.
  ~IKS_NodeMaker() = default;
};
// A separate IID on an IUnknown interface keeps binding away from scripts: IDispatch calls do not
// reach it, and a caller has to ask for it through QueryInterface.
KS_DECLARE_IID(IKS_NodeMaker, "{AAA2E1FA-CFD0-40DC-89FA-4A09C2268A9C}");
