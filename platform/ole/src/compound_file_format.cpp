// The compound-file format through libgsf: a file read whole into the tree
// of an open document, and the tree written as a new file beside its
// target. libgsf checks the header and the sector chains as it reads; what
// it refuses, a stream that ends before its size, or a directory nested
// past any real document's depth is a damaged file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "platform/com/storage_codes.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/src/compound_tree.h"

namespace ks::ole {
namespace {

// Real documents nest a few storages deep; a directory deeper than this is
// a loop or an attack.
constexpr int kMaxFormatDepth = 64;
constexpr size_t kFormatChunk = 64 * 1024;

// libgsf once per process, its warnings about damaged files silenced: the
// caller gets STG_E_DOCFILECORRUPT instead.
void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    const auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO |
                                                    G_LOG_LEVEL_DEBUG | G_LOG_LEVEL_CRITICAL);
    g_log_set_handler("libgsf:msole", levels, quiet, nullptr);
    g_log_set_handler("libgsf", levels, quiet, nullptr);
  });
}

// Owns one GObject reference.
template <class T>
struct GRef {
  T* p = nullptr;
  explicit GRef(T* object) : p(object) {}
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
  ~GRef() {
    if (p) g_object_unref(p);
  }
};

void GuidToBytes(const GUID& g, guint8 out[16]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<guint8>(g.Data1 >> (8 * i));
  out[4] = static_cast<guint8>(g.Data2);
  out[5] = static_cast<guint8>(g.Data2 >> 8);
  out[6] = static_cast<guint8>(g.Data3);
  out[7] = static_cast<guint8>(g.Data3 >> 8);
  std::memcpy(out + 8, g.Data4, 8);
}

GUID GuidFromBytes(const guint8 in[16]) {
  GUID g{};
  for (int i = 0; i < 4; ++i) g.Data1 |= static_cast<uint32_t>(in[i]) << (8 * i);
  g.Data2 = static_cast<uint16_t>(in[4] | (in[5] << 8));
  g.Data3 = static_cast<uint16_t>(in[6] | (in[7] << 8));
  std::memcpy(g.Data4, in + 8, 8);
  return g;
}

HRESULT ReadStreamBytes(GsfInput* input, StreamContent& content) {
  const gsf_off_t size = gsf_input_size(input);
  if (size < 0) return STG_E_DOCFILECORRUPT;
  uint64_t done = 0;
  while (done < static_cast<uint64_t>(size)) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kFormatChunk, static_cast<uint64_t>(size) - done));
    const guint8* bytes = gsf_input_read(input, n, nullptr);
    if (!bytes) return STG_E_DOCFILECORRUPT;
    if (const HRESULT hr = content.WriteAt(done, bytes, n); FAILED(hr)) return hr;
    done += n;
  }
  return S_OK;
}

HRESULT ReadStorage(GsfInfile* dir, Node& node, int depth) {
  if (depth > kMaxFormatDepth) return STG_E_DOCFILECORRUPT;
  guint8 clsid[16];
  if (GSF_IS_INFILE_MSOLE(dir) && gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(dir), clsid))
    node.clsid = GuidFromBytes(clsid);
  const int count = gsf_infile_num_children(dir);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(dir, i);
    GRef<GsfInput> child(gsf_infile_child_by_index(dir, i));
    if (!name || !child.p) return STG_E_DOCFILECORRUPT;
    const bool isStorage = GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0;
    auto made = std::make_shared<Node>(ToUtf16(name), isStorage);
    const HRESULT hr = isStorage ? ReadStorage(GSF_INFILE(child.p), *made, depth + 1)
                                 : ReadStreamBytes(child.p, *made->content);
    if (FAILED(hr)) return hr;
    // Two entries of one name: the file's directory is not a sound tree.
    if (!node.children.emplace(NodeKey(made->name), std::move(made)).second) return STG_E_DOCFILECORRUPT;
  }
  return S_OK;
}

bool WriteStreamBytes(GsfOutput* out, const StreamContent& content) {
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kFormatChunk, content.Size())));
  for (uint64_t done = 0; done < content.Size();) {
    size_t got = 0;
    if (FAILED(content.ReadAt(done, buffer.data(), buffer.size(), got)) || got == 0) return false;
    if (!gsf_output_write(out, got, buffer.data())) return false;
    done += got;
  }
  return true;
}

