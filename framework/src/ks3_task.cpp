/*
 * Keeps a verb's parameters as a list of trimmed strings and its arguments as owned VARIANT
 * copies. ParseParameters cuts a string into items and hands each to AddParameter; the First and
 * Next readers share ReadAtCursor, which moves one cursor over the list. The BSTR and the VARIANTs
 * are freed by hand, so a replacement is made before the old value goes.
 */
#include "framework/src/ks3_task.h"

#include <algorithm>

#include "utility/vel_com_error.h"

namespace {

constexpr ks::wstring_view kParameterBlanks = u" \t\n\r";

const WCHAR* FindInParameters(const WCHAR* from, WCHAR c) {
  for (; *from; ++from)
    if (*from == c) return from;
  return nullptr;
}

}  // namespace

// m_parameters is declared before m_cursor, so the list already exists when its end is taken.
KS3_Task::KS3_Task() : m_cursor(m_parameters.end()) {}

// The delegated constructor completes the object, so the destructor still runs if the assignment
// throws.
KS3_Task::KS3_Task(const KS3_Task& other) : KS3_Task() { *this = other; }

KS3_Task& KS3_Task::operator=(const KS3_Task& other) {
  m_flag = other.m_flag;
  m_mode = other.m_mode;
  m_description = other.m_description;
  m_verb = other.m_verb;
  m_caption = other.m_caption;
  if (this != &other) {
    m_parameters = other.m_parameters;
    BSTR text = nullptr;
    if (other.m_text) {
      // Copied by byte length, so embedded nulls survive.
      text = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(other.m_text), SysStringByteLen(other.m_text));
      if (!text) throw VelComError(E_OUTOFMEMORY);
    }
    SysFreeString(m_text);
    m_text = text;
    std::vector<VARIANT> copies;
    copies.reserve(other.m_variants.size());
    for (const VARIANT& v : other.m_variants) {
      VARIANT copy;
      VariantInit(&copy);
      if (const HRESULT hr = VariantCopy(&copy, &v); FAILED(hr)) {
        // The vector does not clear VARIANTs itself: when the third copy fails, the two made
        // before it are cleared here and the old list is still in place.
        for (VARIANT& made : copies) VariantClear(&made);
        throw VelComError(hr);
      }
      copies.push_back(copy);
    }
    ClearVariants();
    m_variants = std::move(copies);
    m_hasVariants = other.m_hasVariants;
  }
  // The copied list may have replaced or dropped the node the cursor stood on.
  m_cursor = m_parameters.end();
  return *this;
}

KS3_Task::~KS3_Task() {
  ClearVariants();
  SysFreeString(m_text);
}

void KS3_Task::ClearVariants() {
  for (VARIANT& v : m_variants) VariantClear(&v);
  m_variants.clear();
}

void KS3_Task::AddParameter(const WCHAR* text) { AddParameter(ks::WView(text)); }

void KS3_Task::AddParameter(ks::wstring_view text) {
  // " a b " is first cut to " a b", then to "a b"; a text of blanks alone still adds an empty
  // parameter.
  const size_t last = text.find_last_not_of(kParameterBlanks);
  text = last == ks::wstring_view::npos ? ks::wstring_view() : text.substr(0, last + 1);
  const size_t first = text.find_first_not_of(kParameterBlanks);
  text = first == ks::wstring_view::npos ? ks::wstring_view() : text.substr(first);
  // Appending leaves the cursor where it stands, also at the end.
  m_parameters.emplace_back(text);
}

void KS3_Task::ParseParameters(const WCHAR* text) {
  if (!text) return;
  WCHAR work[kParseBufferLength] = {};
  for (size_t i = 0; i + 1 < kParseBufferLength && text[i]; ++i) work[i] = text[i];
  const WCHAR* at = work;
  while (*at) {
    const WCHAR* start = at;
    const WCHAR* mark = nullptr;  // the item's closing quote or comma
    const bool quoted = *at == u'"';
    if (quoted) {
      start = at + 1;
      mark = FindInParameters(start, u'"');
      while (mark && mark == start) mark = FindInParameters(++start, u'"');
    } else {
      mark = FindInParameters(start, u',');
    }
    const WCHAR* end = mark ? mark : start + ks::WView(start).size();
    // An overlong item is cut, but parsing resumes after its mark, so the rest does not become
    // another item.
    const size_t length = std::min(static_cast<size_t>(end - start), kItemBufferLength - 1);
    AddParameter(ks::wstring_view(start, length));
    if (!mark) break;
    at = mark + 1;
    // The comma after a closing quote, unless the text ends there.
    if (quoted && *at) ++at;
  }
}

bool KS3_Task::ReadAtCursor(ks::wstring* parameter, WCHAR* buffer, size_t size) {
  if (m_cursor == m_parameters.end()) return false;
  const ks::wstring& value = *m_cursor++;
  if (parameter) {
    *parameter = value;
  } else if (buffer && size > 0) {
    // A buffer of 4 receives "Not" from "Notes" and the terminator.
    const size_t count = std::min(value.size(), size - 1);
    std::copy_n(value.data(), count, buffer);
    buffer[count] = 0;
  }
  return true;
}

bool KS3_Task::FirstParameter(ks::wstring& parameter) {
  m_cursor = m_parameters.begin();
  return ReadAtCursor(&parameter, nullptr, 0);
}

bool KS3_Task::NextParameter(ks::wstring& parameter) { return ReadAtCursor(&parameter, nullptr, 0); }

bool KS3_Task::FirstParameter(WCHAR* buffer, size_t size) {
  m_cursor = m_parameters.begin();
  return ReadAtCursor(nullptr, buffer, size);
}

bool KS3_Task::NextParameter(WCHAR* buffer, size_t size) { return ReadAtCursor(nullptr, buffer, size); }

void KS3_Task::AddVariant(const VARIANT& argument) {
  m_variants.reserve(m_variants.size() + 1);  // the copy is kept once made
  VARIANT copy;
  VariantInit(&copy);
  if (const HRESULT hr = VariantCopy(&copy, &argument); FAILED(hr)) throw VelComError(hr);
  m_variants.push_back(copy);
  m_hasVariants = true;
}

void KS3_Task::SetText(const WCHAR* text) {
  BSTR copy = nullptr;
  // Copying before freeing keeps the old text on failure and lets a caller pass this task's own
  // text.
  if (text && !(copy = SysAllocString(text))) throw VelComError(E_OUTOFMEMORY);
  SysFreeString(m_text);
  m_text = copy;
}

const VARIANT& KS3_Task::GetVariant(size_t index) const {
  if (m_hasVariants && index < m_variants.size()) return m_variants[index];
  static VARIANT empty{};
  VariantClear(&empty);
  return empty;
}
