// DependencyReader: explores a file through its importer and enumerates
// the files it depends on (idependency_reader.h). The import manager
// chooses the importer by GetImporterCLSIDFromFileName (the choice by
// extension, association and content); an importer that answers
// IDependencyImporter gives the dependency XML, which a DXMLReader reads.
// A ".3D" document is not explored. Each ExploreFile replaces the list,
// the position and the XML of the one before.
#pragma once

#include <vector>

#include "dependencies/idependency_reader.h"
#include "platform/com/comobject.h"

namespace palisade {

class DependencyReader final : public ks::ComObject<DependencyReader, ks::Dual<IDependencyReader>> {
 public:
  HRESULT STDMETHODCALLTYPE ExploreFile(BSTR fileName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetFirstFile(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE GetNextFile(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE GetNumberOfDependents(LONG* count) override;

 private:
  // Asks the file's importer; the XML stays empty when there is none or it
  // lists nothing. Only a failure code of the import manager is returned.
  HRESULT ExploreWithImporter(BSTR fileName);

  ks::wstring xml_;
  std::vector<ks::wstring> dependents_;
  size_t position_ = 0;
};

}  // namespace palisade
