// The 3D view tree and the PMI tree on the real 3D control holding one box
// part (PartScene of one instance):
//   BM_PmiTreeFill/N      the PMI tree filled from N annotations on N / 100
//                         planes, against walking the same planes and
//                         annotations reading each one's type name,
//                         description and visibility (counter walk_ratio;
//                         goal at most 3).
//   BM_UpdatePmiBurst/N   every annotation hidden, each raising UpdatePMI,
//                         with the PMI tree bound, against the same puts
//                         with no tree bound (counter unbound_ratio; goal at
//                         most 2).
//   BM_ViewTreeFill/N     the view tree filled with N user views, each with
//                         camera, geometric state and section, against the
//                         view walk making the six queries a user view needs
//                         (name, plane mode, changer, change time, has
//                         camera, has geometric state, has section: counter
//                         walk_ratio; goal at most 2).
// A brief run takes the smallest sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/common/brief_run.h"
#include "bench/kestraneui/part_scene.h"
#include "import/sdk3d/sdk3d_ids.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/xml/dom.h"
#include "ui/src/helpers/pmi_space.h"
#include "ui/src/trees/annotation_tree.h"
#include "ui/src/trees/view_tree.h"

namespace pmi_view_trees_bench {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// N notes and tolerances on N / 100 planes, in a space of the control's own.
const char* PutPmi(IOrbis* control, int annotations) {
  std::string text = "<ks:KS_3DSPACE xmlns:ks=\"http://www.orvane.com/kestrane\" NAME=\"front\" UNITSMULTIPLIER=\"1\">";
  int id = 1000;
  for (int plane = 0; plane * 100 < annotations; ++plane) {
    text += "<ANNOTATIONPLANE ID=\"" + std::to_string(plane + 1) +
            "\" VISIBLE=\"true\" SCALING=\"1\"><ORIGIN>0 0 2</ORIGIN><XVECTOR>1 0 0</XVECTOR><YVECTOR>0 1 0</YVECTOR>";
    for (int i = plane * 100; i < std::min(annotations, plane * 100 + 100); ++i)
      text += "<PMIMARKUP ID=\"" + std::to_string(id++) + "\" TYPE=\"" + (i % 2 ? "NOTE" : "FCF") +
              "\" VISIBLE=\"true\" FRAMETYPE=\"Rectangle\" ANCHORTYPE=\"TopLeft\" ORIENTATION=\"0\" R=\"1\" G=\"1\" "
              "B=\"1\" NUMLABELSX=\"1\" NUMLABELSY=\"1\"><POSITION>0 0 2</POSITION><LEADERS/>" +
              (i % 2 ? "" : "<ROW TYPE=\"Flatness\"/>") + "</PMIMARKUP>";
    text += "</ANNOTATIONPLANE>";
  }
  text += "</ks:KS_3DSPACE>";
  ks::ComPtr<IKS_3DSpace> space;
  ks::ComPtr<IKsXmlDocument> document;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  ks::ComPtr<IKsXmlElement> element;
  if (FAILED(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                              space.PutVoid())) ||
      FAILED(KsXmlCreateDocument(document.Put())) || FAILED(document->loadXML(ks::Bstr(ks::ToUtf16(text)).Get(), &loaded)) ||
      loaded != VARIANT_TRUE || FAILED(document->get_documentElement(element.Put())) ||
      FAILED(space->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Get())))) ||
      FAILED(control->put_Scene3DSpace(space.As<IDispatch>().Get())))
    return "the PMI module is not registered";
  return nullptr;
}

// The tree of type T in a pane of the scene's window.
template <class Tree, class Itf>
struct Pane {
  explicit Pane(HWND window) {
    tree = ks::MakeComObject<Tree>();
    site = ks::MakeComObject<ks::ControlSite>(window, RECT{0, 0, 260, 240});
    if (FAILED(site->Attach(static_cast<Itf*>(tree.Get()))) || !tree->Tree()) error = "the tree could not be activated";
  }
  ~Pane() {
    if (site) site->Detach();
  }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;
  ks::ComPtr<Tree> tree;
  ks::ComPtr<ks::ControlSite> site;
  const char* error = nullptr;
};

template <class Each>
void ForEachAnnotation(IOrbis* control, Each&& each) {
  ks::ComPtr<IKS_3DSpace> space = ksui::PmiSpaceOf(control);
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  space->get_AnnotationPlanes(planes.Put());
  LONG count = 0;
  planes->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    planes->get_Item(i, plane.Put());
    ks::ComPtr<IKS_Annotations> annotations;
    plane->get_Annotations(annotations.Put());
    LONG n = 0;
    annotations->get_Count(&n);
    for (LONG k = 1; k <= n; ++k) {
      ks::ComPtr<IKS_Annotation> annotation;
      annotations->get_Item(k, annotation.Put());
      each(annotation.Get());
    }
  }
}

