// The 3D control's loading against doing the same work directly, on the
// same input in the same run.
//
// BM_OpenPackage: the control imports a .3D package holding view3D.xml and
// the QVM of a 2 x 708 x 708 triangle grid (its load thread, the unpack
// into its work folder, the scene description, the import, the completion)
// against Package3D unpacking the same package into a folder and Quillon
// importing the QVM into a kernel scene of its own. direct_ratio = control
// time / direct time.
//
// BM_WaitLatency: a load of 20 ms (faked); wake_ms is the time from the
// end of its work to the return of SceneImportFile.
//
// BM_ReadSceneXml/N: a scene description of N geometry elements read by the
// control with its imports faked (each gives the next node id at once),
// against platform/xml loading the same file and reading each element's
// attributes and text. parse_ratio = control time / direct time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/xml/dom.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/src/control/orbis.h"

namespace {

using LoadBenchClock = std::chrono::steady_clock;

// The run's files, removed when the program ends.
const std::string& LoadBenchFolder() {
  static const ks::bench::BenchFolder folder;
  return folder.path();
}

// The grid package, made once by qvm-dump and Package3D.
const std::string& LoadBenchPackage() {
  static const std::string package = [] {
    const std::string folder = LoadBenchFolder();
    const std::string qvm = folder + "/grid.qvm";
    const std::string command = std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write-grid 708 " + qvm;
    if (std::system(command.c_str()) != 0) return std::string();
    std::ofstream(folder + "/view3D.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:OXSCENE xmlns:ks=\"urn:k\" INFO=\"Kestrane \">"
           "<ks:GEOMETRY ID=\"grid\">grid.qvm</ks:GEOMETRY></ks:OXSCENE>\n";
    const std::string path = folder + "/grid.3D";
    Package3D pack(ks::ToUtf16(path).c_str(), Package3D::kCreate);
    pack.AddFileByName(ks::ToUtf16(folder + "/view3D.xml").c_str());
    pack.AddFileByName(ks::ToUtf16(qvm).c_str());
    pack.Close();
    return path;
  }();
  return package;
}

// A control activated in a headless host, kept for the whole run.
struct LoadBenchControl {
  LoadBenchControl() {
    host = ks::bench::NewHostWindow(640, 480);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
    site->Attach(control->Identity());
  }
  ~LoadBenchControl() {
    site->Detach();
    DestroyWindow(host);
  }
  // SceneImportFile returns once the model is in the scene; drawing it
  // (the paint the completion asks for) is not part of the open.
  LONG Import(const std::string& path) {
    LONG result = -1;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(path).c_str()), &result);
    return result;
  }
  // Between timed opens: the paint runs, then the scene is emptied so
  // that every open starts from the same state.
  void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    control->ReleaseAllData();
  }
  HWND host = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

LoadBenchControl& LoadBenchTheControl() {
  // The control and the direct open find Quillon and the kernel through
  // the build tree's registry.
  ks::bench::UseBuildTreeEnvironment();
  static ks::ComInit com;
  static LoadBenchControl control;
  return control;
}

double LoadBenchDirectOpen(const std::string& package) {
  const auto start = LoadBenchClock::now();
  const std::string folder = LoadBenchFolder() + "/direct/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    Package3D reader(ks::ToUtf16(package).c_str(), Package3D::kRead);
    reader.ExtractAll(ks::ToUtf16(folder).c_str());
  }
  ks::ComPtr<ISceneGraph3> scene;
  ks::ComPtr<IPanopticImport> importer;
  CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid());
  CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, importer.PutVoid());
  int err = 0, root = 0;
  importer->SetPtr2SG(scene.Get(), &err);
  importer->SetQuietMode(1, &err);
  importer->Import(ks::Bstr(ks::ToUtf16(folder + "grid.qvm").c_str()), &root, &err);
  return std::chrono::duration<double>(LoadBenchClock::now() - start).count();
}

void BM_OpenPackage(benchmark::State& state) {
  const std::string& package = LoadBenchPackage();
  LoadBenchControl& control = LoadBenchTheControl();
  if (package.empty()) {
    state.SkipWithError("qvm-dump could not write the grid");
    return;
  }
  double controlSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    const auto start = LoadBenchClock::now();
    const LONG result = control.Import(package);
    controlSeconds += std::chrono::duration<double>(LoadBenchClock::now() - start).count();
    if (result < 0) {
      state.SkipWithError("the control did not open the package");
      return;
    }
    control.Settle();
    directSeconds += LoadBenchDirectOpen(package);
  }
  state.counters["direct_ratio"] = directSeconds > 0 ? controlSeconds / directSeconds : 0;
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3))->UseRealTime();

