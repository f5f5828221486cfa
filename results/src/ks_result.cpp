#include "results/src/ks_result.h"

#include <new>

#include "platform/com/com_guard.h"
#include "results/src/ks_error.h"
#include "results/src/dom_bridge.h"
#include "results/src/list_survey.h"
#include "results/src/result_xml_writer.h"
#include "results/src/unreadable_xml.h"
#include "results/src/user_name.h"
#include "results/src/walk_guard.h"
#include "results/src/xml_number.h"
#include "results/src/xml_text.h"

namespace kserr {
namespace {

// Fallback text of GetResultXmlText when no XML document can be made.
constexpr const OLECHAR* kNoDocumentText = u"<KSRESULT Success=\"3\">Unable to create DOM Document</KSRESULT> ";

template <class T>
HRESULT Out(T value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

int64_t ReadResultNumber(const XmlElement& element, const char* name) {
  const std::string* value = element.Attribute(name);
  return value ? ReadXmlInteger(*value) : 0;
}

void ReadStringIfPresent(const XmlElement& element, const char* name, StringProperty* field) {
  if (const std::string* value = element.Attribute(name)) field->SetUtf8(*value);
}

}  // namespace

HRESULT KSResult::FinalConstruct() {
  errors_ = ks::MakeComObject<KSErrors>();
  if (!errors_) return E_OUTOFMEMORY;
  const ks::wstring user = CurrentUserName();
  if (!user.empty()) userName_.Set(user);
  return S_OK;
}

HRESULT KSResult::get_Success(INT* success) { return Out(success_, success); }

HRESULT KSResult::get_Errors(IKSErrors** errors) { return errors_.CopyTo(errors); }

HRESULT KSResult::AddError(IKSError* error) {
  if (!error) return E_POINTER;
  INT type = 0;
  if (FAILED(error->get_Type(&type))) type = 0;
  const HRESULT hr = errors_->Add(error);
  if (FAILED(hr)) return hr;
  if (type == 1) success_ = 3;
  if (type == 2 && success_ == 1) success_ = 2;
  return S_OK;
}

HRESULT KSResult::CopyFrom(IKSResult* source) {
  if (!source) return E_POINTER;
  INT success = 0;
  const HRESULT hr = source->get_Success(&success);
  if (FAILED(hr)) return hr;
  success_ = success;
  return S_OK;
}

HRESULT KSResult::Reset() {
  auto fresh = ks::MakeComObject<KSErrors>();
  if (!fresh) return E_OUTOFMEMORY;
  errors_ = std::move(fresh);
  success_ = 1;
  processedFileName_.Clear();
  userName_.Clear();
  publishingHost_.Clear();
  processTime_ = 0;
  storageSize_ = 0;
  ownSizeIn_ = 0;
  ownSizeOut_ = 0;
  return S_OK;
}

HRESULT KSResult::AddResult(IKSResult* source) {
  if (!source) return E_POINTER;
  // A result inside itself would make every walk endless and the tree immortal.
  if (ReachesResult(source, IdentityOf(static_cast<IKSResult*>(this)))) return E_INVALIDARG;
  return errors_->Add(source);
}

HRESULT KSResult::AddXmlResult(BSTR xmlText) {
  return ks::Guarded([&]() -> HRESULT {
    XmlParseError error;
    const auto root = ParseXmlText(ks::ToUtf8(ks::BstrView(xmlText)), {}, &error);
    if (!root) return ReportUnreadableXml(u"IKSResult.AddXmlResult", error);
    for (const XmlElement& entry : root->children) {
      auto item = ks::MakeComObject<KSError>();
      if (!item) return E_OUTOFMEMORY;
      item->ReadListEntry(entry);
      const HRESULT hr = AddError(item.Get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT KSResult::GetResultXmlText(BSTR* xmlText) {
  if (!xmlText) return E_POINTER;
  *xmlText = nullptr;
  try {
    const auto text = WriteXmlText(ResultElement(this));
    *xmlText = text ? ks::Bstr::FromUtf8(*text).Detach() : SysAllocString(kNoDocumentText);
  } catch (const std::bad_alloc&) {
    *xmlText = SysAllocString(kNoDocumentText);
  }
  return *xmlText ? S_OK : E_OUTOFMEMORY;
}

HRESULT KSResult::get_ProcessedFiles(LONG* count) {
  if (!count) return E_POINTER;
  *count = SaturateToInt32(SurveyList(errors_.Get()).subResults);
  return S_OK;
}

HRESULT KSResult::get_ProcessTime(LONG* time) { return Out(processTime_, time); }

HRESULT KSResult::put_ProcessTime(LONG time) {
  processTime_ = time;
  return S_OK;
}

HRESULT KSResult::get_StorageSize(LONG* size) { return Out(storageSize_, size); }

HRESULT KSResult::put_StorageSize(LONG size) {
  storageSize_ = size;
  return S_OK;
}

void KSResult::TotalSizes(int64_t* sizeIn, int64_t* sizeOut) {
  // Met again inside its own walk (a cycle): already counted higher up.
  WalkGuard guard(WalkKind::kTotals, IdentityOf(static_cast<IKSResult*>(this)));
  *sizeIn = guard.Entered() ? ownSizeIn_ : 0;
  *sizeOut = guard.Entered() ? ownSizeOut_ : 0;
  if (!guard.Entered()) return;
  const ListSurvey survey = SurveyList(errors_.Get());
  *sizeIn = SaturatingAdd(*sizeIn, survey.sizeIn);
  *sizeOut = SaturatingAdd(*sizeOut, survey.sizeOut);
}

HRESULT KSResult::GetTotalSizes(LONGLONG* sizeIn, LONGLONG* sizeOut) {
  if (!sizeIn || !sizeOut) return E_POINTER;
  int64_t in = 0, out = 0;
  TotalSizes(&in, &out);
  *sizeIn = in;
  *sizeOut = out;
  return S_OK;
}

HRESULT KSResult::get_SizeModelIn(LONG* size) {
  if (!size) return E_POINTER;
  int64_t in = 0, out = 0;
  TotalSizes(&in, &out);
  *size = SaturateToInt32(in);
  return S_OK;
}

HRESULT KSResult::put_SizeModelIn(LONG size) {
  ownSizeIn_ = size;
  return S_OK;
}

HRESULT KSResult::get_SizeModelOut(LONG* size) {
  if (!size) return E_POINTER;
  int64_t in = 0, out = 0;
  TotalSizes(&in, &out);
  *size = SaturateToInt32(out);
  return S_OK;
}

HRESULT KSResult::put_SizeModelOut(LONG size) {
  ownSizeOut_ = size;
  return S_OK;
}

HRESULT KSResult::get_AvgSizeModelIn(FLOAT* average) {
  if (!average) return E_POINTER;
  const ListSurvey survey = SurveyList(errors_.Get());
  *average = AverageSize(survey, ownSizeIn_, survey.sizeIn);
  return S_OK;
}

HRESULT KSResult::get_AvgSizeModelOut(FLOAT* average) {
  if (!average) return E_POINTER;
  const ListSurvey survey = SurveyList(errors_.Get());
  *average = AverageSize(survey, ownSizeOut_, survey.sizeOut);
  return S_OK;
}

HRESULT KSResult::GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) {
  if (!xmlNode) return E_POINTER;
  *xmlNode = nullptr;
  return ks::Guarded([&] {
    return BuildDomElement(fatherDoc, ResultElement(this), xmlNode);
  });
}

HRESULT KSResult::SetResultXmlText(BSTR xmlText) {
  return ks::Guarded([&]() -> HRESULT {
    XmlParseError error;
    const auto root = ParseXmlText(ks::ToUtf8(ks::BstrView(xmlText)), {"KSERROR"}, &error);
    if (!root) return ReportUnreadableXml(u"IKSResult.SetResultXmlText", error);
    ReadElement(*root);
    return S_OK;
  });
}

void KSResult::ReadElement(const XmlElement& element) {
  success_ = SaturateToInt32(ReadResultNumber(element, "Success"));
  processTime_ = SaturateToInt32(ReadResultNumber(element, "ProcessTime"));
  storageSize_ = SaturateToInt32(ReadResultNumber(element, "StorageSize"));
  // The written totals come back as own sizes (the nested results add theirs).
  ownSizeIn_ = ReadResultNumber(element, "TotalModelSizeIn");
  ownSizeOut_ = ReadResultNumber(element, "TotalModelSizeOut");
  ReadStringIfPresent(element, "File", &processedFileName_);
  ReadStringIfPresent(element, "UserName", &userName_);
  ReadStringIfPresent(element, "PublishingHost", &publishingHost_);
  for (const XmlElement& child : element.children) {
    if (child.name == "KSRESULT" || child.name == "KSSTORAGERESULT") {
      auto nested = ks::MakeComObject<KSResult>();
      if (!nested) throw std::bad_alloc();
      nested->ReadElement(child);
      if (FAILED(AddResult(nested.Get()))) throw std::bad_alloc();
    } else if (child.name == "KSERROR") {
      auto error = ks::MakeComObject<KSError>();
      if (!error) throw std::bad_alloc();
      error->ReadElement(child);
      if (FAILED(AddError(error.Get()))) throw std::bad_alloc();
    }
  }
}

}  // namespace kserr
