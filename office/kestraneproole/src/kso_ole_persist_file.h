// KSOleIPersistFile: IPersistFile of an Office OLE object. Load points the
// object at a .3D file (not owned; the viewer opens it at the next
// activation), Save copies the current document to a file, GetCurFile names
// the document ("*.3D" without one).
#pragma once

#include "office/kestraneproole/src/kso_ole_base.h"
#include "platform/com/persist_file.h"

namespace proole {

class KSOleIPersistFile : public IPersistFile {
 public:
  // What ks::ComObject answers QueryInterface with for this base.
  using Interface = IPersistFile;

  explicit KSOleIPersistFile(KSOOleBase& holder) : holder_(&holder) {}

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD mode) override;
  // E_FAIL without a document; the file written whole beside its target
  // and renamed over it; the current document stays as it is.
  HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL remember) override;
  // A save leaves nothing pending: the file is whole when Save returns.
  HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) override;

 protected:
  // A COM object lists this among its bases, made before its holder part:
  // it names the holder from its constructor.
  KSOleIPersistFile() = default;
  void AttachHolder(KSOOleBase& holder) { holder_ = &holder; }

 private:
  KSOOleBase* holder_ = nullptr;
};

}  // namespace proole
