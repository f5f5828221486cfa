/*
 * Turns arguments into XPath queries, finds entries in the loaded catalogue and edits its elements
 * in memory. A call builds a query, FindEntry loads the document and selects the first match, and
 * a changing caller then applies the element steps and saves through the same LockedCatalogue,
 * since nothing here saves. The queries fold names, CLSIDs and extensions to upper case, so an
 * entry stored in another case is not found by them. No state is kept between calls.
 */
#include "exportmgr/src/exporter_catalogue.h"

#include <climits>
#include <string>

#include "exportmgr/sendoff_ids.h"
#include "import/tarnel/catalogue/catalogue_xml.h"
#include "platform/base/path.h"
#include "platform/com/bstr.h"
#include "utility/vel_special_folders.h"

namespace sendoff {

// Load and Save are each called on a fresh store, so what must last from one to the other travels
// in the LockedCatalogue and not in the store.
tarnel::CatalogueStore ExporterStore() {
  const WCHAR* folder = VelGetCommonFolder();
  return {folder && *folder ? ks::PathJoin(folder, kExporterCatalogueName) : wstring(), kRootName, kExportManagerProgId,
          u"exporter catalogue"};
}

// The result does not depend on the locale: "{d00d-1}" becomes "{D00D-1}", and an accented letter
// stays as it is. Stored keys and queries both go through this rule, so changing it would hide
// entries already in the file.
wstring UpperCaseAscii(wstring_view text) {
  wstring upper(text);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return upper;
}

wstring EntryByName(wstring_view name) {
  return u"/KSEXPORTERS/EXPORTER[@NAME=" + tarnel::XPathLiteral(UpperCaseAscii(name)) + u"]";
}

wstring EntryByClsid(wstring_view clsid) {
  return u"/KSEXPORTERS/EXPORTER[@CLSID=" + tarnel::XPathLiteral(UpperCaseAscii(clsid)) + u"]";
}

wstring EntryById(LONG id) {
  return u"/KSEXPORTERS/EXPORTER[@ID=" + tarnel::XPathLiteral(ks::ToUtf16(std::to_string(id))) + u"]";
}

// This can match two entries, one by name and another by CLSID; FindEntry then yields the first in
// the file.
wstring EntryByNameOrClsid(wstring_view name, wstring_view clsid) {
  return u"/KSEXPORTERS/EXPORTER[@NAME=" + tarnel::XPathLiteral(UpperCaseAscii(name)) + u" or @CLSID=" +
         tarnel::XPathLiteral(UpperCaseAscii(clsid)) + u"]";
}

// XPath holds the comparison true if any EXT child equals the text, so an entry with .WRL and
// .VRML is found by either.
wstring EntriesWithExtension(wstring_view extension) {
  return u"/KSEXPORTERS/EXPORTER[EXT=" + tarnel::XPathLiteral(UpperCaseAscii(extension)) + u"]";
}

HRESULT FindEntry(bool forChange, const wstring& query, tarnel::LockedCatalogue& catalogue, ComPtr<IKsXmlNode>& entry) {
  const HRESULT hr = ExporterStore().Load(catalogue, forChange);
  return FAILED(hr) ? hr : tarnel::SelectNode(catalogue.Node().Get(), query, entry);
}

HRESULT SetEntryAttribute(IKsXmlNode* element, wstring_view name, wstring_view value) {
  ComPtr<IKsXmlElement> target;
  HRESULT hr = element->QueryInterface(ks::IidOf<IKsXmlElement>(), target.PutVoid());
  if (FAILED(hr)) return hr;
  // The name is compared exactly, so "clsid" would be stored with its value unchanged. NAME is not
  // folded here either; its caller has to do that.
  const wstring stored = name == u"CLSID" ? UpperCaseAscii(value) : wstring(value);
  return target->setAttribute(ks::Bstr(name), ks::Bstr(stored));
}

HRESULT FindOrAddExtension(IKsXmlDocument* doc, IKsXmlNode* entry, wstring_view extension, ComPtr<IKsXmlNode>& ext,
                           bool& added) {
  added = false;
  const wstring upper = UpperCaseAscii(extension);
  // The whole text of the child is compared, so adding an extension again in another case finds
  // the existing child and makes no duplicate.
  HRESULT hr = tarnel::SelectNode(entry, u"EXT[.=" + tarnel::XPathLiteral(upper) + u"]", ext);
  if (FAILED(hr) || ext) return hr;
  ComPtr<IKsXmlElement> made;
  if (FAILED(hr = doc->createElement(ks::Bstr(u"EXT"), made.Put()))) return hr;
  if (FAILED(hr = made->put_text(ks::Bstr(upper)))) return hr;
  if (FAILED(hr = entry->appendChild(made.Get(), nullptr))) return hr;
  ext = made.As<IKsXmlNode>();
  added = true;
  return S_OK;
}

// The new element is not yet attached to the document. The caller appends it after success, so a
// failure halfway leaves no partial entry in the tree.
HRESULT CreateExporterElement(IKsXmlDocument* doc, LONG id, wstring_view name, wstring_view clsid,
                              wstring_view extensions, ComPtr<IKsXmlElement>& element) {
  HRESULT hr = doc->createElement(ks::Bstr(kEntryName), element.Put());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = SetEntryAttribute(element.Get(), u"NAME", name))) return hr;
  if (FAILED(hr = SetEntryAttribute(element.Get(), u"ID", ks::ToUtf16(std::to_string(id))))) return hr;
  if (FAILED(hr = SetEntryAttribute(element.Get(), u"CLSID", clsid))) return hr;
  size_t start = 0;
  while (start < extensions.size()) {
    // The search starts one past the piece's first character, so a leading dot does not end its
    // own piece. For ".wrl.vrml" the first end is 4, giving ".wrl", and the next is 9, giving
    // ".vrml". Searching from start itself would find the same dot again and the loop would not
    // advance.
    size_t end = extensions.find(u'.', start + 1);
    if (end == wstring_view::npos) end = extensions.size();
    ComPtr<IKsXmlNode> ext;
    bool added = false;
    if (FAILED(hr = FindOrAddExtension(doc, element.Get(), extensions.substr(start, end - start), ext, added)))
      return hr;
    start = end;
  }
  return S_OK;
}

