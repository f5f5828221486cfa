/*
 * Turns the process clock's FILETIME count into a calendar date and writes its parts without
 * padding, as in 2024-3-7.
 */
#include "results/src/utc_date.h"

#include <chrono>

#include "platform/base/clock.h"

namespace kserr {

std::string TodayUtcText() {
  // FILETIME units (100 ns) since 1601-01-01 to days since 1970-01-01.
  constexpr int64_t kUnitsPerDay = 864000000000LL;
  constexpr int64_t kDaysFrom1601To1970 = 134774;
  const int64_t now = ks::CurrentClock().Now();
  // Division rounds down for times before 1601 too: now = -1 gives day -1, where plain division
  // would give 0.
  const int64_t days = (now >= 0 ? now / kUnitsPerDay : (now - kUnitsPerDay + 1) / kUnitsPerDay) - kDaysFrom1601To1970;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
         "-" + std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace kserr
