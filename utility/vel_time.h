// A date-time value: signed 64-bit seconds since 1970-01-01 00:00 UTC
// (0 for an empty value), built from local calendar fields or "now".
//
//   VelTime made(2009, 11, 17, 18, 49, 7, 0);    // local time, no daylight saving
//   int64_t seconds = made.Difference(VelTime(2009, 11, 17, 18, 48, 7, 0));   // 60
//   WCHAR text[256];  VelTime::Now().Format(text, 256, u"%a %m %d %H:%M:%S %Y");
#pragma once

#include <cstdint>

#include "platform/base/types.h"

class VelTime {
 public:
  VelTime() = default;
  explicit VelTime(int64_t value) : value_(value) {}
  // The local calendar time (month 1-12); daylight saving: positive in
  // effect, zero not, negative let the conversion decide. -1 when the
  // fields cannot be represented.
  VelTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving);
  virtual ~VelTime() = default;
  VelTime(const VelTime&) = default;
  VelTime& operator=(const VelTime&) = default;

  int64_t Set(int year, int month, int day, int hour, int minute, int second, int daylightSaving);
  static VelTime Now();
  // This minus other, in seconds.
  int64_t Difference(const VelTime& other) const { return value_ - other.value_; }
  void Assign(const VelTime& other) { value_ = other.value_; }
  int64_t Value() const { return value_; }

  // The local calendar fields (month 1-12); false for a value the
  // conversion cannot split.
  bool GetLocal(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
  // strftime-style formatting of the local time into `buffer` (terminated);
  // an empty buffer and false when it fails or does not fit.
  bool Format(WCHAR* buffer, size_t length, const WCHAR* format) const;

 private:
  int64_t value_ = 0;
};

// A FILETIME (UTC) as "YYYY-MM-DDThh:mm:ssZ"; the number of characters
// written, negative when it does not fit (the buffer then holds nothing).
int VelFormatFileTimeIso(const FILETIME& time, WCHAR* buffer, size_t length);