bool WriteStorage(GsfOutfile* dir, const Node& node) {
  for (const auto& [key, child] : node.children) {
    GRef<GsfOutput> out(gsf_outfile_new_child(dir, ToUtf8(child->name).c_str(), child->storage));
    if (!out.p) return false;
    bool ok = true;
    if (child->storage) {
      guint8 clsid[16];
      GuidToBytes(child->clsid, clsid);
      ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.p), clsid) && WriteStorage(GSF_OUTFILE(out.p), *child);
    } else {
      ok = WriteStreamBytes(out.p, *child->content);
    }
    ok = gsf_output_close(out.p) && ok;
    if (!ok) return false;
  }
  return true;
}

HRESULT FromErrno(int error, HRESULT otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return STG_E_FILENOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return STG_E_ACCESSDENIED;
    case ENOSPC:
    case EDQUOT:
      return STG_E_MEDIUMFULL;
    default:
      return otherwise;
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the tree into the open temporary file `file`.
HRESULT WriteInto(FILE* file, const std::string& tempPath, const Node& root) {
  GRef<GsfOutput> sink(gsf_output_stdio_new_FILE(tempPath.c_str(), file, TRUE));
  if (!sink.p) return STG_E_WRITEFAULT;
  GRef<GsfOutfile> ole(gsf_outfile_msole_new(sink.p));
  if (!ole.p) return STG_E_WRITEFAULT;
  guint8 clsid[16];
  GuidToBytes(root.clsid, clsid);
  bool ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.p), clsid) && WriteStorage(ole.p, root);
  ok = gsf_output_close(GSF_OUTPUT(ole.p)) && ok;
  if (!gsf_output_is_closed(sink.p)) ok = gsf_output_close(sink.p) && ok;
  errno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) || fsync(fileno(file)) != 0) return FromErrno(errno, STG_E_WRITEFAULT);
  return ok ? S_OK : STG_E_WRITEFAULT;
}

// Reads `n` bytes at `offset` of the input; false past its end.
bool ReadAt(GsfInput* input, gsf_off_t offset, size_t n, std::vector<uint8_t>& out) {
  out.resize(n);
  return gsf_input_seek(input, offset, G_SEEK_SET) == FALSE && gsf_input_read(input, n, out.data()) != nullptr;
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The storages and streams the file's directory holds, counted from the
// header's directory chain. libgsf leaves out an entry it finds unsound (a
// stream larger than the file, a loop in the directory's tree) without
// refusing the file, so the caller compares this count with the tree it
// read. False when the header, the allocation table or the directory's
// chain is unsound, or when the root entry is not a lone root: libgsf reads
// a root's siblings into entries of no parent and never frees them.
bool CountDirectoryEntries(GsfInput* input, size_t& entries) {
  constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
  constexpr uint32_t kNoStream = 0xFFFFFFFF;
  constexpr uint8_t kRootType = 5;
  constexpr uint32_t kHeaderFatSlots = 109;
  const gsf_off_t fileSize = gsf_input_size(input);
  std::vector<uint8_t> header, sector;
  if (fileSize < 512 || !ReadAt(input, 0, 512, header)) return false;
  const unsigned shift = header[0x1E] | (header[0x1F] << 8);
  if (shift != 9 && shift != 12) return false;
  const size_t sectorSize = size_t{1} << shift;
  const uint64_t fileSectors = static_cast<uint64_t>(fileSize) / sectorSize;  // the header's sector among them
  const auto sectorOffset = [&](uint32_t id) { return static_cast<gsf_off_t>((uint64_t{id} + 1) * sectorSize); };
  const auto inFile = [&](uint32_t id) { return uint64_t{id} + 2 <= fileSectors; };
  const uint32_t fatSectors = Le32(header, 0x2C);
  if (fatSectors > fileSectors) return false;
  // The allocation table's sectors: the header's slots, then the DIFAT chain.
  std::vector<uint32_t> fatIds;
  for (uint32_t i = 0; i < kHeaderFatSlots && fatIds.size() < fatSectors; ++i) fatIds.push_back(Le32(header, 0x4C + 4 * i));
  uint32_t difat = Le32(header, 0x44);
  for (uint64_t hops = 0; fatIds.size() < fatSectors; ++hops) {
    if (hops >= fileSectors || !inFile(difat) || !ReadAt(input, sectorOffset(difat), sectorSize, sector)) return false;
    for (size_t i = 0; i + 1 < sectorSize / 4 && fatIds.size() < fatSectors; ++i) fatIds.push_back(Le32(sector, 4 * i));
    difat = Le32(sector, sectorSize - 4);
  }
  std::vector<uint32_t> fat;
  for (const uint32_t id : fatIds) {
    if (!inFile(id) || !ReadAt(input, sectorOffset(id), sectorSize, sector)) return false;
    for (size_t i = 0; i < sectorSize / 4; ++i) fat.push_back(Le32(sector, 4 * i));
  }
  entries = 0;
  std::vector<bool> seen(fat.size());
  const uint32_t firstDirectorySector = Le32(header, 0x30);
  for (uint32_t id = firstDirectorySector; id != kEndOfChain; id = fat[id]) {
    if (id >= fat.size() || seen[id] || !inFile(id) || !ReadAt(input, sectorOffset(id), sectorSize, sector)) return false;
    const bool loneRoot = sector[0x42] == kRootType && Le32(sector, 0x44) == kNoStream && Le32(sector, 0x48) == kNoStream;
    if (id == firstDirectorySector && !loneRoot) return false;
    seen[id] = true;
    for (size_t at = 0; at + 128 <= sectorSize; at += 128) {
      const uint8_t type = sector[at + 0x42];
      if (type != 1 && type != 2) continue;
      ++entries;
      // Version 3 files (512-byte sectors) keep only the low half of the size.
      const uint64_t size = Le32(sector, at + 0x78) | (shift == 12 ? uint64_t{Le32(sector, at + 0x7C)} << 32 : 0);
      if (type == 2 && size > static_cast<uint64_t>(fileSize)) return false;
    }
  }
  return true;
}

size_t CountNodes(const Node& node) {
  size_t count = 0;
  for (const auto& [key, child] : node.children) count += 1 + CountNodes(*child);
  return count;
}

HRESULT ReadFromInput(GsfInput* input, Node& root) {
  size_t entries = 0;
  if (!CountDirectoryEntries(input, entries) || gsf_input_seek(input, 0, G_SEEK_SET)) return STG_E_DOCFILECORRUPT;
  GError* error = nullptr;
  GRef<GsfInfile> ole(gsf_infile_msole_new(input, &error));
  if (error) g_error_free(error);
  if (!ole.p) return STG_E_DOCFILECORRUPT;
  if (const HRESULT hr = ReadStorage(ole.p, root, 0); FAILED(hr)) return hr;
  return CountNodes(root) == entries ? S_OK : STG_E_DOCFILECORRUPT;
}

}  // namespace

