// The older import manager Tarn, as far as the 3D control uses it: the
// enumeration of its importers and their extensions, and the creation of
// an importer by name. The component lies outside the suite; its class
// and interface ids are the ones it is installed under.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

inline constexpr CLSID CLSID_KS_OlderImportManager = ks::GuidLiteral("{43DBE520-5987-11D3-B4DB-005004B35102}");

struct IKS_OlderImportManager : IUnknown {
  // found: 1 with the id, 0 at the end.
  virtual HRESULT STDMETHODCALLTYPE GetFirstImporter(int* id, int* found) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextImporter(int* id, int* found) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterName(int id, BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstExtension(int id, BSTR* extension) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextExtension(int id, BSTR* extension) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateImporter(BSTR name, IUnknown** importer) = 0;

 protected:
  ~IKS_OlderImportManager() = default;
};
KS_DECLARE_IID(IKS_OlderImportManager, "{D3732A20-5986-11D3-B4DB-005004B35102}");
