// The file stream's members over the file calls of the base layer, and the
// saving of a received stream into a new file.
#include "components/library/src/vel_file_stream.h"

#include <algorithm>
#include <vector>

#include "platform/base/global_memory.h"
#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/wstr.h"
#include "platform/com/storage_codes.h"
#include "platform/com/taskmem.h"

namespace ksdrep {

DWORD StreamModeOf(DWORD access, DWORD share, DWORD flags) {
  const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  DWORD mode = read && write ? STGM_READWRITE : write ? STGM_WRITE : STGM_READ;
  const bool shareRead = share & FILE_SHARE_READ, shareWrite = share & FILE_SHARE_WRITE;
  mode |= shareRead && shareWrite ? STGM_SHARE_DENY_NONE
          : shareRead             ? STGM_SHARE_DENY_WRITE
          : shareWrite            ? STGM_SHARE_DENY_READ
                                  : STGM_SHARE_EXCLUSIVE;
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) mode |= STGM_DELETEONRELEASE;
  return mode;
}

HRESULT LastErrorResult() {
  const auto code = static_cast<LONG>(GetLastError());
  return code > 0 ? static_cast<HRESULT>(0x80070000u | (static_cast<DWORD>(code) & 0xFFFF)) : static_cast<HRESULT>(code);
}

VelFileStream::~VelFileStream() {
  if (IsOpen()) CloseHandle(file_);
}

HRESULT VelFileStream::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid != ks::IidOf<ISequentialStream>()) return E_NOINTERFACE;
  *ppv = static_cast<ISequentialStream*>(this);
  AddRef();
  return S_OK;
}

HRESULT VelFileStream::Open(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                            DWORD disposition, DWORD flags, HANDLE templateFile) {
  HANDLE file = CreateFileW(path, access, share, security, disposition, flags, templateFile);
  if (file == INVALID_HANDLE_VALUE) return LastErrorResult();
  if (IsOpen()) CloseHandle(file_);
  file_ = file;
  const ks::wstring_view name = ks::WView(path);
  const size_t length = std::min<size_t>(name.size(), kNameLength - 1);
  std::copy_n(name.data(), length, name_);
  name_[length] = 0;
  mode_ = StreamModeOf(access, share, flags);
  return S_OK;
}

HRESULT VelFileStream::Read(void* buffer, ULONG count, ULONG* read) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  DWORD done = 0;
  const BOOL ok = ReadFile(file_, buffer, count, &done, nullptr);
  if (read) *read = done;
  return ok ? S_OK : STG_E_READFAULT;
}

HRESULT VelFileStream::Write(const void* buffer, ULONG count, ULONG* written) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  DWORD done = 0;
  const BOOL ok = WriteFile(file_, buffer, count, &done, nullptr);
  if (written) *written = done;
  return ok ? S_OK : STG_E_WRITEFAULT;
}

HRESULT VelFileStream::Seek(int64_t move, DWORD origin, uint64_t* position) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  // The high half must be 0 or negative: the low half is the move, read as
  // a signed 32-bit distance, so moves of 4 GiB or more are refused.
  const auto high = static_cast<int32_t>(static_cast<uint64_t>(move) >> 32);
  if (high > 0) return STG_E_INVALIDPARAMETER;
  SetLastError(ERROR_SUCCESS);
  const DWORD at = SetFilePointer(file_, static_cast<LONG>(static_cast<uint32_t>(move)), nullptr, origin);
  if (at == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return STG_E_SEEKERROR;
  if (position) *position = at;
  return S_OK;
}

HRESULT VelFileStream::SetSize(uint64_t size) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  if (size >> 32) return STG_E_INVALIDPARAMETER;
  LARGE_INTEGER to{}, now{};
  to.QuadPart = static_cast<int64_t>(size);
  if (!SetFilePointerEx(file_, to, &now, FILE_BEGIN) || now.QuadPart != to.QuadPart) return STG_E_INVALIDPARAMETER;
  return SetEndOfFile(file_) ? S_OK : STG_E_UNKNOWN;
}

