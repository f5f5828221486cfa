// ISceneGraph3: captured and binary scene statuses.
//
// Both file forms start with the 8-byte header "SSG" and five digits. A
// captured-status file then holds one status body (VantreStatus::Write); a
// binary status file the status records of the whole tree in pre-order
// (9: assembly, 11 ... 12: part instance with a part) and the byte 6.
//
// Files are written whole to a temporary beside the target and renamed over
// it, so a failed write leaves no half file behind. Files are read whole
// and parsed within their size; a captured status that is cut short is not
// added, while a binary status keeps what it applied before the damage and
// reports FALSE.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/base/wholefile.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/storage.h"

using vantre::Guarded;

namespace {

// The header every status file is written with.
constexpr std::string_view kHeader = "SSG00945";
constexpr size_t kHeaderSize = kHeader.size();
constexpr uint8_t kAssemblyTag = 9;
constexpr uint8_t kAssemblyEndTag = 10;
constexpr uint8_t kInstanceTag = 11;
constexpr uint8_t kInstanceEndTag = 12;
constexpr uint8_t kEndTag = 6;

VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Readers check the letters only; the five digits are not interpreted.
bool HasHeader(const std::string& bytes) { return bytes.size() >= kHeaderSize && bytes.compare(0, 3, "SSG") == 0; }

bool WriteWhole(BSTR filename, const std::string& bytes) {
  const ks::wstring_view path = ks::BstrView(filename);
  return !path.empty() && ks::WriteFileAtomically(path, bytes);
}

void Append(std::string& out, const std::vector<uint8_t>& bytes) { out.append(bytes.begin(), bytes.end()); }

uint32_t U32At(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The appearance the record describes, keeping the names of `current`
// (the record has no room for them).
VantreAppearance WithShortRecord(VantreAppearance current, const VantreAppearance& record) {
  const ks::wstring env = std::move(current.EnvTexture), second = std::move(current.SecondName);
  current = record;
  current.EnvTexture = env;
  current.SecondName = second;
  return current;
}

// GUID, transform and explode transform of a status record.
void WriteNodePayload(const VantreNode& node, std::vector<uint8_t>& out) {
  const auto* g = reinterpret_cast<const uint8_t*>(&node.guid());
  out.insert(out.end(), g, g + sizeof(GUID));
  node.MatrixOrIdentity(VantreNode::Slot::kTransform).WriteRecord(out);
  node.MatrixOrIdentity(VantreNode::Slot::kExplode).WriteRecord(out);
}

// The status records of the tree in pre-order; part instances without a
// part have none. Every element gets a record (the defaults when the
// instance has not been given a look yet), so record i is element i's.
void WriteStatusRecords(VantreNode& top, std::vector<uint8_t>& out) {
  top.ForEachNode([&out](VantreNode& node) {
    if (node.GetNodeType() == VantreNode::kAssemblyNode) {
      out.push_back(kAssemblyTag);
      WriteNodePayload(node, out);
      return;
    }
    VantrePart* part = PartOf(&node);
    if (!part) return;
    out.push_back(kInstanceTag);
    WriteNodePayload(node, out);
    const auto count = static_cast<uint32_t>(part->ElementCount());
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
    for (uint32_t element = 1; element <= count; ++element)
      part->GetAppearance(node.guidText(), static_cast<int>(element)).WriteShortRecord(out);
    out.push_back(kInstanceEndTag);
  });
}

// One status record of a binary status, read whole before it is applied.
struct StatusRecord {
  GUID guid{};
  VantreMatrix transform;
  VantreMatrix explode;
  std::vector<VantreAppearance> looks;
};

bool ReadStatusRecord(const uint8_t*& p, const uint8_t* end, bool withLooks, StatusRecord& record) {
  if (static_cast<size_t>(end - p) < sizeof(GUID)) return false;
  std::memcpy(&record.guid, p, sizeof(GUID));
  p += sizeof(GUID);
  if (!record.transform.ReadRecord(p, end) || !record.explode.ReadRecord(p, end)) return false;
  if (!withLooks) return true;
  if (end - p < 4) return false;
  const uint32_t count = U32At(p);
  p += 4;
  if (count > static_cast<size_t>(end - p) / VantreAppearance::kShortRecordSize) return false;
  record.looks.resize(count);
  for (VantreAppearance& look : record.looks) look.ReadShortRecord(p, end);
  return true;
}

void ApplyStatusRecord(VantreNode& node, const StatusRecord& record) {
  node.ReplaceMatrix(VantreNode::Slot::kTransform, record.transform);
  node.ReplaceMatrix(VantreNode::Slot::kExplode, record.explode);
  VantrePart* part = PartOf(&node);
  if (!part) return;
  const ks::wstring& key = node.guidText();
  for (size_t i = 0; i < record.looks.size(); ++i) {
    const int element = static_cast<int>(i + 1);
    part->SetElementAppearance(key, element, WithShortRecord(part->GetAppearance(key, element), record.looks[i]));
  }
}

}  // namespace

// A status covers the subtree of its top node, found by GUID through the
// scene's index on each use, so a status never holds on to a removed node.
// The scene's root is held directly: it never leaves the scene, and keeps
// its place even when an import gives it another GUID.
class CSceneGraph3::StatusRoot : public VantreStatusRoot {
 public:
  StatusRoot(CSceneGraph3& scene, std::optional<GUID> top) : scene_(scene), top_(top) {}

