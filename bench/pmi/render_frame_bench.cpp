// What drawing a frame of PMI notes costs on the real renderer:
//   BM_RenderFrame/N  one frame of N one-cell notes with a two-point leader
//                     each, drawn by the notes (KS_Annotation::Render) into
//                     a 1024 × 768 off-screen view of a hosted 3D control,
//                     against the same textured quads and leader lines sent
//                     through IKSGraphics directly in the same run (counter
//                     quad_ratio; goal at most 1.5).
// The control comes from the build's registry (run from the build's bin
// folder).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "platform/com/com.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_note.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using FrameClock = std::chrono::steady_clock;
constexpr int kFrameWidth = 1024, kFrameHeight = 768;

// What the direct side draws for one note: its cell's quad and leader.
struct NoteQuad {
  ULONG texture = 0;
  pmi::Point corners[4];
  float uv[4][2];
  _KS_PointStruct leader[2];
};

struct RenderFrameSession {
  RenderFrameSession() {
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(kFrameWidth, kFrameHeight);
    if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), control.PutVoid()))) {
      failure = "the 3D control is missing from the registry";
      return;
    }
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kFrameWidth, kFrameHeight});
    site->Attach(control.Get());
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IDispatch> graphics;
    control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    if (orbis) orbis->get_KSGraphics(graphics.Put());
    if (graphics) graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer.PutVoid());
    if (!renderer) failure = "the control has no renderer";
  }
  ks::ComPtr<IUnknown> control;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<IKSGraphics> renderer;
  HWND host = nullptr;
  std::string failure;
};

// A linked note of one short line at (x, y) of the window with a leader
// from below its corner.
ks::ComPtr<pmi::KS_Note> LinkedNote(IUnknown* control, int i, double x, double y) {
  auto text = ks::MakeComObject<pmi::KS_PMIText>();
  int index = 0;
  const ks::wstring label = ks::ToUtf16("N" + std::to_string(i));
  text->Append(ks::Bstr(label), ks::Bstr(u"Arial"), 3.527, &index);
  auto note = ks::MakeComObject<pmi::KS_Note>();
  note->put_Text(text.Get());
  note->put_Position({x, y, 0});
  ks::ComPtr<IKS_Leader> leader;
  CoCreateInstance(CLSID_KS_Leader, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Leader>(), leader.PutVoid());
  ks::ComPtr<IKS_Leaders> leaders;
  note->get_Leaders(leaders.Put());
  if (leader && leaders) {
    _KS_PointStruct line[2] = {{x - 8, y - 12, 0}, {x, y - 4, 0}};
    leader->AddLeader(line, 2);
    ks::Variant item;
    item.vt = VT_UNKNOWN;
    item.punkVal = leader.Get();
    leader->AddRef();
    leaders->Add(item);
  }
  note->SetOrbisLink(control);
  note->InitializeRendering({x, y, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop);
  return note;
}

void BeginFrame(IKSGraphics& r) {
  VARIANT_BOOL begun = VARIANT_FALSE;
  r.BeginScene(VARIANT_FALSE, &begun);
  r.SetViewport(0, 0, kFrameWidth, kFrameHeight);
  r.SetClearColor(0, 0, 0, 1);
  r.ClearBuffer(KSG_COLOR_BUFFER | KSG_DEPTH_BUFFER);
  r.EnableScreenSpace(VARIANT_FALSE);
}

// Ends the frame once the GL has drawn it all (a pixel read waits for it).
void EndFrame(IKSGraphics& r) {
  r.DisableScreenSpace();
  uint8_t pixel[3];
  r.FlushBuffers();
  r.GetFrontBuffer(0, 0, 1, 1, pixel);
  r.EndScene(VARIANT_FALSE);
}

double NotesFrame(IKSGraphics& r, std::vector<ks::ComPtr<pmi::KS_Note>>& notes, const PMIRenderOptions& options) {
  const auto start = FrameClock::now();
  BeginFrame(r);
  for (auto& note : notes) note->Render({512, 384, 1000}, {0, 1, 0}, options);
  EndFrame(r);
  return std::chrono::duration<double>(FrameClock::now() - start).count();
}

// The same quads and lines, with the state changes the notes make.
double DirectFrame(IKSGraphics& r, const std::vector<NoteQuad>& quads) {
  const auto start = FrameClock::now();
  BeginFrame(r);
  for (const NoteQuad& q : quads) {
    r.DisableRenderState(KSG_LIGHTING);
    r.DisableRenderState(KSG_DEPTH_MASK);
    r.EnableRenderState(KSG_DEPTH_TEST);
    r.LoadTextureHandle(q.texture);
    r.EnableRenderState(KSG_TEXTURE_2D);
    r.EnableRenderState(KSG_BLEND);
    r.SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA);
    r.BeginPrimitives(KSG_QUADS);
    for (int i = 0; i < 4; ++i) {
      r.AddTextureCoordinate(q.uv[i][0], q.uv[i][1]);
      r.SetColor(1, 0, 0, 1);
      r.AddVertex(float(q.corners[i].x), float(q.corners[i].y), float(q.corners[i].z));
    }
    r.EndPrimitives();
    r.DisableRenderState(KSG_BLEND);
    r.DisableRenderState(KSG_TEXTURE_2D);
    r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
    r.EnableRenderState(KSG_BLEND);
    r.EnableRenderState(KSG_LINE_SMOOTH);
    r.SetColor(1, 0, 0, 1);
    r.BeginPrimitives(KSG_LINE_STRIP);
    for (const _KS_PointStruct& p : q.leader) r.AddVertex(float(p.x), float(p.y), float(p.z));
    r.EndPrimitives();
    r.DisableRenderState(KSG_LINE_SMOOTH);
  }
  EndFrame(r);
  return std::chrono::duration<double>(FrameClock::now() - start).count();
}