HRESULT VelFileStream::CopyTo(ISequentialStream* target, uint64_t count, uint64_t* read, uint64_t* written) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  if (!target) return STG_E_INVALIDPOINTER;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, kCopyBuffer);
  auto* buffer = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
  if (!buffer) {
    if (block) GlobalFree(block);
    return STG_E_INSUFFICIENTMEMORY;
  }
  // The whole 64-bit count: a copy of everything (~0) must not stop at 4 GiB.
  uint64_t totalRead = 0, totalWritten = 0;
  HRESULT result = S_OK;
  while (totalRead < count) {
    const auto ask = static_cast<ULONG>(std::min<uint64_t>(kCopyChunk, count - totalRead));
    ULONG got = 0;
    if (FAILED(result = Read(buffer, ask, &got)) || got == 0) break;
    totalRead += got;
    ULONG put = 0;
    result = target->Write(buffer, got, &put);
    totalWritten += put;
    if (FAILED(result) || put < got) break;
  }
  GlobalUnlock(block);
  GlobalFree(block);
  if (read) *read = totalRead;
  if (written) *written = totalWritten;
  return FAILED(result) ? result : S_OK;
}

HRESULT VelFileStream::Commit(DWORD) { return IsOpen() ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_INVALIDHANDLE; }
HRESULT VelFileStream::Revert() { return IsOpen() ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_INVALIDHANDLE; }
HRESULT VelFileStream::LockRegion(uint64_t, uint64_t, DWORD) {
  return IsOpen() ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_INVALIDHANDLE;
}
HRESULT VelFileStream::UnlockRegion(uint64_t, uint64_t, DWORD) {
  return IsOpen() ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_INVALIDHANDLE;
}
HRESULT VelFileStream::Clone(IStream** copy) {
  if (copy) *copy = nullptr;
  return IsOpen() ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_INVALIDHANDLE;
}

HRESULT VelFileStream::Stat(STATSTG* description, DWORD flags) {
  if (!IsOpen()) return STG_E_INVALIDHANDLE;
  if (!description) return STG_E_INVALIDPOINTER;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file_, &info)) return STG_E_UNKNOWN;
  *description = STATSTG{};
  description->type = STGTY_STREAM;
  description->cbSize = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  if (!(flags & STATFLAG_NONAME)) {
    const size_t length = ks::WView(name_).size();
    auto* copy = static_cast<WCHAR*>(CoTaskMemAlloc((length + 1) * sizeof(WCHAR)));
    if (!copy) return STG_E_INSUFFICIENTMEMORY;
    std::copy_n(name_, length + 1, copy);
    description->pwcsName = copy;
  }
  return S_OK;
}

HRESULT VelSaveStreamToFile(ISequentialStream* source, LPCWSTR path, bool replace) {
  if (!source) return E_POINTER;
  // Replacing removes what stands at the path first (a link itself, not
  // what it points at); the new file is then made exclusively, which never
  // follows a link that appeared in between.
  if (replace && !DeleteFileW(path) && GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
    return LastErrorResult();
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorResult();
  constexpr ULONG kChunk = 4096;
  std::vector<unsigned char> buffer(kChunk);
  uint64_t total = 0;
  bool writeFailed = false;
  HRESULT result = S_OK;
  for (;;) {
    ULONG got = 0;
    result = source->Read(buffer.data(), kChunk, &got);
    got = std::min(got, kChunk);
    if (got > 0) {
      DWORD put = 0;
      if (!WriteFile(file, buffer.data(), got, &put, nullptr) || put != got) {
        result = put != got && GetLastError() == ERROR_SUCCESS ? STG_E_WRITEFAULT : LastErrorResult();
        writeFailed = true;
        break;
      }
      total += got;
    }
    if (result != S_OK || got < kChunk) break;
  }
  CloseHandle(file);
  if (writeFailed || total == 0) DeleteFileW(path);
  return result;
}

}  // namespace ksdrep
