/*
 * Writes worksheet entries into the catalogue through an XML serializer and reads them back from a
 * DOM document. On the writing side, Create or OpenForAppend must succeed before WriteEntry, and
 * Close ends the session; the open_ flag enforces that order, and exceptions become HRESULTs. On
 * the reading side, a document from one of the loaders goes to ReadCatalogDocument, which passes
 * worksheets and then settings to the caller's callbacks and reports a missing root by throwing.
 * The UID text links a document entry to its settings in both directions.
 */
#include "workspace/src/wks_catalog.h"

#include <memory>

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"
#include "utility/vel_log.h"
#include "utility/vel_xml_namespace.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"

namespace atelier3d {
namespace wks_catalog_detail {

// Above ASCII, letters are taken from 0xC0 upwards, leaving out the multiplication sign 0xD7 and
// the division sign 0xF7. The colon is refused, because WriteEntry puts its own "ks:" prefix in
// front of the name.
bool IsNameStart(WCHAR c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsNameChar(WCHAR c) {
  return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7;
}

// Runs the step at once, so lambdas may capture locals by reference. A VelComError becomes its own
// HRESULT and a failed allocation E_OUTOFMEMORY; other exception types pass through to the caller.
template <class Step>
HRESULT CatalogStep(Step&& step) {
  try {
    return step();
  } catch (const VelComError& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace wks_catalog_detail

namespace wcd = wks_catalog_detail;

// The first character has the stricter test: "D2" is accepted, "2D" is not, and neither is "My
// Key" because of the space.
bool IsXmlElementName(ks::wstring_view name) {
  if (name.empty() || !wcd::IsNameStart(name[0])) return false;
  for (WCHAR c : name) {
    if (!wcd::IsNameChar(c)) return false;
  }
  return true;
}

HRESULT WksCatalog::Create(const ks::wstring& folder) {
  if (open_) return kWksCatalogAlreadyOpen;
  return wcd::CatalogStep([&] {
    const ks::wstring path = folder + kCatalogFileName;
    if (!writer_.Reset(path.c_str()) || !writer_.BeginElement(u"ks:CATALOG", kVelXmlNamespaceUri)) return E_FAIL;
    writer_.SetAttribute(u"WKS_BUILD", u"1347");
    // Set only once the root element has begun, so after a failure the object still counts as
    // closed and may be opened again.
    open_ = true;
    return S_OK;
  });
}

// The create flag matters only when Load fails. A file that loads but yields no root is an error
// even with create set, and is not replaced.
HRESULT WksCatalog::OpenForAppend(const ks::wstring& folder, bool create) {
  if (open_) return kWksCatalogAlreadyOpen;
  return wcd::CatalogStep([&] {
    const ks::wstring path = folder + kCatalogFileName;
    if (writer_.Load(path.c_str())) {
      ks::ComPtr<IKsXmlDocument> document = writer_.GetDocument();
      if (!document) return kWksCatalogInvalid;
      ks::ComPtr<IKsXmlElement> root;
      document->get_documentElement(root.Put());
      if (!root) return kWksCatalogNoRoot;
      // Makes the existing root the writer's position, so that new entries become its children.
      writer_.SetCurrentElement(root.Get());
      open_ = true;
    } else if (create) {
      if (!writer_.Reset(path.c_str()) || !writer_.BeginElement(u"ks:CATALOG", kVelXmlNamespaceUri)) return E_FAIL;
      open_ = true;
    }
    return open_ ? S_OK : E_FAIL;
  });
}

HRESULT WksCatalog::WriteEntry(const WorksheetInfoStruct& info, const WorksheetSettings::Values& settings) {
  if (!open_) return kWksCatalogAlreadyClosed;
  return wcd::CatalogStep([&] {
    // Formatted once and written to both elements, so that the setting's UID matches its
    // document's exactly.
    const ks::wstring uid = GuidText(ToGuid(info.wksUID));
    writer_.BeginElement(u"ks:DOCUMENT");
    writer_.SetAttribute(u"TYPE", WorksheetTypeName(info.Type));
    writer_.SetAttribute(u"ID", info.Name);
    writer_.SetAttribute(u"UID", uid.c_str());
    writer_.SetAttribute(u"Thumbnail", info.thumbnailFile);
    writer_.SetNodeText(info.wkshFname);
    writer_.EndElement();
    writer_.BeginElement(u"ks:SETTING");
    writer_.SetAttribute(u"UID", uid.c_str());
    for (const auto& [name, value] : settings) {
      // Checked before BeginElement, so a skipped setting leaves no element open and the Begin and
      // End calls stay paired.
      if (!IsXmlElementName(name)) {
        LogWorkspaceWarning(u"The setting \"" + name + u"\" of " + uid + u" is no XML name and is not stored");
        continue;
      }
      const ks::wstring element = u"ks:" + name;
      writer_.BeginElement(element.c_str());
      writer_.SetNodeText(value.c_str());
      writer_.EndElement();
    }
    writer_.EndElement();
    return S_OK;
  });
}

HRESULT WksCatalog::Close() {
  if (!open_) return kWksCatalogAlreadyClosed;
  // Cleared before the writing starts: even if that throws, the catalogue is closed and a second
  // Close answers kWksCatalogAlreadyClosed.
  open_ = false;
  return wcd::CatalogStep([&] {
    while (writer_.Depth() > 1) writer_.EndElement();
    // The loop above stops with the root still open; this last call ends it. From depth 3, the
    // loop ends two elements and this one the third.
    writer_.EndElement();
    return S_OK;
  });
}

ks::ComPtr<IKsXmlDocument> LoadXmlFile(const ks::wstring& path) {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put())) || !document) throw WksError(kWksNoXmlParser);
  // The flag is required by the call but not examined: malformed XML shows up later as a missing
  // root, where ThrowNoRoot can give the parser's reason.
  VARIANT_BOOL ok = VARIANT_FALSE;
  WksCheck(document->load(ks::Bstr(path), &ok));
  return document;
}

ks::ComPtr<IKsXmlDocument> LoadXmlStream(IStream* stream) {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put())) || !document) throw WksError(kWksNoXmlParser);
  VARIANT_BOOL ok = VARIANT_FALSE;
  WksCheck(document->loadStream(stream, &ok));
  return document;
}

