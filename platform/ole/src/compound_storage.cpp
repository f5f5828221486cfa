// The storage and stream objects over an open compound file's tree, the
// stream bytes they share, and the entry points that open and create the
// files. Every object of one file shares its Document; the document's lock
// guards the tree and the bytes.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/comptr.h"
#include "platform/com/refcounted.h"
#include "platform/com/stream_seek.h"
#include "platform/com/taskmem.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/src/compound_tree.h"

namespace ks::ole {

// fd_ stays -1 while the bytes are in memory. Once Spill has set it, closing it also gives the
// disk space back, because the file has no name left.
StreamContent::~StreamContent() {
  if (fd_ >= 0) close(fd_);
}

// The answer is bounded by size_: an offset at or past the end gives S_OK with got at 0, and a
// longer request is cut to size_ - offset, which cannot underflow after that test. With 10 bytes
// stored, reading 8 from offset 6 gives 4.
HRESULT StreamContent::ReadAt(uint64_t offset, void* out, size_t n, size_t& got) const {
  got = 0;
  if (offset >= size_) return S_OK;
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
  if (fd_ < 0) {
    std::memcpy(out, memory_.data() + offset, n);
    got = n;
    return S_OK;
  }
  while (got < n) {
    const ssize_t r = pread(fd_, static_cast<uint8_t*>(out) + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    // A pread of 0 here means the file is shorter than size_ says, so it is a fault and not the
    // end of the stream, which was dealt with above.
    if (r <= 0) return STG_E_READFAULT;
    got += static_cast<size_t>(r);
  }
  return S_OK;
}

// The end offset alone decides where the bytes live: an end of exactly 1048576 stays in memory,
// 1048577 spills first, however few bytes are written. Once spilled, the content stays in its file
// even when SetSize makes it small again.
HRESULT StreamContent::WriteAt(uint64_t offset, const void* in, size_t n) {
  // Tested by subtraction, since offset + n could itself wrap round and pass for a small end.
  if (offset > UINT64_MAX - n) return STG_E_INVALIDFUNCTION;
  const uint64_t end = offset + n;
  if (fd_ < 0 && end > kSpillBytes) {
    if (const HRESULT hr = Spill(end); FAILED(hr)) return hr;
  }
  if (fd_ < 0) {
    if (end > memory_.size()) {
      try {
        // A write that starts past the old end leaves a gap. resize fills it with zeros, which is
        // also how the hole left by pwrite reads back.
        memory_.resize(static_cast<size_t>(end));
      } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
      }
    }
    if (n) std::memcpy(memory_.data() + offset, in, n);
  } else {
    for (size_t done = 0; done < n;) {
      const ssize_t w = pwrite(fd_, static_cast<const uint8_t*>(in) + done, n - done, static_cast<off_t>(offset + done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
      done += static_cast<size_t>(w);
    }
  }
  // Overwriting bytes in the middle must not shorten the stream, so a write can only raise the
  // size.
  size_ = std::max(size_, end);
  return S_OK;
}

HRESULT StreamContent::SetSize(uint64_t size) {
  // ftruncate takes a signed offset; a larger value would turn negative in the cast.
  if (size > static_cast<uint64_t>(INT64_MAX)) return STG_E_INVALIDFUNCTION;
  if (fd_ < 0 && size > kSpillBytes) {
    if (const HRESULT hr = Spill(size); FAILED(hr)) return hr;
  }
  if (fd_ < 0) {
    try {
      memory_.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
  } else if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    return errno == ENOSPC || errno == EFBIG ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
  }
  size_ = size;
  return S_OK;
}

// Moves the bytes into an unnamed file of the private temporary folder
// (nothing to delete afterwards, nothing another user can open).
HRESULT StreamContent::Spill(uint64_t needed) {
  if (needed > static_cast<uint64_t>(INT64_MAX)) return STG_E_INVALIDFUNCTION;
  const std::string folder = TempFolder();
  if (folder.empty()) return STG_E_WRITEFAULT;
  // O_TMPFILE gives a file that never has a name, but not every file system supports it. The
  // fallback makes a named file and unlinks it at once; the open descriptor keeps it alive.
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Folder and pattern are joined without a separator, so the folder has to end in a slash.
    std::string name = folder + "cfb-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return STG_E_WRITEFAULT;
    unlink(name.c_str());
  }
  for (size_t done = 0; done < memory_.size();) {
    const ssize_t w = write(fd, memory_.data() + done, memory_.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      close(fd);
      return STG_E_WRITEFAULT;
    }
    done += static_cast<size_t>(w);
  }
  // The descriptor is adopted and the memory dropped only after the whole copy, so a failure above
  // leaves the content in memory as it was.
  fd_ = fd;
  // The swap releases the buffer; clear() would keep its capacity.
  std::vector<uint8_t>().swap(memory_);
  return S_OK;
}

namespace {

template <class... I>
class CompoundObject : public RefCounted<I...> {
 protected:
  // Tries the listed interfaces in turn by recursion. The static_cast matters with several bases,
  // since each has its own pointer value. Only exact ids match, so callers answer for base
  // interfaces such as IUnknown themselves, and they also clear *ppv beforehand.
  template <class First, class... Rest>
  HRESULT Find(REFIID riid, void** ppv) {
    if (riid == IidOf<First>()) {
      *ppv = static_cast<First*>(this);
      this->AddRef();
      return S_OK;
    }
    if constexpr (sizeof...(Rest) > 0) return Find<Rest...>(riid, ppv);
    return E_NOINTERFACE;
  }
};

bool ValidElementName(const OLECHAR* name) {
  if (!name || !*name) return false;
  const wstring_view text(name);
  // Counted in UTF-16 units: the format's name field holds 32 with the terminator.
  if (text.size() > 31) return false;
  return text.find_first_of(u"/\\:!") == wstring_view::npos;
}

bool WantsWrite(DWORD mode) { return (mode & (STGM_WRITE | STGM_READWRITE)) != 0; }

// The copy includes the terminator, so "Data" takes 5 units. The caller owns it and frees it with
// CoTaskMemFree; on failure *out is null.
HRESULT CopyElementName(const wstring& name, LPOLESTR* out) {
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, name.c_str(), (name.size() + 1) * sizeof(OLECHAR));
  return S_OK;
}

// Each opened stream has its own position over bytes shared with every other stream on the same
// node. Holding the node keeps those bytes alive after the element is destroyed or replaced in the
// tree, though what is written then no longer reaches the file.
class CompoundStream final : public CompoundObject<IStream> {
 public:
  CompoundStream(std::shared_ptr<Document> doc, std::shared_ptr<Node> node, bool writable)
      : doc_(std::move(doc)), node_(std::move(node)), writable_(writable) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IStream derives from ISequentialStream, so one pointer serves all three ids.
    if (riid == IidOf<IUnknown>() || riid == IidOf<ISequentialStream>()) return Find<IStream>(IidOf<IStream>(), ppv);
    return Find<IStream>(riid, ppv);
  }

  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(doc_->lock);
    size_t got = 0;
    if (const HRESULT hr = node_->content->ReadAt(position_, pv, cb, got); FAILED(hr)) return hr;
    position_ += got;
    if (pcbRead) *pcbRead = static_cast<ULONG>(got);
    // A short read is a success with S_FALSE: 10 bytes asked with 4 left gives 4, and at the end
    // it gives 0. Asking for 0 bytes gives S_OK.
    return got < cb ? S_FALSE : S_OK;
  }

  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!writable_) return STG_E_ACCESSDENIED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(doc_->lock);
    if (const HRESULT hr = node_->content->WriteAt(position_, pv, cb); FAILED(hr)) return hr;
    doc_->dirty = true;
    position_ += cb;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Seek(int64_t move, DWORD origin, uint64_t* newPosition) override {
    uint64_t size = 0;
    // Only a seek from the end needs the size, so only that one takes the lock; the other origins
    // pass 0.
    if (origin == STREAM_SEEK_END) {
      std::lock_guard lock(doc_->lock);
      size = node_->content->Size();
    }
    uint64_t target = 0;
    if (const HRESULT hr = ks::StreamSeekTarget(position_, size, move, origin, target); FAILED(hr)) return hr;
    // Reached only when the helper accepted the move, so a refused seek leaves the position alone.
    position_ = target;
    if (newPosition) *newPosition = position_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetSize(uint64_t size) override {
    if (!writable_) return STG_E_ACCESSDENIED;
    std::lock_guard lock(doc_->lock);
    // The position is left where it was, even if it now lies past the end; a Read from there
    // returns nothing.
    if (const HRESULT hr = node_->content->SetSize(size); FAILED(hr)) return hr;
    doc_->dirty = true;
    return S_OK;
  }

  // A stream writes straight into its document, which the root storage commits.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(doc_->lock);
    stat->pwcsName = nullptr;
    stat->type = STGTY_STREAM;
    stat->cbSize = node_->content->Size();
    return flag == STATFLAG_NONAME ? S_OK : CopyElementName(node_->name, &stat->pwcsName);
  }

 private:
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Node> node_;
  // True only when the document is writable too: CreateElement demands that, and OpenElement
  // refuses write access to a read-only document.
  bool writable_;
  uint64_t position_ = 0;
};

