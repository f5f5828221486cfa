#include "import/tarnel/src/catalogue_files.h"

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "utility/vel_special_folders.h"
#include "utility/vel_xml_namespace.h"

namespace tarnel {
namespace {

bool FileExists(const wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HRESULT NewDocument(ComPtr<IKsXmlDocument>& doc) {
  HRESULT hr = KsXmlCreateDocument(doc.Put());
  if (FAILED(hr)) return hr;
  return doc->put_preserveWhiteSpace(VARIANT_TRUE);
}

}  // namespace

wstring CatalogueFiles::InstalledCataloguePath() {
  const WCHAR* folder = VelGetCommonFolder();
  return folder && *folder ? ks::PathJoin(folder, kInstalledCatalogueName) : wstring();
}

void CatalogueFiles::LocateAll() {
  marker_ = 0;
  Locate(kKnownList);
  Locate(kInstalled);
}

void CatalogueFiles::Locate(Kind kind) {
  const VelSpecialFolders& folders = VelSpecialFolders::Instance();
  if (folders.UserProductFolder().empty() || folders.CommonProductFolder().empty()) return;
  const wstring kernel = folders.RootFolder().empty() ? wstring() : folders.RootPath(u"Kernel");
  const wstring candidates[] = {folders.CommonFolder(), folders.CommonAppFolder(), kernel};
  const wstring_view name = kind == kKnownList ? kKnownListName : kInstalledCatalogueName;
  for (size_t i = 0; i < std::size(candidates); ++i) {
    if (candidates[i].empty() || !FileExists(ks::PathJoin(candidates[i], name))) continue;
    (kind == kKnownList ? knownFolder_ : installedFolder_) = candidates[i];
    marker_ = i == 1 ? 2 : 1;
    return;
  }
}

CatalogueStore CatalogueFiles::InstalledStore() {
  return {InstalledCataloguePath(), u"KSIMPORTERS", u"Tarnel.ImportManager2", u"installed-importer catalogue"};
}

HRESULT CatalogueFiles::LoadCatalog(Catalogue& catalogue, bool forChange) const {
  return InstalledStore().Load(catalogue, forChange);
}

HRESULT CatalogueFiles::SaveCatalog(Catalogue& catalogue) const { return InstalledStore().Save(catalogue); }

HRESULT CatalogueFiles::LoadImporterList(ComPtr<IKsXmlDocument>& doc) {
  if (marker_ == 0) Locate(kKnownList);
  HRESULT hr = NewDocument(doc);
  if (FAILED(hr) || knownFolder_.empty()) return hr;
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(ks::Bstr(ks::PathJoin(knownFolder_, kKnownListName)), &ok);  // a failed load leaves it empty
  return S_OK;
}

HRESULT FindInCatalogue(const CatalogueFiles& files, bool forChange, const wstring& query, Catalogue& catalogue,
                        ComPtr<IKsXmlNode>& node) {
  const HRESULT hr = files.LoadCatalog(catalogue, forChange);
  return FAILED(hr) ? hr : SelectNode(catalogue.Node().Get(), query, node);
}

HRESULT UseDefNamespace(IKsXmlDocument* knownList) {
  HRESULT hr = knownList->put_selectionLanguage(ks::Bstr(u"XPath"));
  if (FAILED(hr)) return hr;
  return knownList->put_selectionNamespaces(ks::Bstr(u"xmlns:defNS='" + wstring(kVelXmlNamespaceUri) + u"'"));
}

}  // namespace tarnel
