/*
 * Stages an output in a private folder and moves it over its target only when the caller commits.
 * A constructed StagedOutput owns that folder; Commit renames the files out, and the destructor
 * removes what remains. The folder's path is also copied into a static slot table, which links
 * these objects to the signal handler, since the handler can reach no object. A slot is claimed,
 * filled, then published, and given up only after its folder is removed.
 */
#include "examples/plover-run/staged_outputs.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/base/signal_safe_removal.h"
#include "platform/base/tempfile.h"

namespace plover_run {
namespace {

namespace fs = std::filesystem;

// The folders a signal handler removes: fixed buffers, a slot taken before
// its path is written and published once it is whole.
constexpr int kSlots = 8;
constexpr size_t kPathBytes = 4096;
char stagedFolders[kSlots][kPathBytes];
std::atomic<bool> stagedInUse[kSlots];
std::atomic<bool> stagedKnown[kSlots];

int TakeSlot(const std::string& folder) {
  // A path that would not fit with its terminator gets -1, as does a full table; the object still
  // works, but the handler does not know its folder.
  if (folder.size() >= kPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!stagedInUse[i].compare_exchange_strong(expected, true)) continue;
    std::memcpy(stagedFolders[i], folder.c_str(), folder.size() + 1);
    stagedKnown[i] = true;
    return i;
  }
  return -1;
}

void FreeSlot(int slot) {
  if (slot < 0) return;
  // Unpublished before it is released: in the other order a new owner could be writing the path
  // while the handler still reads it.
  stagedKnown[slot] = false;
  stagedInUse[slot] = false;
}

void WriteError(const char* text) {
  // write may be called inside a signal handler; stdio may not.
  const ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

void StagedOnSignal(int signal) {
  for (int i = 0; i < kSlots; ++i)
    if (stagedKnown[i]) ks::RemoveTreeFromSignal(stagedFolders[i]);
  ks::RemoveTempFolderNow();
  WriteError(signal == SIGINT    ? "plover-run: interrupted by SIGINT"
             : signal == SIGTERM ? "plover-run: ended by SIGTERM"
                                 : "plover-run: ended by SIGHUP");
  WriteError("; no output was left half-written\n");
  // The handler was reset on entry: the signal now ends the process.
  raise(signal);
}

}  // namespace

StagedOutput::StagedOutput(std::string target) : target_(std::move(target)) {
  std::error_code error;
  fs::path parent = fs::absolute(target_, error).parent_path();
  // Each early return leaves folder_ empty, which makes Ok() false and Drop() do nothing.
  if (error || target_.empty() || fs::path(target_).filename().empty()) return;
  std::string pattern = (parent / ".plover-run-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) return;  // mode 0700
  folder_ = pattern;
  path_ = folder_ + "/" + fs::path(target_).filename().string();
  slot_ = TakeSlot(folder_);
}

StagedOutput::~StagedOutput() { Drop(); }

bool StagedOutput::Commit() {
  if (!Ok()) return false;
  std::error_code error;
  if (!fs::is_regular_file(path_, error)) return false;
  const fs::path place = fs::absolute(target_, error).parent_path();
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    // The output itself is skipped here so that it moves last: a companion that cannot be moved
    // returns before the target is touched.
    if (entry.path() == fs::path(path_) || !entry.is_regular_file(error)) continue;
    fs::rename(entry.path(), place / entry.path().filename(), error);
    if (error) return false;
  }
  fs::rename(path_, target_, error);
  return !error;
}

void StagedOutput::Drop() {
  if (folder_.empty()) return;
  // Removed before its slot is given up, so a signal meanwhile removes
  // what is left.
  std::error_code error;
  fs::remove_all(folder_, error);
  FreeSlot(slot_);
  slot_ = -1;
  folder_.clear();
}

void RemoveStagedOutputsOnSignals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    // A signal that is ignored on entry, as SIGHUP is under nohup, stays ignored.
    if (sigaction(number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = StagedOnSignal;
    // SA_NODEFER leaves the signal unblocked inside the handler, so its closing raise acts at once
    // with the default action SA_RESETHAND restored.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace plover_run
