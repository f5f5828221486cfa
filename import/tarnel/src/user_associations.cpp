// The user's extension associations: the USERASSOC element of the
// installed catalogue, one EXT child per extension naming the importer
// chosen for it. Importer selection asks them first.
#include <vector>

#include "import/tarnel/src/import_manager.h"
#include "import/tarnel/src/split_list.h"
#include "platform/com/com_guard.h"

namespace tarnel {
namespace {

constexpr wstring_view kAssociations = u"/KSIMPORTERS/USERASSOC";

bool IsClsidLength(size_t length) { return length >= 32 && length <= 38; }

wstring Association(wstring_view extension) {
  return wstring(kAssociations) + u"/EXT[.=" + XPathLiteral(extension) + u"]";
}

HRESULT ReplaceBstr(BSTR* target, wstring_view text) {
  return ks::Guarded([&] {
    BSTR copy = ks::NewBstr(text);
    SysFreeString(*target);
    *target = copy;
    return S_OK;
  });
}

// The association element, created (in the root's default namespace, if
// any) and appended to the root when missing; null when there is no root.
HRESULT AssociationElement(const Catalogue& catalogue, ComPtr<IKsXmlNode>& element) {
  HRESULT hr = SelectNode(catalogue.Node().Get(), wstring(kAssociations), element);
  if (FAILED(hr) || element) return hr;
  ComPtr<IKsXmlNode> root;
  if (FAILED(hr = SelectNode(catalogue.Node().Get(), u"/KSIMPORTERS", root)) || !root) return hr;
  wstring uri;
  GetDefaultNamespace(catalogue.doc.Get(), uri);
  ComPtr<IKsXmlElement> created;
  if (FAILED(hr = catalogue.doc->createElementNS(ks::Bstr(u"USERASSOC"), ks::Bstr(uri), created.Put()))) return hr;
  if (FAILED(hr = root->appendChild(created.Get(), nullptr))) return hr;
  return SelectNode(catalogue.Node().Get(), wstring(kAssociations), element);
}

}  // namespace

HRESULT ImportManager2::CLSIDUserAssocExtAdd(BSTR sObjFileExt, BSTR sCLSID) {
  const wstring_view extensions = ks::BstrView(sObjFileExt);
  const wstring_view clsid = ks::BstrView(sCLSID);
  if (extensions.size() < 2 || !IsClsidLength(clsid.size())) return S_OK;
  std::vector<wstring> pieces;
  if (!SplitList(u';', UpperCase(extensions), pieces)) return S_OK;
  Catalogue catalogue;
  HRESULT hr = files_.LoadCatalog(catalogue, true);
  if (FAILED(hr)) return hr;
  ComPtr<IKsXmlNode> associations, root;
  if (FAILED(hr = AssociationElement(catalogue, associations)) || !associations) return hr;
  if (FAILED(hr = associations->get_parentNode(root.Put()))) return hr;
  for (const wstring& piece : pieces) {
    ComPtr<IKsXmlNode> earlier;
    if (FAILED(hr = SelectNode(catalogue.Node().Get(), Association(piece), earlier))) return hr;
    if (earlier && FAILED(hr = associations->removeChild(earlier.Get(), nullptr))) return hr;
    ComPtr<IKsXmlElement> ext;
    if (FAILED(hr = catalogue.doc->createElement(ks::Bstr(u"EXT"), ext.Put()))) return hr;
    if (FAILED(hr = ext->put_text(ks::Bstr(piece)))) return hr;
    if (FAILED(hr = SetNodeAttribute(ext.Get(), u"CLSID", clsid))) return hr;
    if (FAILED(hr = SetNodeAttribute(ext.Get(), u"AAA", u"FileTypeAttrValue"))) return hr;
    if (FAILED(hr = associations->appendChild(ext.Get(), nullptr))) return hr;
    // The association element stays the root's last child.
    if (FAILED(hr = root->appendChild(associations.Get(), nullptr))) return hr;
  }
  if (FAILED(hr = files_.SaveCatalog(catalogue))) return hr;
  return S_FALSE;
}

HRESULT ImportManager2::CLSIDUserGetByExt(BSTR* sObjFileExt, BSTR* sCLSID, VARIANT_BOOL vbCheckOnly) {
  if (!sObjFileExt || !sCLSID) return E_POINTER;
  const wstring_view asked = ks::BstrView(*sObjFileExt);
  if (asked.size() < 2) return S_OK;
  wstring extension = UpperCase(asked);
  if (extension.back() == u';') std::erase(extension, u';');
  Catalogue catalogue;
  ComPtr<IKsXmlNode> association;
  HRESULT hr = FindInCatalogue(files_, false, Association(extension), catalogue, association);
  if (FAILED(hr) || FAILED(hr = ReplaceBstr(sCLSID, wstring(ks::BstrView(*sCLSID)))) || !association) return hr;
  const wstring stored = GetNodeAttributeText(association.Get(), u"CLSID");
  if (!IsClsidLength(stored.size())) return S_OK;
  if (!vbCheckOnly && FAILED(hr = ReplaceBstr(sCLSID, stored))) return hr;
  return S_FALSE;
}

// Does nothing: associations are removed one at a time.
HRESULT ImportManager2::CLSIDUserAssocExtRemAll(VARIANT_BOOL /*bSaveToDisk*/) { return S_OK; }

// Removes the association of the extension only when it names `sCLSID`,
// so one importer's clean-up cannot drop the user's choice of another. 1
// when a change was saved, 0 otherwise.
HRESULT ImportManager2::CLSIDUserAssocExtRem(BSTR sObjFileExt, BSTR sCLSID, VARIANT_BOOL vbSaveToDisk) {
  const wstring_view extension = ks::BstrView(sObjFileExt);
  const wstring_view clsid = ks::BstrView(sCLSID);
  if (extension.size() < 2 || !IsClsidLength(clsid.size())) return S_OK;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> association;
  HRESULT hr = FindInCatalogue(files_, true, Association(UpperCase(extension)), catalogue, association);
  if (FAILED(hr) || !association) return hr;
  if (UpperCase(GetNodeAttributeText(association.Get(), u"CLSID")) != UpperCase(clsid)) return S_OK;
  ComPtr<IKsXmlNode> associations;
  if (FAILED(hr = association->get_parentNode(associations.Put()))) return hr;
  if (FAILED(hr = associations->removeChild(association.Get(), nullptr))) return hr;
  if (vbSaveToDisk != VARIANT_TRUE) return S_OK;
  if (FAILED(hr = files_.SaveCatalog(catalogue))) return hr;
  return S_FALSE;
}

}  // namespace tarnel