HRESULT ReadCompoundFile(const std::string& path, Node& root) {
  InitGsfOnce();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, STG_E_FILENOTFOUND);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return STG_E_FILENOTFOUND;
  }
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    return STG_E_INSUFFICIENTMEMORY;
  }
  GRef<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), file, FALSE));
  if (!input.p) {
    std::fclose(file);
    return STG_E_READFAULT;
  }
  return ReadFromInput(input.p, root);
}

HRESULT ReadCompoundBytes(const void* data, size_t size, Node& root) {
  InitGsfOnce();
  GRef<GsfInput> input(gsf_input_memory_new(static_cast<const guint8*>(data), static_cast<gsf_off_t>(size), FALSE));
  if (!input.p) return STG_E_INSUFFICIENTMEMORY;
  return ReadFromInput(input.p, root);
}

HRESULT WriteCompoundFile(const std::string& path, const Node& root) {
  InitGsfOnce();
  std::string temp = path + ".XXXXXX";
  // mkstemp creates the name exclusively: a link planted there is never followed.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, STG_E_WRITEFAULT);
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0644;
  FILE* file = fdopen(fd, "w+b");
  if (!file) {
    close(fd);
    unlink(temp.c_str());
    return STG_E_INSUFFICIENTMEMORY;
  }
  HRESULT hr = fchmod(fd, mode) == 0 ? WriteInto(file, temp, root) : FromErrno(errno, STG_E_WRITEFAULT);
  if (std::fclose(file) != 0 && SUCCEEDED(hr)) hr = FromErrno(errno, STG_E_WRITEFAULT);
  if (SUCCEEDED(hr) && rename(temp.c_str(), path.c_str()) != 0) hr = FromErrno(errno, STG_E_WRITEFAULT);
  if (FAILED(hr)) {
    unlink(temp.c_str());
    return hr;
  }
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return S_OK;
}

}  // namespace ks::ole
