// In-memory IStorage and IStream. A storage keeps its streams and
// sub-storages by name (names compare case-insensitively, as in compound
// files); a stream opened from it shares the bytes with the storage and
// every other stream opened on the same name, and keeps its own position.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <variant>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/refcounted.h"
#include "platform/com/storage.h"
#include "platform/com/stream_seek.h"
#include "platform/com/taskmem.h"

namespace {

// The QueryInterface of an object with one interface I (and its bases,
// named by Also).
template <class I, class... Also>
class Counted : public ks::RefCounted<I> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != ks::IidOf<IUnknown>() && riid != ks::IidOf<I>() && !((riid == ks::IidOf<Also>()) || ...))
      return E_NOINTERFACE;
    *ppv = static_cast<I*>(this);
    this->AddRef();
    return S_OK;
  }
};

// A new object held by a ComPtr; null when memory runs out.
template <class T, class... Args>
ks::ComPtr<T> Make(Args&&... args) {
  ks::ComPtr<T> made;
  // Attach takes over the reference the new object starts with; adding another here would leak the
  // object.
  made.Attach(new (std::nothrow) T(std::forward<Args>(args)...));
  return made;
}

// The bytes of one named stream, shared by the storage and its open streams.
struct StreamBytes {
  // Guards bytes alone. Each stream's position lies outside it, so one stream object must not be
  // used from two threads at once without outside locking.
  std::mutex lock;
  std::vector<uint8_t> bytes;
};

// Sets the size of the bytes; E_OUTOFMEMORY, and nothing changed, when
// memory or the vector cannot hold that many (a seek far past the end).
HRESULT Resize(std::vector<uint8_t>& bytes, uint64_t size) {
  try {
    // Tested first because resize reports a size above max_size with length_error, which the
    // handler below does not catch. Bytes added by growing are zero.
    if (size > bytes.max_size()) return E_OUTOFMEMORY;
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Copies the name with its terminator into task memory; the caller frees it with CoTaskMemFree.
HRESULT CopyName(const ks::wstring& name, LPOLESTR* out) {
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, name.c_str(), (name.size() + 1) * sizeof(OLECHAR));
  return S_OK;
}

// A cursor over shared bytes. It holds its own share of them, so it goes on working after its
// element is destroyed or replaced, or the storage itself is released.
class MemoryStream : public Counted<IStream, ISequentialStream> {
 public:
  MemoryStream(std::shared_ptr<StreamBytes> data, ks::wstring name, bool writable)
      : data_(std::move(data)), name_(std::move(name)), writable_(writable) {}

  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(data_->lock);
    const uint64_t size = data_->bytes.size();
    // A seek or another stream's SetSize can leave the position past the end; testing that first
    // keeps the unsigned subtraction from wrapping. With 10 bytes, position 8 and cb 5, n is 2 and
    // the call returns S_FALSE.
    const uint64_t n = position_ >= size ? 0 : std::min<uint64_t>(cb, size - position_);
    if (n) std::memcpy(pv, data_->bytes.data() + position_, n);
    position_ += n;
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    return n < cb ? S_FALSE : S_OK;
  }

  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!writable_) return STG_E_ACCESSDENIED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(data_->lock);
    std::vector<uint8_t>& bytes = data_->bytes;
    // Writing past the end grows the bytes and leaves zeros in the gap: with 4 bytes, position 10
    // and cb 2, the size becomes 12 and bytes 4 to 9 are zero. If growing fails, the position
    // stays and the written count remains 0.
    if (position_ + cb > bytes.size()) {
      if (const HRESULT hr = Resize(bytes, position_ + cb); FAILED(hr)) return hr;
    }
    if (cb) std::memcpy(bytes.data() + position_, pv, cb);
    position_ += cb;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Seek(int64_t move, DWORD origin, uint64_t* newPosition) override {
    uint64_t size = 0;
    // Only a seek from the end depends on the size, so the other origins do without the lock.
    if (origin == STREAM_SEEK_END) {
      std::lock_guard lock(data_->lock);
      size = data_->bytes.size();
    }
    uint64_t target = 0;
    // A rejected move returns before position_ is touched.
    if (const HRESULT hr = ks::StreamSeekTarget(position_, size, move, origin, target); FAILED(hr)) return hr;
    position_ = target;
    if (newPosition) *newPosition = position_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetSize(uint64_t size) override {
    if (!writable_) return STG_E_ACCESSDENIED;
    // The new size is seen by every stream on the same bytes. No position is moved, so one may now
    // lie past the end.
    std::lock_guard lock(data_->lock);
    return Resize(data_->bytes, size);
  }

  // Writes go straight to the shared bytes, so there is nothing left to commit.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    stat->pwcsName = nullptr;
    stat->type = STGTY_STREAM;
    {
      // The lock covers just the size and is released before CopyName allocates.
      std::lock_guard lock(data_->lock);
      stat->cbSize = data_->bytes.size();
    }
    return flag == STATFLAG_NONAME ? S_OK : CopyName(name_, &stat->pwcsName);
  }

 private:
  std::shared_ptr<StreamBytes> data_;
  ks::wstring name_;
  bool writable_;
  uint64_t position_ = 0;
};

// A tree of named elements. Each member that touches entries_ takes lock_ for its whole run,
// because the helpers hand out pointers into the map.
class MemoryStorage : public Counted<IStorage> {
 public:
  explicit MemoryStorage(ks::wstring name = {}) : name_(std::move(name)) {}

  HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) override {
    std::lock_guard lock(lock_);
    Entry* entry = nullptr;
    if (const HRESULT hr = PrepareNew(name, mode, out, entry); FAILED(hr)) return hr;
    // Fresh bytes even when STGM_CREATE replaces an existing element: streams already open on the
    // old one keep the old bytes and no longer share with this name. The new stream is writable
    // whatever the mode says.
    auto bytes = std::make_shared<StreamBytes>();
    entry->item = bytes;
    return NewStream(bytes, entry->name, true, out);
  }

  HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) override {
    std::lock_guard lock(lock_);
    std::shared_ptr<StreamBytes>* bytes = nullptr;
    const ks::wstring* stored = nullptr;
    if (const HRESULT hr = FindExisting(name, out, bytes, stored); FAILED(hr)) return hr;
    // STGM_READ is zero and cannot be tested as a bit, so a stream is read-only when neither write
    // bit is set.
    const bool writable = (mode & (STGM_WRITE | STGM_READWRITE)) != 0;
    return NewStream(*bytes, *stored, writable, out);
  }

  HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** out) override {
    std::lock_guard lock(lock_);
    Entry* entry = nullptr;
    if (const HRESULT hr = PrepareNew(name, mode, out, entry); FAILED(hr)) return hr;
    ks::ComPtr<MemoryStorage> child = Make<MemoryStorage>(entry->name);
    if (!child) return E_OUTOFMEMORY;
    // The entry and the caller each hold a reference to the child: the assignment adds one, and
    // Detach hands over the original.
    entry->item = child;
    *out = child.Detach();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage*, DWORD, void*, DWORD,
                                        IStorage** out) override {
    std::lock_guard lock(lock_);
    // Each open yields the same child object, not a copy, so changes made through one pointer show
    // through the others. Copying the ComPtr adds the caller's reference.
    ks::ComPtr<MemoryStorage>* child = nullptr;
    const ks::wstring* stored = nullptr;
    if (const HRESULT hr = FindExisting(name, out, child, stored); FAILED(hr)) return hr;
    *out = ks::ComPtr<MemoryStorage>(*child).Detach();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) override {
    if (!ValidName(name)) return STG_E_INVALIDNAME;
    std::lock_guard lock(lock_);
    // Drops only the storage's own reference; streams and sub-storages still open stay usable.
    return entries_.erase(Key(name)) ? S_OK : STG_E_FILENOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    stat->pwcsName = nullptr;
    stat->type = STGTY_STORAGE;
    stat->cbSize = 0;
    return flag == STATFLAG_NONAME ? S_OK : CopyName(name_, &stat->pwcsName);
  }

 private:
  // The map key is the upper-cased name, while this keeps the spelling given at creation: "Data"
  // and "DATA" find one entry, and Stat on its stream reports "Data".
  struct Entry {
    ks::wstring name;  // as created
    // monostate marks an entry that PrepareNew added but no Create has filled, as when the child
    // storage could not be allocated. A later Create may fill it without STGM_CREATE, and the Open
    // members report it as not found.
    std::variant<std::monostate, std::shared_ptr<StreamBytes>, ks::ComPtr<MemoryStorage>> item;
  };

  static bool ValidName(const OLECHAR* name) { return name && *name; }
  static ks::wstring Key(const OLECHAR* name) { return ks::WToUpper(ks::WView(name)); }

  // The entry a Create member fills (lock held): a new one, or an existing
  // one only with STGM_CREATE. The out pointer is checked and cleared.
  template <class Out>
  HRESULT PrepareNew(const OLECHAR* name, DWORD mode, Out** out, Entry*& entry) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!ValidName(name)) return STG_E_INVALIDNAME;
    // Inserts an empty entry if the name is new. Map nodes do not move, so the pointer stays good
    // for the caller while it holds the lock.
    entry = &entries_[Key(name)];
    if (!std::holds_alternative<std::monostate>(entry->item) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    entry->name = name;
    return S_OK;
  }

  // The existing element of kind Item an Open member names (lock held).
  template <class Out, class Item>
  HRESULT FindExisting(const OLECHAR* name, Out** out, Item*& item, const ks::wstring*& stored) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!ValidName(name)) return STG_E_INVALIDNAME;
    auto it = entries_.find(Key(name));
    if (it == entries_.end()) return STG_E_FILENOTFOUND;
    // Null when the element is of the other kind, so opening a sub-storage as a stream gives
    // STG_E_FILENOTFOUND.
    item = std::get_if<Item>(&it->second.item);
    if (!item) return STG_E_FILENOTFOUND;
    // Points into the entry, so it may be used only while the lock is held.
    stored = &it->second.name;
    return S_OK;
  }

  static HRESULT NewStream(std::shared_ptr<StreamBytes> bytes, const ks::wstring& name, bool writable,
                           IStream** out) {
    ks::ComPtr<MemoryStream> stream = Make<MemoryStream>(std::move(bytes), name, writable);
    if (!stream) return E_OUTOFMEMORY;
    *out = stream.Detach();
    return S_OK;
  }

  // Guards entries_. name_ is set at construction and not changed afterwards, which is why Stat
  // reads it without the lock.
  std::mutex lock_;
  ks::wstring name_;
  std::map<ks::wstring, Entry> entries_;
};

}  // namespace

namespace ks {

HRESULT CreateMemoryStorage(IStorage** storage) {
  if (!storage) return E_POINTER;
  // Make gives null when allocation fails, so the caller's pointer is then null as well. The root
  // storage has an empty name.
  ComPtr<MemoryStorage> created = Make<MemoryStorage>();
  *storage = created.Detach();
  return *storage ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateMemoryStream(IStream** stream) {
  if (!stream) return E_POINTER;
  // A free-standing stream: it alone owns its bytes, has an empty name and is writable.
  ComPtr<MemoryStream> created = Make<MemoryStream>(std::make_shared<StreamBytes>(), ks::wstring(), true);
  *stream = created.Detach();
  return *stream ? S_OK : E_OUTOFMEMORY;
}

}  // namespace ks