LONG ConvertId(wstring_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // The cap is one above INT_MAX so that its negative is exactly INT_MIN. Applied at each digit,
    // it also keeps the next multiplication far from overflowing, however long the text is.
    if (value > 1LL + INT_MAX) value = 1LL + INT_MAX;  // held: the result is clamped below
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<LONG>(value);
}

bool IsAttributeName(wstring_view name) {
  if (name.empty()) return false;
  auto start = [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0xC0;
  };
  auto inner = [&](char16_t c) { return start(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7; };
  if (!start(name[0])) return false;
  for (const char16_t c : name)
    if (!inner(c)) return false;
  // The prefix is refused in any case and also with more letters after it; "xml_version" differs
  // at the fourth character and passes.
  return UpperCaseAscii(name.substr(0, 5)) != u"XMLNS";
}

std::vector<std::pair<wstring, wstring>> SplitPropertyList(wstring_view list) {
  std::vector<std::pair<wstring, wstring>> pieces;
  size_t start = 0;
  // The bound includes the end, so an empty list makes one pass; the empty piece found there is
  // skipped. After the last piece start is size + 1, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(u';', start);
    if (end == wstring_view::npos) end = list.size();
    const wstring_view piece = list.substr(start, end - start);
    const size_t colon = piece.find(u':');
    // A piece such as ":v" is kept with an empty name; SetExporterProperties drops it through
    // IsAttributeName.
    if (!piece.empty() && colon != wstring_view::npos)
      pieces.emplace_back(wstring(piece.substr(0, colon)), wstring(piece.substr(colon + 1)));
    start = end + 1;
  }
  return pieces;
}

}  // namespace sendoff
