// The control's scene objects on the real kernel, the control in a
// headless host with qvm-dump's 1,002,528-triangle grid (--write-grid 708)
// loaded:
//   BM_GetTriangles/1000000  a node's GetTriangles of the grid instance,
//     against the kernel's GetElementTriangles alone and a memcpy of the
//     bytes it hands out, in the same run. Goal: copy_ratio = (GetTriangles
//     - kernel) / memcpy at most 1.5.
//   BM_NodeWalk/N  N more part instances under the root, walked as
//     view3d-run --tree walks them (late-bound GetFirstChild, GetNextChild,
//     NodeType, Name; no triangles), against the same ISceneGraph2 calls
//     made directly. Goals: direct_ratio at most 4; /10000 at most 12
//     times /1000.
//   BM_IntersectRay/1000000  SceneIntersectWithRay through the grid
//     against the scene link's IntersectRay. Goal: overhead_ms at most 0.2.
// qvm-dump is taken from this program's folder; the registry from
// KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "kernel/iscenegraph2.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

using ObjectsClock = std::chrono::steady_clock;

double ObjectsSince(ObjectsClock::time_point start) {
  return std::chrono::duration<double>(ObjectsClock::now() - start).count();
}

// Shared fixture of the three benchmarks. The constructor stops at the first step that fails and
// leaves a message in failure, so a benchmark must test that string before it touches the control,
// the link or gridNode, which may still be null.
struct ObjectsSession {
  ObjectsSession() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    // Has to precede the creation of the control, which finds the kernel and the importer through
    // the registry chosen here.
    ks::bench::UseBuildTreeEnvironment();
    const std::string grid = folder.File("grid-708.qvm");
    if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", "708", grid})) {
      failure = "the grid could not be written (qvm-dump beside this program?)";
      return;
    }
    host = ks::bench::NewHostWindow(320, 240);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 320, 240});
    site->Attach(control->Identity());
    // Starts negative so that a call that fails without writing a result still counts as a failed
    // load.
    LONG result = -1;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(grid)), &result);
    if (result < 0 || !control->SceneLink()) {
      failure = "the grid could not be loaded";
      return;
    }
    ks::ComPtr<IKS_Node> root;
    control->SceneGetRootNode(root.Put());
    ks::ComPtr<IDispatch> first;
    if (root) root->GetFirstChild(first.Put());
    if (first) gridNode = first.As<IKS_Node>();
    LONG element = 0;
    // Only the GUID is kept for the direct kernel call in BM_GetTriangles; the element number is
    // dropped, and that call passes element 0.
    if (gridNode) gridNode->GetPermanentID(gridGuid.Out(), &element);
    if (!gridNode) failure = "the grid's node cannot be reached";
  }
  // Grows the root to `count` more part instances of one triangle each.
  void Grow(size_t count) {
    ISceneGraph3* kernel = control->SceneLink()->Kernel3();
    // count is a total, not an increment, because grown lasts as long as the session. Grow(1000)
    // followed by Grow(10000) adds 9,000 parts, and a repeated Grow(10000) adds none, so the
    // library may enter the benchmark function several times for one argument. Without a kernel
    // the loop does nothing.
    while (kernel && grown < count) {
      int part = 0, err = 0, element = 0;
      ks::Bstr instance;
      // The identity matrix: each new part stays at the origin, its one triangle having the
      // corners (0,0,0), (1,0,0) and (0,1,0).
      double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      const std::u16string name = u"P" + ks::ToUtf16(std::to_string(grown));
      kernel->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(name.c_str()), nullptr, m,
                                               VARIANT_TRUE, &err);
      kernel->CreatePart(instance, &part, &err);
      kernel->BeginTriMesh(part, &err);
      float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
      kernel->AddTriangle3P(part, p, &err);
      kernel->EndTriMesh(part, &element, &err);
      ++grown;
    }
  }

  // First among the members, so COM is initialised before the constructor body creates any object
  // and would be the last member torn down, after the pointers below.
  ks::ComInit com;
  ks::bench::BenchFolder folder;
  std::string failure;
  HWND host = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<IKS_Node> gridNode;
  ks::Bstr gridGuid;
  size_t grown = 0;
};

// The first caller pays for writing and loading the grid, ahead of its measuring loop. Later
// benchmarks get the same scene, including whatever parts Grow has added by then.
ObjectsSession& TheObjectsSession() {
  static ObjectsSession* session = new ObjectsSession;  // outlives the benchmarks
  return *session;
}

// --- BM_GetTriangles -----------------------------------------------------------------

