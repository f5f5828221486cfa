#include "import/quillon/src/qvm_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/iscenegraph2.h"
#include "platform/base/lasterror.h"
#include "platform/base/open_failure.h"
#include "platform/com/errorinfo.h"

namespace {

constexpr char16_t kErrorSource[] = u"Quillon.QVMParser";

enum FlatTag : uint32_t { kFlatPart = 1, kFlatEndPart = 2, kFlatEnd = 6 };
enum TreeTag : uint32_t {
  kPart = 1,
  kEndPart = 2,
  kMesh = 3,
  kEnd = 6,
  kPolyline = 7,
  kPointSet = 8,
  kAssembly = 9,
  kEndAssembly = 10,
  kPartInstance = 11,
  kEndPartInstance = 12,
  kNormals = 13,
  kEndElements = 17,
};

// The file name of a path without its folder and extension.
ks::wstring FileStem(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  ks::wstring_view file = slash == ks::wstring_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind(u'.');
  if (dot != ks::wstring_view::npos) file = file.substr(0, dot);
  return ks::wstring(file);
}

// The description the failing call left on the thread, if any.
std::string TakeErrorDescription() {
  ks::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return {};
  ks::Bstr text;
  info->GetDescription(text.Out());
  return text.Utf8();
}

// File bytes shown in a message: printable ASCII, anything else as '?'.
std::string Printable(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out)
    if (c < 0x20 || c > 0x7E) c = '?';
  return out;
}

std::string HexResult(HRESULT hr) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
  return buffer;
}

}  // namespace

void QVMReader::ReadStream(IStorage* storage, const WCHAR* name, int fatherNode, int* rootNode, int* errCode) {
  Reset();
  *rootNode = 0;
  SetErrorInfo(0, nullptr);
  const ks::wstring_view nameView = ks::WView(name);
  ks::ComPtr<IVantreStream> opened;
  const HRESULT hr =
      sceneGraph_->OpenVantreStreamFromStorage(storage, ks::Bstr(nameView), VantreStreamRead, opened.Put());
  if (FAILED(hr) || !opened) {
    // The scene opens a file with CreateFileW and leaves its last error.
    const DWORD error = GetLastError();
    const std::string cause =
        storage ? "the storage holds no stream of that name" : ks::ToUtf8(ks::OpenFailureCause(nameView, error));
    Fail("did not open: " + cause, kNotOpened);
  } else {
    stream_ = ks::MakeComObject<QVMTrackedStream>(std::move(opened));
    failureCode_ = ReadOpened(nameView, fatherNode, rootNode);
    stream_.Reset();
  }
  *errCode = failureCode_;
  if (failureCode_ != kImported) {
    error_ = ks::wstring(nameView) + u": " + error_;
    ks::ReportError(E_FAIL, kErrorSource, error_.c_str());
  }
}

void QVMReader::Reset() {
  stream_.Reset();
  error_.clear();
  failureCode_ = kImported;
  version_ = 0;
  root_.Reset();
  currentAssemblyGuid_.Reset();
  currentPartInstanceGuid_.Reset();
  currentPart_ = -1;
  attachedToFather_ = false;
  topAssemblySeen_ = false;
  parentStack_.clear();
  partInstances_.Clear();
  partTransparency_ = 0.0f;
  recordStart_ = 0;
}

int QVMReader::ReadOpened(ks::wstring_view name, int fatherNode, int* rootNode) {
  const int header = ReadHeader();
  if (header != kImported || version_ < kFirstVersion) {
    stream_->Close();
    return header;
  }
  if (!Check(sceneGraph_->GetIdRoot(root_.Out()), "GetIdRoot")) return failureCode_;
  ks::Bstr father;
  if (!ResolveFather(fatherNode, father)) return failureCode_;
  if (!Check(sceneGraph_->SetQVMImportVer(version_), "SetQVMImportVer")) return failureCode_;

  const bool read =
      PlaceModel(name, fatherNode, father, rootNode) && (version_ <= 3 ? ReadFlatRecords() : ReadTreeRecords());
  // The import is closed whether or not the records were read to the end,
  // so that nodes already read get their GUIDs renewed where they clash.
  const HRESULT end = sceneGraph_->EndQVMImport();
  if (read) Check(end, "EndQVMImport");
  return failureCode_;
}

