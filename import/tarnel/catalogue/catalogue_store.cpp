/*
 * Loads, creates and saves one XML catalogue file. Load fills the caller's LockedCatalogue with a
 * document, has CreateFresh build and save one when the file is absent, and turns content that
 * does not parse into an error through Damaged. The lock travels in the same LockedCatalogue, and
 * Save takes none itself: it relies on the caller having loaded for change and still holding that
 * object.
 */
#include "import/tarnel/catalogue/catalogue_store.h"

#include <string>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/wholefile.h"
#include "platform/com/bstr.h"
#include "platform/com/errorinfo.h"
#include "platform/xml/native.h"

namespace tarnel {
namespace {

constexpr unsigned kCatalogueStoreMode = 0664;

bool CatalogueFileExists(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

HRESULT CatalogueStore::Load(LockedCatalogue& catalogue, bool forChange) const {
  if (path.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  HRESULT hr = KsXmlCreateDocument(catalogue.doc.Put());
  if (FAILED(hr) || FAILED(hr = catalogue.doc->put_preserveWhiteSpace(VARIANT_TRUE))) return hr;
  const ks::wstring lockPath = path + u".lock";
  // A writer locks before it even looks for the file, so the version it reads is the one its Save
  // replaces; locking after the load would let another writer's change be lost.
  if (forChange) {
    catalogue.lock = ks::FileLock(lockPath, kCatalogueStoreMode);
    if (!catalogue.lock.Held()) return HRESULT_FROM_WIN32(GetLastError());
  }
  if (!CatalogueFileExists(path)) {
    if (!forChange) {
      catalogue.lock = ks::FileLock(lockPath, kCatalogueStoreMode);
      if (!catalogue.lock.Held()) return HRESULT_FROM_WIN32(GetLastError());
    }
    if (!CatalogueFileExists(path)) {  // another process may have made it meanwhile
      hr = CreateFresh(catalogue);
      // The fresh document is already in memory, so no load follows. A reader gives the lock back
      // even when creation failed; a writer keeps it for its own Save.
      if (!forChange) catalogue.lock.Release();
      return hr;
    }
    if (!forChange) catalogue.lock.Release();
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (FAILED(hr = catalogue.doc->load(ks::Bstr(path), &ok))) return hr;
  // A parse failure shows as a false `ok` beside a succeeding HRESULT, so both are tested.
  return ok ? S_OK : Damaged(catalogue.doc.Get());
}

HRESULT CatalogueStore::Save(LockedCatalogue& catalogue) const {
  if (path.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  std::string bytes;
  // Serialised in full before the file is touched, so a failure here leaves the old version in
  // place.
  const HRESULT hr = ks::xml::SaveToBytes(catalogue.doc.Get(), bytes);
  if (FAILED(hr)) return hr;
  if (!ks::WriteFileAtomically(ks::wstring_view(path), bytes, kCatalogueStoreMode))
    return HRESULT_FROM_WIN32(GetLastError());
  return S_OK;
}

HRESULT CatalogueStore::CreateFresh(LockedCatalogue& catalogue) const {
  IKsXmlDocument* doc = catalogue.doc.Get();
  ks::ComPtr<IKsXmlNode> declaration;
  HRESULT hr = doc->createProcessingInstruction(ks::Bstr(u"xml"), ks::Bstr(u"version=\"1.0\" encoding=\"UTF-8\""),
                                                declaration.Put());
  if (FAILED(hr) || FAILED(hr = doc->appendChild(declaration.Get(), nullptr))) return hr;
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(hr = doc->createElement(ks::Bstr(rootName), root.Put()))) return hr;
  if (FAILED(hr = root->put_text(ks::Bstr(u"")))) return hr;
  if (FAILED(hr = doc->appendChild(root.Get(), nullptr))) return hr;
  return Save(catalogue);
}

HRESULT CatalogueStore::Damaged(IKsXmlDocument* doc) const {
  LONG line = 0;
  ks::Bstr reason;
  doc->getParseError(&line, reason.Out());
  ks::wstring text = u"The " + ks::wstring(what) + u" " + path + u" cannot be read";
  if (line > 0) text += u" (line " + ks::ToUtf16(std::to_string(line)) + u")";
  if (reason.Length() > 0) text += u": " + reason.Str();
  text += u". It is kept unchanged; repair or remove it.";
  return ks::ReportError(CATALOGUE_E_DAMAGED, source, text.c_str());
}

}  // namespace tarnel