double WalkPmi(IOrbis* control) {
  const auto start = Clock::now();
  ForEachAnnotation(control, [](IKS_Annotation* annotation) {
    ks::Bstr type, description;
    VARIANT_BOOL visible = VARIANT_FALSE;
    annotation->GetTypeName(type.Out());
    annotation->GetDescription(description.Out());
    annotation->get_Visible(&visible);
    benchmark::DoNotOptimize(visible);
  });
  return Seconds(start);
}

void BM_PmiTreeFill(benchmark::State& state) {
  ksui_bench::PartScene scene(1);
  if (scene.error) return state.SkipWithError(scene.error);
  if (const char* error = PutPmi(scene.control.Get(), static_cast<int>(state.range(0))))
    return state.SkipWithError(error);
  Pane<ksui::Ksui3DAnnotationTree, IKsui3DAnnotationTree> pane(scene.window);
  if (pane.error) return state.SkipWithError(pane.error);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    pane.tree->SetViewerControl(scene.control.Get());
    const double seconds = Seconds(start);
    ours += seconds;
    peer += WalkPmi(scene.control.Get());
    state.SetIterationTime(seconds);
  }
  state.counters["items"] = pane.tree->ItemCount();
  state.counters["walk_ratio"] = ours / peer;
}
BENCHMARK(BM_PmiTreeFill)
    ->ArgsProduct({ks::bench::BriefSizes({1000, 10000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Puts every annotation's visibility, which raises UpdatePMI for each.
double PutAll(IOrbis* control, VARIANT_BOOL visible) {
  const auto start = Clock::now();
  ForEachAnnotation(control, [&](IKS_Annotation* annotation) { annotation->put_Visible(visible); });
  return Seconds(start);
}

void BM_UpdatePmiBurst(benchmark::State& state) {
  ksui_bench::PartScene scene(1);
  if (scene.error) return state.SkipWithError(scene.error);
  if (const char* error = PutPmi(scene.control.Get(), static_cast<int>(state.range(0))))
    return state.SkipWithError(error);
  // The planes and annotations raise their events through the control.
  if (ks::ComPtr<IKS_3DSpace> space = ksui::PmiSpaceOf(scene.control.Get())) {
    ks::ComPtr<IKS_AnnotationPlanes> planes;
    space->get_AnnotationPlanes(planes.Put());
    if (planes) planes->InitializePMIData(scene.control.Get(), nullptr);
  }
  Pane<ksui::Ksui3DAnnotationTree, IKsui3DAnnotationTree> pane(scene.window);
  if (pane.error) return state.SkipWithError(pane.error);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    pane.tree->SetViewerControl(scene.control.Get());
    PutAll(scene.control.Get(), VARIANT_TRUE);
    const double seconds = PutAll(scene.control.Get(), VARIANT_FALSE);
    ours += seconds;
    pane.tree->SetViewerControl(nullptr);
    PutAll(scene.control.Get(), VARIANT_TRUE);
    peer += PutAll(scene.control.Get(), VARIANT_FALSE);
    state.SetIterationTime(seconds);
  }
  state.counters["unbound_ratio"] = ours / peer;
}
BENCHMARK(BM_UpdatePmiBurst)
    ->ArgsProduct({ks::bench::BriefSizes({1000, 10000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double WalkViews(IOrbis* control) {
  const auto start = Clock::now();
  LONG id = -1;
  for (control->ViewGetFirst(&id); id >= 0; control->ViewGetNext(&id)) {
    ks::Bstr name, changer;
    VARIANT_BOOL flag = VARIANT_FALSE;
    INT changed = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    control->ViewGetName(id, name.Out());
    control->ViewGetPlaneMode(id, &flag);
    control->ViewGetChanger(id, changer.Out(), &changed);
    control->ViewGetChangeTime(id, &y, &mo, &d, &h, &mi, &s, &changed);
    control->ViewHasCamera(id, &flag);
    control->ViewHasGeoState(id, &flag);
    control->ViewHasXSection(id, &flag);
    benchmark::DoNotOptimize(flag);
  }
  return Seconds(start);
}

void BM_ViewTreeFill(benchmark::State& state) {
  ksui_bench::PartScene scene(1);
  if (scene.error) return state.SkipWithError(scene.error);
  IOrbis* control = scene.control.Get();
  VARIANT_BOOL done = VARIANT_FALSE;
  control->SceneEnableXSection(VARIANT_TRUE);
  for (int i = 0; i < state.range(0); ++i) {
    LONG id = -1;
    control->NewView(&id);
    control->ViewCaptureXSection(id, &done);
  }
  Pane<ksui::Ksui3DViewTree, IKsui3DViewTree> pane(scene.window);
  if (pane.error) return state.SkipWithError(pane.error);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    pane.tree->SetViewerControl(control);
    const double seconds = Seconds(start);
    ours += seconds;
    peer += WalkViews(control);
    state.SetIterationTime(seconds);
  }
  state.counters["items"] = pane.tree->ItemCount();
  state.counters["walk_ratio"] = ours / peer;
}
BENCHMARK(BM_ViewTreeFill)
    ->ArgsProduct({ks::bench::BriefSizes({100, 1000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pmi_view_trees_bench
