// The document kinds: each binds one worksheet to the viewer component the
// host makes for it (IWorksheetComponentMgr::CreateComponent) or to the
// host's active one, and loads into that viewer a document an importer
// built in memory. The 3D kind wants an object answering IOrbis, the 2D
// kind IPlover; the generic kind keeps no viewer.
//
//   auto kind = atelier3d::MakeQuayComponent(WorksheetTypeRaster, manager);   // the 2D kind
//   WksCheck(kind->CreateComponent(uid));
#pragma once

#include <memory>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "workspace/iworkspace_host.h"

namespace atelier3d {

class WksQuayComponent {
 public:
  explicit WksQuayComponent(IWorksheetComponentMgr* manager, const char16_t* defaultName);
  virtual ~WksQuayComponent() = default;
  WksQuayComponent(const WksQuayComponent&) = delete;
  WksQuayComponent& operator=(const WksQuayComponent&) = delete;

  // The UID of the host's active document when it is of this kind.
  virtual HRESULT AttachToActive(BSTR* uid) = 0;
  virtual HRESULT CreateComponent(BSTR uid) = 0;
  virtual HRESULT LoadDocument(IUnknown* document) = 0;
  virtual ks::Bstr GetName() { return name_; }

 protected:
  // Asks the host for the active component and queries it for `iid`.
  HRESULT FindActive(const IID& iid, ks::ComPtr<IUnknown>& control, ks::Bstr& uid);
  // CreateComponent(type, uid) on the host, the viewer queried for `iid`.
  HRESULT Create(WorksheetType type, BSTR uid, const IID& iid, ks::ComPtr<IUnknown>& control);

  ks::ComPtr<IWorksheetComponentMgr> manager_;
  ks::Bstr name_;
};

// 5 the 3D kind; 3, 4 and 6 the 2D kind; 7 the generic kind; null otherwise.
std::unique_ptr<WksQuayComponent> MakeQuayComponent(WorksheetType type, IWorksheetComponentMgr* manager);

// The worksheet type of an importer's finished document (5 for a 3D space
// or scene, 6 for a paper space or page, 0 otherwise).
WorksheetType ClassifyQuayDocument(IUnknown* document);

}  // namespace atelier3d
