// The workspace's package work next to what it is built on, each pair on
// the same input in the same run:
// - BM_OpenPackage: IWorkspace::Open of a package of 20 documents of
//   10 MB (half random bytes, half text) against Package3D::ExtractAll of
//   the same package into a fresh folder;
// - BM_Finalize: IWorkspace::Finalize of that set against Package3D
//   create + AddFolder of the same working folder;
// - BM_NewWorksheet/500: the 500th IWorksheets::New (which appends its
//   entry to the catalogue file) against one WksCatalog write of 500 entries.
// Counters: package_ratio (goal at most 1.1 each) and append_ratio (goal
// at most 1.5), the workspace's time over its peer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "platform/com/apartment.h"
#include "platform/com/activation.h"
#include "viewer3d/package/package_3d.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworkspace.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_names.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const ks::bench::BenchFolder& Scratch() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

ks::ComPtr<IWorkspace> MakeWorkspace() {
  ks::ComPtr<IWorkspace> ws;
  if (FAILED(CoCreateInstance(CLSID_Workspace, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, ws.PutVoid()))) {
    std::fprintf(stderr, "Atelier3D cannot be created: is it registered in this build's registry?\n");
    std::exit(1);
  }
  fs::create_directories(Scratch().File("roots"));
  ws->SetTemporaryFolder(ks::Bstr(ks::ToUtf16(Scratch().File("roots"))));
  return ws;
}

std::string FolderOf(IWorkspace* ws) {
  ks::Bstr path;
  VARIANT_BOOL ok = VARIANT_FALSE;
  ws->GetWorkingFolder(path.Out(), &ok);
  return path.Utf8();
}

// 20 documents of 10 MB (1 MB in a brief run, which only shows the figures),
// written by the workspace itself into the package.
size_t DocumentBytes() { return ks::bench::BriefRun() ? size_t(1) << 20 : size_t(10) << 20; }

const std::string& Package() {
  static const std::string package = [] {
    ks::ComPtr<IWorkspace> ws = MakeWorkspace();
    VARIANT_BOOL ok = VARIANT_FALSE;
    ws->New(&ok);
    ks::ComPtr<IWorksheets> sheets;
    ws->GetWorksheets(sheets.Put());
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i) {
      ks::ComPtr<IWorksheet> sheet;
      sheets->New(WorksheetTypePloverXML, ks::Bstr(u"Sheet"), sheet.Put());
      ks::Bstr file;
      sheet->get_XMLFileName(file.Out());
      std::string bytes(DocumentBytes(), '\0');
      for (size_t at = 0; at < bytes.size() / 2; ++at) bytes[at] = static_cast<char>(random());
      for (size_t at = bytes.size() / 2; at < bytes.size(); ++at) bytes[at] = "<ks:LINE X=\"0.5\"/>\n"[at % 19];
      std::ofstream(FolderOf(ws.Get()) + file.Utf8(), std::ios::binary) << bytes;
    }
    const std::string path = Scratch().File("set.3D");
    ws->ChangeFileName(ks::Bstr(ks::ToUtf16(path)), &ok);
    ws->Finalize(&ok);
    if (!ok) std::exit(1);
    return path;
  }();
  return package;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_OpenPackage(benchmark::State& state) {
  ks::ComInit com;
  ks::ComPtr<IWorkspace> ws = MakeWorkspace();
  const std::string package = Package();
  const std::string bare = Scratch().File("bare");
  double workspaceTime = 0, bareTime = 0;
  for (auto _ : state) {
    ws->Close();
    VARIANT_BOOL ok = VARIANT_FALSE;
    auto start = Clock::now();
    ws->Open(ks::Bstr(ks::ToUtf16(package)), WorkspaceOpenFlagSilentMode, &ok);
    workspaceTime += Seconds(start);
    state.PauseTiming();
    if (!ok) {
      ks::ComPtr<IKSError> error;
      ws->get_LastError(error.Put());
      ks::Bstr title;
      INT code = 0;
      if (error) {
        error->get_Title(title.Out());
        error->get_Code(&code);
      }
      char text[64];
      std::snprintf(text, sizeof text, " (0x%08X)", static_cast<unsigned>(code));
      state.SkipWithError((std::string("the workspace did not open the package: ") + title.Utf8() + text).c_str());
      break;
    }
    fs::remove_all(bare);
    fs::create_directories(bare);
    start = Clock::now();
    {
      Package3D read(ks::ToUtf16(package).c_str(), Package3D::kRead);
      if (!read.ExtractAll(ks::ToUtf16(bare + "/").c_str())) state.SkipWithError("Package3D did not unpack");
    }
    bareTime += Seconds(start);
    state.ResumeTiming();
  }
  state.counters["package_ratio"] = workspaceTime / bareTime;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 20 * DocumentBytes()));
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3))->UseRealTime();

