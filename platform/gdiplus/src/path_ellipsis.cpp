#include "platform/gdiplus/src/path_ellipsis.h"

namespace Gdiplus {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The first n units of text, or the last n, without half a surrogate pair.
std::u16string_view Prefix(std::u16string_view text, size_t n) {
  if (n > 0 && n < text.size() && IsLowSurrogate(text[n])) --n;
  return text.substr(0, n);
}
std::u16string_view Suffix(std::u16string_view text, size_t n) {
  size_t from = text.size() - n;
  if (from < text.size() && IsLowSurrogate(text[from])) ++from;
  return text.substr(from);
}

std::u16string Joined(std::u16string_view head, std::u16string_view tail) {
  std::u16string joined(head);
  joined += kEllipsis;
  joined += tail;
  return joined;
}

// The largest n in [0, count] for which fits(n) holds, fits being true up
// to some n and false beyond; -1 when fits(0) fails.
template <class Fits>
long Largest(size_t count, Fits fits) {
  if (!fits(0)) return -1;
  size_t low = 0, high = count;
  while (low < high) {
    const size_t middle = low + (high - low + 1) / 2;
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return static_cast<long>(low);
}

std::u16string ShortenLine(std::u16string_view line, double room, const TextWidth& width) {
  if (width(line) <= room) return std::u16string(line);
  const size_t separator = line.find_last_of(u"\\/");
  if (separator != std::u16string_view::npos && separator > 0) {
    // A path: the head gives way first, then the start of the last part.
    const std::u16string_view head = line.substr(0, separator), tail = line.substr(separator);
    auto withHead = [&](size_t n) { return Joined(Prefix(head, n), tail); };
    if (const long kept = Largest(head.size(), [&](size_t n) { return width(withHead(n)) <= room; }); kept >= 0)
      return withHead(static_cast<size_t>(kept));
    auto endOnly = [&](size_t n) { return Joined({}, Suffix(tail, n)); };
    const long kept = Largest(tail.size(), [&](size_t n) { return width(endOnly(n)) <= room; });
    return kept < 0 ? std::u16string() : endOnly(static_cast<size_t>(kept));
  }
  // Any other line loses characters about its middle: of `kept`
  // characters, the larger half from its start.
  auto middle = [&](size_t kept) { return Joined(Prefix(line, (kept + 1) / 2), Suffix(line, kept / 2)); };
  const long kept = Largest(line.size() - 1, [&](size_t n) { return width(middle(n)) <= room; });
  return kept < 0 ? std::u16string() : middle(static_cast<size_t>(kept));
}

}  // namespace

std::u16string PathEllipsis(std::u16string_view text, double room, const TextWidth& width) {
  std::u16string shown;
  for (size_t start = 0;;) {
    const size_t end = text.find(u'\n', start);
    shown += ShortenLine(text.substr(start, end == std::u16string_view::npos ? end : end - start), room, width);
    if (end == std::u16string_view::npos) break;
    shown += u'\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace Gdiplus
