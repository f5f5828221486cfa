// The registration members: importers enter and leave the installed
// catalogue, and gain or lose extensions.
#include "import/tarnel/src/import_manager.h"

namespace tarnel {
namespace {

HRESULT Root(const Catalogue& catalogue, ComPtr<IKsXmlNode>& root) {
  HRESULT hr = SelectNode(catalogue.Node().Get(), u"/KSIMPORTERS", root);
  if (FAILED(hr)) return hr;
  return root ? S_OK : E_POINTER;
}

// Removes the first importer `query` finds, then appends a new element.
HRESULT ReplaceImporter(const CatalogueFiles& files, const wstring& query, wstring_view name, wstring_view clsid,
                        wstring_view extensions) {
  Catalogue catalogue;
  HRESULT hr = files.LoadCatalog(catalogue, true);
  if (FAILED(hr)) return hr;
  ComPtr<IKsXmlNode> root, old;
  if (FAILED(hr = Root(catalogue, root))) return hr;
  if (FAILED(hr = SelectNode(catalogue.Node().Get(), query, old))) return hr;
  if (old) {
    ComPtr<IKsXmlNode> parent;
    old->get_parentNode(parent.Put());
    if (FAILED(hr = (parent ? parent : root)->removeChild(old.Get(), nullptr))) return hr;
  }
  ComPtr<IKsXmlElement> element;
  if (FAILED(hr = CreateImporterElement(catalogue.doc.Get(), name, clsid, extensions, element))) return hr;
  if (FAILED(hr = root->appendChild(element.Get(), nullptr))) return hr;
  return files.SaveCatalog(catalogue);
}

}  // namespace

HRESULT ImportManager2::Register(BSTR Name, BSTR clsid, BSTR extensions, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  const wstring name = UpperCase(ks::BstrView(Name));
  const HRESULT hr =
      ReplaceImporter(files_, ImporterByName(name), name, UpperCase(ks::BstrView(clsid)), ks::BstrView(extensions));
  if (SUCCEEDED(hr)) *error = VARIANT_TRUE;
  return hr;
}

HRESULT ImportManager2::AddImporter(BSTR ImporterName, BSTR clsid, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_TRUE;
  const wstring name = UpperCase(ks::BstrView(ImporterName));
  const wstring upperClsid = UpperCase(ks::BstrView(clsid));
  const wstring query =
      u"/KSIMPORTERS/IMPORTER[(@NAME=" + XPathLiteral(name) + u") or (@CLSID=" + XPathLiteral(upperClsid) + u")]";
  return ReplaceImporter(files_, query, name, upperClsid, u"");
}

HRESULT ImportManager2::UnRegister(BSTR Name, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, true, ImporterByName(ks::BstrView(Name)), catalogue, importer);
  if (FAILED(hr)) return hr;
  if (importer) {
    ComPtr<IKsXmlNode> root;
    if (FAILED(hr = Root(catalogue, root))) return hr;
    if (FAILED(hr = root->removeChild(importer.Get(), nullptr))) return hr;
    if (FAILED(hr = files_.SaveCatalog(catalogue))) return hr;
  }
  *error = VARIANT_TRUE;
  return S_OK;
}

HRESULT ImportManager2::AddImporterExtension(BSTR ImporterName, BSTR extension, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_FALSE;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, true, ImporterByName(ks::BstrView(ImporterName)), catalogue, importer);
  if (FAILED(hr)) return hr;
  if (!importer) return S_OK;
  bool added = false;
  if (FAILED(hr = AddExtensionIfMissing(catalogue.doc.Get(), importer.Get(), ks::BstrView(extension), added)))
    return hr;
  if (added && FAILED(hr = files_.SaveCatalog(catalogue))) return hr;
  *error = VARIANT_TRUE;
  return S_OK;
}

// The extension is matched exactly as passed (stored extensions are
// upper-case). `error` says whether an extension was removed.
HRESULT ImportManager2::RemoveImporterExtension(BSTR ImporterName, BSTR extension, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_FALSE;
  const wstring query =
      ImporterByName(ks::BstrView(ImporterName)) + u"/EXT[.=" + XPathLiteral(ks::BstrView(extension)) + u"]";
  Catalogue catalogue;
  ComPtr<IKsXmlNode> ext;
  HRESULT hr = FindInCatalogue(files_, true, query, catalogue, ext);
  if (FAILED(hr) || !ext) return hr;
  ComPtr<IKsXmlNode> importer;
  if (FAILED(hr = ext->get_parentNode(importer.Put()))) return hr;
  if (FAILED(hr = importer->removeChild(ext.Get(), nullptr))) return hr;
  if (FAILED(hr = files_.SaveCatalog(catalogue))) return hr;
  *error = VARIANT_TRUE;
  return S_OK;
}

}  // namespace tarnel
