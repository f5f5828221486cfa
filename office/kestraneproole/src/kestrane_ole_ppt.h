// KestraneOlePPT ("Orvane.Reader.PPT"): the object PowerPoint slides carry,
// registered as a control rather than an insertable object. It is the
// shared object (kso_ole_object.h) but for these answers:
// - the primary and in-place verbs, while the document is shown in a
//   separate window, bring that window to the front and fail (E_FAIL);
// - the hide verb refreshes the preview (never saving the workspace back),
//   asks nothing and keeps the object in place with its viewer;
// - in-place deactivation reports S_OK also when it failed;
// - Close leaves the document file alone (an owned copy still goes when
//   the object goes);
// - SetExtent leaves the storage state as it was;
// - IProvideClassInfo2::GetGUID names _IKSReaderEvents as the default source.
#pragma once

#include "office/kestraneproole/kestraneproole_ids.h"
#include "office/kestraneproole/src/kso_ole_object.h"

namespace proole {

class KestraneOlePPT final : public KSOleObject {
 public:
  KestraneOlePPT() : KSOleObject(CLSID_KestraneOlePPT) {}

  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

 protected:
  HRESULT OnPrimaryVerb(const RECT* position, HWND parent) override;
  HRESULT OnPreVerbHide() override { return RefreshPreview(false); }
  // The preview was refreshed before the hide; nothing is left to do after it.
  HRESULT OnPostVerbHide() override { return S_OK; }
  void AfterClose() override {}
  bool ExtentMarksStorage() const override { return false; }
};

}  // namespace proole