// Storages at every level share one Document and differ only in the node they stand on, which is
// always a storage node. Nodes never refer back to these objects, so no reference cycle can keep a
// document open.
class CompoundStorage final : public CompoundObject<IStorage, IStorageClass> {
 public:
  CompoundStorage(std::shared_ptr<Document> doc, std::shared_ptr<Node> node, bool isRoot)
      : doc_(std::move(doc)), node_(std::move(node)), root_(isRoot) {}

  // The root of a file open for writing writes what changed, as a direct
  // storage would have; a file made only for this run goes.
  ~CompoundStorage() override {
    if (!root_) return;
    // The guard ends with the destructor's body, before doc_ is released, so the mutex is unlocked
    // before it can be destroyed.
    std::lock_guard lock(doc_->lock);
    // Deletion comes first: unwritten changes to such a file are dropped with it.
    if (doc_->deleteOnRelease) {
      unlink(doc_->path.c_str());
      return;
    }
    if (doc_->writable && doc_->dirty && SUCCEEDED(WriteCompoundFile(doc_->path, *doc_->root))) doc_->dirty = false;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IUnknown is always answered with the IStorage pointer, because COM compares that pointer to
    // tell whether two interfaces belong to one object.
    if (riid == IidOf<IUnknown>()) return Find<IStorage>(IidOf<IStorage>(), ppv);
    return Find<IStorage, IStorageClass>(riid, ppv);
  }

  HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) override {
    std::shared_ptr<Node> made;
    if (const HRESULT hr = CreateElement(name, mode, false, out, made); FAILED(hr)) return hr;
    return Hand(new (std::nothrow) CompoundStream(doc_, made, true), out);
  }

  HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) override {
    std::shared_ptr<Node> found;
    if (const HRESULT hr = OpenElement(name, mode, false, out, found); FAILED(hr)) return hr;
    return Hand(new (std::nothrow) CompoundStream(doc_, found, WantsWrite(mode)), out);
  }

  HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** out) override {
    std::shared_ptr<Node> made;
    if (const HRESULT hr = CreateElement(name, mode, true, out, made); FAILED(hr)) return hr;
    return Hand(new (std::nothrow) CompoundStorage(doc_, made, false), out);
  }

  HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, void*, DWORD,
                                        IStorage** out) override {
    std::shared_ptr<Node> found;
    if (const HRESULT hr = OpenElement(name, mode, true, out, found); FAILED(hr)) return hr;
    return Hand(new (std::nothrow) CompoundStorage(doc_, found, false), out);
  }

  // Direct mode: the document as it stands is written now.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
    std::lock_guard lock(doc_->lock);
    if (!doc_->writable || !doc_->dirty) return S_OK;
    // The whole tree is written from the document's root, so Commit on a nested storage saves
    // everything, not only its own branch.
    if (const HRESULT hr = WriteCompoundFile(doc_->path, *doc_->root); FAILED(hr)) return hr;
    doc_->dirty = false;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) override {
    if (!ValidElementName(name)) return STG_E_INVALIDNAME;
    std::lock_guard lock(doc_->lock);
    if (!doc_->writable) return STG_E_ACCESSDENIED;
    // Erasing a storage drops its whole subtree from the tree. Nodes that open objects still hold
    // live on until those are released.
    if (!node_->children.erase(NodeKey(name))) return STG_E_FILENOTFOUND;
    doc_->dirty = true;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    stat->pwcsName = nullptr;
    stat->type = STGTY_STORAGE;
    stat->cbSize = 0;
    if (flag == STATFLAG_NONAME) return S_OK;
    // The root reports the path of its file; its node's name is only the format's fixed one.
    return CopyElementName(root_ ? FromLocalPath(doc_->path) : node_->name, &stat->pwcsName);
  }

  HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override {
    std::lock_guard lock(doc_->lock);
    if (!doc_->writable) return STG_E_ACCESSDENIED;
    // Setting the class it already has does not cause a rewrite of the file.
    if (node_->clsid != clsid) doc_->dirty = true;
    node_->clsid = clsid;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetClass(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    std::lock_guard lock(doc_->lock);
    *clsid = node_->clsid;
    return S_OK;
  }

 private:
  // No AddRef: the reference the new object starts with becomes the caller's.
  template <class Out, class Made>
  static HRESULT Hand(Made* made, Out** out) {
    if (!made) return E_OUTOFMEMORY;
    *out = made;
    return S_OK;
  }

  // Clears *out, then checks name, access and duplicates before touching the tree. The node keeps
  // the name as given while the map uses the upper-case key, so "Data" and "DATA" are the same
  // element but Stat returns the spelling it was created with.
  template <class Out>
  HRESULT CreateElement(const OLECHAR* name, DWORD mode, bool storage, Out** out, std::shared_ptr<Node>& made) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!ValidElementName(name)) return STG_E_INVALIDNAME;
    std::lock_guard lock(doc_->lock);
    if (!doc_->writable) return STG_E_ACCESSDENIED;
    const wstring key = NodeKey(name);
    // STGM_CREATE replaces whatever holds the name, be it a stream or a storage with all its
    // children.
    if (node_->children.count(key) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    try {
      made = std::make_shared<Node>(wstring(name), storage);
      node_->children[key] = made;
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    doc_->dirty = true;
    return S_OK;
  }

  template <class Out>
  HRESULT OpenElement(const OLECHAR* name, DWORD mode, bool storage, Out** out, std::shared_ptr<Node>& found) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!ValidElementName(name)) return STG_E_INVALIDNAME;
    std::lock_guard lock(doc_->lock);
    if (WantsWrite(mode) && !doc_->writable) return STG_E_ACCESSDENIED;
    const auto it = node_->children.find(NodeKey(name));
    // An element of the other kind counts as missing. This also ensures that a CompoundStream
    // never gets a node whose content is null.
    if (it == node_->children.end() || it->second->storage != storage) return STG_E_FILENOTFOUND;
    found = it->second;
    return S_OK;
  }

  std::shared_ptr<Document> doc_;
  std::shared_ptr<Node> node_;
  bool root_;
};

