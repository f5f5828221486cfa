// IsProgInstalled: a ProgID whose class is registered and can be made.
#include "platform/base/wstr.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "tools/stagehand/src/com_runtime.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace stagehand {
namespace {

constexpr std::size_t kMaxProgId = 254;

// COM on the calling thread for one test. A thread whose COM runs
// multithreaded already has COM to use (and owes no uninitialisation).
class ThreadCom {
 public:
  explicit ThreadCom(const ComRuntime& com) : com_(com), result_(com.initialize(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ThreadCom() {
    if (SUCCEEDED(result_)) com_.uninitialize();
  }
  ThreadCom(const ThreadCom&) = delete;
  ThreadCom& operator=(const ThreadCom&) = delete;
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  const ComRuntime& com_;
  HRESULT result_;
};

int TryToMake(const ComRuntime& com, const ks::wstring& progId) {
  CLSID clsid{};
  if (FAILED(com.classFromProgId(progId.c_str(), &clsid))) return 0;
  IUnknown* object = nullptr;
  if (FAILED(com.createInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, reinterpret_cast<void**>(&object))) ||
      !object)
    return 0;
  object->Release();
  return 1;
}

}  // namespace

int IsProgInstalled(const char* progId) {
  if (!progId) return -1;
  const ks::wstring wide = ks::ToUtf16(progId);
  if (wide.size() > kMaxProgId) return -1;
  const ComRuntime* com = OpenComRuntime();
  if (!com) return -1;
  const ThreadCom thread(*com);
  return thread.Usable() ? TryToMake(*com, wide) : -1;
}

}  // namespace stagehand
