// ISceneGraph3: writing native QVM files, read streams and the import
// protocol through which the native importer fills the scene.
//
// Writing goes to a temporary file beside the target that replaces the
// target only once every byte is written, so a failed write never leaves a
// cut-off file (nor destroys the previous one).
//
// The import members read one record each, from a stream or from a memory
// cursor, completely before anything changes: damaged or truncated data
// give errCode -4, E_FAIL and an error description, and leave what was read
// before. The memory forms take a bare cursor without a length: the caller
// vouches that it points at whole records.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/mesh/vantre_record_versions.h"
#include "kernel/src/records/temporary_file_name.h"
#include "kernel/src/records/vantre_stream.h"
#include "kernel/src/records/vantre_stream_source.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/draw_word.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/com/errorinfo.h"
#include "platform/com/guid.h"

using vantre::Guarded;
using vantre::TemporaryNameFor;

namespace {

constexpr uint8_t kNormalTableTag = 13;
constexpr uint8_t kEndOfFile = 6;
constexpr uint16_t kHeaderTrailer = 518;

constexpr int kDamagedData = -4;

// Bytes from a cursor the caller vouches for; no end is known.
class CursorSource : public VantreRecordSource {
 public:
  explicit CursorSource(const unsigned char* cursor) : p_(cursor) {}
  size_t ReadSome(void* dst, size_t n) override {
    std::memcpy(dst, p_, n);
    p_ += n;
    return n;
  }
  const unsigned char* cursor() const { return p_; }

 private:
  const unsigned char* p_;
};

HRESULT ReportDamaged(int* errCode, const char* what, const std::string& why) {
  *errCode = kDamagedData;
  const std::string text = std::string(what) + ": " + why;
  return ks::ReportError(E_FAIL, u"Vantre.SceneGraph", ks::ToUtf16(text).c_str(), IID_ISceneGraph3);
}

HRESULT ReportMissingSource(int* errCode) {
  *errCode = kDamagedData;
  return ks::ReportError(E_POINTER, u"Vantre.SceneGraph", u"No data to read: the stream or cursor is null",
                         IID_ISceneGraph3);
}

// Runs an import body over a memory cursor and advances the caller's
// cursor past what was read.
template <class Body>
HRESULT WithCursor(unsigned char** cursor, int* errCode, Body&& body) {
  if (!errCode) return E_INVALIDARG;
  if (!cursor || !*cursor) return ReportMissingSource(errCode);
  CursorSource source(*cursor);
  const HRESULT hr = body(source);
  *cursor = const_cast<unsigned char*>(source.cursor());
  return hr;
}

template <class Body>
HRESULT WithStream(IVantreStream* stream, int* errCode, Body&& body) {
  if (!errCode) return E_INVALIDARG;
  if (!stream) return ReportMissingSource(errCode);
  VantreStreamSource source(stream);
  const HRESULT hr = body(source);
  source.Finish();
  return hr;
}

}  // namespace

// --- writing ------------------------------------------------------------------

bool CSceneGraph3::WriteNativeFile(VantreRecordWriter& out) {
  if (normalTable_.NeedsCompaction()) {
    // Compaction moves normals the meshes index, and the meshes follow one
    // by one: no connectivity build may read a mesh in between (the one
    // under way stops; its part is built again at a later pass).
    VantreScanPause hold(scan_);
    VantreNormalTable::Remap remap;
    normalTable_.Compact(remap);
    if (!remap.empty()) {
      root_->ClearPartWrittenFlags();
      root_->RemapNormalIndices(remap);
    }
  }
  root_->ClearPartWrittenFlags();

  char header[9];
  std::snprintf(header, sizeof header, "QVM%05d", VantreRecordContext::kCurrentVersion);
  out.Bytes(header, 8);
  out.U16(kHeaderTrailer);
  root_->WriteChildRecords(out);

  out.U8(kNormalTableTag);
  std::vector<uint8_t> normals;
  normalTable_.Write(normals);
  out.Bytes(normals.data(), normals.size());

  root_->ClearPartWrittenFlags();
  root_->WritePartRecord(out);
  root_->ClearPartWrittenFlags();
  out.U8(kEndOfFile);
  return out.Flush();
}

HRESULT CSceneGraph3::WriteQWDM(BSTR filename, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = 0;
  const ks::wstring_view target = ks::BstrView(filename);
  if (target.empty()) return S_OK;
  // No frame walks the tree while it is written.
  vantre::DrawWord word(drawInProgress_);
  word.Wait();
  vantre::BusyScope busy(scan_);
  return Guarded([&] {
    const ks::wstring temporary = TemporaryNameFor(target);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return S_OK;
    bool written = false;
    try {
      VantreRecordWriter out(file);
      written = WriteNativeFile(out);
    } catch (...) {
      CloseHandle(file);
      DeleteFileW(temporary.c_str());
      throw;
    }
    written = CloseHandle(file) && written;
    const ks::wstring name(target);
    if (written && MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      *errCode = 1;
    } else {
      DeleteFileW(temporary.c_str());
    }
    return S_OK;
  });
}

// --- streams ------------------------------------------------------------------

HRESULT CSceneGraph3::OpenVantreStream(BSTR filename, Vantre_StreamFlag /*flag*/, IVantreStream** stream) {
  if (!stream) return S_OK;
  *stream = nullptr;
  return Guarded([&] {
    if (ks::ComPtr<VantreStream> s = VantreStream::OpenFile(ks::BstrView(filename))) *stream = s.Detach();
    return S_OK;
  });
}

