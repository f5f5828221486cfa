#include "results/src/ks_error.h"

#include "platform/com/com_guard.h"
#include "results/src/dom_bridge.h"
#include "results/src/result_xml_writer.h"
#include "results/src/unreadable_xml.h"
#include "results/src/xml_number.h"
#include "results/src/xml_text.h"

namespace kserr {
namespace {

void ReadOptionalString(const XmlElement& element, const char* name, StringProperty* field) {
  if (const std::string* value = element.Attribute(name))
    field->SetUtf8(*value);
  else
    field->Clear();
}

INT ReadNumber(const XmlElement& element, const char* name) {
  const std::string* value = element.Attribute(name);
  return value ? ReadXmlInt32(*value) : 0;
}

}  // namespace

HRESULT KSError::get_Code(INT* code) {
  if (!code) return E_POINTER;
  *code = code_;
  return S_OK;
}

HRESULT KSError::put_Code(INT code) {
  code_ = code;
  return S_OK;
}

HRESULT KSError::get_Type(INT* type) {
  if (!type) return E_POINTER;
  *type = type_;
  return S_OK;
}

HRESULT KSError::put_Type(INT type) {
  type_ = type;
  return S_OK;
}

HRESULT KSError::GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) {
  if (!xmlNode) return E_POINTER;
  *xmlNode = nullptr;
  return ks::Guarded([&] {
    return BuildDomElement(fatherDoc, ErrorElement(this), xmlNode);
  });
}

HRESULT KSError::SetErrorXmlText(BSTR xmlText) {
  return ks::Guarded([&]() -> HRESULT {
    XmlParseError error;
    const auto root = ParseXmlText(ks::ToUtf8(ks::BstrView(xmlText)), {}, &error);
    if (!root) return ReportUnreadableXml(u"IKSError.SetErrorXmlText", error);
    ReadElement(*root);
    return S_OK;
  });
}

void KSError::ReadElement(const XmlElement& element) {
  code_ = ReadNumber(element, "Code");
  type_ = ReadNumber(element, "Type");
  ReadOptionalString(element, "ModuleName", &moduleName_);
  ReadOptionalString(element, "Title", &title_);
  description_.SetUtf8(element.text);
}

void KSError::ReadListEntry(const XmlElement& entry) {
  code_ = ReadNumber(entry, "Code");
  type_ = ReadNumber(entry, "Type");
  ReadOptionalString(entry, "ModuleName", &moduleName_);
  ReadOptionalString(entry, "Title", &title_);
  ReadOptionalString(entry, "Description", &description_);
}

}  // namespace kserr
