// A text loaded by id from a language resource module, owned by the object.
//
//   VelResString title(module, 201);           // empty when the id has no text
//   VelResString::SetDefaultModule(myTexts);   // the deliverable's own module
//   VelResString msg;  msg.Format(529, {u"Open"});   // "%1" filled in
//   ShowMessage(title.Text(), msg.Text());
//
// The buffer holds 1024 characters (at most 1023 of text) unless a longer
// text is assigned. The default module is per deliverable (each carries its
// own copy of the library).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelResString {
 public:
  static constexpr DWORD kBufferLength = 1024;

  VelResString();
  // Loads `id` from `module` (the default module when null).
  VelResString(HMODULE module, UINT id);
  explicit VelResString(UINT id) : VelResString(nullptr, id) {}
  VelResString(const VelResString&) = default;
  VelResString& operator=(const VelResString&) = default;
  virtual ~VelResString() = default;

  // Copies text `id` of `module` into `target` (terminated; a text of
  // `length` characters or more is cut to length - 1). False and an empty
  // target when the module or the id has no text.
  static bool Load(HMODULE module, UINT id, WCHAR* target, DWORD length);
  // Copies at most `length` characters (the last one kept for the
  // terminator); returns the number copied.
  static DWORD CopyText(WCHAR* target, const WCHAR* source, DWORD length);

  // Replaces the held text; the buffer grows for a longer text.
  void Assign(const WCHAR* text);
  // Loads `id` from the default module and fills %1, %2 ... with the
  // inserts (message-format rules); at most 1023 characters. An unknown id
  // or a bad pattern leaves an empty text.
  bool Format(UINT id, std::initializer_list<const WCHAR*> inserts);
  bool LoadFormatted(UINT id, const WCHAR* insert) { return Format(id, {insert}); }
  // Formats a given pattern the same way.
  bool FormatPattern(const WCHAR* pattern, std::initializer_list<const WCHAR*> inserts);

  const WCHAR* Text() const { return buffer_.data(); }
  operator const WCHAR*() const { return Text(); }  // NOLINT: reads as the text it holds
  ks::wstring Str() const { return ks::wstring(Text()); }
  bool IsEmpty() const { return buffer_[0] == u'\0'; }

  static void SetDefaultModule(HMODULE module);
  static HMODULE DefaultModule();

 private:
  void SetText(ks::wstring_view text);
  std::vector<WCHAR> buffer_;
};
