/*
 * Binds worksheets to viewers of the host and loads importer-built 3D documents into them.
 * ClassifyQuayDocument picks the worksheet type for a document, MakeQuayComponent makes the
 * matching kind, and that kind must have a viewer from CreateComponent or AttachToActive before a
 * 3D document can be loaded. FindActive and Create do the talking to the host for the kinds.
 * Failures travel two ways, as returned HRESULTs and as thrown WksError or VelError, so a caller
 * of LoadDocument has to handle both.
 */
#include "workspace/src/wks_quay_component.h"

#include <cmath>
#include <vector>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "markups/iks_markup.h"
#include "pmi/iks_pmi.h"
#include "platform/com/activation.h"
#include "utility/vel_error.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_quay_viewer_kind.h"

namespace atelier3d {
namespace quay_detail {

// The 3D kind: a 3D space (or each space of a scene) goes into the
// control's scene through the importer application, then gets its
// coordinate systems, one view per annotation plane and an annotation
// colour that reads on the control's background.
class QuayOrbisKind : public QuayViewerKind {
 public:
  explicit QuayOrbisKind(IWorksheetComponentMgr* manager)
      : QuayViewerKind(manager, WorksheetTypeNative3D, ks::IidOf<IOrbis>(), u"[New Scene]") {}

  // The scene interface is tried first; a document without it must answer IKS_3DSpace, or
  // LoadSpace throws the code of the failed query.
  HRESULT LoadDocument(IUnknown* document) override {
    if (!document) return E_INVALIDARG;
    ks::ComPtr<IKS_Scene> scene;
    if (SUCCEEDED(document->QueryInterface(ks::IidOf<IKS_Scene>(), scene.PutVoid())) && scene) {
      LoadScene(scene.Get());
      return S_OK;
    }
    return LoadSpace(document);
  }

 private:
  // Throws E_NOINTERFACE instead of returning null, so callers use the result untested. They do
  // not own a reference and must not release it.
  IOrbis* Orbis() {
    ks::ComPtr<IOrbis> orbis;
    if (!Control() || FAILED(Control()->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis)
      throw WksError(E_NOINTERFACE);
    return orbis.Get();  // the kept control holds it
  }

  HRESULT LoadSpace(IUnknown* document) {
    ks::ComPtr<IKS_3DSpace> space;
    WksCheck(document->QueryInterface(ks::IidOf<IKS_3DSpace>(), space.PutVoid()));
    IOrbis* orbis = Orbis();
    ks::Bstr spaceName;
    space->get_Name(spaceName.Out());
    // Only the placeholder is replaced, and only by a name of at least two characters. In a scene
    // LoadScene has set the name beforehand, so the spaces normally leave it alone.
    if (name_.View() == u"[New Scene]" && spaceName.Length() >= 2) name_ = spaceName;
    ks::ComPtr<IKS_AppInternal> internal;
    if (FAILED(CoCreateInstance(CLSID_KS_App, nullptr, CLSCTX_ALL, ks::IidOf<IKS_AppInternal>(),
                                internal.PutVoid())) || !internal)
      return E_FAIL;
    // The application gets the control before FinalizeDocument, which is the call that brings the
    // space into the control's scene.
    internal->SetOrbis(Control());
    ks::ComPtr<IKS_App> app;
    WksCheck(internal->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()));
    WksCheck(app->FinalizeDocument(space.Get()));
    ks::ComPtr<IKS_ImporterResult> result;
    app->get_Result(result.Put());
    VARIANT_BOOL failed = VARIANT_FALSE;
    // FinalizeDocument can return success while the result object reports a failed import, so the
    // flag is checked separately. A missing result counts as no failure.
    if (result) result->get_Failed(&failed);
    if (failed) {
      ks::Bstr title, description;
      result->get_Title(title.Out());
      result->get_Description(description.Out());
      // The importer's own title and description travel in the exception; a null one becomes empty
      // text.
      throw VelError(0, title.IsNull() ? u"" : title.Get(), description.IsNull() ? u"" : description.Get(), u"");
    }
    WksCheck(orbis->put_Scene3DSpace(space.Get()));
    AddCoordinateSystems(orbis, space.Get());
    CreateAnnotationPlaneViews(orbis, space.Get());
    SetAnnotationColourFromBackground(orbis, space.Get());
    ks::ComPtr<IKS_OrbisPrivate> control;
    WksCheck(Control()->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), control.PutVoid()));
    control->UpdateRelativeMarkups();
    control->InitializePMIData();
    // The name has the form MakePloverFileName builds, here made from the UID text the component
    // already holds.
    WksCheck(control->CloseLoading(ks::Bstr(u"plv_" + ks::wstring(Uid().View()) + u".xml")));
    return S_OK;
  }

