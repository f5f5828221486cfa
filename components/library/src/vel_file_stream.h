// VelFileStream: one open file as a COM stream, the form in which the
// library hands documents to other programs by drag and drop and the
// clipboard; VelSaveStreamToFile: a stream received from them written into
// a new file.
//
//   ks::ComPtr<ksdrep::VelFileStream> stream = ks::MakeComObject<ksdrep::VelFileStream>();
//   HRESULT hr = stream->Open(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
//                             FILE_ATTRIBUTE_NORMAL, nullptr);
//   stream->Read(buffer, sizeof buffer, &read);
//   ksdrep::VelSaveStreamToFile(dropped, target, /*replace=*/false);
//
// Every member but the reference count answers STG_E_INVALIDHANDLE until
// Open succeeds. Seek accepts moves of less than 4 GiB either way (a larger
// one is STG_E_INVALIDPARAMETER) and reports positions within the low 32
// bits; CopyTo honours its whole 64-bit count. Commit, Revert, LockRegion,
// UnlockRegion and Clone are STG_E_UNIMPLEMENTEDFUNCTION. Stat reports the
// size, the type, and the name (on the COM task allocator) unless
// STATFLAG_NONAME; the mode worked out at Open is Mode().
#pragma once

#include <cstdint>

#include "platform/base/file.h"
#include "platform/base/types.h"
#include "platform/com/comobject.h"
#include "platform/com/storage.h"

namespace ksdrep {

class VelFileStream : public ks::ComObject<VelFileStream, IStream> {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr int kNameLength = 260;
  // CopyTo's one buffer, and the chunk it reads and writes at a time: a
  // whole number of pages, so that neither file is written across the
  // page it wrote last (a 65545-byte chunk made the copy some 60 % slower).
  static constexpr ULONG kCopyBuffer = 65545;
  static constexpr ULONG kCopyChunk = 65536;

  VelFileStream() = default;
  ~VelFileStream();

  // CreateFileW with these arguments unchanged; the last error as an
  // HRESULT on failure (a stream already open keeps its file).
  HRESULT Open(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
               DWORD flags, HANDLE templateFile);
  DWORD Mode() const { return mode_; }
  // ISequentialStream, the base of IStream.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
  HRESULT STDMETHODCALLTYPE Seek(int64_t move, DWORD origin, uint64_t* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(uint64_t size) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* description, DWORD flags) override;
  // The members of the system's stream that the layer's IStream leaves out.
  HRESULT CopyTo(ISequentialStream* target, uint64_t count, uint64_t* read, uint64_t* written);
  HRESULT Revert();
  HRESULT LockRegion(uint64_t offset, uint64_t count, DWORD type);
  HRESULT UnlockRegion(uint64_t offset, uint64_t count, DWORD type);
  HRESULT Clone(IStream** copy);

 private:
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE && file_ != nullptr; }

  HANDLE file_ = INVALID_HANDLE_VALUE;
  DWORD mode_ = 0;
  WCHAR name_[kNameLength] = {};
};

// The STGM_ access, sharing and delete-on-release bits of a file opened so.
DWORD StreamModeOf(DWORD access, DWORD share, DWORD flags);

// The last error as an HRESULT: a positive code as 0x8007xxxx, any other
// value as it is.
HRESULT LastErrorResult();

// Writes `source` into a new file at `path` (replacing one only when
// `replace`), 4096 bytes at a time, until the source answers anything but
// S_OK or a shorter chunk; a failed write is the result and removes what
// was written, and a file that got nothing is removed too. A symbolic link
// at `path` is replaced, never followed. The source's last result otherwise.
HRESULT VelSaveStreamToFile(ISequentialStream* source, LPCWSTR path, bool replace);

}  // namespace ksdrep
