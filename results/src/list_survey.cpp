#include "results/src/list_survey.h"

#include <cstdint>

#include "platform/com/comptr.h"
#include "results/src/result_totals_private.h"
#include "results/src/walk_guard.h"

namespace kserr {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}

void TotalSizesOf(IKSResult* result, int64_t* sizeIn, int64_t* sizeOut) {
  *sizeIn = 0;
  *sizeOut = 0;
  if (auto totals = ks::ComPtr<IKSResult>(result).As<IKSResultTotalsPrivate>()) {
    LONGLONG in = 0, out = 0;
    if (SUCCEEDED(totals->GetTotalSizes(&in, &out))) {
      *sizeIn = in;
      *sizeOut = out;
    }
    return;
  }
  LONG in = 0, out = 0;
  if (SUCCEEDED(result->get_SizeModelIn(&in))) *sizeIn = in;
  if (SUCCEEDED(result->get_SizeModelOut(&out))) *sizeOut = out;
}

ListSurvey SurveyList(IKSErrors* list) {
  ListSurvey survey;
  LONG count = 0;
  if (!list || FAILED(list->get_Count(&count))) return survey;
  survey.items = count;
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IUnknown> item;
    if (FAILED(list->Item(i, &item)) || !item) continue;
    auto result = item.As<IKSResult>();
    if (!result) continue;
    ++survey.subResults;
    INT success = 0;
    if (SUCCEEDED(result->get_Success(&success)) && (success == 1 || success == 2)) ++survey.succeeded;
    int64_t in = 0, out = 0;
    TotalSizesOf(result.Get(), &in, &out);
    survey.sizeIn = SaturatingAdd(survey.sizeIn, in);
    survey.sizeOut = SaturatingAdd(survey.sizeOut, out);
  }
  return survey;
}

IUnknown* IdentityOf(IUnknown* object) {
  ks::ComPtr<IUnknown> identity;
  if (!object || FAILED(object->QueryInterface(ks::IidOf<IUnknown>(), identity.PutVoid()))) return object;
  return identity.Get();
}

bool ReachesResult(IKSResult* from, IUnknown* target) {
  IUnknown* identity = IdentityOf(from);
  if (identity == target) return true;
  WalkGuard guard(WalkKind::kReach, identity);
  if (!guard.Entered()) return false;
  ks::ComPtr<IKSErrors> list;
  LONG count = 0;
  if (FAILED(from->get_Errors(&list)) || !list || FAILED(list->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IUnknown> item;
    if (FAILED(list->Item(i, &item)) || !item) continue;
    if (auto result = item.As<IKSResult>(); result && ReachesResult(result.Get(), target)) return true;
  }
  return false;
}

float AverageSize(const ListSurvey& survey, int64_t ownSize, int64_t subResultTotal) {
  if (survey.items == 0 || survey.subResults == 0) return 0.0f;
  return static_cast<float>((subResultTotal + ownSize) / survey.subResults);
}

}  // namespace kserr
