// The 2D viewer's link analyser: holds a document's path and tells whether
// it names a file (a local path, a UNC path or a file URL). The component
// builds one while it decides whether its "OpenXML" verb can run.
//
//   KS_2DLinkAnalizer link(path, u"", host);
//   if (link.IsFilePath()) ...
//
// On this platform an absolute POSIX path ("/data/x.emf") stands where
// Windows has a drive letter, so a path that begins with '/' is a file path
// too.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

namespace ks2dviewer {

class KS_2DLinkAnalizer {
 public:
  // Copies both texts (null is empty) and holds a reference on `host`.
  KS_2DLinkAnalizer(const WCHAR* path, const WCHAR* secondText, IUnknown* host);
  virtual ~KS_2DLinkAnalizer() = default;
  KS_2DLinkAnalizer(const KS_2DLinkAnalizer&) = delete;
  KS_2DLinkAnalizer& operator=(const KS_2DLinkAnalizer&) = delete;

  // True for a path holding "file://" anywhere, beginning with two
  // backslashes or with '/', or whose second character is a colon.
  bool IsFilePath() const;

  // The component sets it to the utility library's test for Windows 98 or Me.
  bool m_win98OrMe = false;
  ks::wstring m_path;
  ks::ComPtr<IUnknown> m_host;
  ks::wstring m_secondText;
};

}  // namespace ks2dviewer
