// The interfaces of the 3D importer object model (KS_3DImporterSDK): the
// contract for importers written outside the suite. An importer creates a
// KS_3DSpace, fills it with assemblies, part instances, parts and their
// geometries (bottom-up), and the space hands every entity to its kernel
// scene graph as soon as the entity is connected:
//
//   ks::ComPtr<IKS_3DSpace> space;      ks::CreateInstance(CLSID_KS_3DSpace, space.Put());
//   ks::ComPtr<IKS_TriMesh> face;       ks::CreateInstance(CLSID_KS_Face, face.Put());
//   face->AddTriangleWithNormal(xyz9, normals9);
//   part->get_Geometries(&geometries); geometries->Add(ks::Variant(face.Get() as IUnknown));
//   instance->put_Part(part);          renderables->Add(ks::Variant(instance as IUnknown));
//   space.As<IKS_Set3DSpaceSGPrivate>()->Finalize();   space->get_SG(&sg);
//
// Collections of this model: `Item` is 1-based and hands its element out
// without adding a reference (through IDispatch it adds one, since a script
// releases what it gets); `Remove` takes a 0-based index as VT_INT; `Add`
// takes a VT_UNKNOWN. Arrays handed out (GetTriangles, GetAllPoints,
// Elements) come from the COM task allocator and the caller frees them.
// Colours are COLORREF values (red in the low byte).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ienum_of.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "pmi/iks_pmi.h"

// Interfaces of other modules that members here take or hand out.
struct IKS_MarkupObj;

// Declared ahead because the interfaces refer to one another before they are defined: IKS_3DSpace
// hands out IKS_Renderables, which can only be defined after the collection template further down.
// A pointer parameter is content with an incomplete type, but the dispatch tables are not, which
// is why those stand at the very end.
struct IKS_Renderables;
struct IKS_Geometries;
struct IKS_Material;
struct IKS_Transform3D;
struct IKS_Part;
struct IKS_3DSpace;
struct IKS_LineAppearance3D;
struct IKS_NURBSSurface;
struct IKS_NURBSCurves;
struct IKS_OuterLoops;
struct IKS_InnerLoops;

// The values travel as a plain LONG through IKS_LineAppearance3D::Style, so a script passes the
// number itself, for example 3 for Dash_Dot3D. Renumbering would change the meaning of calls in
// importers already built; a new style takes the next free number, 11.
enum LineStyle3D {
  Solid3D = 0,
  Dashed3D = 1,
  Dotted3D = 2,
  Dash_Dot3D = 3,
  Dash_Dot_Dot3D = 4,
  Dash_Dot_Dot_Dot3D = 5,
  LongDash_ShortDash3D = 6,
  LongDash_TripleDot3D = 7,
  LongDash_DoubleDot3D = 8,
  DoubleDash_Dot3D = 9,
  LongDash_DoubleShortDash3D = 10,
};

// The hand-over contract by which the space and every entity put themselves
// into the kernel scene graph. The VARIANTs carry a node GUID (VT_BSTR) or a
// material (VT_UNKNOWN / VT_DISPATCH answering IKS_Material).
struct IKS_Set3DSpaceSGPrivate : IDispatch {
  // AddDataSG below has no graph parameter, so an entity has to learn its graph here before it can
  // add its data. The graph comes as a bare IUnknown, which the receiver must query for the
  // interface it needs.
  virtual HRESULT STDMETHODCALLTYPE SetSG(IUnknown* SG) = 0;
  // The parent is named by the GUID string of its node and not by a pointer, so the parent's node
  // has to be in the graph before its children can refer to it.
  virtual HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) = 0;
  // Both object types are accepted because automation callers usually pass objects as VT_DISPATCH
  // and C++ callers as VT_UNKNOWN. The receiver has to look at `vt` before it reads the union.
  virtual HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT parentRenderable) = 0;
  // The closing step of an import: called once the entities are connected, and before the finished
  // graph is read with IKS_3DSpace::get_SG.
  virtual HRESULT STDMETHODCALLTYPE Finalize() = 0;
  // Takes no index, unlike Remove of the collections: it concerns the entity it is called on.
  virtual HRESULT STDMETHODCALLTYPE Remove() = 0;
  // A VT_BSTR copy of the kernel node's GUID and a VT_I4 element id; the
  // caller clears both variants.
  virtual HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* sgInstanceGUID, VARIANT* sgGeometryIntID) = 0;

 protected:
  // Protected and not virtual, here and in the other interfaces: callers cannot `delete` through
  // an interface pointer, since the lifetime goes by AddRef and Release. A virtual destructor
  // would add entries to the vtable and break the slot layout that COM clients rely on.
  ~IKS_Set3DSpaceSGPrivate() = default;
};
// Ties the IID to the C++ type, which lets a typed query such as
// `space.As<IKS_Set3DSpaceSGPrivate>()` work without naming the GUID. An IID stands for one fixed
// list of slots: members that are inserted, reordered or given other parameters call for a new
// IID, or importers already built would call the wrong slot.
KS_DECLARE_IID(IKS_Set3DSpaceSGPrivate, "{FBF43066-F779-4837-8850-E603A1055856}");

