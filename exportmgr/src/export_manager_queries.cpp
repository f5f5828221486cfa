// The lookups of the export manager: each loads the catalogue afresh,
// without taking its lock (writers replace the file atomically, so the
// load sees one whole version).
#include <climits>

#include "exportmgr/src/export_manager.h"
#include "exportmgr/src/exporter_catalogue.h"
#include "import/tarnel/catalogue/catalogue_xml.h"
#include "platform/com/com_guard.h"

namespace sendoff {
namespace {

// The attribute text of the first entry of `query`; S_FALSE when there is none.
HRESULT EntryAttribute(const wstring& query, wstring_view attribute, wstring& text) {
  // The catalogue is declared before the entry, so the entry is released first when the function
  // ends.
  tarnel::LockedCatalogue catalogue;
  ComPtr<IKsXmlNode> entry;
  const HRESULT hr = FindEntry(false, query, catalogue, entry);
  if (FAILED(hr)) return hr;
  if (!entry) return S_FALSE;
  // An entry without the attribute still gives S_OK, with an empty text; S_FALSE is kept for a
  // missing entry.
  text = tarnel::GetNodeAttributeText(entry.Get(), attribute);
  return S_OK;
}

// The attribute of the entry as a new string; null and S_FALSE without one.
HRESULT AnswerAttribute(const wstring& query, wstring_view attribute, BSTR* out) {
  // The pointer is tested and cleared before the guarded part, so a call that fails or finds
  // nothing leaves a null string behind instead of whatever the caller had there.
  if (!out) return E_POINTER;
  *out = nullptr;
  return ks::Guarded([&] {
    wstring text;
    const HRESULT hr = EntryAttribute(query, attribute, text);
    return hr == S_OK ? ReturnText(text, out) : hr;
  });
}

// The ID of the first matching entry as a number. The answer stays 0 unless S_OK is returned, so
// callers must look at the result to tell a stored 0 from no ID.
HRESULT AnswerId(const wstring& query, LONG* id) {
  if (!id) return E_POINTER;
  *id = 0;
  return ks::Guarded([&] {
    wstring text;
    const HRESULT hr = EntryAttribute(query, u"ID", text);
    if (hr != S_OK) return hr;
    const LONG value = ConvertId(text);
    // ConvertId gives 0 for an empty text and for "abc" alike, so emptiness is tested on the text
    // itself: "" answers S_FALSE, "abc" answers S_OK with 0. The two limits also count as no ID,
    // because a clamped value cannot be told from a real one: "2147483647" and "99999999999" both
    // convert to INT_MAX.
    if (text.empty() || value == INT_MIN || value == INT_MAX) return S_FALSE;
    *id = value;
    return S_OK;
  });
}

// "NAME:CLSID;" for every node of the list ("NULL" for an empty part).
wstring NameClsidList(IKsXmlNodeList* entries) {
  wstring list;
  for (LONG i = 0; i < tarnel::Length(entries); ++i) {
    const ComPtr<IKsXmlNode> entry = tarnel::Item(entries, i);
    const wstring name = tarnel::GetNodeAttributeText(entry.Get(), u"NAME");
    const wstring clsid = tarnel::GetNodeAttributeText(entry.Get(), u"CLSID");
    // An entry VRML with the CLSID {D00D-1} adds "VRML:{D00D-1};", and one with neither attribute
    // adds "NULL:NULL;". The closing semicolon is written for the last entry too.
    list += (name.empty() ? u"NULL" : name) + u":" + (clsid.empty() ? u"NULL" : clsid) + u";";
  }
  return list;
}

// The local catalogue is gone when this returns, so callers work on the node list alone; it suits
// lookups, since nothing could be saved afterwards.
HRESULT SelectEntries(const wstring& query, ComPtr<IKsXmlNodeList>& entries) {
  tarnel::LockedCatalogue catalogue;
  const HRESULT hr = ExporterStore().Load(catalogue, false);
  return FAILED(hr) ? hr : tarnel::SelectNodes(catalogue.Node().Get(), query, entries);
}

bool SameNoCase(wstring_view a, wstring_view b) { return UpperCaseAscii(a) == UpperCaseAscii(b); }

}  // namespace

// A missing entry answers S_FALSE and null, whereas an entry without the property answers S_OK and
// an empty string.
HRESULT ExportManager::GetExporterProperty(BSTR expCLSID, BSTR property, BSTR* value) {
  // The name as given: a property set with blanks or slashes is stored
  // under another name and not found by it.
  return AnswerAttribute(EntryByClsid(ks::BstrView(expCLSID)), ks::BstrView(property), value);
}

HRESULT ExportManager::GetExporterProperties(BSTR expCLSID, BSTR* optionStr) {
  if (!optionStr) return E_POINTER;
  *optionStr = nullptr;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(false, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    // Unlike the single-property lookup, a missing entry is S_OK here, with the string left null.
    if (FAILED(hr) || !entry) return FAILED(hr) ? hr : S_OK;
    ComPtr<IKsXmlElement> element = entry.As<IKsXmlElement>();
    LONG count = 0;
    // The element is tested first, because after a failed cast hr still holds the success of
    // FindEntry and would hide the error.
    if (!element || FAILED(hr = element->get_attributeCount(&count))) return element ? hr : E_NOINTERFACE;
    wstring list;
    for (LONG i = 0; i < count; ++i) {
      ks::Bstr name, text;
      if (FAILED(hr = element->getAttributeAt(i, name.Out(), text.Out()))) return hr;
      // The two keys are left out in whatever case they were written; the ID is listed like a
      // property, as in "ID:7;my_prop:x;".
      if (SameNoCase(name.Str(), u"NAME") || SameNoCase(name.Str(), u"CLSID")) continue;
      // This is the form SplitPropertyList reads. A colon inside a value survives the round trip,
      // as the split is made at the first one.
      list += name.Str() + u":" + text.Str() + u";";
    }
    return list.empty() ? S_OK : ReturnText(list, optionStr);
  });
}

