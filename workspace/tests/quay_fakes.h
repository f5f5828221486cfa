// Fakes of what the 3D document kind drives (a 3D space, the 3D control
// with its private interface, annotation planes, the importer
// application): every member answers E_NOTIMPL until a test's subclass
// overrides it.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_app.h"
#include "pmi/iks_pmi.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis_members_not_implemented.h"
#include "viewer3d/orbis_private_members_not_implemented.h"

namespace atelier3d_test {

using ks::testing::FakeUnknown;
using ks::testing::NoDispatch;

// Serves the public and the private interface of a 3D space from one object, so a caller that
// queries from one to the other stays on the same fake. Both interfaces bring their own IUnknown
// base, which makes a plain conversion to IUnknown* ambiguous; the tests therefore pass
// static_cast<IKS_3DSpace*>(&space). The members return without touching their out parameters, so
// a caller that ignores the failed HRESULT reads back whatever it had stored there before. Each
// one is marked override, so a changed signature in the interface breaks the build here rather
// than leaving a stale overload behind.
class FakeSpaceBase : public FakeUnknown<NoDispatch<IKS_3DSpace>, NoDispatch<IKS_3DSpacePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables**) override { return E_NOTIMPL; }
  // QuaySpace overrides this one, because the worksheet made for an imported space takes its name
  // from here.
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UnitMeasureMultiplier(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UnitMeasureMultiplier(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Markups(IUnknown*) override { return E_NOTIMPL; }
  // The road to the plane views starts here: QuaySpace overrides it to hand out its collection, or
  // null with S_OK when the space has no planes.
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanes(IKS_AnnotationPlanes**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanes(IKS_AnnotationPlanes*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesStayOnTop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesStayOnTop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsStayOnTop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsStayOnTop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesAngleFading(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesAngleFading(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAngleFading(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAngleFading(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAutoRotate(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAutoRotate(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsColor(LONG*) override { return E_NOTIMPL; }
  // The colour rule is checked through this setter; QuaySpace keeps the value that arrives, where
  // this base drops it.
  HRESULT STDMETHODCALLTYPE put_AnnotationsColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPMIMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPMITxtXMLFragment(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddPMIFromMSXML(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAnnotationFromID(LONG, IKS_Annotation**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAnnotationPlaneFromID(LONG, IKS_AnnotationPlane**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeselectAllPMI() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAnnotationPlane(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAnnotation(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAssociatedAnnotations(IUnknown*) override { return E_NOTIMPL; }
  // All six limits stay unwritten, so a subclass that wants a bounding box must fill every one of
  // them and return S_OK.
  HRESULT STDMETHODCALLTYPE GetPMIBoundingLimits(double*, double*, double*, double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SG(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateSceneGraph(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseSceneGraph() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseAnnotations() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SavePMIBinaries(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadPMIBinaries(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderPMI(_KS_PointStruct, _KS_PointStruct, IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddCoordinateSystem(BSTR, _KS_PointStruct, _KS_PointStruct, _KS_PointStruct) override { return E_NOTIMPL; }
  // Takes the scene and gives back a count. It differs from AddCoordinateSystem above, which takes
  // one named system by value; QuaySpace overrides only this one.
  HRESULT STDMETHODCALLTYPE AddCoordinateSystemsToScene(IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadPMIBinariesFromStorage(IStorage*, BSTR) override { return E_NOTIMPL; }
};

using FakeOrbisPrivateBase =
    ks::OrbisPrivateMembersNotImplemented<ks::OrbisMembersNotImplemented<FakeUnknown<NoDispatch<IOrbis>, IKS_OrbisPrivate>>>;

// One annotation plane, again with a public and a private face on the same object. A subclass
// needs few overrides to take part in a load: QuayPlane supplies only the geometry and the setter
// for the view made from it, and the remaining members keep failing. The conversion to IUnknown*
// is ambiguous here too, so code that needs one must go through a chosen interface, as QuayPlanes
// does by storing into an IKS_AnnotationPlane*.
class FakePlaneBase : public FakeUnknown<NoDispatch<IKS_AnnotationPlane>, NoDispatch<IKS_AnnotationPlanePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_geometry(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG*) override { return E_NOTIMPL; }
  // Receives the id of the view that was created for this plane, which is how a test can tell that
  // plane and view were paired correctly.
  HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBoundingLimits(double*, double*, double*, double*, double*, double*) override { return E_NOTIMPL; }
  // Returns the plane as three points or vectors by pointer, while CreatePlane below takes three
  // by value. QuayPlane fills them as origin, x axis and y axis, in that order.
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct*, _KS_PointStruct*, _KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreatePlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitializeRendering() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LineIntersectsPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_GeometryProxy(IKS_GeoProxy*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScaleFactor(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetScaleFactor(double*) override { return E_NOTIMPL; }
};

// The collection has a single interface, so it converts to IUnknown* without a cast, unlike the
// space and the plane.
class FakePlanesBase : public FakeUnknown<NoDispatch<IKS_AnnotationPlanes>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  // The subclass decides the index base and the reference rule; QuayPlanes counts from 1 and adds
  // a reference for the caller.
  HRESULT STDMETHODCALLTYPE get_Item(LONG, IKS_AnnotationPlane**) override { return E_NOTIMPL; }
  // Enumeration fails in QuayPlanes as well, so code under test has to walk the collection by
  // get_Count and get_Item.
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  // Not the call of the same name that the tests find in their log: that one takes no arguments
  // and belongs to the 3D control.
  HRESULT STDMETHODCALLTYPE InitializePMIData(IUnknown*, IUnknown*) override { return E_NOTIMPL; }
};

// Joins the importer application's public interface, wrapped by NoDispatch, with its internal one,
// which is listed bare. A test object derived from it can be handed out by a class factory and
// then queried for either interface.
class FakeImporterAppBase : public FakeUnknown<NoDispatch<IKS_App>, IKS_AppInternal> {
 public:
  HRESULT STDMETHODCALLTYPE CreateDocument(int, IUnknown**) override { return E_NOTIMPL; }
  // The same method is called on two different objects in a test: first on the workspace's own
  // importer application, which starts the import, and then on the fake derived from this class.
  HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EntityFactory(IKS_EntityFactory**) override { return E_NOTIMPL; }
  // QuayApp overrides this to supply a real result object, since a failure here would leave the
  // caller without one.
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult**) override { return E_NOTIMPL; }
  // QuayApp leaves the progress calls as they are, so progress reports neither succeed nor show up
  // in the recorded call order.
  HRESULT STDMETHODCALLTYPE SetImportingProgressMessage(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetImportingProgressBar(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CloseProgressBar() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setSceneGraph(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setRootNode(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getSceneGraph(IUnknown**) override { return E_NOTIMPL; }
  // Gives the importer application the 3D control; the order test expects it before
  // FinalizeDocument.
  HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown*) override { return E_NOTIMPL; }
};

}  // namespace atelier3d_test
