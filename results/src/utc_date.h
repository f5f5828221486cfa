// Today's date in UTC as the result XML writes it: "%d-%d-%d" (year, month,
// day, no leading zeros). The date comes from the process clock
// (ks::CurrentClock), so tests can fix it.
#pragma once

#include <string>

namespace kserr {

std::string TodayUtcText();

}  // namespace kserr