// Magic and version; version_ stays below 2 for a stream not to be read.
int QVMReader::ReadHeader() {
  char magic[3] = {};
  if (ReadSome(magic, sizeof magic) != sizeof magic ||
      (std::memcmp(magic, "QVM", 3) != 0 && std::memcmp(magic, "QWD", 3) != 0)) {
    Fail("not a QVM or QWD stream (the first three bytes are neither \"QVM\" nor \"QWD\")", kNotNative);
    return kNotNative;
  }
  if (magic[1] == 'W') {
    int32_t version = 0;
    if (!ReadI32(version, "the version of the QWD header")) return kDamaged;
    version_ = version;
  } else {
    char digits[5] = {};
    uint16_t ignored = 0;
    if (!Read(digits, sizeof digits, "the version of the QVM header")) return kDamaged;
    int version = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') {
        Fail("the version of the QVM header (\"" + Printable(std::string_view(digits, sizeof digits)) +
             "\") is not five decimal digits");
        return kDamaged;
      }
      version = version * 10 + (c - '0');
    }
    if (!Read(&ignored, sizeof ignored, "the QVM header")) return kDamaged;
    version_ = version;
  }
  if (version_ > kLastVersion) {
    Fail("version " + std::to_string(version_) + " is newer than the newest this importer reads (" +
             std::to_string(kLastVersion) + ")",
         kVersionTooNew);
    return kVersionTooNew;
  }
  return kImported;
}

// The assembly that fatherNode names: the root for 0, none (to be made) for -1.
bool QVMReader::ResolveFather(int fatherNode, ks::Bstr& father) {
  if (fatherNode == 0) {
    father = root_;
  } else if (fatherNode != -1) {
    father = FindAssemblyById(fatherNode);
    if (father.Length() == 0)
      return Fail("there is no assembly with node id " + std::to_string(fatherNode) + " to import under",
                  kNoFatherNode);
  }
  return true;
}

// Opens the first parent of the file's nodes.
bool QVMReader::PlaceModel(ks::wstring_view name, int fatherNode, const ks::Bstr& father, int* rootNode) {
  if (fatherNode == -1) {
    if (!CreateFileAssembly(name)) return false;
    *rootNode = 0;
  } else {
    currentAssemblyGuid_ = father;
    *rootNode = fatherNode;
    attachedToFather_ = fatherNode != 0;
  }
  if (version_ > 3) parentStack_.push_back(currentAssemblyGuid_);
  return true;
}

bool QVMReader::CreateFileAssembly(ks::wstring_view name) {
  int err = 0;
  if (!Check(sceneGraph_->CreateAssembly(root_, currentAssemblyGuid_.Out(), &err), "CreateAssembly")) return false;
  if (currentAssemblyGuid_.Length() == 0) return Fail("the kernel made no assembly for the file");
  return Check(sceneGraph_->SetNodeName(currentAssemblyGuid_, ks::Bstr(FileStem(name)), &err), "SetNodeName");
}

// The assembly with that internal id: the id interface names its full
// path, and the path leads to its GUID. Empty when the id names no node or
// a part instance.
ks::Bstr QVMReader::FindAssemblyById(int id) {
  ks::ComPtr<ISceneGraph2> byId;
  if (FAILED(sceneGraph_->QueryInterface(IID_ISceneGraph2, byId.PutVoid())) || !byId) return {};
  ks::Bstr path, guid;
  int err = 0, type = -1;
  if (FAILED(byId->GetFullNodeName(id, path.Out(), &err)) || err != 1) return {};
  if (FAILED(sceneGraph_->GetNodeGUIDFromPath(path, guid.Out(), &err)) || err != 1) return {};
  if (FAILED(sceneGraph_->GetNodeType(guid, 0, &type, &err)) || err != 1 || type != 0) return {};
  return guid;
}

bool QVMReader::ReadFlatRecords() {
  for (;;) {
    uint32_t tag = 0;
    if (!ReadTag(tag, 4)) return false;
    if (tag == kFlatEnd) return true;
    if (!ReadFlatRecord(tag)) return false;
  }
}

// One tag of the flat layout and its record; unknown tags carry nothing.
bool QVMReader::ReadFlatRecord(uint32_t tag) {
  switch (tag) {
    case kFlatPart:
      return ReadFlatPartRecord();
    case kFlatEndPart:
      currentPart_ = -1;
      return true;
    case kMesh:
    case kPolyline:
    case kPointSet:
      return currentPart_ == -1 || ReadPartSection(currentPartInstanceGuid_, 4);
    default:
      return true;
  }
}

bool QVMReader::ReadTreeRecords() {
  for (;;) {
    uint32_t tag = 0;
    if (!ReadTag(tag, 1)) return false;
    if (tag == kEnd) return true;
    if (!ReadTreeRecord(tag)) return false;
  }
}

// One tag of the tree layout and its record. Element tags outside a part
// are skipped (what follows is read as tags again); 4, 5, 14-16 and unknown
// tags carry nothing.
bool QVMReader::ReadTreeRecord(uint32_t tag) {
  switch (tag) {
    case kPart:
      return ReadPartRecord();
    case kEndPart: {
      const bool finished = FinishPart();
      currentPart_ = -1;
      return finished;
    }
    case kMesh:
    case kPolyline:
    case kPointSet:
      return currentPart_ == -1 || ReadTreePartSection();
    case kAssembly:
      return ReadAssemblyRecord();
    case kEndAssembly:
    case kEndPartInstance:
      if (!parentStack_.empty()) parentStack_.pop_back();
      return true;
    case kPartInstance:
      return ReadPartInstanceRecord();
    case kNormals: {
      int err = 0;
      return Check(sceneGraph_->ImportTriNormals2(stream_.Get(), &err), "ImportTriNormals2");
    }
    case kEndElements:
      currentPart_ = -1;
      return true;
    default:
      return true;
  }
}

