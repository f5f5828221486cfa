// A verb as the component framework carries it: the verb name, its text
// parameters split from one comma-separated string, and optional VARIANT
// arguments. Every request that reaches a component becomes one.
//
//   KS3_Task task;
//   task.SetVerb(u"Open");
//   task.ParseParameters(u"\"C:\\My Files\\a,b.3D\", ReadOnly");   // "C:\My Files\a,b.3D", "ReadOnly"
//   ks::wstring p;
//   for (bool more = task.FirstParameter(p); more; more = task.NextParameter(p)) ...
//
// A double quote protects the commas of an item only when it is the item's
// first character; items are trimmed of blanks, tabs, CRs and LFs; empty
// items between commas are kept, a comma at the very end adds none. Only
// the first 2603 characters of a parameter string are parsed, and an item
// keeps at most 259 characters. The reading cursor starts at the end of
// the list: reading begins with FirstParameter. A copy (how the component
// base parks a verb) has its own strings and VARIANT copies and its cursor
// at its end.
#pragma once

#include <list>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

class KS3_Task {
 public:
  static constexpr size_t kParseBufferLength = 2604;  // characters, the terminator included
  static constexpr size_t kItemBufferLength = 260;

  KS3_Task();
  KS3_Task(const KS3_Task& other);
  // Raises VelComError(E_OUTOFMEMORY) when the text cannot be copied and
  // VelComError with VariantCopy's failure for an argument it cannot copy.
  KS3_Task& operator=(const KS3_Task& other);
  virtual ~KS3_Task();

  void SetVerb(const WCHAR* verb) { m_verb = ks::wstring(ks::WView(verb)); }
  const ks::wstring& GetVerb() const { return m_verb; }
  // The verb compared exactly (case counts).
  bool Is(const WCHAR* verb) const { return m_verb == ks::WView(verb); }

  // Appends the text trimmed of blanks, tabs, LFs and CRs at both ends.
  void AddParameter(const WCHAR* text);
  void AddParameter(ks::wstring_view text);
  // Splits a parameter string (null adds nothing) and adds each item.
  void ParseParameters(const WCHAR* text);
  size_t GetParameterCount() const { return m_parameters.size(); }
  const std::list<ks::wstring>& GetParameters() const { return m_parameters; }

  // Reads the first parameter and puts the cursor after it; false when there is none.
  bool FirstParameter(ks::wstring& parameter);
  // Reads the parameter under the cursor and moves on; false at the end.
  bool NextParameter(ks::wstring& parameter);
  // The same into a caller's buffer of `size` characters: the text cut to
  // size - 1 and terminated; the buffer is left alone when the answer is false.
  bool FirstParameter(WCHAR* buffer, size_t size);
  bool NextParameter(WCHAR* buffer, size_t size);

  // Appends a VariantCopy of the argument.
  void AddVariant(const VARIANT& argument);
  bool HasVariants() const { return m_hasVariants; }
  size_t GetVariantCount() const { return m_variants.size(); }
  // The VARIANT argument `index` (from 0); past the last, a shared empty
  // VARIANT (VT_EMPTY) of the module, cleared at every such call: read it
  // on the UI thread before the next call.
  const VARIANT& GetVariant(size_t index) const;

  // Fields a task list keeps; the framework copies them and reads none.
  bool GetFlag() const { return m_flag; }
  void SetFlag(bool flag) { m_flag = flag; }
  int32_t GetMode() const { return m_mode; }
  void SetMode(int32_t mode) { m_mode = mode; }
  const ks::wstring& GetDescription() const { return m_description; }
  void SetDescription(const WCHAR* text) { m_description = ks::wstring(ks::WView(text)); }
  const ks::wstring& GetCaption() const { return m_caption; }
  void SetCaption(const WCHAR* text) { m_caption = ks::wstring(ks::WView(text)); }
  BSTR GetText() const { return m_text; }
  // Keeps a copy of the text (null clears it).
  void SetText(const WCHAR* text);

 private:
  bool ReadAtCursor(ks::wstring* parameter, WCHAR* buffer, size_t size);
  void ClearVariants();

  bool m_flag = false;
  int32_t m_mode = 1;
  ks::wstring m_description;
  ks::wstring m_verb;
  ks::wstring m_caption;
  std::list<ks::wstring> m_parameters;
  std::list<ks::wstring>::iterator m_cursor;
  BSTR m_text = nullptr;
  bool m_hasVariants = false;
  std::vector<VARIANT> m_variants;
};
