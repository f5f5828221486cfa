// What a 3D control hands its load thread, and what the two threads share
// while it runs.
//
//   request.Fill(control, u"/data/a.qvm", -1, nullptr, nullptr, nullptr);   // window thread
//   thread.Begin();                                 // thread not done, before it starts
//   ... load thread: thread.Finish(result) ...      // result first, then done, then wake
//   thread.WaitDone(140);                            // window thread: true once done
//
// The window thread writes the request only while no thread runs; the load
// thread reads it and writes its result. Everything else they share is an
// atomic or sits under the wait's mutex, and the worker never waits on the
// window thread: reports it makes are queued (OrbisLoadThread::Queue) and
// delivered by the window thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/storage.h"
#include "viewer3d/iks_node.h"

class Orbis;

// The load command; the thread does nothing for any other value.
constexpr long kOrbisLoadCommand = 3000;

struct OX_LoadRequest {
  Orbis* owner = nullptr;
  long command = 0;
  ks::Bstr path;
  long result = -1;
  long importerType = -1;
  ks::ComPtr<IKS_Node> parentNode;
  ks::ComPtr<IUnknown> importer;
  ks::ComPtr<IStorage> storage;
};

namespace orbis3d {

// One report of the load thread, held for the window thread.
struct OrbisQueuedReport {
  LONG code = 0;
  ks::wstring text;
  bool toEvents = true;  // false: drawn over the view whatever the switch says
  // Set: not an error but the information overlay's title (text its line).
  ks::wstring overlayTitle;
};

class OrbisLoadThread {
 public:
  // The thread is to start: not done until it finishes.
  void Begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = false;
  }
  // The thread's last step: the result is stored before the thread counts as done.
  void Finish(long result, std::atomic<long>& lastResult) {
    lastResult.store(result);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
  }
  bool Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
  }
  // Sleeps until the thread is done or `milliseconds` pass; whether it is done.
  bool WaitDone(DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return done_; });
    return done_;
  }
  // Marks done without a result (a thread that never ran).
  void SetDone() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
  }

  void Queue(OrbisQueuedReport report) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
  }
  std::vector<OrbisQueuedReport> TakeReports() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<OrbisQueuedReport> taken;
    taken.swap(reports_);
    return taken;
  }

  HANDLE handle = nullptr;
  std::atomic<DWORD> threadId{0};

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = true;
  std::vector<OrbisQueuedReport> reports_;
};

}  // namespace orbis3d
