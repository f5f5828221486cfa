// The workspace catalogue "ks_catalog.xml": WksCatalog, its writer, and
// the reading rules every reader applies.
//
//   atelier3d::WksCatalog catalog;
//   catalog.OpenForAppend(folder, true);         // or Create(folder) for a whole new one
//   catalog.WriteEntry(info, settings);
//   catalog.Close();                              // only closing writes the file
//
//   <ks:CATALOG xmlns:ks="..." WKS_BUILD="1347">
//     <ks:DOCUMENT TYPE="Orbis" ID="Scene" UID="{...}" Thumbnail="plv_{...}.bmp">plv_{...}.xml</ks:DOCUMENT>
//     <ks:SETTING UID="{...}"><ks:Zoom>2</ks:Zoom></ks:SETTING>
//   </ks:CATALOG>
//
// Settings are written in name order. A setting whose name is no XML name
// cannot be an element of this format: it is left out of the file and
// logged. The reader takes document files and thumbnails only as plain
// names inside the working folder; an entry naming anything else is
// skipped and logged.
#pragma once

#include <functional>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_serializer.h"
#include "workspace/iworksheet.h"
#include "workspace/src/worksheet_settings.h"

namespace atelier3d {

inline constexpr char16_t kCatalogFileName[] = u"ks_catalog.xml";

class WksCatalog {
 public:
  WksCatalog() = default;
  WksCatalog(const WksCatalog&) = delete;
  WksCatalog& operator=(const WksCatalog&) = delete;
  virtual ~WksCatalog() = default;

  // A new catalogue in `folder` (ending in a separator), root with WKS_BUILD.
  HRESULT Create(const ks::wstring& folder);
  // The folder's catalogue, entries appended at the end; a missing or
  // broken file with `create` starts a new root (without WKS_BUILD).
  HRESULT OpenForAppend(const ks::wstring& folder, bool create);
  HRESULT WriteEntry(const WorksheetInfoStruct& info, const WorksheetSettings::Values& settings);
  // Saves the file; 0x800C00CA when not open.
  HRESULT Close();
  bool IsOpen() const { return open_; }

 private:
  VelXmlSerializer writer_;
  bool open_ = false;
};

// A name the catalogue can carry as an element name after "ks:".
bool IsXmlElementName(ks::wstring_view name);

// Loads an XML file into a new document (0xC00C0066 without a parser; the
// load's failing HRESULT is thrown). A file that is not well-formed gives
// a document without a root.
ks::ComPtr<IKsXmlDocument> LoadXmlFile(const ks::wstring& path);
// The same from a stream, read from its position to its end.
ks::ComPtr<IKsXmlDocument> LoadXmlStream(IStream* stream);
// The first child element of `parent` whose local name is `localName`
// (prefix ignored), or null.
ks::ComPtr<IKsXmlNode> FirstChildByLocalName(IKsXmlNode* parent, ks::wstring_view localName);

// What reading a catalogue hands its reader.
struct CatalogReader {
  std::function<void(short percent)> progress;
  std::function<void(const WorksheetInfoStruct& info)> addWorksheet;
  // The settings of the worksheet with that UID, from its ks:SETTING.
  std::function<void(const ks::wstring& uid, IKsXmlNode* setting)> applySettings;
};
// Reads a loaded catalogue by the rules above; throws the catalogue codes.
void ReadCatalogDocument(IKsXmlDocument* document, const CatalogReader& reader);

// A document without a root element: WksError(code) whose text is the
// code's own, then why the document did not parse, when it did not (an
// entity loop, a cut tag), so the reader says the cause.
[[noreturn]] void ThrowNoRoot(HRESULT code, IKsXmlDocument* document);

// Writes a warning line to the suite's log.
void LogWorkspaceWarning(const ks::wstring& text);

}  // namespace atelier3d
