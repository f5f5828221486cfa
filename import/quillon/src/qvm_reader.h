// QVMReader: reads a native QVM or QWD stream straight into a scene graph.
//
// The reader checks the header, then walks the records: it builds the
// assemblies and part instances itself and lets the kernel read the node
// payloads, the normal table and each part's elements through ISceneGraph3
// and one IVantreStream. Versions 2 and 3 are the flat layout (32-bit tags,
// part records only); later versions are the tree layout (8-bit tags).
//
//   QVMReader reader;
//   reader.SetSceneGraph(sceneGraph);
//   int root = 0, err = 0;
//   reader.ReadStream(storage, u"Geometry.qvm", -1, &root, &err);
//   if (err != QVMReader::kImported) log(reader.lastError());
//
// fatherNode: -1 puts the model under a new assembly named after the stream
// (root id 0 is returned), 0 under the scene root, any other value is the
// internal id of an assembly of the scene: the file's top assembly is then
// dropped and its content hangs under that assembly.
//
// A failed read ends at once with a non-zero errCode; what was read
// completely stays in the scene (a record cut short is removed) and the
// kernel's import is closed. lastError() and the thread's error object
// (IErrorInfo) then hold one line naming what failed and where. Nothing of
// one read carries over to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/quillon/src/qvm_part_instance_table.h"
#include "import/quillon/src/qvm_tracked_stream.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comptr.h"

class QVMReader {
 public:
  // The reader's errCode values.
  enum ErrorCode : int {
    kImported = 0,       // read to its end record, or a version below 2 (nothing read)
    kNotNative = -1,     // the stream starts with neither "QVM" nor "QWD"
    kVersionTooNew = 2,  // the version is above 1102
    kDamaged = 3,        // damaged or truncated data, or a record the kernel refused
    kNotOpened = 4,      // the stream did not open
    kNoFatherNode = 5,   // fatherNode names no assembly of the scene
  };
  static constexpr int kFirstVersion = 2;
  static constexpr int kLastVersion = 1102;

  void SetSceneGraph(ks::ComPtr<ISceneGraph3> sceneGraph) { sceneGraph_ = std::move(sceneGraph); }
  bool hasSceneGraph() const { return sceneGraph_ != nullptr; }

  // The stream `name` of `storage` (null storage: the file `name`). Needs
  // a scene graph.
  void ReadStream(IStorage* storage, const WCHAR* name, int fatherNode, int* rootNode, int* errCode);

  // One line describing the last non-zero errCode; empty after a good read.
  const ks::wstring& lastError() const { return error_; }

 private:
  // Per-read state, reset by Reset() at the start of every read.
  void Reset();
  int ReadOpened(ks::wstring_view name, int fatherNode, int* rootNode);
  int ReadHeader();
  bool ResolveFather(int fatherNode, ks::Bstr& father);
  bool PlaceModel(ks::wstring_view name, int fatherNode, const ks::Bstr& father, int* rootNode);
  bool CreateFileAssembly(ks::wstring_view name);
  ks::Bstr FindAssemblyById(int id);
  bool ReadFlatRecords();
  bool ReadFlatRecord(uint32_t tag);
  bool ReadTreeRecords();
  bool ReadTreeRecord(uint32_t tag);
  bool ReadTag(uint32_t& tag, size_t size);
  bool ReadPartSection(const ks::Bstr& partInstance, int tagSize);
  bool ReadTreePartSection();

  // Node records (qvm_node_records.cpp).
  bool ReadAssemblyRecord();
  bool ReadPartInstanceRecord();
  bool ReadPartRecord();
  bool ReadFlatPartRecord();
  bool FinishPart();
  bool ReadNodePayload(const ks::Bstr& node, const char* record, ks::Bstr& fileGuid);
  bool RemoveNode(const ks::Bstr& node);

  // Checked reads: false (and the failure recorded) on a short read.
  size_t ReadSome(void* dst, size_t n);
  bool Read(void* dst, size_t n, const char* what);
  bool ReadI32(int32_t& v, const char* what);
  bool ReadName(std::string& name, const char* what);

  // Failure recording: each returns false for `return Fail(...)`.
  bool Fail(const std::string& what, int code = kDamaged);
  bool Check(HRESULT hr, const char* call);
  // errCode is taken as it is now: make the call first, then pass both.
  bool CheckCode(HRESULT hr, int errCode, const char* call);
  std::string Where() const;

  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::ComPtr<QVMTrackedStream> stream_;
  ks::wstring error_;
  int failureCode_ = kImported;

  int version_ = 0;
  ks::Bstr root_;
  ks::Bstr currentAssemblyGuid_;
  ks::Bstr currentPartInstanceGuid_;
  int32_t currentPart_ = -1;
  bool attachedToFather_ = false;
  bool topAssemblySeen_ = false;
  std::vector<ks::Bstr> parentStack_;
  QVMPartInstanceTable partInstances_;
  float partTransparency_ = 0.0f;
  uint64_t recordStart_ = 0;  // offset of the tag being handled
};