HRESULT ExportManager::GetExporterExtensions(BSTR expCLSID, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ks::Guarded([&] {
    tarnel::LockedCatalogue catalogue;
    ComPtr<IKsXmlNode> entry;
    HRESULT hr = FindEntry(false, EntryByClsid(ks::BstrView(expCLSID)), catalogue, entry);
    if (FAILED(hr)) return hr;
    wstring list;
    // A missing entry skips the loop and ends in an empty string with S_OK, so the answer is the
    // same as for an exporter without extensions.
    if (entry) {
      ComPtr<IKsXmlNodeList> exts;
      if (FAILED(hr = tarnel::SelectNodes(entry.Get(), u"EXT", exts))) return hr;
      for (LONG i = 0; i < tarnel::Length(exts.Get()); ++i)
        list += tarnel::NodeText(tarnel::Item(exts.Get(), i).Get()) + u";";
    }
    return ReturnText(list, value);
  });
}

HRESULT ExportManager::GetExporterCLSIDFromName(BSTR expName, BSTR* expCLSID) {
  return AnswerAttribute(EntryByName(ks::BstrView(expName)), u"CLSID", expCLSID);
}

// The number is compared as text with the stored ID. An ID stored as " 12z" is read as 12 by
// AnswerId, yet a search for 12 does not find that entry.
HRESULT ExportManager::GetExporterCLSIDFromID(LONG nExpID, BSTR* expCLSID) {
  return AnswerAttribute(EntryById(nExpID), u"CLSID", expCLSID);
}

HRESULT ExportManager::GetExporterNameFromCLSID(BSTR expCLSID, BSTR* expName) {
  return AnswerAttribute(EntryByClsid(ks::BstrView(expCLSID)), u"NAME", expName);
}

HRESULT ExportManager::GetExporterIDFromCLSID(BSTR expCLSID, LONG* exporterID) {
  return AnswerId(EntryByClsid(ks::BstrView(expCLSID)), exporterID);
}

HRESULT ExportManager::GetExporterIDFromName(BSTR exporterName, LONG* exporterID) {
  return AnswerId(EntryByName(ks::BstrView(exporterName)), exporterID);
}

HRESULT ExportManager::GetInstalledExporters(BSTR* allExporters) {
  if (!allExporters) return E_POINTER;
  *allExporters = nullptr;
  return ks::Guarded([&] {
    ComPtr<IKsXmlNodeList> entries;
    HRESULT hr = SelectEntries(kAllEntries, entries);
    if (FAILED(hr)) return hr;
    const wstring list = NameClsidList(entries.Get());
    if (FAILED(hr = ReturnText(list, allExporters))) return hr;
    // The empty string is handed over before S_FALSE is chosen, so a caller with no exporters gets
    // "" and not null, and a failure to make the string is reported first.
    return list.empty() ? S_FALSE : S_OK;
  });
}

HRESULT ExportManager::GetExporterInfoFromExt(BSTR FileNameExt, BSTR* info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return ks::Guarded([&] {
    ComPtr<IKsXmlNodeList> entries;
    // The dot belongs to the extension: ".wrl" finds an entry holding .WRL, while "wrl" does not.
    const HRESULT hr = SelectEntries(EntriesWithExtension(ks::BstrView(FileNameExt)), entries);
    if (FAILED(hr)) return hr;
    const wstring list = NameClsidList(entries.Get());
    // "No exporter writes it" is answered as E_NOTIMPL, which callers test for.
    return list.empty() ? E_NOTIMPL : ReturnText(list, info);
  });
}

}  // namespace sendoff
