/*
 * Decides an export's file name: the extension is cut from the last path part, compared with the
 * accepted ones, and the first of these is appended when none matches.
 */
#include "viewer2d/src/export/plv_export_name.h"

namespace plover {

namespace {

char16_t PlvLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool PlvSameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (PlvLower(a[i]) != PlvLower(b[i])) return false;
  return true;
}

}  // namespace

std::u16string PlvExportName(std::u16string_view name, std::initializer_list<std::u16string_view> accepted) {
  if (name.empty() || name.size() > kPlvMaxExportName || accepted.size() == 0) return {};
  const size_t separator = name.find_last_of(u"/\\");
  // Looking only behind the last separator keeps a point in a folder name from counting:
  // "C:\a.bmp\plan" has no extension.
  const std::u16string_view file = separator == std::u16string_view::npos ? name : name.substr(separator + 1);
  const size_t dot = file.rfind(u'.');
  const std::u16string_view extension = dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot);
  for (std::u16string_view e : accepted)
    if (PlvSameIgnoringCase(extension, e)) return std::u16string(name);
  std::u16string out = std::u16string(name) + std::u16string(*accepted.begin());
  // Checked again after appending: 257 characters plus ".bmp" make 261 and give "".
  return out.size() > kPlvMaxExportName ? std::u16string() : out;
}

}  // namespace plover
