// The UI library's popup, as a user waits for it on a right-click:
//   BM_BackgroundPopup   the "BACKGROUND" menu built from its resource into a
//                        popup bar of the kit's command bars, its twelve
//                        states read from the real 3D control and applied,
//                        shown and answered 0 (the modal answerer's
//                        default), against the same items with the same
//                        states built into a menu (CreatePopupMenu,
//                        AppendMenuW) and tracked (counter hmenu_ratio; goal
//                        at most 3; real_time goal at most 2 ms).
//   BM_PartCommands/N    the part menu on N listed parts (1,000, 10,000) of
//                        a scene read by the sample importer (a .ksdemo of
//                        assemblies of one box part) into the real control:
//                        hide (344), show (344) and wireframe (269), against
//                        the same SceneGetKSNodeFromID, Hide and
//                        SetShadingMode calls made directly (counter
//                        direct_ratio; goal at most 1.2).
//   BM_TransformApply/N  the part transform dialog's move page applying a
//                        vector to N listed parts (1,000; 100 in a brief
//                        run) of the same kind
//                        of scene, against RelTranslate on each of the same
//                        nodes in the same frame directly (counter
//                        direct_ratio; goal at most 1.2). The control's
//                        animation of moves is off on both sides.
//   BM_XSectionStep/N    N forward steps (1,000; 50 in a brief run) through
//                        the cross-section dialog's Movement page on a scene
//                        of 100 boxes, against SceneGetXSectionPos,
//                        SceneGetXSectionDir, SceneSetXSectionPos and Refresh
//                        called directly (counter direct_ratio; goal at most
//                        1.2).
//   BM_RefFrameApply/N   N Applies (1,000; 50 in a brief run) of a typed
//                        origin and X axis in the reference-frame dialog,
//                        against SetOrigin, SetXAxis, UpdateRelativeMarkups
//                        and Refresh directly (counter direct_ratio; goal at
//                        most 1.2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/kestraneui/part_scene.h"
#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/ksui_cmdid.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"
#include "ui/src/dialogs/transform/transform_page.h"
#include "ui/src/dialogs/xsection/xsection_dialog.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/items/part_menu.h"
#include "ui/src/menus/background_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_resource_dll.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using ksui_bench::BenchWindow;
using ksui_bench::PartScene;
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The peer: the menu's items with the states the control gives, built into
// a menu and tracked.
double TrackedMenu(ksui::CommandMap& commands, HWND owner) {
  static const LONG kItems[] = {358, 359, 360, 32774, 32783, 151, 32784, 32782, 32835, 32837, 32836, 32775};
  const auto start = Clock::now();
  HMENU menu = CreatePopupMenu();
  HMENU lookAt = CreatePopupMenu();
  for (LONG id : kItems) {
    const ksui::CommandState state = commands.GetCommandState(id);
    UINT flags = MF_STRING | (state.Enabled() ? 0 : MF_GRAYED) | (state.Checked() ? MF_CHECKED : 0);
    AppendMenuW(id >= 32835 && id <= 32837 ? lookAt : menu, flags, static_cast<UINT_PTR>(id), u"Item");
  }
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(lookAt), u"Look At");
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
  benchmark::DoNotOptimize(chosen);
  DestroyMenu(menu);
  return Seconds(start);
}

void BM_BackgroundPopup(benchmark::State& state) {
  // The first control of the process fixes its registry and importer table.
  ks::bench::UseBuildTreeEnvironment();
  ks::ComInit com;
  HWND window = BenchWindow();
  VelSetResourceFolder(nullptr);
  ksui::KsuiSettings& settings = ksui::KsuiSettings::Make();
  settings.Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)));
  settings.put_Level(2);
  ks::ComPtr<IOrbis> control;
  if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid()))) {
    state.SkipWithError("the 3D control is not registered (run from the build's bin folder)");
    return;
  }
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(window, RECT{0, 0, 320, 240});
  site->Attach(control.Get());
  if (!ksui::UiResourceModule()) {
    state.SkipWithError("no 1033/KestraneUIRes.ksres beside the program");
    return;
  }
  ksui::BackgroundMenuCommands commands(control.Get());
  commands.TrackPopup();
  TrackedMenu(commands, window);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(commands.TrackPopup());
    const double seconds = Seconds(start);
    ours += seconds;
    peer += TrackedMenu(commands, window);
    state.SetIterationTime(seconds);
  }
  state.counters["hmenu_ratio"] = ours / peer;
  site->Detach();
  control.Reset();
  DestroyWindow(window);
}
BENCHMARK(BM_BackgroundPopup)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer: the calls the part menu makes, made directly on each part.
double DirectCalls(IOrbis* control, const std::vector<ks::wstring>& guids) {
  const auto start = Clock::now();
  auto each = [&](auto&& call) {
    for (const ks::wstring& guid : guids) {
      ks::ComPtr<IKS_Node> node;
      control->SceneGetKSNodeFromID(ks::Bstr(guid).Get(), 0, node.Put());
      if (node) call(*node.Get());
    }
  };
  each([](IKS_Node& node) { node.Hide(VARIANT_TRUE); });
  each([](IKS_Node& node) { node.Hide(VARIANT_FALSE); });
  each([](IKS_Node& node) { node.SetShadingMode(2); });
  return Seconds(start);
}

