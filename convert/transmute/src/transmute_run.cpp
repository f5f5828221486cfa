#include "convert/transmute/src/transmute_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "convert/quayside/iquay_host_comp.h"
#include "convert/quayside/quayside_ids.h"
#include "convert/transmute/src/conversion_thread.h"
#include "convert/transmute/src/crash_guard.h"
#include "convert/transmute/src/memory_monitor.h"
#include "convert/transmute/src/private_folder.h"
#include "convert/transmute/src/result_file.h"
#include "convert/transmute/src/transmute_errors.h"
#include "platform/base/signal_safe_removal.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/registry/registry_root.h"
#include "results/kserr_ids.h"

namespace transmute {
namespace run_detail {

// The bytes of a result file holding one error entry, made now.
std::string PreparedEntry(HRESULT code, ks::wstring_view title, ks::wstring_view description) {
  ks::ComPtr<IKSResult> result;
  CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), result.PutVoid());
  RecordError(result.Get(), code, 1, title, description);
  return ResultFile::BytesOf(ResultFile::TextOf(result.Get()));
}

// How the monitor thread ended, for the main thread's wait.
class MonitorOutcome {
 public:
  void Set(int code) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      code_ = code;
    }
    changed_.notify_all();
  }
  // The monitor's exit code, or nullopt when `timeoutSeconds` (> 0) ran out.
  std::optional<int> Wait(int32_t timeoutSeconds) {
    std::unique_lock<std::mutex> hold(lock_);
    const auto ended = [this] { return code_.has_value(); };
    if (timeoutSeconds > 0) {
      changed_.wait_for(hold, std::chrono::milliseconds(int64_t{timeoutSeconds} * 1000), ended);
    } else {
      changed_.wait(hold, ended);
    }
    return code_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::optional<int> code_;
};

// A run from a build tree (its registry the tree's) uses the tree's
// all-users folder too, with its importer and exporter catalogues, unless
// the environment names one.
void UseBuildTreeCommonFolder() {
  if (std::getenv("KESTRANE_COMMON_APPDATA") || ks::RegistryRootSource() != "the build tree") return;
  const std::filesystem::path appdata = std::filesystem::path(ks::RegistryRoot()).parent_path() / "appdata";
  if (std::filesystem::is_directory(appdata)) setenv("KESTRANE_COMMON_APPDATA", appdata.c_str(), 1);
}

bool HostCanBeMade() {
  CLSID clsid{};
  ks::ComPtr<IQuayHostComp> host;
  return SUCCEEDED(CLSIDFromProgID(kQuayHostCompVersionIndependentProgId, &clsid)) &&
         SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, host.PutVoid())) && host;
}

// Writes the main thread's prepared entry when the result file is still
// free, removes the run's private folder, then ends the process: the
// conversion thread cannot be stopped, and must not write after this (what
// it still writes into the folder goes with its files, unnamed, at the
// end). When the conversion thread holds the file it is finishing it: the
// process ends once it has.
[[noreturn]] void EndWithEntry(const ResultFile& file, const std::string& bytes, DoneFlag& done,
                               const PrivateFolder& folder) {
  if (ResultFile::Claim()) {
    file.WritePrepared(bytes.data(), bytes.size());
  } else {
    done.WaitFor(10000);
  }
  ks::RemoveTreeFromSignal(folder.LocalPath().c_str());
  _exit(0);
}

}  // namespace run_detail

namespace rd = run_detail;

int RunTransmute(const std::vector<ks::wstring>& entries) {
  const ParsedCommandLine parsed = ParseCommandLine(entries);
  if (!parsed.parameters) {
    std::fprintf(stderr, "transmute: %s\n", parsed.refusal.c_str());
    return kTransmuteBadCommandLine;
  }
  const ConversionParameters& parameters = *parsed.parameters;
  rd::UseBuildTreeCommonFolder();
  std::optional<PrivateFolder> folder;
  if (!parameters.dependencyMode) {
    folder = PrivateFolder::Make(parameters.tempFolder);
    if (!folder) {
      std::perror("transmute: no temporary folder of its own can be made");
      return kTransmuteCannotStart;
    }
    folder->UseAsTemporaryFolder();
  }

  const ks::ComInit com;
  if (FAILED(com.Result())) return kTransmuteCannotStart;
  ks::ComPtr<IKSResult> result;
  if (FAILED(CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(),
                              result.PutVoid())) ||
      !result)
    return kTransmuteCannotStart;

  if (parameters.dependencyMode) {
    ExportDependencies(parameters);
    return 0;
  }

  // The result file, the done flag and the job outlive this call: the crash
  // handler and a conversion thread still running when the process ends
  // refer to them.
  static const ResultFile file(parameters.result);
  if (!rd::HostCanBeMade()) {
    RecordError(result.Get(), kTransmuteNoHost, 1, TransmuteTitle(kTransmuteModule),
                u"Quayside.QuayHostComp cannot be created");
    if (ResultFile::Claim()) file.Write(ResultFile::TextOf(result.Get()));
    folder->Remove();
    return 0;
  }

  // Everything the main thread may still write is made before the threads
  // start: a conversion stuck in the loader or a lock cannot hold it up.
  const std::string timeoutEntry =
      rd::PreparedEntry(kTransmuteTimeout, u"Timeout limit reached",
                        u"The Conversion process reached the maximum allowed time: " +
                            ks::ToUtf16(std::to_string(parameters.timeoutSeconds)) + u" seconds");
  const auto monitorEntry = [](int code) {
    return rd::PreparedEntry(kTransmuteThreadProblem, u"Conversion Thread problems",
                             u"The Conversion thread ended with error code : " + ks::ToUtf16(std::to_string(code)) +
                                 u" ");
  };
  const std::string limitEntry = monitorEntry(kMonitorLimitReached);
  const std::string unchangedEntry = monitorEntry(kMonitorUnchanged);
  InstallCrashGuard(
      file,
      [](const char* signal) {
        return rd::PreparedEntry(kTransmuteCrashed, u"The conversion process crashed", ks::ToUtf16(signal));
      },
      folder->LocalPath());

  static DoneFlag done;
  static rd::MonitorOutcome monitorOutcome;
  static ConversionJob job;
  job.parameters = parameters;
  job.folder = &*folder;
  job.resultFile = &file;
  job.done = &done;
  const int32_t limit = parameters.memoryLimitMb;
  std::thread monitor([limit] {
    const ks::ComInit monitorCom;
    RealMonitorEnvironment environment(done);
    monitorOutcome.Set(RunMemoryMonitor(limit, environment));
  });
  std::thread conversion(ConversionThread, &job);

  const std::optional<int> code = monitorOutcome.Wait(parameters.timeoutSeconds);
  if (!code) {
    if (job.ended) _exit(0);
    rd::EndWithEntry(file, timeoutEntry, done, *folder);
  }
  if (*code != kMonitorDone)
    rd::EndWithEntry(file, *code == kMonitorLimitReached ? limitEntry : unchangedEntry, done, *folder);
  monitor.join();
  conversion.join();
  return 0;
}

}  // namespace transmute
