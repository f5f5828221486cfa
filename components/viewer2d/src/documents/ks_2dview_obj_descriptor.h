// The 2D viewer component's description of the document it shows: where it
// came from, its title, whether the file is read-only and whether it was
// changed, and how its parts are written into the working folder. The
// component makes one when a document is loaded (KS_2DViewLocalObjDescriptor
// for a local file), sets its owner and keeps it while the document is open.
//
//   VelPointer<KS_2DViewObjDescriptor> d(new KS_2DViewLocalObjDescriptor(u"plan"));
//   d->m_owner = this;
//   static_cast<KS_2DViewLocalObjDescriptor*>(d.get())->SetPath(path);
//   settings->put_UserName(ks::Bstr(d->GetUserName()));
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

struct IPlover;

namespace ks2dviewer {

class KS_2DViewerOwner;

class KS_2DViewObjDescriptor {
 public:
  static constexpr size_t kErrorTextLength = 4095;

  explicit KS_2DViewObjDescriptor(const WCHAR* source);
  virtual ~KS_2DViewObjDescriptor() = default;
  KS_2DViewObjDescriptor(const KS_2DViewObjDescriptor&) = delete;
  KS_2DViewObjDescriptor& operator=(const KS_2DViewObjDescriptor&) = delete;

  // The title shown for the document; kept in m_title.
  virtual const WCHAR* GetTitle() = 0;
  virtual const WCHAR* GetLocalPath() = 0;
  virtual const WCHAR* GetUserName() = 0;
  // Writes the document's binary parts into `folder`; false when they were
  // not written. A failing call of the control raises VelComError.
  virtual bool SaveBinaries(IPlover* control, const WCHAR* folder) = 0;
  // Writes the document's XML to `path`; as SaveBinaries.
  virtual bool SaveXML(IPlover* control, const WCHAR* path) = 0;

  ks::wstring m_source;
  ks::wstring m_title;
  bool m_readOnly = false;
  bool m_modified = false;
  // What the component's failure messages show; empty until it writes one.
  WCHAR m_errorText[kErrorTextLength + 1] = {};
  KS_2DViewerOwner* m_owner = nullptr;
};

}  // namespace ks2dviewer