// Before version 448 the kernel's reading of a part section also takes the
// end-of-part tag, so the part is finished here instead.
bool QVMReader::ReadTreePartSection() {
  if (!ReadPartSection(partInstances_.LatestInstanceOf(currentPart_), 1)) return false;
  if (version_ >= 448) return true;
  const bool finished = FinishPart();
  currentPart_ = -1;
  return finished;
}

// The next tag (little-endian when 4 bytes); the stream ending before the
// end record is a truncated file.
bool QVMReader::ReadTag(uint32_t& tag, size_t size) {
  recordStart_ = stream_->position();
  uint8_t bytes[4] = {};
  const size_t got = ReadSome(bytes, size);
  if (got == 0) return Fail("the stream ends at " + Where() + " before its end record");
  if (got != size) return Fail("the stream ends inside the tag at " + Where());
  tag = 0;
  for (size_t i = size; i-- > 0;) tag = (tag << 8) | bytes[i];
  return true;
}

// Hands the part section that starts with the element tag just read to the
// kernel, which reads it up to and including the tag that ends it.
bool QVMReader::ReadPartSection(const ks::Bstr& partInstance, int tagSize) {
  if (!Check(stream_->SetStreamPointer(-tagSize, VantreStreamMoveCurrent), "SetStreamPointer")) return false;
  int err = 0;
  const HRESULT hr = sceneGraph_->ImportQVMPartElements2(partInstance, currentPart_, stream_.Get(), &err);
  if (!Check(hr, "ImportQVMPartElements2")) return false;
  const std::string part = "the elements of part " + std::to_string(currentPart_) + " at " + Where();
  if (err == 0) return Fail(part + " name a part the scene does not hold");
  if (err == -1) return Fail(part + " cannot be read: the part is still being built");
  if (err != 1) return Fail(part + " were refused by the kernel (errCode " + std::to_string(err) + ")");
  // A reader that consumed nothing would leave the same tag to be read again.
  if (stream_->positionKnown() && stream_->position() < recordStart_ + static_cast<uint64_t>(tagSize))
    return Fail(part + " were not read");
  return true;
}

size_t QVMReader::ReadSome(void* dst, size_t n) {
  auto* out = static_cast<unsigned char*>(dst);
  size_t done = 0;
  while (done < n) {
    ULONG got = 0;
    const ULONG want = static_cast<ULONG>(std::min<size_t>(n - done, 1u << 20));
    if (FAILED(stream_->ReadStream(out + done, want, &got)) || got == 0) break;
    done += got;
  }
  return done;
}

bool QVMReader::Read(void* dst, size_t n, const char* what) {
  const uint64_t at = stream_->position();
  if (ReadSome(dst, n) == n) return true;
  return Fail(std::string("the stream ends inside ") + what + " (at file byte " + std::to_string(at) + ")");
}

bool QVMReader::ReadI32(int32_t& v, const char* what) {
  uint8_t b[4];
  if (!Read(b, sizeof b, what)) return false;
  v = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
  return true;
}

// A 32-bit byte count and that many bytes, read in bounded pieces so that a
// count the data cannot back ends in a short read, not a huge allocation.
bool QVMReader::ReadName(std::string& name, const char* what) {
  int32_t length = 0;
  if (!ReadI32(length, what)) return false;
  if (length < 0) return Fail(std::string(what) + " at " + Where() + " has a negative length");
  constexpr size_t kPiece = 64 * 1024;
  name.clear();
  for (size_t left = static_cast<size_t>(length); left > 0;) {
    const size_t n = std::min(left, kPiece);
    const size_t at = name.size();
    name.resize(at + n);
    if (!Read(name.data() + at, n, what)) return false;
    left -= n;
  }
  return true;
}

bool QVMReader::Fail(const std::string& what, int code) {
  if (failureCode_ == kImported) {
    failureCode_ = code;
    error_ = ks::ToUtf16(what);
  }
  return false;
}

bool QVMReader::Check(HRESULT hr, const char* call) {
  if (SUCCEEDED(hr)) return true;
  const std::string detail = TakeErrorDescription();
  return Fail(std::string(call) + " failed for the record at " + Where() + " (" + HexResult(hr) +
              (detail.empty() ? "" : ": " + detail) + ")");
}

bool QVMReader::CheckCode(HRESULT hr, int errCode, const char* call) {
  if (!Check(hr, call)) return false;
  if (errCode == 1) return true;
  return Fail(std::string(call) + " refused the record at " + Where() + " (errCode " + std::to_string(errCode) + ")");
}

std::string QVMReader::Where() const {
  return stream_ && stream_->positionKnown() ? "file byte " + std::to_string(recordStart_) : "an unknown position";
}
