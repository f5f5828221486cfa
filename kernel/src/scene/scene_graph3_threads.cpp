// The scene's background threads: the scan thread, which builds the parts'
// edge chains between draws, and the memory watcher, which relieves memory
// and pages meshes out to cache files under pressure.
#include <sys/resource.h>
#include <unistd.h>

#include <unordered_set>

#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/scene/scene_graph3.h"

namespace {

// Scan thread: pause between passes, and steps while a reset runs.
constexpr uint32_t kScanRestMs = 1000;
constexpr uint32_t kPauseStepMs = 300;
// Memory watcher: one cycle this often.
constexpr uint32_t kWatchIntervalMs = 7000;

bool Never() { return false; }

}  // namespace

template <class Op>
void CSceneGraph3::ForEachPartLocked(Op&& op) {
  std::lock_guard hold(rootLock_);
  std::unordered_set<VantrePart*> seen;
  VantreAssembly::WalkTree(
      *root_,
      [&](VantreNode& node) {
        if (node.GetNodeType() == VantreNode::kPartInstanceNode) {
          VantrePart* part = static_cast<VantrePartInstance&>(node).PinPart();
          if (part && seen.insert(part).second) op(*part);
          VantrePart::ReleaseInstance(part);
        }
        return VantreAssembly::Walk::kInto;
      },
      [](VantreAssembly&) {});
}

void CSceneGraph3::StartScanThread() {
  if (scanThread_.joinable()) return;
  scanThread_ = std::thread([this] { ScanLoop(); });
}

void CSceneGraph3::StartMemoryWatcher() {
  if (watcherThread_.joinable()) return;
  paging_ = false;
  watcherThread_ = std::thread([this] { WatcherLoop(); });
}

void CSceneGraph3::StopMemoryWatcher() {
  if (!watcherThread_.joinable()) return;
  // The watcher looks at the stop flag between steps, so a page-out under
  // way ends first.
  watch_.Stop();
  watcherThread_.join();
  paging_ = false;
}

void CSceneGraph3::ScanLoop() {
  // Drawing comes first on a machine with one processor.
  if (std::thread::hardware_concurrency() == 1) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
  while (!scan_.stop) {
    scan_.abort = false;
    if (scan_.BeginPass()) {
      try {
        ScanPass();
      } catch (...) {
        // Out of memory in a pass: the chains built so far stay, and the next
        // pass tries again.
      }
      scan_.EndPass();
    }
    ++scanPasses_;
    scan_.Wake();
    scan_.WaitWhileRaised(scan_.pause, kPauseStepMs);
    if (!scan_.stop) scan_.WaitFor(kScanRestMs, Never);
    scan_.WaitWhileRaised(scan_.pause, kPauseStepMs);
  }
}

void CSceneGraph3::ScanPass() {
  // The parts are taken under the tree's locks, each with a unit of its
  // count, and built after the locks are left: a build waits while the
  // scene draws, and the interface thread must be free to change the tree
  // meanwhile. A part the tree lets go of stays alive until its unit
  // comes back.
  std::vector<VantrePart*> parts;
  {
    std::lock_guard hold(rootLock_);
    std::unordered_set<VantrePart*> seen;
    VantreAssembly::WalkTree(
        *root_,
        [&](VantreNode& node) {
          if (scan_.abort || scan_.stop) return VantreAssembly::Walk::kStop;
          if (node.GetNodeType() == VantreNode::kPartInstanceNode) {
            VantrePart* part = static_cast<VantrePartInstance&>(node).PinPart();
            if (part && seen.insert(part).second)
              parts.push_back(part);
            else
              VantrePart::ReleaseInstance(part);
          }
          return VantreAssembly::Walk::kInto;
        },
        [](VantreAssembly&) {});
  }
  size_t next = 0;
  try {
    for (; next < parts.size() && !scan_.abort && !scan_.stop; ++next) {
      parts[next]->BuildConnectivity(scan_);
      VantrePart::ReleaseInstance(parts[next]);
    }
  } catch (...) {
    VantrePart::ReleaseInstance(parts[next++]);
    for (; next < parts.size(); ++next) VantrePart::ReleaseInstance(parts[next]);
    throw;
  }
  for (; next < parts.size(); ++next) VantrePart::ReleaseInstance(parts[next]);
}

void CSceneGraph3::WatcherLoop() {
  watch_.WaitFor(kWatchIntervalMs, Never);
  while (!watch_.stop) {
    try {
      MemoryCycle();
    } catch (...) {
      // A cycle that ran out of memory is tried again at the next one.
      paging_ = false;
    }
    ++memoryCycles_;
    watch_.Wake();
    watch_.WaitFor(kWatchIntervalMs, Never);
  }
}

void CSceneGraph3::SetMemorySettings(const VantreMemorySettings& settings) {
  std::lock_guard hold(settingsLock_);
  memorySettings_ = settings;
}

VantreMemorySettings CSceneGraph3::memorySettings() const {
  std::lock_guard hold(settingsLock_);
  return memorySettings_;
}

bool CSceneGraph3::TreeHasChildren() {
  std::lock_guard hold(rootLock_);
  return root_->GetChildrenCount() > 0;
}

void CSceneGraph3::MemoryCycle() {
  const VantreMemorySettings settings = memorySettings();
  VantreMemoryFigures figures = VantreMemoryFigures::Read();
  if (figures.AboveRelief(settings) && TreeHasChildren()) {
    paging_ = true;
    ReleaseTreeConnectivity();
    paging_ = false;
    figures = VantreMemoryFigures::Read();
  }
  if (!figures.AbovePaging(settings)) {
    pagingArmed_ = true;
    return;
  }
  if (!watch_.stop && pagingArmed_ && TreeHasChildren()) {
    paging_ = true;
    // A file that could not be made leaves the watcher armed for the next cycle.
    if (PageOutTree()) pagingArmed_ = false;
    paging_ = false;
  }
}

void CSceneGraph3::ReleaseTreeConnectivity() {
  ForEachPartLocked([](VantrePart& part) { part.ReleaseConnectivity(); });
}

bool CSceneGraph3::PageOutTree() {
  VantreCacheFile file;
  // A file that cannot be made skips this page-out; the next cycle tries again.
  if (!file.Create()) return false;
  ForEachPartLocked([&](VantrePart& part) { part.PageOutToFile(file); });
  const ks::wstring name = file.name();
  // A page-out in which nothing was written leaves no file behind.
  if (file.Close() < 2) {
    file.Delete();
    return true;
  }
  cacheFiles_.Add(name);
  return true;
}
