// The descriptor of a local file: its full path, the system's temporary
// folder, and the flags its link analyser gives it. SetPath names the
// document by the path's file name and extension, takes its read-only
// attribute and classifies it; a path too long for the suite's buffers
// gives a message instead.
//
//   KS3_ViewLocalObjDescriptor document(u"", component);
//   document.SetPath(u"/data/Bracket.qvm");     // title "Bracket.qvm", importer checked
#pragma once

#include "framework/src/documents/ks3_view_obj_descriptor.h"

class KS3_ViewLocalObjDescriptor : public KS3_ViewObjDescriptor {
 public:
  static constexpr size_t kTempFolderLength = 254;

  KS3_ViewLocalObjDescriptor(const WCHAR* name, KS3_BaseComponent* owner);

  void RetargetTo3D() override;
  const WCHAR* GetTitle() override;
  const WCHAR* GetSource() override { return m_path.c_str(); }
  const WCHAR* GetTempFolder() override { return m_tempFolder.c_str(); }
  bool Save(IUnknown* component) override;
  KS3_ViewObjDescriptor* SaveAs(IUnknown* component, const WCHAR* path) override;
  bool SaveBinaries(IUnknown* component, const WCHAR* folder) override;
  bool SaveXml(IUnknown* component, const WCHAR* file) override;
  const WCHAR* GetLocalFile() override { return m_path.c_str(); }

  void SetPath(const WCHAR* path);

 private:
  ks::wstring m_tempFolder;
  ks::wstring m_path;
};

// The system's temporary folder, at most `length` characters (empty when
// it does not fit).
ks::wstring KS3_SystemTempFolder(size_t length);
