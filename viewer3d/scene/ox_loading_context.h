// OX_LoadingContext: where one load of the 3D control comes from (a file, a
// URL, a member of an unpacked .3D package, a storage stream) and the
// folder in which its companion files (geometry, status and PMI files) are
// looked for. The loading code builds one per load.
//
//   OX_LoadingContext local(u"/data/models/engine.3d");   // kind 0, folder "/data/models/"
//   OX_LoadingContext web(u"http://host/m/a.qvm");        // kind 2, folder "http://host/m/"
//   OX_LoadingContext stream(storage, u"view3D.xml");     // kind 10, empty folder, one reference
//   OX_LoadingContext member(OX_LoadingContext::kPackage, workFolder, version);   // kind 4
//
// Kinds: 0 local path (drive letter or absolute POSIX path), 1 network
// path (UNC), 2 URL, 3 numbered source, 4 object source or package member,
// 10 storage stream, 100 not classified. The storage reference is dropped
// by ReleaseStorage or, when the loader never called it, by the destructor.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/storage.h"

class OX_LoadingContext {
 public:
  static constexpr int kLocal = 0;
  static constexpr int kNetwork = 1;
  static constexpr int kUrl = 2;
  static constexpr int kNumbered = 3;
  static constexpr int kObject = 4;
  static constexpr int kStorage = 10;
  static constexpr int kUnclassified = 100;
  static constexpr int kFolderSize = 4096;
  static constexpr int kNameSize = 256;

  // Selects the package-member constructor.
  enum PackageTag { kPackage };

  explicit OX_LoadingContext(const WCHAR* path);
  OX_LoadingContext(void* object, int value);
  OX_LoadingContext(int number, int value);
  explicit OX_LoadingContext(int kind);
  // Keeps one reference on the storage; the folder stays empty.
  OX_LoadingContext(IStorage* storage, const WCHAR* name);
  // A member of a .3D package unpacked into workFolder, of that format version.
  OX_LoadingContext(PackageTag, const WCHAR* workFolder, int version);
  OX_LoadingContext(const OX_LoadingContext&) = delete;
  OX_LoadingContext& operator=(const OX_LoadingContext&) = delete;
  ~OX_LoadingContext();

  // Sets the folder from the path and classifies it (a storage source only
  // clears its folder). A path too long for the folder gives kind 100 and
  // an empty folder.
  void Classify(const WCHAR* path);
  void SetFolder(const WCHAR* path) { Classify(path); }
  // Drops the storage reference and clears the pointer.
  void ReleaseStorage();
  // The storage, no reference added.
  IStorage* GetStorage() const { return m_storage; }

  int GetKind() const { return m_kind; }
  int GetValue() const { return m_value; }
  int GetVersion() const { return m_value; }
  int GetNumber() const { return m_number; }
  void* GetObject() const { return m_object; }
  const WCHAR* GetFolder() const { return m_folder; }
  const WCHAR* GetName() const { return m_name; }
  void SetName(const WCHAR* name);
  // The name a scene description gives its geometry: at most
  // kMaxGeometryName characters are kept.
  static constexpr size_t kMaxGeometryName = 240;
  void SetGeometryName(const WCHAR* name);
  const WCHAR* GetWorkFolder() const { return m_workFolder; }
  // The string that receives the resolved file name of an import (may be null).
  ks::wstring* GetResolvedName() const { return m_resolvedName; }
  void SetResolvedName(ks::wstring* target) { m_resolvedName = target; }

 private:
  int m_kind = kUnclassified;
  int m_value = 0;
  WCHAR m_folder[kFolderSize] = {};
  WCHAR m_name[kNameSize] = {};
  int m_number = 0;
  void* m_object = nullptr;     // not owned
  IStorage* m_storage = nullptr;   // one reference
  WCHAR m_workFolder[kFolderSize] = {};
  ks::wstring* m_resolvedName = nullptr;   // the loader's; not owned
};
