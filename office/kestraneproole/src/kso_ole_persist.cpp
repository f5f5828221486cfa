// The parts of the OLE objects' persistence that are no template: the
// property record, the document check before a save, and IPersistFile.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "office/kestraneproole/src/kso_ole_persist_file.h"
#include "office/kestraneproole/src/kso_ole_persist_storage.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/com/taskmem.h"

namespace proole {

void WritePropertyRecord(IStream* stream, uint32_t cx, uint32_t cy) {
  uint8_t record[12];
  const uint32_t values[3] = {kPropertiesVersion, cx, cy};
  for (int v = 0; v < 3; ++v)
    for (int i = 0; i < 4; ++i) record[4 * v + i] = static_cast<uint8_t>(values[v] >> (8 * i));
  stream->Write(record, sizeof record, nullptr);
}

bool ReadPropertyRecord(IStream* stream, uint32_t& cx, uint32_t& cy) {
  uint8_t record[12];
  ULONG got = 0;
  if (FAILED(stream->Read(record, sizeof record, &got)) || got != sizeof record) return false;
  const auto value = [&](int v) {
    return record[4 * v] | (record[4 * v + 1] << 8) | (record[4 * v + 2] << 16) |
           (static_cast<uint32_t>(record[4 * v + 3]) << 24);
  };
  if (value(0) > kPropertiesVersion) return false;
  cx = value(1);
  cy = value(2);
  return true;
}

HRESULT CheckDocumentReadable(const ks::wstring& path) {
  std::string local;
  if (ks::ToLocalPath(path, local) != ERROR_SUCCESS) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  const int fd = open(local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return HRESULT_FROM_WIN32(errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
  close(fd);
  return S_OK;
}

HRESULT KSOleIPersistFile::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  holder_->QueryClassID(clsid);
  return S_OK;
}

HRESULT KSOleIPersistFile::Load(LPCOLESTR fileName, DWORD) {
  if (!fileName) return E_INVALIDARG;
  holder_->SetDocumentFile(fileName, nullptr, false);
  return S_OK;
}

HRESULT KSOleIPersistFile::Save(LPCOLESTR fileName, BOOL) {
  if (!holder_->HasDocument()) return E_FAIL;
  if (!fileName) return E_INVALIDARG;
  std::string source;
  if (ks::ToLocalPath(holder_->GetDocumentSource().GetSource(), source) != ERROR_SUCCESS) return E_FAIL;
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return HRESULT_FROM_WIN32(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
  const auto copy = [fd](const ks::FileSink& sink) {
    std::vector<char> block(64 * 1024);
    for (;;) {
      const ssize_t got = read(fd, block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      if (!sink(std::string_view(block.data(), static_cast<size_t>(got)))) return false;
    }
  };
  const bool written = ks::WriteFileAtomically(ks::WView(fileName), copy);
  const DWORD error = GetLastError();
  close(fd);
  return written ? S_OK : HRESULT_FROM_WIN32(error ? error : ERROR_WRITE_FAULT);
}

HRESULT KSOleIPersistFile::GetCurFile(LPOLESTR* fileName) {
  if (!fileName) return E_POINTER;
  *fileName = nullptr;
  const ks::wstring name = holder_->HasDocument() ? holder_->GetDocumentSource().GetSource() : ks::wstring(u"*.3D");
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy, name.c_str(), (name.size() + 1) * sizeof(OLECHAR));
  *fileName = copy;
  return S_OK;
}

}  // namespace proole
