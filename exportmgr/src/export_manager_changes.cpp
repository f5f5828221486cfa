// The changing members of the export manager: each holds the catalogue's
// inter-process lock from its load to its save, and the save replaces the
// file atomically, so that registrations running in several processes at
// once all survive. A catalogue that does not parse is kept and the call
// fails naming it.
#include "exportmgr/src/export_manager.h"
#include "exportmgr/src/exporter_catalogue.h"
#include "import/tarnel/catalogue/catalogue_xml.h"
#include "platform/com/com_guard.h"

namespace sendoff {
namespace {

// Replaces the value of an attribute the entry has with a non-empty value
// (as given, whatever its name), else adds it through SetEntryAttribute.
HRESULT PutProperty(IKsXmlNode* entry, wstring_view name, wstring_view value) {
  if (!tarnel::GetNodeAttributeText(entry, name).empty()) {
    ComPtr<IKsXmlElement> element = ks::ComPtr<IKsXmlNode>(entry).As<IKsXmlElement>();
    if (!element) return E_NOINTERFACE;
    return element->setAttribute(ks::Bstr(name), ks::Bstr(value));
  }
  return SetEntryAttribute(entry, name, value);
}

HRESULT RemoveFromParent(IKsXmlNode* node) {
  ComPtr<IKsXmlNode> parent;
  HRESULT hr = node->get_parentNode(parent.Put());
  if (FAILED(hr) || !parent) return FAILED(hr) ? hr : E_UNEXPECTED;
  return parent->removeChild(node, nullptr);
}

bool RootIsCatalogue(IKsXmlDocument* doc) {
  ComPtr<IKsXmlElement> root;
  if (doc->get_documentElement(root.Put()) != S_OK || !root) return false;
  ks::Bstr name;
  root->get_tagName(name.Out());
  return name.Str() == kRootName;
}

}  // namespace

HRESULT ExportManager::AddExporter(LONG exporterID, BSTR exporterName, BSTR expCLSID, BSTR exporterExtension,
                                   VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_TRUE;
  return ks::Guarded([&] {
    const wstring name = UpperCaseAscii(ks::BstrView(exporterName));
    const wstring clsid = UpperCaseAscii(ks::BstrView(expCLSID));
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> old;
    HRESULT hr = FindEntry(true, EntryByNameOrClsid(name, clsid), catalogue, old);
    if (FAILED(hr)) return hr;
    // A catalogue of another kind has nowhere to put an entry.
    if (!RootIsCatalogue(catalogue.doc.Get())) return E_POINTER;
    ComPtr<IKsXmlElement> root;
    if (FAILED(hr = catalogue.doc->get_documentElement(root.Put()))) return hr;
    if (old && FAILED(hr = root->removeChild(old.Get(), nullptr))) return hr;
    ComPtr<IKsXmlElement> entry;
    if (FAILED(hr = CreateExporterElement(catalogue.doc.Get(), exporterID, name, clsid, ks::BstrView(exporterExtension),
                                          entry)))
      return hr;
    if (FAILED(hr = root->appendChild(entry.Get(), nullptr))) return hr;
    if (FAILED(hr = ExporterStore().Save(catalogue))) return hr;
    *error = VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT ExportManager::RemoveExporter(BSTR expCLSID, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_FALSE;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(true, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr) || !entry) return FAILED(hr) ? hr : S_FALSE;
    if (FAILED(hr = RemoveFromParent(entry.Get()))) return hr;
    return ExporterStore().Save(catalogue);
  });
}

HRESULT ExportManager::SetExporterProperty(BSTR expCLSID, BSTR property, BSTR value, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_TRUE;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(true, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr) || !entry) return FAILED(hr) ? hr : S_FALSE;
    const wstring name = tarnel::AttributeName(ks::BstrView(property));
    if (FAILED(hr = PutProperty(entry.Get(), name, ks::BstrView(value)))) return hr;
    if (FAILED(hr = ExporterStore().Save(catalogue))) return hr;
    *error = VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT ExportManager::SetExporterProperties(BSTR expCLSID, BSTR optionStr) {
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(true, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr) || !entry) return FAILED(hr) ? hr : S_FALSE;
    for (const auto& [name, value] : SplitPropertyList(ks::BstrView(optionStr))) {
      // A name that cannot be an attribute (a blank, a slash, nothing) is
      // passed over; the names are used as given.
      if (!IsAttributeName(name)) continue;
      if (FAILED(hr = PutProperty(entry.Get(), name, value))) return hr;
    }
    return ExporterStore().Save(catalogue);
  });
}

HRESULT ExportManager::AddExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL isDefault,
                                            VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_FALSE;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(true, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr) || !entry) return hr;
    ComPtr<IKsXmlNode> ext;
    bool added = false;
    if (FAILED(hr = FindOrAddExtension(catalogue.doc.Get(), entry.Get(), ks::BstrView(extension), ext, added)))
      return hr;
    if (FAILED(hr = SetEntryAttribute(ext.Get(), u"DEFEXP", isDefault == VARIANT_TRUE ? u"1" : u"0"))) return hr;
    if (FAILED(hr = ExporterStore().Save(catalogue))) return hr;
    // Done is answered as S_FALSE with the flag up, as callers expect.
    *error = VARIANT_TRUE;
    return S_FALSE;
  });
}

HRESULT ExportManager::RemoveExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_TRUE;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(true, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr) || !entry) return FAILED(hr) ? hr : S_FALSE;
    ComPtr<IKsXmlNode> ext;
    const wstring upper = UpperCaseAscii(ks::BstrView(extension));
    if (FAILED(hr = tarnel::SelectNode(entry.Get(), u"EXT[.=" + tarnel::XPathLiteral(upper) + u"]", ext))) return hr;
    if (!ext) return S_FALSE;
    if (FAILED(hr = entry->removeChild(ext.Get(), nullptr))) return hr;
    if (FAILED(hr = ExporterStore().Save(catalogue))) return hr;
    *error = VARIANT_FALSE;
    return S_OK;
  });
}

}  // namespace sendoff
