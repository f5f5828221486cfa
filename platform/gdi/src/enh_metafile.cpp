// Enhanced-metafile handles over their bytes, in a checked table.
#include "platform/gdi/enh_metafile.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/wholefile.h"
#include "platform/base/winerror.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/wmf_reader.h"

struct HENHMETAFILE__ {
  std::vector<uint8_t> bytes;
};

namespace {

// A function-local static is built on first use, so the lock is ready even for a call made while
// other static objects are still being set up.
std::mutex& TableLock() {
  static std::mutex m;
  return m;
}
// The set is allocated once and not destroyed, so static destruction at exit leaves it usable for
// late calls.
std::unordered_set<HENHMETAFILE>& Table() {
  static auto* t = new std::unordered_set<HENHMETAFILE>();
  return *t;
}

// Looks the pointer up without reading through it, so a null or already deleted handle fails with
// ERROR_INVALID_HANDLE.
bool Live(HENHMETAFILE h) {
  std::lock_guard<std::mutex> lock(TableLock());
  if (Table().count(h)) return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

// Last step of every creating call. The records are parsed only to accept or reject the bytes; the
// handle keeps the raw bytes alone.
HENHMETAFILE Make(std::vector<uint8_t> bytes) {
  std::vector<ks::EmfRecord> records;
  std::string error;
  if (!ks::ReadEmfRecords(bytes, records, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto* h = new HENHMETAFILE__{std::move(bytes)};
  std::lock_guard<std::mutex> lock(TableLock());
  Table().insert(h);
  return h;
}

}  // namespace

HENHMETAFILE GetEnhMetaFileW(const WCHAR* fileName) {
  std::string bytes;
  if (!fileName || !ks::ReadWholeFile(ks::wstring_view(fileName), bytes)) return nullptr;
  return Make(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!data || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Make(std::vector<uint8_t>(data, data + size));
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer) {
  if (!Live(metafile)) return 0;
  const auto& bytes = metafile->bytes;
  if (!buffer) return UINT(bytes.size());
  if (size < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  return UINT(bytes.size());
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, const WCHAR* fileName) {
  if (!Live(metafile)) return nullptr;
  std::vector<uint8_t> bytes = metafile->bytes;
  // The file is written before the handle is made, so a failed write yields no handle to clean up.
  if (fileName && !ks::WriteFileAtomically(ks::wstring_view(fileName),
                                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return nullptr;
  return Make(std::move(bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  {
    std::lock_guard<std::mutex> lock(TableLock());
    // Erasing under the lock decides ownership: of two threads deleting one handle, only the one
    // whose erase succeeds goes on to free it.
    if (!Table().erase(metafile)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete metafile;
  return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  if (!Live(metafile)) return 0;
  ks::emf::Header h{};
  // Bytes shorter than the struct leave its tail zero, since h starts zeroed.
  std::memcpy(&h, metafile->bytes.data(), std::min(sizeof h, metafile->bytes.size()));
  // The record's declared size caps the answer. With 88 declared and a 108-byte struct, own is 88,
  // and a caller's size of 40 copies 40.
  const UINT own = std::min<UINT>(h.head.size, sizeof h);
  if (!header) return own;
  const UINT n = std::min(size, own);
  std::memcpy(header, &h, n);
  return n;
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC, const METAFILEPICT*) {
  if (!data || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<uint8_t> emf;
  std::string error;
  // The device context and picture arguments play no part; the converted bytes still pass through
  // Make's parse.
  if (!ks::WmfToEmf(std::span<const uint8_t>(data, size), emf, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return Make(std::move(emf));
}

namespace ks::gdi {

// The pointer is borrowed from the handle and dies with it in DeleteEnhMetaFile.
const std::vector<uint8_t>* EnhMetaFileBytes(HENHMETAFILE metafile) {
  return Live(metafile) ? &metafile->bytes : nullptr;
}

}  // namespace ks::gdi