void BM_PartCommands(benchmark::State& state) {
  PartScene scene(static_cast<int>(state.range(0)));
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  IOrbis* control = scene.control.Get();
  const std::vector<ks::wstring>& guids = scene.guids;
  ksui::MenuContext context;
  ksui::PartMenu menu(control, &context);
  for (size_t i = 0; i < guids.size(); ++i) menu.AddPart(guids[i], 0, i == 0);
  menu.Refresh();
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    menu.Execute(CMD_PART_SHOW);  // hides: the current part is shown
    menu.Execute(CMD_PART_SHOW);  // shows again
    menu.Execute(CMD_PART_RENDERMODE_WIREFRAME);
    const double seconds = Seconds(start);
    ours += seconds;
    peer += DirectCalls(control, guids);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
}
// Each Hide recomputes the whole scene's box (the control's extents), so the
// hide and show passes grow with the square of the parts on both sides: a
// brief run takes the 1,000 parts only.
BENCHMARK(BM_PartCommands)
    ->Apply([](benchmark::internal::Benchmark* b) {
      b->Arg(1000);
      if (!ks::bench::BriefRun()) b->Arg(10000);
    })
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peer: the move page's translation made on each node directly.
double DirectTranslations(const std::vector<ks::ComPtr<IKS_Node>>& nodes, IKS_ReferenceFrame* frame, double step) {
  const auto start = Clock::now();
  for (const auto& node : nodes) node->RelTranslate(step, 0, 0, frame);
  return Seconds(start);
}

void BM_TransformApply(benchmark::State& state) {
  PartScene scene(static_cast<int>(state.range(0)));
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  IOrbis* control = scene.control.Get();
  control->put_AnimateTransitions(VARIANT_FALSE);
  std::vector<ksui::PartRef> parts;
  for (const ks::wstring& guid : scene.guids) parts.push_back({guid, 0});
  ksui::MenuContext context{false, scene.window};
  ksui::PartTransformDlg* dialog = ksui::PartTransformDlg::GetInstance(&context);
  dialog->Show(control);
  dialog->SetParts(parts);
  dialog->SelectMode(ksui::PartTransformDlg::kMove);
  if (!dialog->CurrentPage()) {
    state.SkipWithError("the move page did not open (no 1033/KestraneUIRes.ksres beside the program?)");
    ksui::DestroyDialogSingletons();
    return;
  }
  HWND page = dialog->CurrentPage()->Window();
  HWND x = GetDlgItem(page, 210);
  SetWindowTextW(x, u"1");
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(210, EN_CHANGE), reinterpret_cast<LPARAM>(x));
  ks::ComPtr<IKS_ReferenceFrame> world;
  ksui::GetReferenceFrameById(control, 0, world.Put());
  const std::vector<ks::ComPtr<IKS_Node>> nodes = dialog->Parts();
  const double step = dialog->UnitScale();
  // The first draws of the moved scene, on neither side's account.
  dialog->OnApply();
  DirectTranslations(nodes, world.Get(), step);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    dialog->OnApply();
    const double seconds = Seconds(start);
    ours += seconds;
    peer += DirectTranslations(nodes, world.Get(), step);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
  ksui::DestroyDialogSingletons();
}
// Each RelTranslate draws the whole scene at once (the control shows every
// step of a move), so a pass on 1,000 parts takes many seconds on either
// side: a brief run takes 100 parts.
BENCHMARK(BM_TransformApply)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(ks::bench::BriefRun() ? 100 : 1000); })
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peer of a step: the section's point moved along its normal.
double DirectSteps(IOrbis* control, int steps) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) {
    ks::ComPtr<IUnknown> pos, dir;
    control->SceneGetXSectionPos(pos.Put());
    control->SceneGetXSectionDir(dir.Put());
    ks::ComPtr<IKS_Point> p, n;
    double a[3] = {}, b[3] = {};
    if (pos && SUCCEEDED(pos->QueryInterface(ks::IidOf<IKS_Point>(), p.PutVoid())))
      p->get_x(&a[0]), p->get_y(&a[1]), p->get_z(&a[2]);
    if (dir && SUCCEEDED(dir->QueryInterface(ks::IidOf<IKS_Point>(), n.PutVoid())))
      n->get_x(&b[0]), n->get_y(&b[1]), n->get_z(&b[2]);
    control->SceneSetXSectionPos(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
    control->Refresh();
  }
  return Seconds(start);
}

