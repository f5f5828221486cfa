// OrbisSettingsKey: one of the control's keys of persistent options under
// the current user (opened with full access, created when missing), read
// and written as texts by the rules every option shares.
//
//   orbis3d::OrbisSettingsKey key(orbis3d::kOrbisSettingsKeyPath);
//   bool grid = key.FlagOne(u"Display Grid", true);     // on only for "1..."
//   bool first = key.FlagNotZero(u"First Angle Projection", false);  // on unless "0..."
//   key.WriteFlag(u"Display Grid", grid);               // "1" or "0"
//
// A missing or empty value, or one that fills the 254-character buffer,
// gives the default; a key that cannot be opened reads every default and
// writes nothing. Nothing is reported.
#pragma once

#include "platform/base/wstr.h"
#include "utility/vel_reg_key.h"

namespace orbis3d {

inline constexpr const WCHAR* kOrbisSettingsKeyPath = u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options";
inline constexpr const WCHAR* kOrbisTemporaryKeyPath =
    u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options\\temporary";
inline constexpr const WCHAR* kOrbisHostKeyPath =
    u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options\\Host Process";

class OrbisSettingsKey {
 public:
  // Characters a text value is read into, the terminator included.
  static constexpr DWORD kBufferLength = 254;

  explicit OrbisSettingsKey(const WCHAR* path);

  bool IsOpen() const { return key_.IsOpen(); }
  // The value's text, or `fallback` when it is missing, empty or too long.
  ks::wstring Text(const WCHAR* name, ks::wstring_view fallback) const;
  // True when the value was read (not missing, empty or too long).
  bool Has(const WCHAR* name) const;
  // Flags: on only when the text starts with "1" / on unless it starts with "0".
  bool FlagOne(const WCHAR* name, bool fallback) const;
  bool FlagNotZero(const WCHAR* name, bool fallback) const;
  // The leading decimal number of the text ("%d", "%f"); the default when
  // the text has none.
  int Integer(const WCHAR* name, int fallback) const;
  double Decimal(const WCHAR* name, double fallback) const;
  // Three numbers "%d %d %d", each kept within 0..255; false (and `rgb`
  // untouched) when the text does not start with three numbers.
  bool Triple(const WCHAR* name, int rgb[3]) const;

  void WriteText(const WCHAR* name, ks::wstring_view text);
  void WriteFlag(const WCHAR* name, bool on) { WriteText(name, on ? u"1" : u"0"); }
  void WriteInteger(const WCHAR* name, long value);
  void WriteDecimal(const WCHAR* name, double value);
  void WriteTriple(const WCHAR* name, const int rgb[3]);

 private:
  VelRegKey key_;
};

}  // namespace orbis3d