  void LoadScene(IKS_Scene* scene) {
    ks::Bstr sceneName;
    scene->get_Name(sceneName.Out());
    name_ = sceneName;
    ks::ComPtr<IKS_3DSpaces> spaces;
    WksCheck(scene->get_Documents(spaces.Put()));
    LONG count = 0;
    if (spaces) spaces->get_Count(&count);
    // The collections of this object model count from 1, so the loop includes count.
    for (LONG i = 1; i <= count; ++i) {
      IKS_3DSpace* space = nullptr;  // the collection keeps the reference
      WksCheck(spaces->get_Item(i, &space));
      // LoadSpace can also return a failure without throwing; WksCheck turns that into an
      // exception, since this method has no result. The first failing space ends the load.
      if (space) WksCheck(LoadSpace(space));
    }
    // The scene's markups join the control's collection, when it has one.
    ks::ComPtr<IKS_OrbisPrivate> control;
    ks::ComPtr<IUnknown> markupsObject;
    ks::ComPtr<IKS_Markups> target, source;
    // Markups are optional: if either side lacks a collection the method ends quietly, with the
    // spaces already loaded. A single markup that cannot be read is skipped.
    if (FAILED(Control()->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), control.PutVoid())) || !control ||
        FAILED(control->get_Markups(markupsObject.Put())) || !markupsObject ||
        FAILED(markupsObject->QueryInterface(ks::IidOf<IKS_Markups>(), target.PutVoid())) ||
        FAILED(scene->get_Markups(source.Put())) || !source)
      return;
    LONG markups = 0;
    source->get_Count(&markups);
    for (LONG i = 1; i <= markups; ++i) {
      ks::ComPtr<IKS_MarkupObj> markup;
      if (SUCCEEDED(source->get_Item(i, markup.Put())) && markup) target->Add(markup.Get());
    }
  }

  static void AddCoordinateSystems(IOrbis* orbis, IKS_3DSpace* space) {
    ks::ComPtr<IKS_3DSpacePrivate> inner;
    ks::ComPtr<IKS_ReferenceFrames> frames;
    // A space without the private interface simply gets no coordinate systems, whereas a control
    // that cannot give its reference frames fails the load.
    if (FAILED(space->QueryInterface(ks::IidOf<IKS_3DSpacePrivate>(), inner.PutVoid())) || !inner) return;
    WksCheck(orbis->get_ReferenceFrames(frames.Put()));
    LONG added = 0;
    inner->AddCoordinateSystemsToScene(frames.Get(), &added);
  }

  static _KS_PointStruct Normalized(_KS_PointStruct v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector is returned unchanged, which avoids a division by zero. (3, 0, 4) has length 5
    // and becomes (0.6, 0, 0.8).
    if (length > 0) v = {v.x / length, v.y / length, v.z / length};
    return v;
  }

  // Replaces the control's plane views by one new view per annotation plane of the space. The old
  // views go even when the space has no planes.
  static void CreateAnnotationPlaneViews(IOrbis* orbis, IKS_3DSpace* space) {
    // The ids are gathered first and deleted afterwards, because ViewGetNext steps on from the
    // current id and should not start from a deleted view. A negative id ends the walk.
    std::vector<LONG> planeViews;
    LONG id = -1;
    for (orbis->ViewGetFirst(&id); id >= 0; orbis->ViewGetNext(&id)) {
      VARIANT_BOOL planeMode = VARIANT_FALSE;
      if (SUCCEEDED(orbis->ViewGetPlaneMode(id, &planeMode)) && planeMode) planeViews.push_back(id);
      if (planeViews.size() > 100000) break;  // a control that never ends its list
    }
    for (LONG view : planeViews) {
      LONG deleted = 0;
      orbis->ViewDelete(view, &deleted);
    }
    ks::ComPtr<IKS_AnnotationPlanes> planes;
    if (FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes) return;
    LONG count = 0;
    planes->get_Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_AnnotationPlane> plane;
      ks::ComPtr<IKS_AnnotationPlanePrivate> geometry;
      if (FAILED(planes->get_Item(i, plane.Put())) || !plane ||
          FAILED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), geometry.PutVoid())))
        continue;
      _KS_PointStruct origin{}, x{}, y{};
      WksCheck(geometry->GetPlane(&origin, &x, &y));
      x = Normalized(x);
      y = Normalized(y);
      // The normal is the cross product x × y: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping
      // the factors would turn the view to the other side of the plane.
      const _KS_PointStruct normal =
          Normalized({x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x});
      const ks::wstring viewName = u"Annotation Plane " + ks::ToUtf16(std::to_string(i));
      LONG view = -1;
      // The vectors go in as the plane's y axis, its origin, then its normal.
      WksCheck(orbis->NewView2(ks::Bstr(viewName), y.x, y.y, y.z, origin.x, origin.y, origin.z, normal.x, normal.y,
                               normal.z, VARIANT_FALSE, ks::Bstr(u""), ks::Bstr(u""), VARIANT_FALSE, VARIANT_FALSE,
                               VARIANT_FALSE, &view));
      // The plane remembers the id of its view, which links the two from here on.
      plane->put_AssociatedView(view);
    }
  }

  static void SetAnnotationColourFromBackground(IOrbis* orbis, IKS_3DSpace* space) {
    LONG background = 0;
    orbis->get_RGBBackgroundColor(&background);
    const uint32_t rgb = static_cast<uint32_t>(background);
    // The mean of the three colour bytes, in whole numbers, decides: 0x464646 gives 70 and the
    // annotation colour 0, 0x404040 gives 64 and the other colour. The order of the bytes does not
    // matter to a mean.
    const uint32_t mean = ((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF)) / 3;
    space->put_AnnotationsColor(mean >= 70 ? 0 : static_cast<LONG>(0xDDDDDDDDu));
  }
};