std::string LoadBenchSceneOf(int count) {
  const std::string path = LoadBenchFolder() + "/scene" + std::to_string(count) + ".xml";
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:OXSCENE xmlns:ks=\"urn:k\" INFO=\"Kestrane \">\n";
  for (int i = 0; i < count; ++i)
    out << "\t<ks:GEOMETRY AssemblyRoot=\"false\" ID=\"g" << i << "\" EXTCOLOR=\"0.5 0.25 1\">"
        << LoadBenchFolder() << "/g.qvm</ks:GEOMETRY>\n";
  out << "</ks:OXSCENE>\n";
  return path;
}

double LoadBenchDirectParse(const std::string& path) {
  const auto start = LoadBenchClock::now();
  ks::ComPtr<IKsXmlDocument> document;
  KsXmlCreateDocument(document.Put());
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->load(ks::Bstr(ks::ToUtf16(path).c_str()), &ok);
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  ks::ComPtr<IKsXmlNodeList> children;
  root->get_childNodes(children.Put());
  LONG count = 0;
  children->get_length(&count);
  size_t seen = 0;
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> node;
    children->get_item(i, node.Put());
    ks::ComPtr<IKsXmlElement> element;
    if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) || !element) continue;
    for (const char16_t* name : {u"ID", u"NAME", u"AssemblyRoot", u"PARENTPATH", u"PATHTYPE", u"EXTCOLOR"}) {
      ks::Bstr value;
      element->getAttribute(ks::Bstr(name), value.Out());
      seen += value.Length();
    }
    ks::Bstr text;
    node->get_text(text.Out());
    seen += text.Length();
  }
  benchmark::DoNotOptimize(seen);
  return std::chrono::duration<double>(LoadBenchClock::now() - start).count();
}

void BM_ReadSceneXml(benchmark::State& state) {
  const std::string path = LoadBenchSceneOf(int(state.range(0)));
  std::ofstream(LoadBenchFolder() + "/g.qvm") << "x";  // the cache hands back what exists
  LoadBenchControl& control = LoadBenchTheControl();
  long next = 1;
  control.control->SetImportHookForTesting([&next](const WCHAR*, long) { return next++; });
  double controlSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    const auto start = LoadBenchClock::now();
    if (control.Import(path) < 0) {
      state.SkipWithError("the control did not read the scene");
      return;
    }
    controlSeconds += std::chrono::duration<double>(LoadBenchClock::now() - start).count();
    control.Settle();
    directSeconds += LoadBenchDirectParse(path);
  }
  control.control->SetImportHookForTesting(nullptr);
  state.counters["parse_ratio"] = directSeconds > 0 ? controlSeconds / directSeconds : 0;
}
// Ten reads: one read is short enough for a busy machine to swing the ratio.
BENCHMARK(BM_ReadSceneXml)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10))->UseRealTime();

// A 20 ms load (the import hook sleeps): the time from the end of its
// work on the load thread to the return of SceneImportFile, whose wait
// sleeps on the thread's condition rather than in fixed steps.
void BM_WaitLatency(benchmark::State& state) {
  std::ofstream(LoadBenchFolder() + "/wait.qvm") << "x";
  LoadBenchControl& control = LoadBenchTheControl();
  LoadBenchClock::time_point workEnded;
  control.control->SetImportHookForTesting([&workEnded](const WCHAR*, long) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    workEnded = LoadBenchClock::now();
    return 1L;
  });
  double wakeSeconds = 0;
  for (auto _ : state) {
    control.Import(LoadBenchFolder() + "/wait.qvm");
    wakeSeconds += std::chrono::duration<double>(LoadBenchClock::now() - workEnded).count();
    control.Settle();
  }
  control.control->SetImportHookForTesting(nullptr);
  state.counters["wake_ms"] = 1000.0 * wakeSeconds / double(state.iterations());
}
BENCHMARK(BM_WaitLatency)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(20))->UseRealTime();

}  // namespace
