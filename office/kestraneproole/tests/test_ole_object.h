// The smallest concrete object over the holder and its persistence, as the
// server's classes build on them: a class id, an extent and its clean flag.
// The abstract operations a viewer would carry answer E_NOTIMPL here.
#pragma once

#include <cstdint>

#include "office/kestraneproole/kestraneproole_ids.h"
#include "office/kestraneproole/src/kso_ole_base.h"
#include "office/kestraneproole/src/kso_ole_persist_file.h"
#include "office/kestraneproole/src/kso_ole_persist_storage.h"

namespace proole_test {

class TestOleObject final : public proole::KSOOleBase,
                            public proole::KSOleIPersistStorage<TestOleObject>,
                            public proole::KSOleIPersistFile {
 public:
  TestOleObject() : KSOleIPersistFile(static_cast<KSOOleBase&>(*this)) {}

  HRESULT UpdatePreview() override { return E_NOTIMPL; }
  HRESULT QueryClassID(CLSID* clsid) override {
    *clsid = CLSID_KestraneOleDll;
    return S_OK;
  }
  HRESULT SaveDocument() override { return E_NOTIMPL; }
  HRESULT LoadDocument(bool) override { return E_NOTIMPL; }
  HRESULT QueryClientSite(IOleClientSite** site) override {
    *site = nullptr;
    return S_OK;
  }

  void GetExtentHimetric(uint32_t& cx, uint32_t& cy) const { cx = cx_, cy = cy_; }
  void SetExtentHimetric(uint32_t cx, uint32_t cy) { cx_ = cx, cy_ = cy; }
  void SetPropertiesClean() { propertiesClean_ = true; }
  bool PropertiesClean() const { return propertiesClean_; }

  IPersistStorage* Storage() { return this; }
  IPersistFile* File() { return this; }

  // Lives on the test's stack: the counts change nothing.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

 private:
  uint32_t cx_ = 2540, cy_ = 1905;
  bool propertiesClean_ = false;
};

}  // namespace proole_test