  VantreNode* node() override { return top_ ? Indexed(*top_) : scene_.root_.get(); }

  VantreNode* Find(const GUID& guid) override {
    VantreNode* found = Indexed(guid);
    if (!found || !top_) return found;
    VantreNode* top = node();
    return top && top->IsAncestorOrSelfOf(found) ? found : nullptr;
  }

 private:
  VantreNode* Indexed(const GUID& guid) const {
    auto it = scene_.index_.find(guid);
    return it == scene_.index_.end() ? nullptr : it->second;
  }

  CSceneGraph3& scene_;
  std::optional<GUID> top_;
};

std::shared_ptr<VantreStatusRoot> CSceneGraph3::StatusRootOf(VantreNode& node) {
  std::optional<GUID> top;
  if (&node != root_.get()) top = node.guid();
  return std::make_shared<StatusRoot>(*this, top);
}

HRESULT CSceneGraph3::CaptureStatus(BSTR nodeID, int* StatusId) {
  if (!StatusId) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *StatusId = -1;
      return S_OK;
    }
    auto status = std::make_unique<VantreStatus>(StatusRootOf(*node));
    status->Recapture();
    *StatusId = statuses_.Add(std::move(status));
    return S_OK;
  });
}

HRESULT CSceneGraph3::ApplyStatus(int StatusId, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    VantreStatus* status = statuses_.Find(StatusId);
    *result = Bool(status);
    if (!status) return S_OK;
    // Node pointers are looked up afresh: the tree may have changed in ways
    // (imports, transfers) that do not report to the statuses.
    status->ForgetNodes();
    status->Apply();
    root_->UpdateBoundingBox();
    SceneChanged();
    return S_OK;
  });
}

HRESULT CSceneGraph3::ApplyInterpolatedStatus(int InitialStatus, int FinalStatus, float t, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    *result = VARIANT_FALSE;
    VantreStatus* a = statuses_.Find(InitialStatus);
    VantreStatus* b = statuses_.Find(FinalStatus);
    if (!a || !b) return S_OK;
    a->ForgetNodes();
    b->ForgetNodes();
    VantreStatus between(a->root());
    if (!between.Interpolate(*a, *b, t)) return S_OK;
    between.Apply();
    root_->UpdateBoundingBox();
    SceneChanged();
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CSceneGraph3::DeleteStatus(int StatusId, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    *result = Bool(statuses_.Erase(StatusId));
    return S_OK;
  });
}

HRESULT CSceneGraph3::SaveStatusOnFile(BSTR filename, int StatusId, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    const VantreStatus* status = statuses_.Find(StatusId);
    if (!status) {
      *result = VARIANT_FALSE;
      return S_OK;
    }
    std::vector<uint8_t> body;
    status->Write(body);
    std::string bytes(kHeader);
    Append(bytes, body);
    *result = Bool(WriteWhole(filename, bytes));
    return S_OK;
  });
}