HRESULT CSceneGraph3::OpenVantreStreamFromStorage(IStorage* stg, BSTR filename, Vantre_StreamFlag flag,
                                                  IVantreStream** stream) {
  if (!stg) return OpenVantreStream(filename, flag, stream);
  if (!stream) return S_OK;
  *stream = nullptr;
  return Guarded([&] {
    const ks::wstring name(ks::BstrView(filename));
    ks::ComPtr<IStream> source;
    if (FAILED(stg->OpenStream(name.c_str(), nullptr, STGM_READ, 0, source.Put())) || !source) return S_OK;
    if (ks::ComPtr<VantreStream> s = VantreStream::OverStream(source.Get())) *stream = s.Detach();
    return S_OK;
  });
}

// --- import protocol ----------------------------------------------------------

HRESULT CSceneGraph3::SetQVMImportVer(int ver) {
  return Guarded([&] {
    import_.Begin(ver, *root_);
    return S_OK;
  });
}

HRESULT CSceneGraph3::ReadNodeRecord(BSTR entityId, VantreRecordSource& source, BSTR* newNodeGuid, int* errCode) {
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(entityId));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    VantreRecordReader in(source);
    const GUID before = node->guid();
    if (!node->ReadRecord(in, import_.version())) return ReportDamaged(errCode, "Node record", in.error());
    if (!(node->guid() == before)) {
      // The node now answers to the file's GUID. It takes that key in the
      // index even from a node that held it before the import, so that the
      // file's children find their parent; EndQVMImport sorts it out.
      auto it = index_.find(before);
      if (it != index_.end() && it->second == node) index_.erase(it);
      IndexGuid(*node);  // counts as a change of the index
    }
    if (import_.IsPreexisting(node->guid())) node->MarkForGuidRenewal();
    if (newNodeGuid) *newNodeGuid = vantre::NewBstr(node->guidText());
    MarkTreeChanged();
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::ReadQWDAssyEntityInfo(BSTR entityId, unsigned char** memStream, BSTR* newNodeGuid,
                                            int* errCode) {
  if (newNodeGuid) *newNodeGuid = nullptr;
  return WithCursor(memStream, errCode,
                    [&](VantreRecordSource& source) { return ReadNodeRecord(entityId, source, newNodeGuid, errCode); });
}

HRESULT CSceneGraph3::ReadQWDAssyEntityInfo2(BSTR entityId, IVantreStream* stream, BSTR* newNodeGuid, int* errCode) {
  if (newNodeGuid) *newNodeGuid = nullptr;
  return WithStream(stream, errCode,
                    [&](VantreRecordSource& source) { return ReadNodeRecord(entityId, source, newNodeGuid, errCode); });
}

HRESULT CSceneGraph3::ReadNormalTable(VantreRecordSource& source, int* errCode) {
  return Guarded([&] {
    // The table is read whole first (in bounded chunks, so a count the
    // data do not back fails early) and entered only when complete.
    VantreRecordReader in(source);
    uint32_t count = 0;
    std::vector<uint8_t> stored(4);  // room for the count the table's reader expects first
    const size_t width = import_.version() < vantre::kAngleNormalsVersion ? 12 : 8;
    if (!in.U32(count) || !in.Array(stored, size_t{count} * width))
      return ReportDamaged(errCode, "Normal table", in.error());
    std::memcpy(stored.data(), &count, 4);
    const uint8_t* cursor = stored.data();
    normalTable_.Read(cursor, stored.data() + stored.size(), static_cast<uint32_t>(import_.version()),
                      import_.normalMap());
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::ImportTriNormals(unsigned char** dataStream, int* errCode) {
  return WithCursor(dataStream, errCode, [&](VantreRecordSource& source) { return ReadNormalTable(source, errCode); });
}

HRESULT CSceneGraph3::ImportTriNormals2(IVantreStream* stream, int* errCode) {
  return WithStream(stream, errCode, [&](VantreRecordSource& source) { return ReadNormalTable(source, errCode); });
}

HRESULT CSceneGraph3::ReadPartElements(BSTR partInstanceID, int partID, VantreRecordSource& source, int* errCode) {
  return Guarded([&] {
    VantreRecordContext context;
    context.version = import_.version();
    context.normalMap = &import_.normalMap();
    VantrePart* part = partID < 0 ? nullptr : FindPart(partID);
    if (!part) {
      *errCode = 0;
      return S_OK;
    }
    if (part->IsBuilding()) {
      *errCode = -1;
      return S_OK;
    }
    VantreRecordReader in(source);
    const bool complete = part->ImportElements(in, ks::wstring(ks::BstrView(partInstanceID)), context);
    // Elements read completely stay, even when a later one is damaged.
    root_->UpdateBoundingBox();
    SceneChanged();
    if (!complete) return ReportDamaged(errCode, "Part elements", in.error());
    if (context.levelsFound) import_.NoteLevelsFound();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::ImportQVMPartElements(BSTR partInstanceID, int partID, unsigned char** dataStream,
                                            int* errCode) {
  return WithCursor(dataStream, errCode, [&](VantreRecordSource& source) {
    return ReadPartElements(partInstanceID, partID, source, errCode);
  });
}

HRESULT CSceneGraph3::ImportQVMPartElements2(BSTR partInstanceID, int partID, IVantreStream* stream, int* errCode) {
  return WithStream(stream, errCode, [&](VantreRecordSource& source) {
    return ReadPartElements(partInstanceID, partID, source, errCode);
  });
}

HRESULT CSceneGraph3::EndQVMImport() {
  return Guarded([&] {
    import_.End(*root_);
    // Renewed nodes gave their file GUIDs back to the nodes that held them
    // before the import; every node is indexed under its final GUID.
    ClearIndexes();
    IndexSubtree(*root_);
    return S_OK;
  });
}
