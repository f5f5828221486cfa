#include "utility/ui/vel_mini_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/thread.h"
#include "platform/base/winerror.h"
#include "utility/ui/vel_module_list.h"
#include "utility/ui/vel_system_records.h"
#include "utility/ui/vel_private_file.h"

namespace {

constexpr uint32_t kSignature = 0x504D444D;  // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr size_t kModuleRecordSize = 108;

HRESULT FromWin32(DWORD error) { return error ? static_cast<HRESULT>((error & 0xFFFF) | 0x80070000) : E_FAIL; }

// Whether `size` bytes at `address` can be read, without touching them.
bool Readable(const void* address, size_t size) {
  std::vector<char> copy(size);
  iovec local{copy.data(), size};
  iovec remote{const_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

class Image {
 public:
  uint32_t Offset() const { return static_cast<uint32_t>(bytes_.size()); }
  template <class T>
  void Put(T value) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  template <class T>
  void PutAt(uint32_t offset, T value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
  }
  // A MINIDUMP_STRING: byte length, UTF-16 text, terminating zero.
  uint32_t String(const ks::wstring& text) {
    const uint32_t at = Offset();
    Put<uint32_t>(static_cast<uint32_t>(text.size() * 2));
    for (WCHAR c : text) Put<uint16_t>(c);
    Put<uint16_t>(0);
    return at;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> BuildDump(DWORD dumpType, DWORD threadId, const EXCEPTION_POINTERS* exception) {
  const uint32_t streams = exception ? 3 : 2;
  Image image;
  image.Put(kSignature);
  image.Put(kVersion);
  image.Put(streams);
  image.Put<uint32_t>(32);  // directory right after the header
  image.Put<uint32_t>(0);   // checksum
  image.Put(static_cast<uint32_t>(std::time(nullptr)));
  image.Put(static_cast<uint64_t>(dumpType));
  const uint32_t directory = image.Offset();
  image.Zeros(12 * streams);
  uint32_t entry = directory;
  auto begin = [&](uint32_t type) {
    image.PutAt(entry, type);
    image.PutAt(entry + 8, image.Offset());
    return image.Offset();
  };
  auto end = [&](uint32_t start) {
    image.PutAt(entry + 4, image.Offset() - start);
    entry += 12;
  };

  SYSTEM_INFO system;
  VelGetSystemInfo(system);
  OSVERSIONINFOW version;
  VelGetVersionInfo(version);
  uint32_t start = begin(kSystemInfoStream);
  image.Put<uint16_t>(system.wProcessorArchitecture);
  image.Put<uint16_t>(system.wProcessorLevel);
  image.Put<uint16_t>(system.wProcessorRevision);
  image.Put<uint8_t>(static_cast<uint8_t>(system.dwNumberOfProcessors));
  image.Put<uint8_t>(1);  // a workstation
  image.Put<uint32_t>(version.dwMajorVersion);
  image.Put<uint32_t>(version.dwMinorVersion);
  image.Put<uint32_t>(version.dwBuildNumber);
  image.Put<uint32_t>(version.dwPlatformId);
  const uint32_t csdField = image.Offset();
  image.Put<uint32_t>(0);
  image.Zeros(4 + 24);  // suite mask, reserved, processor features
  end(start);

  start = begin(kModuleListStream);
  HMODULE modules[kVelMaxReportModules];
  DWORD count = 0;
  if (!VelEnumProcessModules(GetCurrentProcessId(), kVelMaxReportModules, modules, &count)) count = 0;
  image.Put<uint32_t>(count);
  const uint32_t records = image.Offset();
  image.Zeros(kModuleRecordSize * count);
  end(start);

  if (exception) {
    start = begin(kExceptionStream);
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    image.Put<uint32_t>(threadId);
    image.Put<uint32_t>(0);
    image.Put<uint32_t>(record.ExceptionCode);
    image.Put<uint32_t>(record.ExceptionFlags);
    image.Put<uint64_t>(0);
    image.Put<uint64_t>(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
    const uint32_t parameters = record.NumberParameters > 15 ? 15 : record.NumberParameters;
    image.Put<uint32_t>(parameters);
    image.Put<uint32_t>(0);
    for (uint32_t i = 0; i < 15; ++i) image.Put<uint64_t>(i < parameters ? record.ExceptionInformation[i] : 0);
    image.Zeros(8);  // no thread context
    end(start);
  }

  // Variable-size data after the streams.
  image.PutAt(csdField, image.String(ks::wstring(version.szCSDVersion)));
  for (DWORD i = 0; i < count; ++i) {
    const uint32_t record = records + static_cast<uint32_t>(i * kModuleRecordSize);
    image.PutAt<uint64_t>(record, reinterpret_cast<uintptr_t>(modules[i]));
    image.PutAt<uint32_t>(record + 20, image.String(VelModuleFileName(GetCurrentProcessId(), modules[i])));
  }
  return image.Bytes();
}

HRESULT WriteDump(DWORD dumpType, DWORD threadId, const std::string& path, const EXCEPTION_POINTERS* exception) {
  DWORD error = 0;
  const int fd = VelOpenPrivateFile(path, error);
  if (fd < 0) return FromWin32(error);
  const std::vector<uint8_t> bytes = BuildDump(dumpType, threadId, exception);
  const bool ok = VelWriteAll(fd, bytes.data(), bytes.size());
  close(fd);
  return ok ? S_OK : E_FAIL;
}

}  // namespace

HRESULT VelWriteMiniDump(DWORD dumpType, DWORD threadId, const WCHAR* path, const EXCEPTION_POINTERS* exception) {
  const DWORD callerError = GetLastError();
  std::string local;
  if (!path || ks::ToLocalPath(ks::WView(path), local) != ERROR_SUCCESS) return E_INVALIDARG;
  if (exception && (!Readable(exception, sizeof *exception) || !exception->ExceptionRecord ||
                    !Readable(exception->ExceptionRecord, sizeof(EXCEPTION_RECORD))))
    return E_INVALIDARG;
  HRESULT result = E_FAIL;
  try {
    std::thread writer([&] { result = WriteDump(dumpType, threadId, local, exception); });
    writer.join();
  } catch (const std::system_error&) {
    result = E_UNEXPECTED;
  }
  SetLastError(callerError);
  return result;
}