void BM_Finalize(benchmark::State& state) {
  ks::ComInit com;
  ks::ComPtr<IWorkspace> ws = MakeWorkspace();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ws->Open(ks::Bstr(ks::ToUtf16(Package())), WorkspaceOpenFlagSilentMode, &ok);
  const std::string out = Scratch().File("out.3D"), bare = Scratch().File("bare.3D");
  ws->ChangeFileName(ks::Bstr(ks::ToUtf16(out)), &ok);
  const ks::wstring folder = ks::ToUtf16(FolderOf(ws.Get()));
  double workspaceTime = 0, bareTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    ws->Finalize(&ok);
    workspaceTime += Seconds(start);
    if (!ok) state.SkipWithError("Finalize failed");
    start = Clock::now();
    {
      Package3D pack(ks::ToUtf16(bare).c_str(), Package3D::kCreate);
      if (!pack.AddFolder(folder.c_str())) state.SkipWithError("Package3D did not pack");
    }
    bareTime += Seconds(start);
  }
  state.counters["package_ratio"] = workspaceTime / bareTime;
}
BENCHMARK(BM_Finalize)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3))->UseRealTime();

void BM_NewWorksheet(benchmark::State& state) {
  ks::ComInit com;
  const int count = static_cast<int>(state.range(0));
  ks::ComPtr<IWorkspace> ws = MakeWorkspace();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ws->New(&ok);
  ks::ComPtr<IWorksheets> sheets;
  ws->GetWorksheets(sheets.Put());
  for (int i = 1; i < count; ++i) {
    ks::ComPtr<IWorksheet> sheet;
    sheets->New(WorksheetTypeOrbisXML, ks::Bstr(u"Doc"), sheet.Put());
  }
  const std::string folder = FolderOf(ws.Get());
  const std::string catalog = folder + "ks_catalog.xml", kept = Scratch().File("kept.xml");
  fs::copy_file(catalog, kept, fs::copy_options::overwrite_existing);
  auto info = std::make_unique<WorksheetInfoStruct>();
  atelier3d::CopyIntoRecord(info->Name, u"Doc(123)");
  atelier3d::CopyIntoRecord(info->wkshFname, u"plv_{5D1D3B51-0000-4000-8000-00000000D3E0}.xml");
  const atelier3d::WorksheetSettings::Values noSettings;
  const ks::wstring bareFolder = ks::ToUtf16(Scratch().File("catalog/"));
  fs::create_directories(Scratch().File("catalog"));
  double appendTime = 0, wholeTime = 0;
  for (auto _ : state) {
    ks::ComPtr<IWorksheet> sheet;
    auto start = Clock::now();
    sheets->New(WorksheetTypeOrbisXML, ks::Bstr(u"Doc"), sheet.Put());
    appendTime += Seconds(start);
    start = Clock::now();
    atelier3d::WksCatalog whole;
    whole.Create(bareFolder);
    for (int i = 0; i < count; ++i) whole.WriteEntry(*info, noSettings);
    whole.Close();
    wholeTime += Seconds(start);
    state.PauseTiming();
    ks::Bstr uid;
    sheet->get_UniqueID(uid.Out());
    sheets->Remove(uid, &ok);
    fs::copy_file(kept, catalog, fs::copy_options::overwrite_existing);
    state.ResumeTiming();
  }
  state.counters["append_ratio"] = appendTime / wholeTime;
}
BENCHMARK(BM_NewWorksheet)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
