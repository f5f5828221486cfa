/*
 * Turns a result or an error into an XmlElement tree by calling its COM getters. ResultElement
 * starts the walk; NestedResultElement writes one result's attributes and hands its list to
 * AddChildren, which calls NestedResultElement again for a nested result and ErrorElement for an
 * error. A number whose getter fails is written as 0, while an absent string leaves its attribute
 * out. The walk guard ends the recursion when a list leads back to a result still being written.
 */
#include "results/src/result_xml_writer.h"

#include <optional>

#include "platform/com/comptr.h"
#include "results/src/list_survey.h"
#include "results/src/utc_date.h"
#include "results/src/walk_guard.h"
#include "results/src/xml_number.h"

namespace kserr {
namespace {

// The string of a getter, or nullopt when none is set.
template <class I>
std::optional<std::string> StringOf(I* object, HRESULT (STDMETHODCALLTYPE I::*getter)(BSTR*)) {
  ks::Bstr value;
  if (FAILED((object->*getter)(value.Out())) || value.IsNull()) return std::nullopt;
  return value.Utf8();
}

// T comes from the getter's out parameter. The failure branch returns a new T{}, so whatever a
// failing getter wrote is dropped.
template <class I, class T>
T NumberOf(I* object, HRESULT (STDMETHODCALLTYPE I::*getter)(T*)) {
  T value{};
  if (FAILED((object->*getter)(&value))) return T{};
  return value;
}

void AddIfSet(XmlElement* element, const char* name, const std::optional<std::string>& value) {
  if (value) element->attributes.emplace_back(name, *value);
}

std::optional<XmlElement> NestedResultElement(IKSResult* result);

void AddChildren(XmlElement* element, IKSErrors* list) {
  LONG count = 0;
  if (!list || FAILED(list->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IUnknown> item;
    // Item can succeed and still hand out null for an index past the end, for instance when the
    // list shrank after the count was read.
    if (FAILED(list->Item(i, &item)) || !item) continue;
    // An object that answers neither interface is left out; one that answers both is written as a
    // result.
    if (auto result = item.As<IKSResult>()) {
      if (auto child = NestedResultElement(result.Get())) element->children.push_back(std::move(*child));
    } else if (auto error = item.As<IKSError>()) {
      element->children.push_back(ErrorElement(error.Get()));
    }
  }
}

std::optional<XmlElement> NestedResultElement(IKSResult* result) {
  // The guard has to live until AddChildren has returned, since its destructor takes this result
  // off the path. The same result listed twice side by side is therefore written twice.
  WalkGuard guard(WalkKind::kXml, IdentityOf(result));
  if (!guard.Entered()) return std::nullopt;

  ks::ComPtr<IKSErrors> list;
  if (FAILED(result->get_Errors(&list))) list = nullptr;
  const ListSurvey survey = SurveyList(list.Get());
  int64_t totalIn = 0, totalOut = 0;
  TotalSizesOf(result, &totalIn, &totalOut);

  XmlElement element;
  // A list of three errors has subResults 0 and keeps KSRESULT; one nested result among them
  // changes the name.
  element.name = survey.subResults > 0 ? "KSSTORAGERESULT" : "KSRESULT";
  auto& a = element.attributes;
  a.emplace_back("Success", FormatInteger(NumberOf(result, &IKSResult::get_Success)));
  if (ks::Bstr file; SUCCEEDED(result->get_ProcessedFileName(file.Out())) && !file.IsNull())
    a.emplace_back("File", ks::ToUtf8(FileNamePart(file.View())));
  a.emplace_back("FilesProcessed", FormatInteger(survey.subResults));
  a.emplace_back("Succeeded", FormatInteger(survey.succeeded));
  a.emplace_back("ProcessTime", FormatInteger(NumberOf(result, &IKSResult::get_ProcessTime)));
  a.emplace_back("Date", TodayUtcText());
  AddIfSet(&element, "UserName", StringOf(result, &IKSResult::get_UserName));
  AddIfSet(&element, "PublishingHost", StringOf(result, &IKSResult::get_PublishingHost));
  a.emplace_back("AvgModelSizeIn", FormatAverage(NumberOf(result, &IKSResult::get_AvgSizeModelIn)));
  a.emplace_back("AvgModelSizeOut", FormatAverage(NumberOf(result, &IKSResult::get_AvgSizeModelOut)));
  a.emplace_back("StorageSize", FormatInteger(NumberOf(result, &IKSResult::get_StorageSize)));
  a.emplace_back("TotalModelSizeIn", FormatInteger(totalIn));
  a.emplace_back("TotalModelSizeOut", FormatInteger(totalOut));
  AddChildren(&element, list.Get());
  return element;
}

}  // namespace

ks::wstring_view FileNamePart(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  // A path that ends in a separator, such as "/data/", gives an empty name.
  return slash == ks::wstring_view::npos ? path : path.substr(slash + 1);
}

XmlElement ErrorElement(IKSError* error) {
  XmlElement element;
  element.name = "KSERROR";
  element.attributes.emplace_back("Code", FormatInteger(NumberOf(error, &IKSError::get_Code)));
  element.attributes.emplace_back("Type", FormatInteger(NumberOf(error, &IKSError::get_Type)));
  AddIfSet(&element, "ModuleName", StringOf(error, &IKSError::get_ModuleName));
  AddIfSet(&element, "Title", StringOf(error, &IKSError::get_Title));
  element.text = StringOf(error, &IKSError::get_Description).value_or("");
  return element;
}

XmlElement ResultElement(IKSResult* result) {
  // The outermost result of a walk is never on the path yet.
  return NestedResultElement(result).value_or(XmlElement{"KSRESULT", {}, {}, {}});
}

}  // namespace kserr
