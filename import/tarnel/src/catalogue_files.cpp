#include "import/tarnel/src/catalogue_files.h"

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/com/errorinfo.h"
#include "platform/xml/native.h"
#include "utility/vel_special_folders.h"
#include "utility/vel_xml_namespace.h"

namespace tarnel {
namespace {

constexpr unsigned kCatalogueMode = 0664;

bool FileExists(const wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HRESULT NewDocument(ComPtr<IKsXmlDocument>& doc) {
  HRESULT hr = KsXmlCreateDocument(doc.Put());
  if (FAILED(hr)) return hr;
  return doc->put_preserveWhiteSpace(VARIANT_TRUE);
}

HRESULT Damaged(IKsXmlDocument* doc, const wstring& path) {
  LONG line = 0;
  ks::Bstr reason;
  doc->getParseError(&line, reason.Out());
  wstring text = u"The installed-importer catalogue " + path + u" cannot be read";
  if (line > 0) text += u" (line " + ks::ToUtf16(std::to_string(line)) + u")";
  if (reason.Length() > 0) text += u": " + reason.Str();
  text += u". It is kept unchanged; repair or remove it.";
  return ks::ReportError(TARNEL_E_CATALOGUE_DAMAGED, u"Tarnel.ImportManager2", text.c_str());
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

HRESULT CatalogueFiles::LoadCatalog(Catalogue& catalogue, bool forChange) const {
  const wstring path = InstalledCataloguePath();
  if (path.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  HRESULT hr = NewDocument(catalogue.doc);
  if (FAILED(hr)) return hr;
  const wstring lockPath = path + u".lock";
  if (forChange) {
    catalogue.lock = ks::FileLock(lockPath, kCatalogueMode);
    if (!catalogue.lock.Held()) return HRESULT_FROM_WIN32(GetLastError());
  }
  if (!FileExists(path)) {
    if (!forChange) {
      catalogue.lock = ks::FileLock(lockPath, kCatalogueMode);
      if (!catalogue.lock.Held()) return HRESULT_FROM_WIN32(GetLastError());
    }
    if (!FileExists(path)) {  // another process may have made it meanwhile
      hr = CreateFresh(catalogue);
      if (!forChange) catalogue.lock.Release();
      return hr;
    }
    if (!forChange) catalogue.lock.Release();
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (FAILED(hr = catalogue.doc->load(ks::Bstr(path), &ok))) return hr;
  return ok ? S_OK : Damaged(catalogue.doc.Get(), path);
}

HRESULT CatalogueFiles::CreateFresh(Catalogue& catalogue) const {
  IKsXmlDocument* doc = catalogue.doc.Get();
  ComPtr<IKsXmlNode> declaration;
  HRESULT hr = doc->createProcessingInstruction(ks::Bstr(u"xml"), ks::Bstr(u"version=\"1.0\" encoding=\"UTF-8\""),
                                                declaration.Put());
  if (FAILED(hr) || FAILED(hr = doc->appendChild(declaration.Get(), nullptr))) return hr;
  ComPtr<IKsXmlElement> root;
  if (FAILED(hr = doc->createElement(ks::Bstr(u"KSIMPORTERS"), root.Put()))) return hr;
  if (FAILED(hr = root->put_text(ks::Bstr(u"")))) return hr;
  if (FAILED(hr = doc->appendChild(root.Get(), nullptr))) return hr;
  return SaveCatalog(catalogue);
}

HRESULT CatalogueFiles::SaveCatalog(Catalogue& catalogue) const {
  const wstring path = InstalledCataloguePath();
  if (path.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  std::string bytes;
  HRESULT hr = ks::xml::SaveToBytes(catalogue.doc.Get(), bytes);
  if (FAILED(hr)) return hr;
  if (!ks::WriteFileAtomically(wstring_view(path), bytes, kCatalogueMode)) return HRESULT_FROM_WIN32(GetLastError());
  return S_OK;
}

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
