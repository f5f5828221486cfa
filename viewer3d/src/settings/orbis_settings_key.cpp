/*
 * Turns the text values of one registry key into flags, numbers and colours, and back. The typed
 * readers go through Text, which supplies the fallback, and the writers end in WriteText, so the
 * rule for unusable values and the stored form each live in one place. Numbers are parsed from
 * UTF-8 copies with the C library.
 */
#include "viewer3d/src/settings/orbis_settings_key.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orbis3d {

OrbisSettingsKey::OrbisSettingsKey(const WCHAR* path) : key_(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS) {}

bool OrbisSettingsKey::Has(const WCHAR* name) const {
  WCHAR buffer[kBufferLength] = {};
  return key_.QueryString(name, buffer, kBufferLength, u"");
}

ks::wstring OrbisSettingsKey::Text(const WCHAR* name, ks::wstring_view fallback) const {
  WCHAR buffer[kBufferLength] = {};
  if (!key_.QueryString(name, buffer, kBufferLength, u"")) return ks::wstring(fallback);
  return buffer;
}

bool OrbisSettingsKey::FlagOne(const WCHAR* name, bool fallback) const {
  // The fallback goes in as text, so a missing value passes the same test as a stored one.
  const ks::wstring text = Text(name, fallback ? u"1" : u"0");
  return text[0] == u'1';
}

bool OrbisSettingsKey::FlagNotZero(const WCHAR* name, bool fallback) const {
  const ks::wstring text = Text(name, fallback ? u"1" : u"0");
  return text[0] != u'0';
}

int OrbisSettingsKey::Integer(const WCHAR* name, int fallback) const {
  // Reading with an empty fallback makes a missing value look like text without digits: strtol
  // then consumes nothing, `end` stays at the start and the default is returned. "12abc" gives 12.
  const std::string text = ks::ToUtf8(Text(name, u""));
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return fallback;
  // Values beyond an int are held at its ends, never wrapped.
  return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

double OrbisSettingsKey::Decimal(const WCHAR* name, double fallback) const {
  const std::string text = ks::ToUtf8(Text(name, u""));
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? fallback : value;
}

bool OrbisSettingsKey::Triple(const WCHAR* name, int rgb[3]) const {
  const std::string text = ks::ToUtf8(Text(name, u""));
  // Parsed into a local array so that a text such as "120 120", with only two numbers, cannot
  // leave `rgb` half changed. "300 -5 20" gives 255, 0, 20.
  int read[3] = {};
  if (std::sscanf(text.c_str(), "%d %d %d", &read[0], &read[1], &read[2]) != 3) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(read[i], 0, 255);
  return true;
}

void OrbisSettingsKey::WriteText(const WCHAR* name, ks::wstring_view text) {
  // A view need not end in a null character, which SetString's pointer argument relies on.
  const ks::wstring copy(text);
  key_.SetString(name, copy.c_str());
}

void OrbisSettingsKey::WriteInteger(const WCHAR* name, long value) {
  WriteText(name, ks::ToUtf16(std::to_string(value)));
}

void OrbisSettingsKey::WriteDecimal(const WCHAR* name, double value) {
  char text[64];
  // 0.00001 becomes "0.000010", which reads back equal and is kept; 0.0000001 becomes "0.000000"
  // and is rewritten below. A huge value cut off by the buffer also fails the comparison and gets
  // the compact form.
  std::snprintf(text, sizeof text, "%f", value);
  // Six decimals would lose a tolerance below a millionth: such a value
  // is written with every digit it needs.
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  WriteText(name, ks::ToUtf16(text));
}

void OrbisSettingsKey::WriteTriple(const WCHAR* name, const int rgb[3]) {
  char text[48];
  std::snprintf(text, sizeof text, "%d %d %d", rgb[0], rgb[1], rgb[2]);
  WriteText(name, ks::ToUtf16(text));
}

}  // namespace orbis3d
