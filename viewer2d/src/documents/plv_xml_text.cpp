// Texts of the 2D document in the C locale.
#include "viewer2d/src/documents/plv_xml_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "utility/vel_xml_serializer.h"

namespace plover {

namespace {

std::string PlvXmlAscii(wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

bool PlvIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An integer as "%d" takes it, from pos; advances pos.
bool PlvReadIntAt(const std::string& s, size_t& pos, int* value) {
  while (pos < s.size() && PlvIsBlank(s[pos])) ++pos;
  if (pos < s.size() && s[pos] == '+') ++pos;
  const auto r = std::from_chars(s.data() + pos, s.data() + s.size(), *value);
  if (r.ec != std::errc()) return false;
  pos = static_cast<size_t>(r.ptr - s.data());
  return true;
}

}  // namespace

ks::Bstr PlvGetXmlAttribute(IKsXmlNode* element, const WCHAR* name) {
  return ks::Bstr(wstring_view(GetXmlAttributeText(element, name)));
}

namespace detail {

void PlvVisitNamedChildren(IKsXmlNode* parent, const wstring_view* names, size_t count,
                           ks::ComPtr<IKsXmlNode>* found) {
  if (!parent) return;
  size_t missing = count;
  ks::ComPtr<IKsXmlNode> child;
  parent->get_firstChild(child.Put());
  while (child && missing > 0) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == KSXML_ELEMENT_NODE) {
      ks::Bstr n;
      child->get_nodeName(n.Out());
      for (size_t i = 0; i < count; ++i) {
        if (found[i] || ks::WView(n.Get()) != names[i]) continue;
        found[i] = child;
        --missing;
      }
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
}

}  // namespace detail

ks::ComPtr<IKsXmlNode> PlvFindChild(IKsXmlNode* parent, wstring_view name) {
  if (!parent) return nullptr;
  ks::ComPtr<IKsXmlNode> child;
  parent->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == KSXML_ELEMENT_NODE) {
      ks::Bstr n;
      child->get_nodeName(n.Out());
      if (ks::WView(n.Get()) == name) return child;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  return nullptr;
}

std::u16string PlvLocalName(IKsXmlNode* node) {
  if (!node) return {};
  ks::Bstr n;
  node->get_baseName(n.Out());
  return std::u16string(ks::WView(n.Get()));
}

std::u16string PlvNodeText(IKsXmlNode* node) {
  if (!node) return {};
  ks::Bstr t;
  node->get_text(t.Out());
  return std::u16string(ks::WView(t.Get()));
}

std::optional<double> PlvReadNumber(wstring_view text, size_t* rest) {
  const std::string s = PlvXmlAscii(text);
  size_t pos = 0;
  while (pos < s.size() && PlvIsBlank(s[pos])) ++pos;
  if (pos < s.size() && s[pos] == '+') ++pos;
  double value = 0;
  const auto r = std::from_chars(s.data() + pos, s.data() + s.size(), value);
  if (r.ec != std::errc()) return std::nullopt;
  if (rest) *rest = static_cast<size_t>(r.ptr - s.data());
  return value;
}

std::u16string PlvFormatFixed3(double value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string s(buffer, r.ec == std::errc() ? r.ptr : buffer);
  while (s.size() < 4) s.insert(s.begin(), ' ');
  return ks::ToUtf16(s);
}

std::u16string PlvFormatColorref(uint32_t colorref) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(colorref));
  return ks::ToUtf16(buffer);
}

ks::ComPtr<IKsXmlNode> PlvFirstChild(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlNode> child;
  if (node) node->get_firstChild(child.Put());
  return child;
}

ks::ComPtr<IKsXmlNode> PlvNextSibling(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlNode> next;
  if (node) node->get_nextSibling(next.Put());
  return next;
}

std::optional<uint32_t> PlvReadColorref(wstring_view text) {
  const std::string s = PlvXmlAscii(text);
  if (s.size() < 2 || s[0] != '#') return std::nullopt;
  uint32_t value = 0;
  const auto r = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
  if (r.ec != std::errc()) return std::nullopt;
  return value;
}

namespace {

thread_local PlvLocalTimeMemo* innermostTimeMemo = nullptr;

bool SameFields(const PlvTimeFields& a, const PlvTimeFields& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

}  // namespace

PlvLocalTimeMemo::PlvLocalTimeMemo() : outer_(innermostTimeMemo) { innermostTimeMemo = this; }
PlvLocalTimeMemo::~PlvLocalTimeMemo() { innermostTimeMemo = outer_; }

namespace {

std::u16string PlvFormatViewTimeOnce(const VelTime& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (time.Value() == -1 || !time.GetLocal(year, month, day, hour, minute, second)) return {};
  // Sakamoto's rule for the weekday of a Gregorian date.
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // In 64 bits: a document may name any year an int holds, and y + y / 4
  // does not fit in one for the largest.
  const int64_t y = month < 3 ? int64_t{year} - 1 : year;
  const int weekday = static_cast<int>((y + y / 4 - y / 100 + y / 400 + kOffsets[(month - 1) % 12] + day) % 7);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %02d %02d %02d:%02d:%02d %d", kDays[(weekday + 7) % 7], month, day, hour,
                minute, second, year);
  return ks::ToUtf16(buffer);
}

}  // namespace

std::u16string PlvFormatViewTime(const VelTime& time) {
  PlvLocalTimeMemo* memo = innermostTimeMemo;
  if (memo && memo->formatted_ == time.Value()) return memo->text_;
  std::u16string text = PlvFormatViewTimeOnce(time);
  if (memo) {
    memo->formatted_ = time.Value();
    memo->text_ = text;
  }
  return text;
}

std::optional<PlvTimeFields> PlvReadTimeFields(wstring_view text) {
  const std::string s = PlvXmlAscii(text);
  size_t pos = 0;
  while (pos < s.size() && PlvIsBlank(s[pos])) ++pos;
  size_t letters = 0;
  while (pos < s.size() && !PlvIsBlank(s[pos]) && letters < 31) {
    ++pos;
    ++letters;
  }
  if (!letters) return std::nullopt;
  int fields[6];
  const char separators[6] = {0, 0, 0, ':', ':', 0};
  for (int i = 0; i < 6; ++i) {
    if (separators[i] && (pos >= s.size() || s[pos++] != separators[i])) return std::nullopt;
    const int index = i < 5 ? i : 5;
    if (!PlvReadIntAt(s, pos, &fields[index])) return std::nullopt;
  }
  return PlvTimeFields{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

VelTime PlvLocalTime(const PlvTimeFields& f) {
  PlvLocalTimeMemo* memo = innermostTimeMemo;
  if (memo && memo->fields_ && SameFields(*memo->fields_, f)) return memo->time_;
  const VelTime time(f.year, f.month, f.day, f.hour, f.minute, f.second, -1);
  if (memo) {
    memo->fields_ = f;
    memo->time_ = time;
  }
  return time;
}

std::optional<VelTime> PlvReadViewTime(wstring_view text) {
  const std::optional<PlvTimeFields> f = PlvReadTimeFields(text);
  if (!f) return std::nullopt;
  // The conversion decides on daylight saving, so a time read back is the
  // time written.
  return PlvLocalTime(*f);
}

}  // namespace plover