ks::ComPtr<IKsXmlNode> FirstChildByLocalName(IKsXmlNode* parent, ks::wstring_view localName) {
  ks::ComPtr<IKsXmlNode> child;
  if (parent) parent->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    ks::Bstr name;
    // Node type 1 is an element in the DOM, so text and comments between the elements are passed
    // over. The base name lacks the prefix: "ks:Zoom" matches "Zoom".
    if (type == 1 && SUCCEEDED(child->get_baseName(name.Out())) && name.View() == localName) return child;
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return {};
}

namespace wks_catalog_detail {

// The root's child elements of that qualified name, in document order.
std::vector<ks::ComPtr<IKsXmlNode>> CatalogChildren(IKsXmlNode* root, ks::wstring_view qualified) {
  // Compares the name with its prefix, unlike FirstChildByLocalName, so the file must use "ks:"
  // literally. Only direct children are looked at, and root must not be null.
  std::vector<ks::ComPtr<IKsXmlNode>> found;
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    ks::Bstr name;
    if (type == 1 && SUCCEEDED(child->get_nodeName(name.Out())) && name.View() == qualified) found.push_back(child);
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return found;
}

}  // namespace wks_catalog_detail

void ThrowNoRoot(HRESULT code, IKsXmlDocument* document) {
  LONG line = 0;
  ks::Bstr reason;
  // Without a document, or without a parse error to quote, the code's own text has to do.
  if (!document || FAILED(document->getParseError(&line, reason.Out())) || reason.View().empty()) throw WksError(code);
  throw WksError(code, WksCodeTextWithReason(code, u"The XML does not parse: " + reason.Str() + u" (line " +
                                                       ks::ToUtf16(std::to_string(line)) + u")."));
}

void ReadCatalogDocument(IKsXmlDocument* document, const CatalogReader& reader) {
  ks::ComPtr<IKsXmlElement> root;
  if (!document || FAILED(document->get_documentElement(root.Put())) || !root) ThrowNoRoot(kWksCatalogNoRoot, document);
  const auto documents = wcd::CatalogChildren(root.Get(), u"ks:DOCUMENT");
  const size_t count = documents.size();
  for (size_t m = 0; m < count; ++m) {
    // Dividing by count + 1 keeps the value below 100: four documents report 20, 40, 60 and 80. It
    // is reported before the entry is examined, so skipped entries count too.
    if (reader.progress) reader.progress(static_cast<short>((m + 1) * 100 / (count + 1)));
    IKsXmlNode* element = documents[m].Get();
    const WorksheetType type = WorksheetTypeFromName(::GetXmlAttributeText(element, u"TYPE"));
    const ks::wstring name = ::GetXmlAttributeText(element, u"ID");
    if (type == WorksheetTypeUnknown || name.empty()) continue;
    ks::Bstr text;
    element->get_text(text.Out());
    const ks::wstring file(text.View());
    const ks::wstring thumbnail = ::GetXmlAttributeText(element, u"Thumbnail");
    if (!IsPlainFileName(file) || (!thumbnail.empty() && !IsPlainFileName(thumbnail))) {
      LogWorkspaceWarning(u"Catalogue entry \"" + name + u"\" names a file outside the working folder; skipped");
      continue;
    }
    const ks::wstring uidText = ::GetXmlAttributeText(element, u"UID");
    GUID uid{};
    // An entry without a readable UID still gets a worksheet, under a fresh identifier.
    if (uidText.empty() || FAILED(CLSIDFromString(uidText.c_str(), &uid))) uid = NewGuid();
    // The record lives for one pass of the loop, so addWorksheet must copy what it wants to keep.
    auto info = std::make_unique<WorksheetInfoStruct>();
    CopyIntoRecord(info->Name, name);
    info->Type = type;
    CopyIntoRecord(info->wkshFname, file);
    info->wksUID = ToWorksheetId(uid);
    CopyIntoRecord(info->thumbnailFile, thumbnail);
    if (reader.addWorksheet) reader.addWorksheet(*info);
  }
  // Runs after all worksheets have been handed over, so a setting may stand before its document in
  // the file. Settings of skipped entries are passed on as well; the callback can therefore meet a
  // UID it has no worksheet for.
  for (const auto& setting : wcd::CatalogChildren(root.Get(), u"ks:SETTING")) {
    const ks::wstring uid = ::GetXmlAttributeText(setting.Get(), u"UID");
    if (!uid.empty() && reader.applySettings) reader.applySettings(uid, setting.Get());
  }
}

void LogWorkspaceWarning(const ks::wstring& text) {
  VelLog log(VelLog::kCloseAfterWrite);
  log.Warning(u"Atelier3D", text.c_str());
}

}  // namespace atelier3d
