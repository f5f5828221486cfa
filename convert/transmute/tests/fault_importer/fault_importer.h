// KSFaultImporter: a test importer of ".ksfault" files that misbehaves on
// request, for the batch converter's tests of its timeout, memory monitor
// and crash handling. The file's first word says what Import does:
//
//   crash        the process gets SIGSEGV
//   hang         never returns
//   grow N       holds N more megabytes, touched, then never returns
//   sleep S      sleeps S seconds, then imports an empty 3D space
//   fail         reports "The fault file says fail"
//   purevirtual  calls a pure virtual function
//   ok           imports an empty 3D space
//
// SetOptions keeps the last option text, which GetDescriptions hands back
// as its third text.
#pragma once

#include "import/iks_importer.h"
#include "platform/com/comobject.h"

inline constexpr CLSID CLSID_KSFaultImporter = ks::GuidLiteral("{773DB870-B7DA-4424-940C-36E8C71EC355}");

class KSFaultImporter final : public ks::ComObject<KSFaultImporter, IKS_Importer, IKS_ImporterInfo> {
 public:
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR fileName, IUnknown* result) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR fileName, IUnknown* application, IUnknown* result) override;
  // It has no settings to show or keep: set-up has nothing to do.
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE GetID(int* importerId) override;
  HRESULT STDMETHODCALLTYPE SetOptions(BSTR options) override;
  HRESULT STDMETHODCALLTYPE GetDescriptions(BSTR* first, BSTR* description, BSTR* extended) override;

 private:
  ks::wstring options_;
};
