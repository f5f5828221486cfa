// The small readers and writers of the 2D document's texts, in the C locale
// whatever the process's: attribute lookup, child lookup by qualified name,
// numbers as "%f" reads them, "%4.3lf" numbers, and view times in the
// "%a %m %d %H:%M:%S %Y" form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/vel_time.h"

namespace plover {

using ks::wstring_view;

// The attribute's value as a new string; empty when it is missing.
ks::Bstr PlvGetXmlAttribute(IKsXmlNode* element, const WCHAR* name);
// The first child element whose qualified name is `name`; null when none.
ks::ComPtr<IKsXmlNode> PlvFindChild(IKsXmlNode* parent, wstring_view name);
// PlvFindChild for each of `names`, in one pass over the children: the
// first child element of each name, null where there is none.
template <size_t N>
std::array<ks::ComPtr<IKsXmlNode>, N> PlvFindChildren(IKsXmlNode* parent, const wstring_view (&names)[N]);
// The node's first child and next sibling; null at the end.
ks::ComPtr<IKsXmlNode> PlvFirstChild(IKsXmlNode* node);
ks::ComPtr<IKsXmlNode> PlvNextSibling(IKsXmlNode* node);
// The node's name without its prefix.
std::u16string PlvLocalName(IKsXmlNode* node);
std::u16string PlvNodeText(IKsXmlNode* node);

// Numbers as "%f" takes them: leading blanks, then the longest number;
// nothing when the text does not begin with one. *rest (when given) is
// where the number ended.
std::optional<double> PlvReadNumber(wstring_view text, size_t* rest = nullptr);
// "%4.3lf".
std::u16string PlvFormatFixed3(double value);

// A COLORREF (red in the low byte) as the document writes it, "#%06x":
// red is "#0000ff".
std::u16string PlvFormatColorref(uint32_t colorref);
// "#%06x" read back; nothing when the text does not begin with "#" and a
// hexadecimal digit.
std::optional<uint32_t> PlvReadColorref(wstring_view text);

// The local time as "Mon 01 15 09:05:03 2024" (C-locale weekday); empty
// when the time cannot be converted.
std::u16string PlvFormatViewTime(const VelTime& time);
// Reads that form back (weekday name of at most 31 letters, month, day,
// hour, minute, second, year); nothing when the text does not hold it.
std::optional<VelTime> PlvReadViewTime(wstring_view text);
// The same form's fields, for readers with rules of their own.
struct PlvTimeFields {
  int month, day, hour, minute, second, year;
};
std::optional<PlvTimeFields> PlvReadTimeFields(wstring_view text);
// The fields as a local time, daylight saving decided by the conversion.
VelTime PlvLocalTime(const PlvTimeFields& f);

// While one is open on a thread (a document being read or written),
// PlvLocalTime converts the same fields once and PlvFormatViewTime the same
// time once: a document's stamps mostly repeat, and each conversion
// consults the time zone again.
class PlvLocalTimeMemo {
 public:
  PlvLocalTimeMemo();
  PlvLocalTimeMemo(const PlvLocalTimeMemo&) = delete;
  PlvLocalTimeMemo& operator=(const PlvLocalTimeMemo&) = delete;
  ~PlvLocalTimeMemo();

 private:
  friend VelTime PlvLocalTime(const PlvTimeFields& f);
  friend std::u16string PlvFormatViewTime(const VelTime& time);
  PlvLocalTimeMemo* outer_;
  std::optional<PlvTimeFields> fields_;
  VelTime time_;
  std::optional<int64_t> formatted_;
  std::u16string text_;
};

// ---- inline

namespace detail {
// Sets found[i] to the first child element named names[i]; stops once every
// name is found.
void PlvVisitNamedChildren(IKsXmlNode* parent, const wstring_view* names, size_t count,
                           ks::ComPtr<IKsXmlNode>* found);
}  // namespace detail

template <size_t N>
std::array<ks::ComPtr<IKsXmlNode>, N> PlvFindChildren(IKsXmlNode* parent, const wstring_view (&names)[N]) {
  std::array<ks::ComPtr<IKsXmlNode>, N> found;
  detail::PlvVisitNamedChildren(parent, names, N, found.data());
  return found;
}

}  // namespace plover