// The order of the members is the vtable layout, and the DISPIDs in the table below follow it, a
// get/put pair counting once: Renderables is 1, Name 2, UnitMeasureMultiplier 3. The numbers
// missing there, 5, 16, 17 and 22, are the places of AnnotationPlanes, GetAnnotationFromID,
// GetAnnotationPlaneFromID and GetPMIBoundingLimits, which are reached through the vtable only.
// Keep those gaps, as a reused number would send a late-bound call to another member.
struct IKS_3DSpace : IDispatch {
  // There is no matching put: an importer fetches the collection and fills it with Add, and cannot
  // swap in one of its own.
  virtual HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables** out) = 0;
  // By the COM rules for strings, the BSTR handed out belongs to the caller, who frees it with
  // SysFreeString, while the one passed to put_Name stays the caller's own.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UnitMeasureMultiplier(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UnitMeasureMultiplier(double m) = 0;
  // Untyped here, whereas IKS_Scene has the same property as IKS_Markups. A caller has to query
  // the result for the interface it wants before using it.
  virtual HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Markups(IUnknown* markups) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlanes(IKS_AnnotationPlanes** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlanes(IKS_AnnotationPlanes* planes) = 0;
  // A VARIANT_BOOL is 16 bits wide and its true value, VARIANT_TRUE, is -1. Comparing the result
  // with TRUE, which is 1, therefore fails; compare with VARIANT_FALSE instead. This goes for the
  // other flags of this model too.
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlanesStayOnTop(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlanesStayOnTop(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationsStayOnTop(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationsStayOnTop(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlanesAngleFading(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlanesAngleFading(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationsAngleFading(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationsAngleFading(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationsAutoRotate(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationsAutoRotate(VARIANT_BOOL value) = 0;
  // A COLORREF carried in a LONG, laid out as 0x00BBGGRR: pure red is 0x0000FF, or 255, and pure
  // blue is 0xFF0000, or 16711680. Values written in the RRGGBB order of web colours come out with
  // red and blue swapped.
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlanesColor(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlanesColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationsColor(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationsColor(LONG color) = 0;
  // The PMI is offered in two forms: here as an XML node object, in the next member as text.
  // AddPMIFromMSXML accepts only the node form, so a caller that holds text has to parse it into a
  // node first.
  virtual HRESULT STDMETHODCALLTYPE GetPMIMSXMLFragment(IDispatch** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPMITxtXMLFragment(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPMIFromMSXML(IDispatch* node) = 0;
  // The lookups by id return typed annotation interfaces, while the Select members below take
  // IUnknown. A result from here can be passed on to them directly, because each COM interface
  // derives from IUnknown.
  virtual HRESULT STDMETHODCALLTYPE GetAnnotationFromID(LONG id, IKS_Annotation** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAnnotationPlaneFromID(LONG id, IKS_AnnotationPlane** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeselectAllPMI() = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAnnotationPlane(IUnknown* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAnnotation(IUnknown* annotation) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAssociatedAnnotations(IUnknown* node) = 0;
  // The three minima come first and then the three maxima; the pairs are not interleaved. A box
  // from (0, 0, 0) to (4, 5, 6) fills the arguments as 0, 0, 0, 4, 5, 6.
  virtual HRESULT STDMETHODCALLTYPE GetPMIBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax,
                                                         double* ymax, double* zmax) = 0;
  // The same member with the same signature recurs on collections, assemblies, part instances,
  // parts, meshes and polylines, so a save can be asked for at any of those levels of the model.
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;
  // Renderables, scene graph and annotations have a release member each, so a caller can drop one
  // of them without asking for the others to go. Pointers borrowed from the collections, which
  // carry no reference of their own, must not be used after this call.
  virtual HRESULT STDMETHODCALLTYPE ReleaseRenderables() = 0;
  // Read this after Finalize, as the graph is filled step by step while entities are being
  // connected. The result is an IUnknown and has to be queried for the kernel's interface.
  virtual HRESULT STDMETHODCALLTYPE get_SG(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSceneGraph(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseSceneGraph() = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseAnnotations() = 0;

 protected:
  ~IKS_3DSpace() = default;
};
KS_DECLARE_IID(IKS_3DSpace, "{E887203F-A0A9-40C7-8528-EB3961416D38}");

// A companion to IKS_3DSpace with an IID of its own, so it is obtained by a query and its slots
// can be extended without touching the layout of the public interface. Just the two members that
// take nothing but a path are open to late binding.
struct IKS_3DSpacePrivate : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SavePMIBinaries(BSTR path) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadPMIBinaries(BSTR path) = 0;
  // The vectors are passed by value, so the size and layout of _KS_PointStruct are part of this
  // call's binary contract. A field added to that record would break callers already built, even
  // though this declaration stays the same.
  virtual HRESULT STDMETHODCALLTYPE RenderPMI(_KS_PointStruct viewVector, _KS_PointStruct viewUpVector,
                                              IDispatch* control) = 0;
  // The frame is given by its origin and two axes, and no z axis is passed. In a right-handed
  // frame it is the cross product of the two: xVec (1, 0, 0) and yVec (0, 1, 0) give (0, 0, 1).
  // The two axes must therefore not be parallel, or they span no plane.
  virtual HRESULT STDMETHODCALLTYPE AddCoordinateSystem(BSTR Name, _KS_PointStruct Origin, _KS_PointStruct xVec,
                                                        _KS_PointStruct yVec) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCoordinateSystemsToScene(IUnknown* refFrames, LONG* nCS) = 0;
  // Reads from a storage the caller already has open, in contrast to LoadPMIBinaries, which gets a
  // path alone. Saving has no such counterpart here.
  virtual HRESULT STDMETHODCALLTYPE LoadPMIBinariesFromStorage(IStorage* storage, BSTR path) = 0;

 protected:
  ~IKS_3DSpacePrivate() = default;
};
KS_DECLARE_IID(IKS_3DSpacePrivate, "{2A49259A-E5F0-44BC-A015-22CE0867135E}");

// One colour seen two ways: as three separate channels in doubles, and as one packed number in
// `rgb`. Writing `rgb` concerns all three channels at once.
struct IKS_Color : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Red(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Red(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Green(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Green(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Blue(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Blue(double v) = 0;
  // Has no put: a caller can ask for this state but cannot set it. IKS_Material follows the same
  // pattern.
  virtual HRESULT STDMETHODCALLTYPE get_IsDefault(VARIANT_BOOL* out) = 0;
  // Red sits in the low byte, green in the next and blue in the third. Red 255, green 128 and blue
  // 0 make 255 + 128 * 256 = 33023, which is 0x0080FF.
  virtual HRESULT STDMETHODCALLTYPE get_rgb(ULONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_rgb(ULONG rgb) = 0;

 protected:
  ~IKS_Color() = default;
};
KS_DECLARE_IID(IKS_Color, "{DB6A809A-BC16-4501-9466-D8424F390696}");

// Also used for vectors: IKS_3DText takes this interface for its position and for its two
// directions. Whether x, y and z are a place or a direction depends on the property they are
// passed to, and a transform treats the two differently, since a translation moves a place but not
// a direction.
struct IKS_3DPoint : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_x(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_x(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_y(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_y(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_z(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_z(double v) = 0;

 protected:
  ~IKS_3DPoint() = default;
};
KS_DECLARE_IID(IKS_3DPoint, "{0ADD002B-7A72-442B-AE1A-35518F69C4CD}");

// The external and the internal colour can each be given as an IKS_Color object or as a packed
// number; the RGB members spare the caller from creating a colour object. Opacity is a property of
// the whole material and not of one of its colours, and the packed value has no alpha part to
// carry it.
struct IKS_Material : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Opacity(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Opacity(float x) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExternalDiffuseColor(IKS_Color** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExternalDiffuseColor(IKS_Color* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InternalDiffuseColor(IKS_Color** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InternalDiffuseColor(IKS_Color* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsDefault(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExternalDiffuseRGB(ULONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExternalDiffuseRGB(ULONG rgb) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InternalDiffuseRGB(ULONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InternalDiffuseRGB(ULONG rgb) = 0;

 protected:
  ~IKS_Material() = default;
};
KS_DECLARE_IID(IKS_Material, "{9568C4C4-E969-4940-8AEC-DC91DF3DE766}");

// A 4 by 4 matrix, row by row, translation in elements 12..14; operations
// multiply on the right (M := M x B).
struct IKS_Transform3D : IDispatch {
  // Hands out 16 doubles, where the cell in row r and column c, both counted from 0, is element r
  // * 4 + c. The y translation is in row 3, column 1, which is element 3 * 4 + 1 = 13. The caller
  // frees the array with CoTaskMemFree.
  virtual HRESULT STDMETHODCALLTYPE get_Elements(double** out) = 0;
  // No length is passed, so the array must hold all 16 doubles. Code that keeps its matrices
  // column by column, with the translation in elements 3, 7 and 11, has to transpose them first.
  virtual HRESULT STDMETHODCALLTYPE put_Elements(double* elements) = 0;
  // Scripts reach the matrix cell by cell through this member, because Elements works with a raw
  // array and is left out of the dispatch table.
  virtual HRESULT STDMETHODCALLTYPE get_At(LONG row, LONG col, double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_At(LONG row, LONG col, double value) = 0;
  // The operations below multiply onto what the matrix already holds, so call this first when an
  // object is used again for a new placement.
  virtual HRESULT STDMETHODCALLTYPE SetIdentity() = 0;
  // Rotations turn about the origin and not about the object's own centre, so a translation made
  // before is turned as well. To turn about a point c, translate by -c, rotate, then translate by
  // c; each step multiplies on the right and so acts after the ones before it.
  virtual HRESULT STDMETHODCALLTYPE RotateX(double Angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateY(double Angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE RotateZ(double Angle) = 0;
  // The order of calls matters. Translate(1, 0, 0) followed by Scale(2, 2, 2) takes the origin
  // first to (1, 0, 0) and then to (2, 0, 0), leaving 2 in element 12. Scale first and Translate
  // second leaves 1 there.
  virtual HRESULT STDMETHODCALLTYPE Translate(double tx, double ty, double tz) = 0;
  // The argument is the right-hand factor, so it acts after the transform already held. To express
  // a child's placement in the space around its parent, start from the child's matrix and
  // concatenate the parent's, not the other way round.
  virtual HRESULT STDMETHODCALLTYPE Concatwith(IKS_Transform3D* Transformation) = 0;
  // A factor of 0 flattens the model and leaves a matrix that cannot be inverted. An odd number of
  // negative factors mirrors it, which reverses the winding of its triangles.
  virtual HRESULT STDMETHODCALLTYPE Scale(double sx, double sy, double sz) = 0;

 protected:
  ~IKS_Transform3D() = default;
};
KS_DECLARE_IID(IKS_Transform3D, "{8B7E4D92-F589-4E4E-BFAD-446345A8A829}");

// Shared by polylines and trimming curves. Style is declared as LONG and not as LineStyle3D, so
// C++ callers pass an enumerator and get a number back, which they have to cast before comparing
// it as the enum.
struct IKS_LineAppearance3D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(float width) = 0;

 protected:
  ~IKS_LineAppearance3D() = default;
};
KS_DECLARE_IID(IKS_LineAppearance3D, "{EC04BCBC-9E5D-4E0D-B399-F9E6EDF223B2}");

// Assemblies and part instances.
struct IKS_Renderable : IDispatch {
  // Materials can be attached in several places: here, on the part, on a geometry, and on a
  // geometry for one part instance. Code that looks for the source of a colour has to consider all
  // four.
  virtual HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* material) = 0;
  // The placement belongs to the renderable, and IKS_Part has none. That is what lets several
  // instances show one part in different positions without copying its geometry.
  virtual HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform3D** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform3D* transform) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Attributes(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  // Read-only, so an importer cannot choose the number. It is a property of the placed object,
  // whereas IKS_Part::get_ID is one of the part that several placements may share.
  virtual HRESULT STDMETHODCALLTYPE get_RenderableID(LONG* out) = 0;

 protected:
  ~IKS_Renderable() = default;
};
KS_DECLARE_IID(IKS_Renderable, "{ACCF7407-A45F-4251-AD15-7FB1B8FF14A9}");

// Does not derive from IKS_Renderable, although an assembly is one: its name, transform, material
// and visibility are reached by querying the same object for IKS_Renderable. The IKS_Partinstance
// interface works the same way.
struct IKS_Assembly : IDispatch {
  // The elements are again renderables, so assemblies can nest to form the product tree. Keep it a
  // tree: an assembly placed somewhere below itself would send a recursive walk round without end.
  virtual HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Assembly() = default;
};
KS_DECLARE_IID(IKS_Assembly, "{0EA31DC1-C015-41B7-AED9-BFC87B5E3CD7}");

// Joins a placement to a part. The part holds the shape once and each instance holds a transform
// of its own, so four equal bolts need one part and four instances.
struct IKS_Partinstance : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Part(IKS_Part** out) = 0;
  // Set the part, with its geometries already added, before the instance goes into a Renderables
  // collection. Connecting is what hands entities over to the kernel graph, so the model is built
  // from the bottom up.
  virtual HRESULT STDMETHODCALLTYPE put_Part(IKS_Part* part) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Partinstance() = default;
};
KS_DECLARE_IID(IKS_Partinstance, "{77B7AB4E-4DAB-4B54-85A8-D573AED13E5F}");

// The shape without a place: its geometries are in the part's own coordinates, and the transform
// of each instance puts them into the model. A change made here concerns all the instances that
// use the part.
struct IKS_Part : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Geometries(IKS_Geometries** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* material) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Part() = default;
};
KS_DECLARE_IID(IKS_Part, "{7B447CC1-42FE-4C34-B258-F865304C2E79}");

// A geometry's own material and its materials per part instance (keyed by
// the IKS_Partinstance pointer the caller passes).
struct IKS_Geometry : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* material) = 0;
  // The instance serves as a key, so one face of a shared part can look different in each
  // placement: put red for instance A and blue for instance B, and a get with A returns the red
  // one. Pass the same IKS_Partinstance pointer for put and get, as the pointer itself is compared
  // and not the name or id behind it.
  virtual HRESULT STDMETHODCALLTYPE get_PartInstanceMaterial(IKS_Partinstance* pi, IKS_Material** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PartInstanceMaterial(IKS_Partinstance* pi, IKS_Material* material) = 0;

 protected:
  ~IKS_Geometry() = default;
};
KS_DECLARE_IID(IKS_Geometry, "{B67B6FA5-BE65-4817-BE7F-430AF07B9E9C}");

// A triangle mesh: vertices (3 doubles each), per-triangle vertex, normal and
// colour indices, normals, colours (3 doubles 0..1 each).
struct IKS_TriMesh : IDispatch {
  // Positions, normals and colours are separate pools with their own index arrays, so corners can
  // share a position and still differ in normal. NumVertices and its fellows count entries and not
  // doubles: a rectangle of two triangles has 4 vertices in 12 doubles, NumTriangles 2 and 6
  // vertex indexes. None of the arrays carries a length of its own, so wrong counts lead to reads
  // past the end.
  virtual HRESULT STDMETHODCALLTYPE SetTrianglesNormalsColors(double* VerticesCoordinatesArray, ULONG NumVertices,
                                                              ULONG* TrianglesVerticesIndexes,
                                                              double* NormalsCoordinatesArray, ULONG NumNormals,
                                                              ULONG* TrianglesNormalsIndexes, double* ColorsValuesArray,
                                                              ULONG NumColors, ULONG* TrianglesColorsIndexes,
                                                              ULONG NumTriangles) = 0;
  // Takes one triangle as 9 doubles, x, y and z of each corner in turn. No length is passed, so
  // the array must hold all nine.
  virtual HRESULT STDMETHODCALLTYPE AddTriangle(double* VerticesCoordinates) = 0;
  // The second array also has 9 doubles, one normal for each corner. For a flat triangle, repeat
  // the same normal three times; different normals at the corners let the shading run smoothly
  // across the edges.
  virtual HRESULT STDMETHODCALLTYPE AddTriangleWithNormal(double* VerticesCoordinates, double* NormalsCoordinates) = 0;
  // The channels are doubles from 0 to 1 and not the packed COLORREF used elsewhere in this model:
  // full red is 1, 0, 0, and a channel of 128 in a COLORREF becomes 128 / 255, about 0.502.
  virtual HRESULT STDMETHODCALLTYPE AddTriangleWithNormalAndColor(double* VerticesCoordinates,
                                                                  double* NormalsCoordinates,
                                                                  double* ColorsValues) = 0;
  // Hands the content over (task-allocator arrays) and empties the mesh.
  virtual HRESULT STDMETHODCALLTYPE GetTriangles(double** VerticesCoordinates, ULONG* NumVertices,
                                                 ULONG** TriangleVetexIndexes, double** NormalsCoordinates,
                                                 ULONG* NumNormals, ULONG** TriangleNormalsIndexes,
                                                 double** ColorsValues, ULONG* NumColors,
                                                 ULONG** TriangleColorsIndexes, ULONG* NumTriangles) = 0;
  // Ask this and HasNormals before GetTriangles, as that call empties the mesh and there is
  // nothing left to describe afterwards.
  virtual HRESULT STDMETHODCALLTYPE get_HasColors(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasNormals(VARIANT_BOOL* out) = 0;
  // Drops the triangles without handing them out. A caller that still needs them uses GetTriangles
  // instead, and then owns the arrays.
  virtual HRESULT STDMETHODCALLTYPE FreeTriangles() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_TriMesh() = default;
};
KS_DECLARE_IID(IKS_TriMesh, "{6B1B918E-F0C5-40A2-B8EE-813C36C63A5E}");

// Batches of indexed triangles for a face (index = point number).
struct IKS_TriMesh2 : IUnknown {
  // Normals are announced by the separate HasNormals flag, so the flag and the normal arguments
  // have to agree. Coordinates are 4-byte floats, three to a vertex: 100 vertices take 300 floats.
  // The interface derives from IUnknown and has no dispatch table, so scripts cannot call it.
  virtual HRESULT STDMETHODCALLTYPE AddTriangles3Point3NormalFloat(
      float* VerticesCoordinates, ULONG NumVertices, ULONG* TriangleVetexIndexes, float* NormalsCoordinates,
      ULONG NumNormals, ULONG* TriangleNormalsIndexes, float* ColorsValues, ULONG NumColors,
      ULONG* TriangleColorsIndexes, ULONG NumTriangles, VARIANT_BOOL HasNormals) = 0;
  // Has the same layout as the float form, with 8-byte values. Prefer it for models far from the
  // origin: near 100000 units neighbouring floats are about 0.008 apart, so finer detail would be
  // lost in the float form.
  virtual HRESULT STDMETHODCALLTYPE AddTriangles3Point3NormalDouble(
      double* VerticesCoordinates, ULONG NumVertices, ULONG* TriangleVetexIndexes, double* NormalsCoordinates,
      ULONG NumNormals, ULONG* TriangleNormalsIndexes, double* ColorsValues, ULONG NumColors,
      ULONG* TriangleColorsIndexes, ULONG NumTriangles, VARIANT_BOOL HasNormals) = 0;

 protected:
  ~IKS_TriMesh2() = default;
};
KS_DECLARE_IID(IKS_TriMesh2, "{EA223370-FA89-4039-9CE7-31095A91CB48}");

// Adds the exact surface to a face whose triangles are given through IKS_TriMesh. Both are
// interfaces of one object: CLSID_KS_Face is created and asked for either. The dispatch table is
// empty, so the surface is reached through the vtable only.
struct IKS_Face : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_NurbsSurface(IKS_NURBSSurface** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NurbsSurface(IKS_NURBSSurface* surface) = 0;

 protected:
  ~IKS_Face() = default;
};
KS_DECLARE_IID(IKS_Face, "{6948E000-6F29-4087-8EED-F794ADD2A7F6}");

// Exact geometry of a face. Control points are homogeneous (w*x, w*y, w*z)
// with the weight w given apart; a surface's grid is countU rows of countV
// points (point (u, v) at u*countV + v). Arrays handed out are task-allocator
// copies the caller frees. createSurface / createCurve write *outResult
// (VARIANT_TRUE) only when the knot count is degree + points + 1; otherwise
// they store the counts alone.
struct IKS_NURBSSurface : IDispatch {
  // The knot rule holds for each direction by itself: degree 3 with 5 control points needs 3 + 5 +
  // 1 = 9 knots. With 4 points in U and 5 in V, the point and weight arrays have 20 entries each,
  // and point (2, 3) is entry 2 * 5 + 3 = 13. Since *outResult is not written on a mismatch, set
  // it to VARIANT_FALSE before the call and test it afterwards; otherwise an old value may pass
  // for success.
  virtual HRESULT STDMETHODCALLTYPE createSurface(LONG degU, LONG degV, LONG nKnotsU, LONG nKnotsV,
                                                  LONG nControlPointsU, LONG nControlPointsV, double* knotsU,
                                                  double* knotsV, _KS_PointStruct* controlPoints, double* weights,
                                                  VARIANT_BOOL* outResult) = 0;
  // Hands out four separate arrays, and each needs its own CoTaskMemFree. The lengths come from
  // the counts: nKnotsU, nKnotsV, and nControlPointsU * nControlPointsV for both points and
  // weights.
  virtual HRESULT STDMETHODCALLTYPE getSurface(LONG* degU, LONG* degV, LONG* nKnotsU, LONG* nKnotsV,
                                               LONG* nControlPointsU, LONG* nControlPointsV, double** knotsU,
                                               double** knotsV, _KS_PointStruct** controlPoints,
                                               double** weights) = 0;
  // Trimming is nested: a surface has outer loops, an outer loop has a chain of curves and a
  // collection of inner loops, and an inner loop has a chain of curves again.
  virtual HRESULT STDMETHODCALLTYPE GetTrimmingCurves(IKS_OuterLoops** outerLoops) = 0;
  // The curves of these loops are in the surface's parameters and not in model space, so they have
  // to lie within its knot range. For degree 2 with 3 points and the knots 0, 0, 0, 1, 1, 1, that
  // is 0 to 1.
  virtual HRESULT STDMETHODCALLTYPE SetTrimmingCurves(IKS_OuterLoops* outerLoops) = 0;
  // The points come out multiplied by their weights. To get a place in space, divide by the weight
  // from GetWeights: (2, 4, 6) with weight 2 is the point (1, 2, 3). Surfaces have no member that
  // does this, whereas curves have GetEuclideanCP.
  virtual HRESULT STDMETHODCALLTYPE GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPointsU,
                                                     LONG* nControlPointsV) = 0;
  // Expects points already multiplied by their weights, V running fastest. The counts must fit the
  // knots and weights given through the other Put members, since each part is replaced on its own.
  virtual HRESULT STDMETHODCALLTYPE PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPointsU,
                                                     LONG nControlPointsV) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUKnots(double** uKnots, LONG* nKnotsU) = 0;
  // Knot values must not decrease from one to the next, though they may repeat. Their number is
  // tied to the degree and the point count by the rule for createSurface, so a different nKnotsU
  // also calls for different control points or another degree.
  virtual HRESULT STDMETHODCALLTYPE PutUKnots(double* uKnots, LONG nKnotsU) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVKnots(double** vKnots, LONG* nKnotsV) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutVKnots(double* vKnots, LONG nKnotsV) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWeights(double** weights, LONG* nControlPointsU, LONG* nControlPointsV) = 0;
  // The stored points already contain the old weights, so changing the weights alone moves the
  // surface. A point kept as (2, 4, 6) with weight 2 stands for (1, 2, 3); with weight 4 it would
  // stand for (0.5, 1, 1.5). Put the matching control points along with the weights.
  virtual HRESULT STDMETHODCALLTYPE PutWeights(double* weights, LONG nControlPointsU, LONG nControlPointsV) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUCurveProperties(VARIANT_BOOL* isURational, VARIANT_BOOL* isUPeriodic,
                                                        VARIANT_BOOL* isUClamped) = 0;
  // The flags describe data that is passed elsewhere, so they have to agree with it. A direction
  // is rational when its weights differ, and clamped when the first and last knots repeat degree +
  // 1 times, as in 0, 0, 0, 1, 1, 1 for degree 2.
  virtual HRESULT STDMETHODCALLTYPE PutUCurveProperties(VARIANT_BOOL isURational, VARIANT_BOOL isUPeriodic,
                                                        VARIANT_BOOL isUClamped) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVCurveProperties(VARIANT_BOOL* isVRational, VARIANT_BOOL* isVPeriodic,
                                                        VARIANT_BOOL* isVClamped) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutVCurveProperties(VARIANT_BOOL isVRational, VARIANT_BOOL isVPeriodic,
                                                        VARIANT_BOOL isVClamped) = 0;
  // Has no put; trimming is given through SetTrimmingCurves.
  virtual HRESULT STDMETHODCALLTYPE get_isTrimmedSurface(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurveTolerance(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CurveTolerance(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SurfaceTolerance(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SurfaceTolerance(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ParameterTolerance(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ParameterTolerance(double value) = 0;

 protected:
  ~IKS_NURBSSurface() = default;
};
KS_DECLARE_IID(IKS_NURBSSurface, "{AA60C978-ADE1-4325-B06E-90F8AC8C0E6D}");

// A trimming curve in the surface's (u, v) plane (z is not used).
struct IKS_NURBSCurve : IDispatch {
  // Follows the same rules as createSurface in one direction, including the flag that stays
  // unwritten on a mismatch. A straight edge has degree 1 and 2 points, so it needs 1 + 2 + 1 = 4
  // knots, for example 0, 0, 1, 1. The points hold (w*u, w*v) in x and y.
  virtual HRESULT STDMETHODCALLTYPE createCurve(LONG deg, LONG nKnots, LONG nControlPoints, double* knotVec,
                                                _KS_PointStruct* controlPoints, double* weights,
                                                VARIANT_BOOL* outResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE getCurve(LONG* deg, LONG* nKnots, LONG* nControlPoints, double** knotVec,
                                             _KS_PointStruct** controlPoints, double** weights) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPoints) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPoints) = 0;
  // Gives the points with the weight divided out, where GetControlPoints gives them as stored: (3,
  // 1.5) with weight 1.5 becomes (2, 1). A weight of 0 has no such point. Do not feed this result
  // back into PutControlPoints unless all the weights are 1.
  virtual HRESULT STDMETHODCALLTYPE GetEuclideanCP(_KS_PointStruct** controlPoints, LONG* nControlPoints) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetKnots(double** knotVec, LONG* nKnots) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutKnots(double* knotVec, LONG nKnots) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWeights(double** weights, LONG* nControlPoints) = 0;
  // As with surfaces, the control points already contain their weights, so new weights need
  // matching points or the curve changes its shape.
  virtual HRESULT STDMETHODCALLTYPE PutWeights(double* weights, LONG nControlPoints) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurveProperties(VARIANT_BOOL* isRational, VARIANT_BOOL* isPeriodic,
                                                       VARIANT_BOOL* isClamped) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutCurveProperties(VARIANT_BOOL isRational, VARIANT_BOOL isPeriodic,
                                                       VARIANT_BOOL isClamped) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(IKS_LineAppearance3D** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(IKS_LineAppearance3D* appearance) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tolerance(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tolerance(double value) = 0;

 protected:
  ~IKS_NURBSCurve() = default;
};
KS_DECLARE_IID(IKS_NURBSCurve, "{B87FD140-7EE1-46AB-BB40-75D95742D4F4}");

// A hole of an outer loop: a chain of curves.
struct IKS_InnerLoop : IDispatch {
  // The hole is described by the same kind of curve collection as the outer boundary, in the
  // parameters of the same surface.
  virtual HRESULT STDMETHODCALLTYPE get_InnerLoopCurves(IKS_NURBSCurves** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InnerLoopCurves(IKS_NURBSCurves* curves) = 0;
  // Answers through `out`, so a successful HRESULT alone does not mean that the chain is closed
  // up. In the dispatch table it is a method and not a property, as on IKS_OuterLoop.
  virtual HRESULT STDMETHODCALLTYPE isContinuous(VARIANT_BOOL* out) = 0;

 protected:
  ~IKS_InnerLoop() = default;
};
KS_DECLARE_IID(IKS_InnerLoop, "{A4916110-EEC4-44C6-AED0-524BB3ADD781}");

// The boundary of a trimmed region: a chain of curves and its holes.
struct IKS_OuterLoop : IDispatch {
  // The outer edge alone; the holes are kept apart in InnerLoops. A rectangular face can have four
  // straight curves here, one for each side.
  virtual HRESULT STDMETHODCALLTYPE get_OuterLoopCurves(IKS_NURBSCurves** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OuterLoopCurves(IKS_NURBSCurves* curves) = 0;
  // One entry for each hole: a plate with two drill holes has one outer loop whose collection
  // counts 2. Two regions that do not touch are instead two outer loops in the surface's
  // IKS_OuterLoops.
  virtual HRESULT STDMETHODCALLTYPE get_InnerLoops(IKS_InnerLoops** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InnerLoops(IKS_InnerLoops* loops) = 0;
  virtual HRESULT STDMETHODCALLTYPE isContinuous(VARIANT_BOOL* out) = 0;

 protected:
  ~IKS_OuterLoop() = default;
};
KS_DECLARE_IID(IKS_OuterLoop, "{E544CF36-8B5E-4FD8-B5AB-85BDB8A47A62}");

// A chain of straight segments through its points in the order they are added. The points are raw
// arrays, so late binding covers just the appearance and the save.
struct IKS_Polyline3D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(IKS_LineAppearance3D** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(IKS_LineAppearance3D* appearance) = 0;
  // Reads three doubles, x, y and z. Closing an outline takes the first point once more at the
  // end: a square needs five calls for its four sides.
  virtual HRESULT STDMETHODCALLTYPE AddPoint(double* pointCoordinates) = 0;
  // The array is a separate block that the caller frees with CoTaskMemFree, also when only the
  // count was of interest.
  virtual HRESULT STDMETHODCALLTYPE GetAllPoints(double** points, ULONG* Count) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Polyline3D() = default;
};
KS_DECLARE_IID(IKS_Polyline3D, "{5A4EC7F8-664E-49D0-B1F0-2DDE5442F376}");

// Points without lines between them and, unlike the polyline, without a line appearance. Both
// members pass raw arrays, so the dispatch table is empty and scripts cannot fill such a geometry.
struct IKS_Points3D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE AddPoint(double* PtCoordinate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAllPoints(double** coordinateArray, ULONG* numPoints) = 0;

 protected:
  ~IKS_Points3D() = default;
};
KS_DECLARE_IID(IKS_Points3D, "{3F22D56C-56A4-48C5-8672-8E5E57B000E7}");

// A text placed in the model: position, baseline direction, up direction,
// height in model units and font face name.
struct IKS_3DText : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(IKS_3DPoint** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(IKS_3DPoint* point) = 0;
  // A vector and not a second point: text at (10, 0, 0) that runs along x has the direction (1, 0,
  // 0), not (11, 0, 0).
  virtual HRESULT STDMETHODCALLTYPE get_Direction(IKS_3DPoint** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Direction(IKS_3DPoint* vector) = 0;
  // Together with Direction this spans the plane of the text, so the two must not be parallel and
  // neither may be of zero length. For text lying in the xy plane and read along x, it is (0, 1,
  // 0).
  virtual HRESULT STDMETHODCALLTYPE get_ViewUp(IKS_3DPoint** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ViewUp(IKS_3DPoint* vector) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(double height) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Font(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Font(BSTR font) = 0;

 protected:
  ~IKS_3DText() = default;
};
KS_DECLARE_IID(IKS_3DText, "{C726B18F-082B-41C8-BB69-762906016EE6}");

// Derives from IUnknown and not from IDispatch, so it has no dispatch table, and a script that is
// handed such an element cannot read its material or ratio.
struct IKS_LevelOfDetail : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* material) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ReductionRatio(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ReductionRatio(float ratio) = 0;

 protected:
  ~IKS_LevelOfDetail() = default;
};
KS_DECLARE_IID(IKS_LevelOfDetail, "{3F233BE2-CC2D-4F2B-9755-8AE13C9372FE}");

// The typed enumerators behind _NewEnum (they also answer IEnumVARIANT).
template <class Element>
using IEnumOf = ks::IEnumOf<Element>;
// An empty struct for each element type gives KS_DECLARE_IID a named type to attach an IID to. It
// adds no slots, so the vtable stays that of ks::IEnumOf; a member declared here would change the
// layout.
struct IEnumRenderable : IEnumOf<IKS_Renderable> {};
KS_DECLARE_IID(IEnumRenderable, "{44C34B14-2159-4358-A80C-90245449DAFB}");
struct IEnumGeometry : IEnumOf<IKS_Geometry> {};
KS_DECLARE_IID(IEnumGeometry, "{C79DC1F9-2712-4A80-BAEE-1BEAC8B7F46F}");
struct IEnumLevelOfDetail : IEnumOf<IKS_LevelOfDetail> {};
KS_DECLARE_IID(IEnumLevelOfDetail, "{85BC8838-DD03-4B29-B6E0-AF7D756FC34A}");
struct IEnum3DSpace : IEnumOf<IKS_3DSpace> {};
KS_DECLARE_IID(IEnum3DSpace, "{A34C18B9-3035-4368-B134-A42D57DE3119}");
struct IEnumNURBSCurve : IEnumOf<IKS_NURBSCurve> {};
KS_DECLARE_IID(IEnumNURBSCurve, "{7A6AAF26-20CC-4E46-8595-DED686A33E47}");
struct IEnumOuterLoop : IEnumOf<IKS_OuterLoop> {};
KS_DECLARE_IID(IEnumOuterLoop, "{F82DE510-08C1-4A19-9EF9-B61B567BD09B}");
struct IEnumInnerLoop : IEnumOf<IKS_InnerLoop> {};
KS_DECLARE_IID(IEnumInnerLoop, "{990CF4D7-EB97-4F6D-8DC0-C7CABFED7A5D}");

// The common members of the collections, in slot order.
template <class Element>
struct IKS_CollectionOf : IDispatch {
  // Item counts from 1 and Remove from 0. With three elements, Item takes 1 to 3 and Remove 0 to
  // 2, so the element read with Item(2) is removed with index 1. When removing inside a loop, go
  // from the last element to the first, so that the indexes still to come stay right.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // 1-based; no reference is added for the caller.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, Element** out) = 0;
  // The double underscore belongs here: the property is called _NewEnum, and get_ is put in front
  // of it. `For Each` in a script finds it by DISPID_NEWENUM and not by name, and asks the result
  // for IEnumVARIANT.
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  // VT_UNKNOWN only.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Item) = 0;
  // VT_INT only, 0-based.
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  // Pointers obtained from Item in C++ are only borrowed. If the collection held the last
  // reference, they dangle after this call or after Remove, so take a reference of your own before
  // emptying the collection.
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_CollectionOf() = default;
};

// Its additional member comes after the common ones, so those keep the same slots in each
// collection built on the template. A member added to the template itself would shift this one.
struct IKS_Renderables : IKS_CollectionOf<IKS_Renderable> {
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;
};
KS_DECLARE_IID(IKS_Renderables, "{07916B91-CBE5-4C2F-8E70-9D006D7F1B81}");

// Add takes a VT_UNKNOWN, so the compiler does not check the element type; the object passed has
// to answer IKS_Geometry. A mesh is passed by its IUnknown, as in the example at the top.
struct IKS_Geometries : IKS_CollectionOf<IKS_Geometry> {
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;
};
KS_DECLARE_IID(IKS_Geometries, "{C67CB456-8311-43FB-83EB-B07D986273DB}");

struct IKS_LevelOfDetails : IKS_CollectionOf<IKS_LevelOfDetail> {};
KS_DECLARE_IID(IKS_LevelOfDetails, "{67A60AD5-5364-41A2-9ADB-4FFFE00E74C9}");

// Goes one level above a single space: its ReleaseRenderables and SaveDataOnCache have the names
// they have on IKS_3DSpace but are called on the collection.
struct IKS_3DSpaces : IKS_CollectionOf<IKS_3DSpace> {
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseRenderables() = 0;
};
KS_DECLARE_IID(IKS_3DSpaces, "{26FA6D5A-2966-4A89-B3EB-9FA36E601B43}");

// Serves both kinds of loop: the curves of an outer boundary and those of a hole are the same
// collection type.
struct IKS_NURBSCurves : IKS_CollectionOf<IKS_NURBSCurve> {};
KS_DECLARE_IID(IKS_NURBSCurves, "{2BF549A4-7E2E-4DBB-B429-61ECC4F18300}");

// The type that a surface takes and returns for its trimming. Its elements bring their holes with
// them, so inner loops are not passed to the surface separately.
struct IKS_OuterLoops : IKS_CollectionOf<IKS_OuterLoop> {};
KS_DECLARE_IID(IKS_OuterLoops, "{1218E41A-8895-49AC-8111-94E40987DE23}");

struct IKS_InnerLoops : IKS_CollectionOf<IKS_InnerLoop> {};
KS_DECLARE_IID(IKS_InnerLoops, "{42FA938C-313A-4EF1-96D9-8679B9BC809E}");

// The markups of a scene; unlike the other collections Item adds a reference.
struct IKS_Markups : IUnknown {
  // Not built on IKS_CollectionOf: it has no _NewEnum, Add takes a typed pointer, Remove a plain
  // LONG, and the base is IUnknown. The slots therefore differ, and code written for the other
  // collections cannot be used on this one.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // The caller owns the reference and has to release it. Moving a loop from another collection to
  // this one without that change leaks each markup it reads.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_MarkupObj** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(IKS_MarkupObj* markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearMarkups() = 0;

 protected:
  ~IKS_Markups() = default;
};
KS_DECLARE_IID(IKS_Markups, "{19E84814-6C33-4C76-9F6F-692CA3E20621}");

// Holds several spaces side by side. What it calls Documents is the collection of IKS_3DSpace
// objects, so each imported model is one element there.
struct IKS_Scene : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Documents(IKS_3DSpaces** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Markups(IKS_Markups** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Markups(IKS_Markups* markups) = 0;
  // Gives a space without the caller having to know CLSID_KS_3DSpace. The result is the same
  // interface that ks::CreateInstance is asked for in the example at the top.
  virtual HRESULT STDMETHODCALLTYPE Create3DSpace(IKS_3DSpace** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseRenderables() = 0;

 protected:
  ~IKS_Scene() = default;
};
KS_DECLARE_IID(IKS_Scene, "{EC722213-7DA1-4B20-AA1B-52B9E3101909}");

// No members of its own; importers take the application's entity factory.
struct IKS_3DEntityFactory : IDispatch {
 protected:
  ~IKS_3DEntityFactory() = default;
};
// As the interface adds no members, this IID is all that tells it from a plain IDispatch: an
// object is recognised as an entity factory by answering a query for it.
KS_DECLARE_IID(IKS_3DEntityFactory, "{CA87A726-93D9-4C33-BAE6-5D3D6C18D81D}");

// Late binding of the dual interfaces above, after all of them since a
// table needs the interfaces its members take: the members whose arguments a
// script can pass (members taking raw arrays or records are reached through
// the vtable only). DISPIDs are fixed once: properties count from 1 in slot
// order, collections use DISPID_VALUE for Item and DISPID_NEWENUM.
KS_DISPATCH_TABLE(IKS_Set3DSpaceSGPrivate,
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::SetSG>(u"SetSG", 1),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::AddDataSG>(u"AddDataSG", 2),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::SetMaterial>(u"SetMaterial", 3),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::Finalize>(u"Finalize", 4),
  ks::DispMethod<&IKS_Set3DSpaceSGPrivate::Remove>(u"Remove", 5))

KS_DISPATCH_TABLE(IKS_3DSpace,
  ks::DispPropGet<&IKS_3DSpace::get_Renderables>(u"Renderables", 1),
  ks::DispPropGet<&IKS_3DSpace::get_Name>(u"Name", 2),
  ks::DispPropPut<&IKS_3DSpace::put_Name>(u"Name", 2),
  ks::DispPropGet<&IKS_3DSpace::get_UnitMeasureMultiplier>(u"UnitMeasureMultiplier", 3),
  ks::DispPropPut<&IKS_3DSpace::put_UnitMeasureMultiplier>(u"UnitMeasureMultiplier", 3),
  ks::DispPropGet<&IKS_3DSpace::get_Markups>(u"Markups", 4),
  ks::DispPropPut<&IKS_3DSpace::put_Markups>(u"Markups", 4),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesStayOnTop>(u"AnnotationPlanesStayOnTop", 6),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesStayOnTop>(u"AnnotationPlanesStayOnTop", 6),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsStayOnTop>(u"AnnotationsStayOnTop", 7),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsStayOnTop>(u"AnnotationsStayOnTop", 7),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesAngleFading>(u"AnnotationPlanesAngleFading", 8),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesAngleFading>(u"AnnotationPlanesAngleFading", 8),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsAngleFading>(u"AnnotationsAngleFading", 9),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsAngleFading>(u"AnnotationsAngleFading", 9),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsAutoRotate>(u"AnnotationsAutoRotate", 10),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsAutoRotate>(u"AnnotationsAutoRotate", 10),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationPlanesColor>(u"AnnotationPlanesColor", 11),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationPlanesColor>(u"AnnotationPlanesColor", 11),
  ks::DispPropGet<&IKS_3DSpace::get_AnnotationsColor>(u"AnnotationsColor", 12),
  ks::DispPropPut<&IKS_3DSpace::put_AnnotationsColor>(u"AnnotationsColor", 12),
  ks::DispMethod<&IKS_3DSpace::GetPMIMSXMLFragment>(u"GetPMIMSXMLFragment", 13),
  ks::DispMethod<&IKS_3DSpace::GetPMITxtXMLFragment>(u"GetPMITxtXMLFragment", 14),
  ks::DispMethod<&IKS_3DSpace::AddPMIFromMSXML>(u"AddPMIFromMSXML", 15),
  ks::DispMethod<&IKS_3DSpace::DeselectAllPMI>(u"DeselectAllPMI", 18),
  ks::DispMethod<&IKS_3DSpace::SelectAnnotationPlane>(u"SelectAnnotationPlane", 19),
  ks::DispMethod<&IKS_3DSpace::SelectAnnotation>(u"SelectAnnotation", 20),
  ks::DispMethod<&IKS_3DSpace::SelectAssociatedAnnotations>(u"SelectAssociatedAnnotations", 21),
  ks::DispMethod<&IKS_3DSpace::SaveDataOnCache>(u"SaveDataOnCache", 23),
  ks::DispMethod<&IKS_3DSpace::ReleaseRenderables>(u"ReleaseRenderables", 24),
  ks::DispPropGet<&IKS_3DSpace::get_SG>(u"SG", 25),
  ks::DispMethod<&IKS_3DSpace::CreateSceneGraph>(u"CreateSceneGraph", 26),
  ks::DispMethod<&IKS_3DSpace::ReleaseSceneGraph>(u"ReleaseSceneGraph", 27),
  ks::DispMethod<&IKS_3DSpace::ReleaseAnnotations>(u"ReleaseAnnotations", 28))

KS_DISPATCH_TABLE(IKS_3DSpacePrivate,
  ks::DispMethod<&IKS_3DSpacePrivate::SavePMIBinaries>(u"SavePMIBinaries", 1),
  ks::DispMethod<&IKS_3DSpacePrivate::LoadPMIBinaries>(u"LoadPMIBinaries", 2))

KS_DISPATCH_TABLE(IKS_Color,
  ks::DispPropGet<&IKS_Color::get_Red>(u"Red", 1),
  ks::DispPropPut<&IKS_Color::put_Red>(u"Red", 1),
  ks::DispPropGet<&IKS_Color::get_Green>(u"Green", 2),
  ks::DispPropPut<&IKS_Color::put_Green>(u"Green", 2),
  ks::DispPropGet<&IKS_Color::get_Blue>(u"Blue", 3),
  ks::DispPropPut<&IKS_Color::put_Blue>(u"Blue", 3),
  ks::DispPropGet<&IKS_Color::get_IsDefault>(u"IsDefault", 4),
  ks::DispPropGet<&IKS_Color::get_rgb>(u"rgb", 5),
  ks::DispPropPut<&IKS_Color::put_rgb>(u"rgb", 5))

KS_DISPATCH_TABLE(IKS_3DPoint,
  ks::DispPropGet<&IKS_3DPoint::get_x>(u"x", 1),
  ks::DispPropPut<&IKS_3DPoint::put_x>(u"x", 1),
  ks::DispPropGet<&IKS_3DPoint::get_y>(u"y", 2),
  ks::DispPropPut<&IKS_3DPoint::put_y>(u"y", 2),
  ks::DispPropGet<&IKS_3DPoint::get_z>(u"z", 3),
  ks::DispPropPut<&IKS_3DPoint::put_z>(u"z", 3))

KS_DISPATCH_TABLE(IKS_Material,
  ks::DispPropGet<&IKS_Material::get_Opacity>(u"Opacity", 1),
  ks::DispPropPut<&IKS_Material::put_Opacity>(u"Opacity", 1),
  ks::DispPropGet<&IKS_Material::get_ExternalDiffuseColor>(u"ExternalDiffuseColor", 2),
  ks::DispPropPut<&IKS_Material::put_ExternalDiffuseColor>(u"ExternalDiffuseColor", 2),
  ks::DispPropGet<&IKS_Material::get_InternalDiffuseColor>(u"InternalDiffuseColor", 3),
  ks::DispPropPut<&IKS_Material::put_InternalDiffuseColor>(u"InternalDiffuseColor", 3),
  ks::DispPropGet<&IKS_Material::get_IsDefault>(u"IsDefault", 4),
  ks::DispPropGet<&IKS_Material::get_ExternalDiffuseRGB>(u"ExternalDiffuseRGB", 5),
  ks::DispPropPut<&IKS_Material::put_ExternalDiffuseRGB>(u"ExternalDiffuseRGB", 5),
  ks::DispPropGet<&IKS_Material::get_InternalDiffuseRGB>(u"InternalDiffuseRGB", 6),
  ks::DispPropPut<&IKS_Material::put_InternalDiffuseRGB>(u"InternalDiffuseRGB", 6))

KS_DISPATCH_TABLE(IKS_Transform3D,
  ks::DispPropGet<&IKS_Transform3D::get_At>(u"At", 2),
  ks::DispPropPut<&IKS_Transform3D::put_At>(u"At", 2),
  ks::DispMethod<&IKS_Transform3D::SetIdentity>(u"SetIdentity", 3),
  ks::DispMethod<&IKS_Transform3D::RotateX>(u"RotateX", 4),
  ks::DispMethod<&IKS_Transform3D::RotateY>(u"RotateY", 5),
  ks::DispMethod<&IKS_Transform3D::RotateZ>(u"RotateZ", 6),
  ks::DispMethod<&IKS_Transform3D::Translate>(u"Translate", 7),
  ks::DispMethod<&IKS_Transform3D::Concatwith>(u"Concatwith", 8),
  ks::DispMethod<&IKS_Transform3D::Scale>(u"Scale", 9))

KS_DISPATCH_TABLE(IKS_LineAppearance3D,
  ks::DispPropGet<&IKS_LineAppearance3D::get_Style>(u"Style", 1),
  ks::DispPropPut<&IKS_LineAppearance3D::put_Style>(u"Style", 1),
  ks::DispPropGet<&IKS_LineAppearance3D::get_Width>(u"Width", 2),
  ks::DispPropPut<&IKS_LineAppearance3D::put_Width>(u"Width", 2))

KS_DISPATCH_TABLE(IKS_Renderable,
  ks::DispPropGet<&IKS_Renderable::get_Material>(u"Material", 1),
  ks::DispPropPut<&IKS_Renderable::put_Material>(u"Material", 1),
  ks::DispPropGet<&IKS_Renderable::get_Transform>(u"Transform", 2),
  ks::DispPropPut<&IKS_Renderable::put_Transform>(u"Transform", 2),
  ks::DispPropGet<&IKS_Renderable::get_Attributes>(u"Attributes", 3),
  ks::DispPropGet<&IKS_Renderable::get_Name>(u"Name", 4),
  ks::DispPropPut<&IKS_Renderable::put_Name>(u"Name", 4),
  ks::DispPropGet<&IKS_Renderable::get_Visible>(u"Visible", 5),
  ks::DispPropPut<&IKS_Renderable::put_Visible>(u"Visible", 5),
  ks::DispPropGet<&IKS_Renderable::get_RenderableID>(u"RenderableID", 6))

KS_DISPATCH_TABLE(IKS_Assembly,
  ks::DispPropGet<&IKS_Assembly::get_Renderables>(u"Renderables", 1),
  ks::DispMethod<&IKS_Assembly::SaveDataOnCache>(u"SaveDataOnCache", 2))

KS_DISPATCH_TABLE(IKS_Partinstance,
  ks::DispPropGet<&IKS_Partinstance::get_Part>(u"Part", 1),
  ks::DispPropPut<&IKS_Partinstance::put_Part>(u"Part", 1),
  ks::DispMethod<&IKS_Partinstance::SaveDataOnCache>(u"SaveDataOnCache", 2))

KS_DISPATCH_TABLE(IKS_Part,
  ks::DispPropGet<&IKS_Part::get_Geometries>(u"Geometries", 1),
  ks::DispPropGet<&IKS_Part::get_Material>(u"Material", 2),
  ks::DispPropPut<&IKS_Part::put_Material>(u"Material", 2),
  ks::DispPropGet<&IKS_Part::get_ID>(u"ID", 3),
  ks::DispMethod<&IKS_Part::SaveDataOnCache>(u"SaveDataOnCache", 4))

KS_DISPATCH_TABLE(IKS_Geometry,
  ks::DispPropGet<&IKS_Geometry::get_Material>(u"Material", 1),
  ks::DispPropPut<&IKS_Geometry::put_Material>(u"Material", 1),
  ks::DispPropGet<&IKS_Geometry::get_PartInstanceMaterial>(u"PartInstanceMaterial", 2),
  ks::DispPropPut<&IKS_Geometry::put_PartInstanceMaterial>(u"PartInstanceMaterial", 2))

KS_DISPATCH_TABLE(IKS_TriMesh,
  ks::DispPropGet<&IKS_TriMesh::get_HasColors>(u"HasColors", 6),
  ks::DispPropGet<&IKS_TriMesh::get_HasNormals>(u"HasNormals", 7),
  ks::DispMethod<&IKS_TriMesh::FreeTriangles>(u"FreeTriangles", 8),
  ks::DispMethod<&IKS_TriMesh::SaveDataOnCache>(u"SaveDataOnCache", 9))

KS_EMPTY_DISPATCH_TABLE(IKS_Face)

KS_DISPATCH_TABLE(IKS_Polyline3D,
  ks::DispPropGet<&IKS_Polyline3D::get_Appearance>(u"Appearance", 1),
  ks::DispPropPut<&IKS_Polyline3D::put_Appearance>(u"Appearance", 1),
  ks::DispMethod<&IKS_Polyline3D::SaveDataOnCache>(u"SaveDataOnCache", 4))

KS_EMPTY_DISPATCH_TABLE(IKS_Points3D)

KS_DISPATCH_TABLE(IKS_3DText,
  ks::DispPropGet<&IKS_3DText::get_Text>(u"Text", 1),
  ks::DispPropPut<&IKS_3DText::put_Text>(u"Text", 1),
  ks::DispPropGet<&IKS_3DText::get_Position>(u"Position", 2),
  ks::DispPropPut<&IKS_3DText::put_Position>(u"Position", 2),
  ks::DispPropGet<&IKS_3DText::get_Direction>(u"Direction", 3),
  ks::DispPropPut<&IKS_3DText::put_Direction>(u"Direction", 3),
  ks::DispPropGet<&IKS_3DText::get_ViewUp>(u"ViewUp", 4),
  ks::DispPropPut<&IKS_3DText::put_ViewUp>(u"ViewUp", 4),
  ks::DispPropGet<&IKS_3DText::get_Height>(u"Height", 5),
  ks::DispPropPut<&IKS_3DText::put_Height>(u"Height", 5),
  ks::DispPropGet<&IKS_3DText::get_Font>(u"Font", 6),
  ks::DispPropPut<&IKS_3DText::put_Font>(u"Font", 6))
KS_EMPTY_DISPATCH_TABLE(IKS_3DEntityFactory)

KS_DISPATCH_TABLE(IKS_Scene,
  ks::DispPropGet<&IKS_Scene::get_Documents>(u"Documents", 1),
  ks::DispPropGet<&IKS_Scene::get_Name>(u"Name", 2),
  ks::DispPropPut<&IKS_Scene::put_Name>(u"Name", 2),
  ks::DispPropGet<&IKS_Scene::get_Markups>(u"Markups", 3),
  ks::DispPropPut<&IKS_Scene::put_Markups>(u"Markups", 3),
  ks::DispMethod<&IKS_Scene::Create3DSpace>(u"Create3DSpace", 4),
  ks::DispMethod<&IKS_Scene::ReleaseRenderables>(u"ReleaseRenderables", 5))

KS_DISPATCH_TABLE(IKS_NURBSSurface,
  ks::DispMethod<&IKS_NURBSSurface::GetTrimmingCurves>(u"GetTrimmingCurves", 3),
  ks::DispMethod<&IKS_NURBSSurface::SetTrimmingCurves>(u"SetTrimmingCurves", 4),
  ks::DispMethod<&IKS_NURBSSurface::GetUCurveProperties>(u"GetUCurveProperties", 13),
  ks::DispMethod<&IKS_NURBSSurface::PutUCurveProperties>(u"PutUCurveProperties", 14),
  ks::DispMethod<&IKS_NURBSSurface::GetVCurveProperties>(u"GetVCurveProperties", 15),
  ks::DispMethod<&IKS_NURBSSurface::PutVCurveProperties>(u"PutVCurveProperties", 16),
  ks::DispPropGet<&IKS_NURBSSurface::get_isTrimmedSurface>(u"isTrimmedSurface", 17),
  ks::DispPropGet<&IKS_NURBSSurface::get_CurveTolerance>(u"CurveTolerance", 18),
  ks::DispPropPut<&IKS_NURBSSurface::put_CurveTolerance>(u"CurveTolerance", 18),
  ks::DispPropGet<&IKS_NURBSSurface::get_SurfaceTolerance>(u"SurfaceTolerance", 19),
  ks::DispPropPut<&IKS_NURBSSurface::put_SurfaceTolerance>(u"SurfaceTolerance", 19),
  ks::DispPropGet<&IKS_NURBSSurface::get_ParameterTolerance>(u"ParameterTolerance", 20),
  ks::DispPropPut<&IKS_NURBSSurface::put_ParameterTolerance>(u"ParameterTolerance", 20))

KS_DISPATCH_TABLE(IKS_NURBSCurve,
  ks::DispMethod<&IKS_NURBSCurve::GetCurveProperties>(u"GetCurveProperties", 10),
  ks::DispMethod<&IKS_NURBSCurve::PutCurveProperties>(u"PutCurveProperties", 11),
  ks::DispPropGet<&IKS_NURBSCurve::get_Appearance>(u"Appearance", 12),
  ks::DispPropPut<&IKS_NURBSCurve::put_Appearance>(u"Appearance", 12),
  ks::DispPropGet<&IKS_NURBSCurve::get_Tolerance>(u"Tolerance", 13),
  ks::DispPropPut<&IKS_NURBSCurve::put_Tolerance>(u"Tolerance", 13))

KS_DISPATCH_TABLE(IKS_OuterLoop,
  ks::DispPropGet<&IKS_OuterLoop::get_OuterLoopCurves>(u"OuterLoopCurves", 1),
  ks::DispPropPut<&IKS_OuterLoop::put_OuterLoopCurves>(u"OuterLoopCurves", 1),
  ks::DispPropGet<&IKS_OuterLoop::get_InnerLoops>(u"InnerLoops", 2),
  ks::DispPropPut<&IKS_OuterLoop::put_InnerLoops>(u"InnerLoops", 2),
  ks::DispMethod<&IKS_OuterLoop::isContinuous>(u"isContinuous", 3))

KS_DISPATCH_TABLE(IKS_InnerLoop,
  ks::DispPropGet<&IKS_InnerLoop::get_InnerLoopCurves>(u"InnerLoopCurves", 1),
  ks::DispPropPut<&IKS_InnerLoop::put_InnerLoopCurves>(u"InnerLoopCurves", 1),
  ks::DispMethod<&IKS_InnerLoop::isContinuous>(u"isContinuous", 2))
