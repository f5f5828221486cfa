/*
 * Writes the package's versions and scene name as a small XML file and reads them back under two
 * rules. Both readers load the whole document and share the helpers for names, text and number
 * scanning, but one looks only at the root's direct children and accepts a ks: prefix, while the
 * other walks the tree for the bare name. The helpers turn a failed DOM call into an empty text or
 * false, so a node that cannot be read simply matches nothing. Serializer failures arrive as
 * exceptions and leave as false.
 */
#include "viewer3d/scenexml/properties_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/vel_xml_serializer.h"

namespace orbis3d {
namespace properties_detail {

ks::wstring NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  if (!node || FAILED(node->get_nodeName(name.Out()))) return {};
  return name.Str();
}

ks::wstring NodeText(IKsXmlNode* node) {
  ks::Bstr text;
  if (!node || FAILED(node->get_text(text.Out()))) return {};
  return text.Str();
}

bool IsElement(IKsXmlNode* node) {
  LONG type = 0;
  return node && SUCCEEDED(node->get_nodeType(&type)) && type == KSXML_ELEMENT_NODE;
}

// The "%d" scan: blanks, an optional sign, decimal digits up to the first
// other character. False (and `value` left) when no digit follows, or the
// number does not fit an int.
bool ScanDecimal(const ks::wstring& text, int& value) {
  const std::string utf8 = ks::ToUtf8(text);
  const char* start = utf8.c_str();
  while (*start == ' ' || (*start >= '\t' && *start <= '\r')) ++start;
  // Steps over one sign at most, to test for a digit: strtoll answers 0 for abc, which could not
  // be told from a real 0.
  const char* digits = start + (*start == '+' || *start == '-');
  if (*digits < '0' || *digits > '9') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long long scanned = std::strtoll(start, &end, 10);
  // 99999999999 fits a long long and is refused by the int range; a number too long even for that
  // is caught by ERANGE.
  if (errno == ERANGE || scanned < INT32_MIN || scanned > INT32_MAX) return false;
  value = static_cast<int>(scanned);
  return true;
}

bool CanOpenForReading(const WCHAR* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Depth-first, document order: the first element named `name`.
ks::ComPtr<IKsXmlNode> FirstElementNamed(IKsXmlNode* node, ks::wstring_view name) {
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(child.Put());
  while (child) {
    if (IsElement(child.Get())) {
      // The element itself is tested before its descendants, and those before its next sibling: a
      // VERSION3D inside X wins over a later one beside X.
      if (NodeName(child.Get()) == name) return child;
      if (ks::ComPtr<IKsXmlNode> found = FirstElementNamed(child.Get(), name)) return found;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  return nullptr;
}

}  // namespace properties_detail

namespace pd = properties_detail;

bool WriteProperties(const WCHAR* path) {
  try {
    VelXmlSerializer out(path);
    if (!out.BeginElement(u"PROPERTIES")) return false;
    const struct {
      const char16_t* name;
      ks::wstring value;
    } children[] = {
        {u"VERSION3D", ks::ToUtf16(std::to_string(kPackageVersion3D))},
        {u"VERSIONQVM", ks::ToUtf16(std::to_string(kPackageVersionQvm))},
        {u"VERSIONPMI", ks::ToUtf16(std::to_string(kPackageVersionPmi))},
        {u"SAVED_AS", kSavedAsName},
    };
    for (const auto& child : children) {
      out.BeginElement(child.name);
      out.SetNodeText(child.value.c_str());
      out.EndElement();
    }
    out.EndElement();  // writes the file
    return true;
  } catch (const VelComError&) {  // the DOM could not build or save it
    return false;
  } catch (const VelError&) {
    return false;
  }
}

bool ReadPackageVersion(const WCHAR* path, int& version, const XmlErrorReporter& report) {
  // Opening the file first keeps a missing one silent; the loader would report it as a syntax
  // error.
  if (!path || !pd::CanOpenForReading(path)) return false;
  ks::ComPtr<IKsXmlDocument> document = LoadXmlDomFromFile(path, report);
  if (!document) return false;
  ks::ComPtr<IKsXmlElement> root;
  if (document->get_documentElement(root.Put()) != S_OK || !root) return false;
  const ks::wstring rootName = pd::NodeName(root.Get());
  if (rootName != u"PROPERTIES" && rootName != u"ks:PROPERTIES") return false;
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  for (; child;) {
    const ks::wstring name = pd::NodeName(child.Get());
    if (name == u"VERSION3D" || name == u"ks:VERSION3D") {
      pd::ScanDecimal(pd::NodeText(child.Get()), version);
      return true;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  return true;
}

bool ReadWorkspaceProperties(const WCHAR* path, PackageProperties& properties) {
  // Cleared before the load, so a failure leaves -1 and an empty name rather than an earlier
  // file's values.
  properties = PackageProperties{};
  ks::ComPtr<IKsXmlDocument> document = LoadXmlDomFromFile(path, nullptr);
  if (!document) return false;
  if (ks::ComPtr<IKsXmlNode> version = pd::FirstElementNamed(document.Get(), u"VERSION3D")) {
    if (!pd::ScanDecimal(pd::NodeText(version.Get()), properties.version3D)) properties.version3D = -1;
  }
  if (ks::ComPtr<IKsXmlNode> savedAs = pd::FirstElementNamed(document.Get(), u"SAVED_AS"))
    properties.savedAs = pd::NodeText(savedAs.Get());
  return true;
}

}  // namespace orbis3d