bool CSceneGraph3::AddLoadedStatus(const std::string& bytes, int* statusId) {
  // Header, then the body's tag byte (not interpreted).
  if (!HasHeader(bytes) || bytes.size() < kHeaderSize + 1) return false;
  const auto* cursor = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderSize + 1;
  const auto* end = reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size();
  auto status = std::make_unique<VantreStatus>(StatusRootOf(*root_));
  if (!status->Read(cursor, end)) return false;
  // A status saved before an import names the nodes it renewed by their
  // old GUIDs.
  if (!import_.ReplacedGuids().empty()) status->Rekey(import_.ReplacedGuids());
  if (const VantreStatus* first = statuses_.First()) {
    status->AlignTo(*first);
  } else {
    VantreStatus current(StatusRootOf(*root_));
    current.Recapture();
    status->AlignTo(current);
  }
  *statusId = statuses_.Add(std::move(status));
  return true;
}

HRESULT CSceneGraph3::LoadStatusFromFile(BSTR filename, int* StatusId, VARIANT_BOOL* result) {
  if (!StatusId || !result) return E_INVALIDARG;
  return Guarded([&] {
    std::string bytes;
    const ks::wstring_view path = ks::BstrView(filename);
    *result = Bool(!path.empty() && ks::ReadWholeFile(path, bytes) && AddLoadedStatus(bytes, StatusId));
    return S_OK;
  });
}

namespace {

// The whole stream of that name, or nullopt when it cannot be opened or
// read to the size it reports.
std::optional<std::string> ReadWholeStream(IStorage* storage, BSTR name) {
  ks::ComPtr<IStream> stream;
  if (!storage || !name || FAILED(storage->OpenStream(name, nullptr, STGM_READ, 0, stream.Put())) || !stream)
    return std::nullopt;
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return std::nullopt;
  std::string bytes;
  // Filled as the data arrive: a size the stream cannot back ends in a
  // short read, not in a huge allocation.
  constexpr ULONG kChunk = 1 << 16;
  char chunk[kChunk];
  while (bytes.size() < stat.cbSize) {
    const ULONG want = static_cast<ULONG>(std::min<uint64_t>(kChunk, stat.cbSize - bytes.size()));
    ULONG got = 0;
    if (FAILED(stream->Read(chunk, want, &got)) || got == 0) return std::nullopt;
    bytes.append(chunk, std::min(got, want));
  }
  return bytes;
}

}  // namespace

HRESULT CSceneGraph3::LoadStatusFromStorage(IStorage* storage, BSTR filename, int* StatusId, VARIANT_BOOL* result) {
  if (!StatusId || !result) return E_INVALIDARG;
  return Guarded([&] {
    const std::optional<std::string> bytes = ReadWholeStream(storage, filename);
    *result = Bool(bytes && AddLoadedStatus(*bytes, StatusId));
    return S_OK;
  });
}

HRESULT CSceneGraph3::SaveStatusBinary(BSTR filename, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    std::vector<uint8_t> records;
    WriteStatusRecords(*root_, records);
    records.push_back(kEndTag);
    std::string bytes(kHeader);
    Append(bytes, records);
    *result = Bool(WriteWhole(filename, bytes));
    return S_OK;
  });
}

HRESULT CSceneGraph3::LoadStatusBinary(BSTR filename, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  return Guarded([&] {
    *result = VARIANT_FALSE;
    std::string bytes;
    const ks::wstring_view path = ks::BstrView(filename);
    if (path.empty() || !ks::ReadWholeFile(path, bytes) || !HasHeader(bytes)) return S_OK;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderSize;
    const auto* end = reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size();
    bool ended = false, changed = false;
    while (!ended && p < end) {
      const uint8_t tag = *p++;
      if (tag == kEndTag) {
        ended = true;
      } else if (tag == kAssemblyTag || tag == kInstanceTag) {
        StatusRecord record;
        if (!ReadStatusRecord(p, end, tag == kInstanceTag, record)) break;
        auto it = index_.find(record.guid);
        if (it == index_.end()) continue;
        ApplyStatusRecord(*it->second, record);
        changed = true;
      } else if (tag != kAssemblyEndTag && tag != kInstanceEndTag) {
        break;
      }
    }
    if (changed) {
      root_->UpdateBoundingBox();
      SceneChanged();
    }
    *result = Bool(ended);
    return S_OK;
  });
}
