// The descriptor of a document opened from a local file: the user who runs
// the program, the file's full path, its name with extension as the source
// text and its read-only attribute, and the document's parts written
// through the 2D control's private face (IPloverPrivate).
//
//   KS_2DViewLocalObjDescriptor d(u"plan");
//   d.m_owner = component;             // its language module gives text 170
//   d.SetPath(u"/data/plan.xml");      // source "plan.xml", read-only from the file
//   d.GetTitle();                      // "plan.xml", or "plan.xml" + text 170 when read-only
#pragma once

#include "components/viewer2d/src/documents/ks_2dview_obj_descriptor.h"

namespace ks2dviewer {

class KS_2DViewLocalObjDescriptor : public KS_2DViewObjDescriptor {
 public:
  // The longest user name kept; a longer one, or a failed read, leaves it empty.
  static constexpr DWORD kUserNameLength = 254;
  static constexpr UINT kReadOnlySuffixText = 170;

  explicit KS_2DViewLocalObjDescriptor(const WCHAR* source);

  // The source text becomes the path's file name with its extension, the
  // full path the path itself; the read-only flag follows the file's
  // attribute and stays as it was when the attributes cannot be read.
  void SetPath(const WCHAR* path);

  const WCHAR* GetTitle() override;
  const WCHAR* GetLocalPath() override { return m_fullPath.c_str(); }
  const WCHAR* GetUserName() override { return m_userName.c_str(); }
  bool SaveBinaries(IPlover* control, const WCHAR* folder) override;
  bool SaveXML(IPlover* control, const WCHAR* path) override;

  ks::wstring m_userName;
  ks::wstring m_fullPath;
};

// The last part of `path` (after its last '/' or '\', or after a drive's
// colon): the file name followed by its extension.
ks::wstring FileNameWithExtension(const ks::wstring& path);

}  // namespace ks2dviewer