void BM_XSectionStep(benchmark::State& state) {
  PartScene scene(100);
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  IOrbis* control = scene.control.Get();
  const int steps = static_cast<int>(state.range(0));
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneSetXSectionDir(1, 0, 0);
  ksui::MenuContext context{false, scene.window};
  ksui::XSectionDlg* dialog = ksui::XSectionDlg::GetInstance(&context);
  dialog->Show(control, 0);
  auto* movement = dialog->IsOpen() ? static_cast<ksui::XSectionMovementPage*>(dialog->Page(0)) : nullptr;
  if (!movement) {
    state.SkipWithError("the cross-section dialog did not open (no 1033/KestraneUIRes.ksres beside the program?)");
    return;
  }
  // The first draws of the cut scene, on neither side's account.
  movement->Step(true);
  DirectSteps(control, 1);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    control->SceneSetXSectionPos(0, 0, 0);
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) movement->Step(true);
    const double seconds = Seconds(start);
    ours += seconds;
    control->SceneSetXSectionPos(0, 0, 0);
    peer += DirectSteps(control, steps);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
  dialog->OnCancel();
}
BENCHMARK(BM_XSectionStep)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(ks::bench::BriefRun() ? 50 : 1000); })
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peer of an Apply: the typed origin and X axis set on the frame.
double DirectFrameApplies(IOrbis* control, IKS_ReferenceFrame* frame, int applies) {
  ks::ComPtr<IKS_OrbisPrivate> inner;
  control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid());
  const auto start = Clock::now();
  for (int i = 0; i < applies; ++i) {
    ks::ComPtr<IKS_Point> origin;
    frame->GetOrigin(nullptr, origin.Put());
    origin->set(12, 6, 3);
    frame->SetOrigin(origin.Get(), nullptr);
    ks::ComPtr<IKS_Vector> axis;
    frame->GetXAxis(nullptr, axis.Put());
    axis->set(1, 0, 0);
    frame->SetXAxis(axis.Get(), nullptr);
    inner->UpdateRelativeMarkups();
    control->Refresh();
  }
  return Seconds(start);
}

void BM_RefFrameApply(benchmark::State& state) {
  PartScene scene(100);
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  IOrbis* control = scene.control.Get();
  const int applies = static_cast<int>(state.range(0));
  control->put_ReferenceFrame(21);
  ks::ComPtr<IKS_ReferenceFrame> frame;
  control->CreateReferenceFrame(frame.Put());
  frame->put_UserID(ks::Bstr(u"Datum").Get());
  ks::ComPtr<IKS_ReferenceFrames> frames;
  control->get_ReferenceFrames(frames.Put());
  frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
  ksui::MenuContext context{false, scene.window};
  ksui::RefFrameDlg* dialog = ksui::RefFrameDlg::GetInstance(&context);
  dialog->Show(control, frame.Get());
  if (!dialog->IsOpen()) {
    state.SkipWithError("the reference-frame dialog did not open (no 1033/KestraneUIRes.ksres beside the program?)");
    return;
  }
  HWND d = dialog->GetHwnd();
  const struct {
    int id;
    const char16_t* text;
  } typed[] = {{1012, u"12"}, {1013, u"6"}, {1014, u"3"}, {1022, u"1"}, {1023, u"0"}, {1024, u"0"}};
  for (const auto& t : typed) {
    SetDlgItemTextW(d, t.id, t.text);
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(t.id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, t.id)));
  }
  dialog->OnApply();
  DirectFrameApplies(control, frame.Get(), 1);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < applies; ++i) dialog->OnApply();
    const double seconds = Seconds(start);
    ours += seconds;
    peer += DirectFrameApplies(control, frame.Get(), applies);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
  ksui::DestroyDialogSingletons();
}
BENCHMARK(BM_RefFrameApply)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(ks::bench::BriefRun() ? 50 : 1000); })
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