// A new document starts with dirty false, so a file opened for writing but never changed is not
// rewritten on release.
HRESULT NewDocument(const std::string& path, bool writable, std::shared_ptr<Document>& doc) {
  try {
    doc = std::make_shared<Document>();
    doc->path = path;
    doc->writable = writable;
    doc->root = std::make_shared<Node>(u"Root Entry", true);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

HRESULT HandRoot(std::shared_ptr<Document> doc, IStorage** storage) {
  // The true makes this object the one whose destructor saves or deletes the file. It is built
  // once per document.
  auto* root = new (std::nothrow) CompoundStorage(doc, doc->root, true);
  if (!root) return STG_E_INSUFFICIENTMEMORY;
  *storage = root;
  return S_OK;
}

// A fresh name in the private temporary folder, made exclusively.
HRESULT NewTemporaryDocfile(std::string& path) {
  const std::string folder = TempFolder();
  if (folder.empty()) return STG_E_WRITEFAULT;
  path = folder + "stg-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return STG_E_WRITEFAULT;
  // Only the name is needed; the file stays behind to keep it taken until the first
  // WriteCompoundFile replaces it.
  close(fd);
  return S_OK;
}

}  // namespace
}  // namespace ks::ole

HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  // Changes go straight into the shared tree with no way to revert them, so transacted mode is
  // refused, as is creating a file without write access.
  if (!ks::ole::WantsWrite(mode) || (mode & STGM_TRANSACTED)) return STG_E_INVALIDFLAG;
  std::string path;
  const bool temporary = name == nullptr;
  if (temporary) {
    if (const HRESULT hr = ks::ole::NewTemporaryDocfile(path); FAILED(hr)) return hr;
  } else {
    if (ks::ToLocalPath(ks::WView(name), path) != ERROR_SUCCESS) return STG_E_INVALIDNAME;
    struct stat info {};
    // lstat sees the link itself, so even a symbolic link that points nowhere counts as an
    // existing file.
    if (!(mode & STGM_CREATE) && lstat(path.c_str(), &info) == 0) return STG_E_FILEALREADYEXISTS;
  }
  std::shared_ptr<ks::ole::Document> doc;
  if (const HRESULT hr = ks::ole::NewDocument(path, true, doc); FAILED(hr)) return hr;
  doc->deleteOnRelease = temporary || (mode & STGM_DELETEONRELEASE);
  // The new file exists, empty and sound, from the start.
  if (const HRESULT hr = ks::ole::WriteCompoundFile(path, *doc->root); FAILED(hr)) {
    // Only the temporary file was made here; a named path is left as WriteCompoundFile left it.
    if (temporary) unlink(path.c_str());
    return hr;
  }
  return ks::ole::HandRoot(std::move(doc), storage);
}