void BM_RenderFrame(benchmark::State& state) {
  static RenderFrameSession* session = new RenderFrameSession();  // outlives the run
  if (!session->failure.empty()) {
    state.SkipWithError(session->failure.c_str());
    return;
  }
  IKSGraphics& r = *session->renderer.Get();
  const int n = int(state.range(0));
  std::vector<ks::ComPtr<pmi::KS_Note>> notes;
  for (int i = 0; i < n; ++i)
    notes.push_back(LinkedNote(session->control.Get(), i, 20 + (i % 100) * 10.0, 30 + (i / 100) * 7.0));
  PMIRenderOptions options{};
  options.lAnnotationColor = 0x0000FF;
  // One frame untimed: the cells' textures are made on their first draw.
  NotesFrame(r, notes, options);
  std::vector<NoteQuad> quads;
  for (auto& note : notes) {
    const pmi::KS_AnnotationLabel* cell = note->FirstCell();
    if (!cell) continue;
    NoteQuad q;
    q.texture = cell->TextureHandle();
    const auto uv = cell->TextureCoordinates();  // u0, u1, v0, v1
    const float corners[4][2] = {{uv[0], uv[3]}, {uv[1], uv[3]}, {uv[1], uv[2]}, {uv[0], uv[2]}};
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = cell->Corners()[size_t(i)];
      q.uv[i][0] = corners[i][0];
      q.uv[i][1] = corners[i][1];
    }
    _KS_PointStruct position{};
    note->get_Position(&position);
    q.leader[0] = {position.x - 8, position.y - 12, 0};
    q.leader[1] = {position.x, position.y - 4, 0};
    quads.push_back(q);
  }
  DirectFrame(r, quads);
  double ours = 0, direct = 0;
  for (auto _ : state) {
    const double seconds = NotesFrame(r, notes, options);
    state.SetIterationTime(seconds);
    ours += seconds;
    direct += DirectFrame(r, quads);
  }
  state.counters["quad_ratio"] = direct > 0 ? ours / direct : 0;
  state.counters["quads"] = double(quads.size());
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));
