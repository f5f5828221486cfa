// The framework's documents and document list next to what they are built
// over, each pair on the same input in the same run, the figures the
// medians of the rounds:
// - BM_UrlDescriptor/64: GetLocalFile of a URL descriptor fetching 64 MB
//   from a loopback server with its progress going to a sink, against the
//   curl program fetching the same URL (`curl -s -o`, process start
//   included; curl_ratio, goal at most 1.3);
// - BM_ClassifyLocal: CreateDescriptor of a local file of the sample
//   importer (the import manager made, asked and let go each time) against
//   GetImporterCLSIDFromFileName and GetLastResult alone on a manager kept
//   made (tarnel_ratio, goal at most 1.5);
// - BM_DocumentListFill/1000: KS3_DocumentList::Attach of 1,000 entries
//   against the same rows inserted with LVM_INSERTITEM and LVM_SETITEMTEXT
//   (direct_ratio, goal at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/whole_process.h"
#include "examples/sample-component/notes.h"
#include "framework/iks_task_progress.h"
#include "framework/src/dialogs/ks3_document_list.h"
#include "framework/src/documents/ks3_view_url_obj_descriptor.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/list_view.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/loopback_http_server.h"

namespace {

using DocumentsClock = std::chrono::steady_clock;

double SecondsSince(DocumentsClock::time_point start) {
  return std::chrono::duration<double>(DocumentsClock::now() - start).count();
}

// A host's progress sink that only counts what it is told.
class CountingSink final : public IKS_TaskProgress {
 public:
  int reports = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Progress(float) override {
    ++reports;
    return S_OK;
  }
};

// The owner of the descriptors: the sample component, made in this process.
struct DocumentsOwner {
  DocumentsOwner() {
    ks::bench::UseBuildTreeEnvironment();
    setenv("XDG_CACHE_HOME", folder.File("cache").c_str(), 1);
  }
  ks::bench::BenchFolder folder;
  ks::ComInit com;
  ks::ComPtr<sample_component::Notes> notes = ks::MakeComObject<sample_component::Notes>();
};

void BM_UrlDescriptor(benchmark::State& state) {
  DocumentsOwner owner;
  ks::testing::LoopbackHttpServer server;
  const std::uint64_t bytes = static_cast<std::uint64_t>(state.range(0)) << 20;
  server.Add("/model.3D", ks::testing::HttpRoute::Generated(bytes));
  const std::string url = server.Url("/model.3D");
  if (!ks::bench::OnPath("curl")) {
    state.SkipWithError("the curl program is not installed (scripts/install-deps)");
    return;
  }
  std::vector<double> ours, theirs;
  CountingSink sink;
  for (auto _ : state) {
    KS3_ViewUrlObjDescriptor document(u"Model", owner.notes.Get());
    document.SetUrl(ks::ToUtf16(url).c_str());
    document.SetProgressSink(&sink);
    const auto start = DocumentsClock::now();
    const WCHAR* local = document.GetLocalFile();
    ours.push_back(SecondsSince(start));
    const ks::bench::RunFigures curl = ks::bench::RunProcess({"curl", "-s", "-o", owner.folder.File("curl.3D"), url});
    if (!local || !curl.ok) {
      state.SkipWithError(local ? "curl failed" : "the descriptor's download failed");
      return;
    }
    theirs.push_back(curl.seconds);
    state.SetIterationTime(ours.back());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["curl_ratio"] = ks::bench::Median(ours) / ks::bench::Median(theirs);
  state.counters["progress_reports"] = sink.reports;
}
BENCHMARK(BM_UrlDescriptor)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5))->UseManualTime();

void BM_ClassifyLocal(benchmark::State& state) {
  DocumentsOwner owner;
  const std::string file = owner.folder.File("part.ksdemo");
  std::ofstream(file) << "ksdemo 1\n";
  const std::u16string path = ks::ToUtf16(file);
  ks::ComPtr<ITarnel> manager;
  if (FAILED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid()))) {
    state.SkipWithError("the import manager is not registered in the build's registry");
    return;
  }
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    KS3_Task task;
    task.SetVerb(u"Open");
    task.AddParameter(path.c_str());
    auto start = DocumentsClock::now();
    std::unique_ptr<KS3_ViewObjDescriptor> document(owner.notes->CreateDescriptor(task));
    ours.push_back(SecondsSince(start));
    start = DocumentsClock::now();
    ks::Bstr clsid;
    ks::ComPtr<IUnknown> result;
    manager->GetImporterCLSIDFromFileName(ks::Bstr(path.c_str()), clsid.Out());
    manager->GetLastResult(result.Put());
    theirs.push_back(SecondsSince(start));
    if (!document || !document->IsImporterAvailable() || clsid.Str().empty()) {
      state.SkipWithError("the sample importer is not installed in the build's catalogue");
      return;
    }
  }
  state.counters["tarnel_ratio"] = ks::bench::Median(ours) / ks::bench::Median(theirs);
}
BENCHMARK(BM_ClassifyLocal)->Iterations(ks::bench::Brief(200));

void BM_DocumentListFill(benchmark::State& state) {
  InitCommonControls();
  HWND parent = ks::bench::NewHostWindow(420, 300);
  HWND view = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 280, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1002)), nullptr, nullptr);
  KS3_DocumentList list(1002);
  list.SetupColumns(parent, true);
  std::vector<KS3_DocumentEntry> entries(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::u16string name = u"Document " + ks::ToUtf16(std::to_string(i)) + u".3D";
    std::copy(name.begin(), name.end(), entries[i].name);
    std::copy_n(i % 2 ? u"2D" : u"3D", 3, entries[i].type);
    entries[i].checked = i % 3 == 0;
  }
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    auto start = DocumentsClock::now();
    list.Attach(&entries);
    ours.push_back(SecondsSince(start));
    start = DocumentsClock::now();
    ListView_DeleteAllItems(view);
    for (size_t i = 0; i < entries.size(); ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
      item.iItem = static_cast<int>(i);
      item.pszText = entries[i].name;
      item.lParam = reinterpret_cast<LPARAM>(&entries[i]);
      item.state = INDEXTOSTATEIMAGEMASK(entries[i].checked ? 2 : 1);
      item.stateMask = LVIS_STATEIMAGEMASK;
      const int row = static_cast<int>(SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      LVITEMW type{};
      type.iSubItem = 1;
      type.pszText = entries[i].type;
      SendMessageW(view, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&type));
    }
    theirs.push_back(SecondsSince(start));
    if (ListView_GetItemCount(view) != static_cast<int>(entries.size())) {
      state.SkipWithError("the rows were not all made");
      break;
    }
  }
  DestroyWindow(parent);
  state.counters["direct_ratio"] = ks::bench::Median(ours) / ks::bench::Median(theirs);
}
BENCHMARK(BM_DocumentListFill)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
