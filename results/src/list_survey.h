// What the counts, totals, averages and the XML writer need to know of a
// result's list, gathered in one walk by Count and Item with each item
// tested for IKSResult.
#pragma once

#include <cstdint>

#include "results/iks_errors.h"
#include "results/iks_result.h"

namespace kserr {

struct ListSurvey {
  int64_t items = 0;
  int64_t subResults = 0;
  int64_t succeeded = 0;  // sub-results whose Success is 1 or 2
  int64_t sizeIn = 0;     // sum of the sub-results' totals, 64-bit
  int64_t sizeOut = 0;
};

ListSurvey SurveyList(IKSErrors* list);

// a + b, held at the 64-bit limits: sizes read from outside XML may be huge.
int64_t SaturatingAdd(int64_t a, int64_t b);

// A result's totals (own plus nested, recursively): 64-bit for this module's
// results, through the 32-bit getters for others.
void TotalSizesOf(IKSResult* result, int64_t* sizeIn, int64_t* sizeOut);

// The object's identity (the IUnknown it answers), for comparisons only: no
// reference is kept.
IUnknown* IdentityOf(IUnknown* object);

// True when target (an identity) is from, or is reachable from it through
// nested results' lists.
bool ReachesResult(IKSResult* from, IUnknown* target);

// (sum of the sub-results' totals + own) / number of sub-results, in integer
// division; 0 for an empty list or one without sub-results.
float AverageSize(const ListSurvey& survey, int64_t ownSize, int64_t subResultTotal);

}  // namespace kserr