HRESULT StgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, void*, DWORD, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (priority) return STG_E_INVALIDPARAMETER;
  if (mode & STGM_TRANSACTED) return STG_E_INVALIDFLAG;
  std::string path;
  if (!name || ks::ToLocalPath(ks::WView(name), path) != ERROR_SUCCESS) return STG_E_INVALIDNAME;
  std::shared_ptr<ks::ole::Document> doc;
  if (const HRESULT hr = ks::ole::NewDocument(path, ks::ole::WantsWrite(mode), doc); FAILED(hr)) return hr;
  // On failure no storage object exists yet, so dropping the document writes nothing back to the
  // damaged or unreadable file.
  if (const HRESULT hr = ks::ole::ReadCompoundFile(path, *doc->root); FAILED(hr)) return hr;
  return ks::ole::HandRoot(std::move(doc), storage);
}

// Works through IStorageClass, so a storage that does not offer that interface gets
// STG_E_INVALIDFUNCTION.
HRESULT WriteClassStg(IStorage* storage, REFCLSID clsid) {
  if (!storage) return STG_E_INVALIDPOINTER;
  ks::ComPtr<IStorageClass> keeper;
  if (FAILED(storage->QueryInterface(ks::IidOf<IStorageClass>(), keeper.PutVoid())) || !keeper)
    return STG_E_INVALIDFUNCTION;
  return keeper->SetClass(clsid);
}

HRESULT ReadClassStg(IStorage* storage, CLSID* clsid) {
  // Past this check the result is zeroed first, so a storage without the interface leaves a zero
  // CLSID and not the caller's old value.
  if (!storage || !clsid) return STG_E_INVALIDPOINTER;
  *clsid = CLSID{};
  ks::ComPtr<IStorageClass> keeper;
  if (FAILED(storage->QueryInterface(ks::IidOf<IStorageClass>(), keeper.PutVoid())) || !keeper)
    return STG_E_INVALIDFUNCTION;
  return keeper->GetClass(clsid);
}