void BM_GetTriangles(benchmark::State& state) {
  ObjectsSession& s = TheObjectsSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  OX_SceneGraph3& link = *s.control->SceneLink();
  double nodeSeconds = 0, kernelSeconds = 0, copySeconds = 0;
  ULONG triangles = 0;
  std::vector<char> target;
  for (auto _ : state) {
    SAFEARRAY *v = nullptr, *vi = nullptr, *n = nullptr, *ni = nullptr, *c = nullptr;
    auto start = ObjectsClock::now();
    s.gridNode->GetTriangles(&v, &vi, &n, &ni, &c, &triangles);
    const double one = ObjectsSince(start);
    nodeSeconds += one;
    // With manual time the reported figure is GetTriangles alone; the kernel call and the copy
    // below go only into the counters.
    state.SetIterationTime(one);
    // Freed after the clock was read, so releasing the arrays is not charged to the node.
    // SafeArrayDestroy accepts a null pointer, which covers an array that was not handed out.
    for (SAFEARRAY* a : {v, vi, n, ni, c}) SafeArrayDestroy(a);

    double *vertices = nullptr, *normals = nullptr;
    ULONG *vertexIndices = nullptr, *normalIndices = nullptr, *colours = nullptr, count = 0;
    start = ObjectsClock::now();
    link.GetElementTriangles(s.gridGuid.Get(), 0, &vertices, &vertexIndices, &normals, &normalIndices, &colours,
                             count);
    kernelSeconds += ObjectsSince(start);
    // The bytes the node copies: the coordinates up to the highest index and
    // the two index lists (the grid has no vertex colours).
    ULONG vertexEnd = 0, normalEnd = 0;
    // The kernel call returns a triangle count but no vertex count, so the length of each
    // coordinate list is taken as its highest index plus one. One triangle with the indices 0, 1,
    // 2 in both lists gives 3 and 3: 18 doubles of coordinates and 6 indices to copy.
    for (ULONG i = 0; i < 3 * count; ++i) {
      vertexEnd = std::max(vertexEnd, vertexIndices[i] + 1);
      normalEnd = std::max(normalEnd, normalIndices[i] + 1);
    }
    const size_t bytes = 3 * (vertexEnd + normalEnd) * sizeof(double) + 6 * size_t(count) * sizeof(ULONG);
    // Sized before the clock starts: allocating and zero-filling the buffer would otherwise count
    // as copying and flatter copy_ratio.
    target.resize(bytes);
    start = ObjectsClock::now();
    size_t at = 0;
    const auto copy = [&](const void* from, size_t size) {
      std::memcpy(target.data() + at, from, size);
      at += size;
    };
    copy(vertices, 3 * vertexEnd * sizeof(double));
    copy(normals, 3 * normalEnd * sizeof(double));
    copy(vertexIndices, 3 * size_t(count) * sizeof(ULONG));
    copy(normalIndices, 3 * size_t(count) * sizeof(ULONG));
    copySeconds += ObjectsSince(start);
    benchmark::DoNotOptimize(target.data());
    // The caller owns the kernel's five buffers. CoTaskMemFree ignores null, so the missing
    // colours need no test.
    for (void* p : {static_cast<void*>(vertices), static_cast<void*>(vertexIndices), static_cast<void*>(normals),
                    static_cast<void*>(normalIndices), static_cast<void*>(colours)})
      CoTaskMemFree(p);
  }
  state.counters["triangles"] = triangles;
  // The node's time includes a kernel fetch, so the separately timed fetch is subtracted first.
  // With 30 ms for the node, 18 ms for the kernel and 10 ms for the copy, the ratio is (30 - 18) /
  // 10 = 1.2.
  state.counters["copy_ratio"] = copySeconds > 0 ? (nodeSeconds - kernelSeconds) / copySeconds : 0;
  state.counters["kernel_ms"] = 1000 * kernelSeconds / double(state.iterations());
}
// The argument only labels the result; the function never reads it, and the grid's size is fixed
// by the session.
BENCHMARK(BM_GetTriangles)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- BM_NodeWalk ----------------------------------------------------------------------

ks::Variant ObjectsCall(IDispatch* object, const char16_t* name, WORD flags) {
  // Stays empty when the lookup fails, which LateBoundWalk takes as the end of a child list. The
  // name is looked up anew on every call, so each access costs a GetIDsOfNames as well as an
  // Invoke.
  ks::Variant result;
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, &result, nullptr, nullptr);
  return result;
}

// Counts the nodes below parent, not parent itself, depth first. Only nodes of type 0 are
// descended into, the same rule as in DirectWalk, so that both walks cover the same tree.
size_t LateBoundWalk(IDispatch* parent) {
  size_t nodes = 0;
  ks::Variant child = ObjectsCall(parent, u"GetFirstChild", DISPATCH_METHOD);
  while (child.vt == VT_DISPATCH && child.pdispVal) {
    // The current object gets a pointer of its own because child is overwritten at the end of the
    // turn, by the sibling that this same object is asked for.
    ks::ComPtr<IDispatch> node(child.pdispVal);
    ks::Variant kind = ObjectsCall(node.Get(), u"NodeType", DISPATCH_PROPERTYGET);
    ks::Variant name = ObjectsCall(node.Get(), u"Name", DISPATCH_PROPERTYGET);
    benchmark::DoNotOptimize(kind.lVal);
    ++nodes;
    if (kind.lVal == 0) nodes += LateBoundWalk(node.Get());
    child = ObjectsCall(node.Get(), u"GetNextChild", DISPATCH_METHOD);
  }
  return nodes;
}

