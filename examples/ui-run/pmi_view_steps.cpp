/*
 * Prints what a 3D control reports about its PMI and its views, one text line an item on standard
 * output. Both steps start from a bare IDispatch and ask it for IOrbis; when what they need is not
 * there they print a reason and return false. ListPmi then goes by index from planes to their
 * annotations, while ListViews follows the control's own first/next walk.
 */
#include "examples/ui-run/pmi_view_steps.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "ui/src/helpers/pmi_space.h"

namespace ui_run {
namespace {

ks::ComPtr<IOrbis> OrbisOf(IDispatch& control) {
  ks::ComPtr<IOrbis> orbis;
  if (FAILED(control.QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()))) orbis.Reset();
  return orbis;
}

// VARIANT_TRUE is -1, so the value is compared and not printed as it is.
int OnOff(VARIANT_BOOL value) { return value == VARIANT_TRUE ? 1 : 0; }

}  // namespace

bool ListPmi(IDispatch& control) {
  ks::ComPtr<IOrbis> orbis = OrbisOf(control);
  ks::ComPtr<IKS_3DSpace> space = ksui::PmiSpaceOf(orbis.Get());
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  LONG count = 0;
  // A count of 0 passes this test: nothing is printed and the step still succeeds.
  if (!space || FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes || FAILED(planes->get_Count(&count))) {
    std::printf("pmi: the control has no PMI\n");
    return false;
  }
  // The collections count from 1. An item that cannot be fetched is skipped, so true does not
  // promise a complete listing.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) continue;
    LONG planeId = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    plane->get_ID(&planeId);
    plane->get_Visible(&visible);
    std::printf("plane %ld %d\n", static_cast<long>(planeId), OnOff(visible));
    ks::ComPtr<IKS_Annotations> annotations;
    LONG n = 0;
    // The plane's own line is already out, so a plane whose annotations cannot be read is still
    // listed.
    if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations || FAILED(annotations->get_Count(&n))) continue;
    for (LONG k = 1; k <= n; ++k) {
      ks::ComPtr<IKS_Annotation> annotation;
      if (FAILED(annotations->get_Item(k, annotation.Put())) || !annotation) continue;
      LONG id = 0;
      PMIDisplayState state{};
      ks::Bstr type, description;
      annotation->get_ID(&id);
      annotation->get_Visible(&visible);
      annotation->get_DisplayState(&state);
      annotation->GetTypeName(type.Out());
      annotation->GetDescription(description.Out());
      std::printf("annotation %ld %ld %d %d\t%s\t%s\n", static_cast<long>(id), static_cast<long>(planeId),
                  OnOff(visible), static_cast<int>(state), type.Utf8().c_str(), description.Utf8().c_str());
    }
  }
  return true;
}

bool ListViews(IDispatch& control) {
  ks::ComPtr<IOrbis> orbis = OrbisOf(control);
  if (!orbis) {
    std::printf("views: the step needs the 3D control\n");
    return false;
  }
  // The walk stops at a negative id, so a start left at -1 matches no listed view and each START
  // flag prints 0.
  LONG start = -1, id = -1;
  orbis->ViewGetStart(&start);
  // ViewGetNext gets id while it still holds the current view, so the body must leave it
  // unchanged.
  for (HRESULT hr = orbis->ViewGetFirst(&id); SUCCEEDED(hr) && id >= 0; hr = orbis->ViewGetNext(&id)) {
    ks::Bstr name;
    VARIANT_BOOL plane = VARIANT_FALSE, camera = VARIANT_FALSE, geo = VARIANT_FALSE, section = VARIANT_FALSE;
    orbis->ViewGetName(id, name.Out());
    orbis->ViewGetPlaneMode(id, &plane);
    orbis->ViewHasCamera(id, &camera);
    orbis->ViewHasGeoState(id, &geo);
    orbis->ViewHasXSection(id, &section);
    std::printf("view %ld %d %d %d %d %d\t%s\n", static_cast<long>(id), id == start ? 1 : 0, OnOff(plane), OnOff(camera),
                OnOff(geo), OnOff(section), name.Utf8().c_str());
  }
  return true;
}

}  // namespace ui_run