// Passes IID_NULL to the base helpers, which then skip the interface query and leave the control
// pointer empty.
class QuayGenericKind : public WksQuayComponent {
 public:
  explicit QuayGenericKind(IWorksheetComponentMgr* manager) : WksQuayComponent(manager, u"") {}

  HRESULT AttachToActive(BSTR* uid) override {
    if (!uid) return E_INVALIDARG;
    *uid = nullptr;
    ks::ComPtr<IUnknown> control;
    ks::Bstr active;
    const HRESULT hr = FindActive(IID_NULL, control, active);
    // The caller's UID is written only on success and is a copy the caller must free; on failure
    // it stays null.
    if (SUCCEEDED(hr)) *uid = active.Copy();
    return hr;
  }
  HRESULT CreateComponent(BSTR uid) override {
    ks::ComPtr<IUnknown> control;
    return Create(WorksheetTypeIE, uid, IID_NULL, control);
  }
  // The generic viewer loads its document itself.
  HRESULT LoadDocument(IUnknown*) override { return S_OK; }
};

}  // namespace quay_detail

WksQuayComponent::WksQuayComponent(IWorksheetComponentMgr* manager, const char16_t* defaultName)
    : manager_(manager), name_(defaultName) {}

// The UID is filled before the viewer is tested, so it may be set even when the call fails;
// callers should use it only on success. With IID_NULL a viewer must exist but is not handed back.
HRESULT WksQuayComponent::FindActive(const IID& iid, ks::ComPtr<IUnknown>& control, ks::Bstr& uid) {
  if (!manager_) return E_POINTER;
  HRESULT hr = manager_->GetActiveComponentUID(uid.Out());
  if (FAILED(hr)) return hr;
  ks::ComPtr<IDispatch> viewer;
  hr = manager_->GetComponent(uid, viewer.Put());
  if (FAILED(hr)) return hr;
  if (iid == IID_NULL) return viewer ? S_OK : E_NOINTERFACE;
  if (!viewer || FAILED(viewer->QueryInterface(iid, control.PutVoid()))) return E_NOINTERFACE;
  return S_OK;
}

HRESULT WksQuayComponent::Create(WorksheetType type, BSTR uid, const IID& iid, ks::ComPtr<IUnknown>& control) {
  if (!manager_) return E_POINTER;
  ks::ComPtr<IDispatch> viewer;
  const HRESULT hr = manager_->CreateComponent(type, uid, viewer.Put());
  if (FAILED(hr)) return hr;
  // With IID_NULL the host's success is enough, even if it returned no viewer object; FindActive
  // is stricter here.
  if (iid == IID_NULL) return S_OK;
  if (!viewer || FAILED(viewer->QueryInterface(iid, control.PutVoid()))) return E_NOINTERFACE;
  return S_OK;
}

std::unique_ptr<WksQuayComponent> MakeQuayComponent(WorksheetType type, IWorksheetComponentMgr* manager) {
  switch (type) {
    case WorksheetTypeNative3D:
      return std::make_unique<quay_detail::QuayOrbisKind>(manager);
    case WorksheetTypeRaster:
    case WorksheetTypeEMF:
    case WorksheetTypeNative2D:
      // The three types share one kind, which hands WorksheetTypeNative2D to its base whichever of
      // them was asked for.
      return quay_detail::MakeQuay2DKind(manager);
    case WorksheetTypeIE:
      return std::make_unique<quay_detail::QuayGenericKind>(manager);
    default:
      // The XML types, WorksheetTypeDot3D and unknown values end here, so the caller must test for
      // null.
      return nullptr;
  }
}

WorksheetType ClassifyQuayDocument(IUnknown* document) {
  if (!document) return WorksheetTypeUnknown;
  auto answers = [&](const IID& iid) {
    ks::ComPtr<IUnknown> probe;
    return SUCCEEDED(document->QueryInterface(iid, probe.PutVoid())) && probe;
  };
  // The first interface answered wins, so the order matters for an object that answers several:
  // one that is both a 3D space and a page counts as 3D.
  if (answers(ks::IidOf<IKS_3DSpace>())) return WorksheetTypeNative3D;
  if (answers(ks::IidOf<IKS_PaperSpace>())) return WorksheetTypeNative2D;
  if (answers(ks::IidOf<IKS_Scene>())) return WorksheetTypeNative3D;
  if (answers(ks::IidOf<IKS_Page>())) return WorksheetTypeNative2D;
  return WorksheetTypeUnknown;
}

}  // namespace atelier3d
