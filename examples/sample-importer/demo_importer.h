// KSDemoImporter: a small SDK importer of ".ksdemo" files (see
// demo_model_builder.h), written against the importer contract as an
// importer outside the suite would be: it checks a file's first line, and
// imports by creating a 3D space through the application it is handed,
// filling it through the entity factory and finalizing it. It also lists a
// file's dependencies (its "uses FILE" lines) through IDependencyImporter,
// as dependency XML built with Palisade's DXMLWriter.
#pragma once

#include "dependencies/idependency_reader.h"
#include "import/iks_importer.h"
#include "platform/com/comobject.h"

inline constexpr CLSID CLSID_KSDemoImporter = ks::GuidLiteral("{A2DA5D43-9E35-4419-A7F8-2FB30E50E6AE}");

class KSDemoImporter final : public ks::ComObject<KSDemoImporter, IKS_Importer, IDependencyImporter> {
 public:
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR fileName, IUnknown* result) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR fileName, IUnknown* application, IUnknown* result) override;
  // The importer has no settings.
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return S_OK; }

  // IDependencyImporter: false for a file that is no ksdemo file or when
  // Palisade's writer cannot be created.
  HRESULT STDMETHODCALLTYPE ExploreFile(BSTR fileName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) override;

 private:
  ks::wstring dependencyXml_;
};
