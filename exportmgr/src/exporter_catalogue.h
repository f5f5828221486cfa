// The rules of the exporter catalogue ("kssendoff.xml"): where it lives,
// how keys are normalised, the queries that find entries (argument values
// as XPath literals, so no character of an argument changes the query),
// and the element steps of building and changing an entry. The file itself
// is read and written through the shared CatalogueStore: a changing member
// holds its lock from load to save and the save replaces the file
// atomically.
#pragma once

#include <utility>
#include <vector>

#include "import/tarnel/catalogue/catalogue_store.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace sendoff {

using ks::ComPtr;
using ks::wstring;
using ks::wstring_view;

inline constexpr char16_t kRootName[] = u"KSEXPORTERS";
inline constexpr char16_t kEntryName[] = u"EXPORTER";

// The catalogue in the all-users shared folder; an empty path when the
// folder is not set up.
tarnel::CatalogueStore ExporterStore();

// Only the ASCII letters a to z change.
wstring UpperCaseAscii(wstring_view text);

// Queries of the first (or every) entry by a normalised key.
wstring EntryByName(wstring_view name);
wstring EntryByClsid(wstring_view clsid);
wstring EntryById(LONG id);
wstring EntryByNameOrClsid(wstring_view name, wstring_view clsid);
wstring EntriesWithExtension(wstring_view extension);
inline constexpr char16_t kAllEntries[] = u"/KSEXPORTERS/EXPORTER";

// Loads the catalogue (locked for a change) and finds the first node of
// `query`; S_OK and a null `entry` when nothing matches.
HRESULT FindEntry(bool forChange, const wstring& query, tarnel::LockedCatalogue& catalogue, ComPtr<IKsXmlNode>& entry);

// Creates or replaces an attribute; the value of one named exactly "CLSID"
// is upper-cased.
HRESULT SetEntryAttribute(IKsXmlNode* element, wstring_view name, wstring_view value);
// The EXT child of the entry whose text is the upper-cased extension,
// appended when there is none; `added` says which.
HRESULT FindOrAddExtension(IKsXmlDocument* doc, IKsXmlNode* entry, wstring_view extension, ComPtr<IKsXmlNode>& ext,
                           bool& added);
// A new EXPORTER with NAME, ID and CLSID (name and CLSID already
// upper-cased) and one EXT for each piece of `extensions` cut before every
// dot (.wrl.vrml gives .WRL and .VRML, wrl..x gives WRL, "." and .X).
HRESULT CreateExporterElement(IKsXmlDocument* doc, LONG id, wstring_view name, wstring_view clsid,
                              wstring_view extensions, ComPtr<IKsXmlElement>& element);

// The ID text as a decimal integer: leading blanks, an optional sign, the
// digits up to the first other character (none: 0), held to the 32-bit
// range.
LONG ConvertId(wstring_view text);
// Whether the text can name an attribute (an XML name without a colon,
// not reserved for namespace declarations).
bool IsAttributeName(wstring_view name);
// The name:value pieces of a ";"-separated list: empty pieces and pieces
// without ":" are skipped; the value is everything after the first ":".
std::vector<std::pair<wstring, wstring>> SplitPropertyList(wstring_view list);

}  // namespace sendoff
