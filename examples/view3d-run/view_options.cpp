/*
 * Cuts the view option out of the arguments, then lists the control's views, optionally switches,
 * and reports the camera. Switching comes before the camera is read, so the last line shows the
 * requested view.
 */
#include "examples/view3d-run/view_options.h"

#include <cstdio>
#include <cstring>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_reference_frame.h"

namespace {

// The getter is passed in so that eye, target and up share one path; a failed call or null point
// leaves out untouched.
bool ViewPointOf(IOrbis& control, HRESULT (STDMETHODCALLTYPE IOrbis::*get)(LONG, IKS_Point**), double out[3]) {
  ks::ComPtr<IKS_Point> point;
  if (FAILED((control.*get)(0, point.Put())) || !point) return false;
  point->get_x(&out[0]);
  point->get_y(&out[1]);
  point->get_z(&out[2]);
  return true;
}

}  // namespace

bool TakeViewOption(int& argc, char** argv, std::string& name) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--view") != 0) continue;
    if (i + 1 >= argc) return false;
    name = argv[i + 1];
    // Moves argv's closing null down too: with argc 4 and i 1, j runs 1 to 2 and argv[4] lands in
    // argv[2].
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return true;
  }
  return true;
}

int ReportViews(IOrbis& control, const char* viewName) {
  LONG start = -1;
  control.ViewGetStart(&start);
  LONG id = -1;
  for (control.ViewGetFirst(&id); id != -1; control.ViewGetNext(&id)) {
    ks::Bstr name;
    control.ViewGetName(id, name.Out());
    std::printf("view %ld %s%s\n", static_cast<long>(id),
                name.Get() ? ks::ToUtf8(ks::BstrView(name.Get())).c_str() : "", id == start ? " start" : "");
  }
  if (viewName) {
    LONG wanted = -1;
    control.ViewGetID(ks::Bstr(ks::ToUtf16(viewName).c_str()), &wanted);
    if (wanted == -1) {
      std::fprintf(stderr, "view3d-run: no view named %s\n", viewName);
      return 3;
    }
    // With transitions on, the camera read below could catch a view still moving.
    control.put_AnimateTransitions(VARIANT_FALSE);
    LONG viewport = -1, shown = -1;
    for (control.GetFirstViewport(&viewport); viewport != -1; control.GetNextViewport(&viewport))
      control.ViewportSetView(viewport, wanted, &shown);
  }
  // One missing point drops the camera line but keeps the zero status.
  double eye[3] = {}, target[3] = {}, up[3] = {};
  if (ViewPointOf(control, &IOrbis::ViewGetEyePoint, eye) && ViewPointOf(control, &IOrbis::ViewGetTargetPoint, target) &&
      ViewPointOf(control, &IOrbis::ViewGetVuvDir, up))
    std::printf("camera eye %g %g %g target %g %g %g up %g %g %g\n", eye[0], eye[1], eye[2], target[0], target[1],
                target[2], up[0], up[1], up[2]);
  std::fflush(stdout);
  return 0;
}