// The kernel reports success as err == 1, and a child of -1 means there are no more.
size_t DirectWalk(ISceneGraph2* kernel, int parent) {
  size_t nodes = 0;
  int child = -1, err = 1;
  kernel->GetFirstChild(parent, &child, &err);
  while (err == 1 && child != -1) {
    int type = -1;
    kernel->GetNodeType(child, &type, &err);
    ks::Bstr name;
    kernel->GetNodeName(child, name.Out(), &err);
    ++nodes;
    if (type == 0) nodes += DirectWalk(kernel, child);
    // Reset so that the loop condition judges the step to the next sibling, not an error left by
    // the type or name query. child is both input and output of GetNextChild: the current node
    // goes in, its successor comes out.
    err = 1;
    kernel->GetNextChild(parent, &child, &err);
  }
  return nodes;
}

void BM_NodeWalk(benchmark::State& state) {
  ObjectsSession& s = TheObjectsSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  // Runs before the loop, so building the parts is not timed.
  s.Grow(size_t(state.range(0)));
  ks::ComPtr<IKS_Node> root;
  s.control->SceneGetRootNode(root.Put());
  ISceneGraph2* kernel = s.control->SceneLink()->Kernel2();
  if (!root || !kernel) return state.SkipWithError("the scene cannot be walked");
  double lateSeconds = 0, directSeconds = 0;
  size_t walked = 0;
  for (auto _ : state) {
    auto start = ObjectsClock::now();
    walked = LateBoundWalk(root.Get());
    const double one = ObjectsSince(start);
    lateSeconds += one;
    state.SetIterationTime(one);
    start = ObjectsClock::now();
    // Starts at node 0, the root, to match the late-bound walk from SceneGetRootNode.
    benchmark::DoNotOptimize(DirectWalk(kernel, 0));
    directSeconds += ObjectsSince(start);
  }
  state.counters["nodes"] = double(walked);
  state.counters["direct_ratio"] = directSeconds > 0 ? lateSeconds / directSeconds : 0;
}
// The smaller argument must come first: Grow never removes parts, so after 10000 a run for 1000
// would walk the larger scene.
BENCHMARK(BM_NodeWalk)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- BM_IntersectRay -------------------------------------------------------------------

void BM_IntersectRay(benchmark::State& state) {
  ObjectsSession& s = TheObjectsSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  OX_SceneGraph3& link = *s.control->SceneLink();
  ks::ComPtr<KS_Point> start = ks::MakeComObject<KS_Point>();
  ks::ComPtr<KS_Vector> down = ks::MakeComObject<KS_Vector>();
  // Straight down from a height of 1000. The direct call below repeats these numbers, and both
  // must change together or the two times belong to different rays.
  start->set(353.3, 354.7, 1000);
  down->set(0, 0, -1);
  double controlSeconds = 0, linkSeconds = 0;
  bool hit = false;
  for (auto _ : state) {
    IKS_Point* point = nullptr;
    IKS_Vector* normal = nullptr;
    IKS_Node* node = nullptr;
    VARIANT_BOOL picked = VARIANT_FALSE;
    auto t = ObjectsClock::now();
    s.control->SceneIntersectWithRay(start.Get(), down.Get(), &point, &normal, &node, &picked);
    const double one = ObjectsSince(t);
    controlSeconds += one;
    state.SetIterationTime(one);
    hit = picked == VARIANT_TRUE;
    // The caller owns the returned objects; they are released off the clock, and those left null
    // are skipped.
    for (IUnknown* u : {static_cast<IUnknown*>(point), static_cast<IUnknown*>(normal), static_cast<IUnknown*>(node)})
      if (u) u->Release();
    ks::Bstr guid;
    int element = 0;
    GP_Point<double> at;
    GP_UnitVector<double> n;
    t = ObjectsClock::now();
    link.IntersectRay(GP_Point<double>(353.3, 354.7, 1000), GP_Vector<double>(0, 0, -1), guid.Out(), element, at, n);
    linkSeconds += ObjectsSince(t);
  }
  state.counters["hit"] = hit ? 1 : 0;
  // A mean difference per ray rather than a ratio: 3.1 ms through the control and 3.0 ms through
  // the link give 0.1. Check hit as well, since at 0 the last ray picked nothing.
  state.counters["overhead_ms"] = 1000 * (controlSeconds - linkSeconds) / double(state.iterations());
}
BENCHMARK(BM_IntersectRay)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
