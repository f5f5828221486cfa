#include "import/tarnel/src/file_extension.h"

#include "import/tarnel/catalogue/catalogue_xml.h"

namespace tarnel {
namespace {

ks::wstring_view LastComponent(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == ks::wstring_view::npos ? path : path.substr(slash + 1);
}

ks::wstring_view ExtensionOf(ks::wstring_view name) {
  const size_t dot = name.rfind(u'.');
  return dot == ks::wstring_view::npos ? ks::wstring_view() : name.substr(dot);
}

bool AllDigits(ks::wstring_view text) {
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

ks::wstring GetFileExtension(ks::wstring_view path) {
  const ks::wstring_view name = LastComponent(path);
  const ks::wstring_view extension = ExtensionOf(name);
  if (extension.empty()) return u".*";
  if (!AllDigits(extension.substr(1))) return ks::wstring(extension);
  return ks::wstring(ExtensionOf(name.substr(0, name.size() - extension.size())));
}

bool IsImageExtension(ks::wstring_view extension) {
  static constexpr ks::wstring_view kImages[] = {u".BMP", u".DIB", u".GIF", u".JPG", u".JPEG",
                                                 u".PNG", u".EXIT", u".EMF", u".WMF"};
  const ks::wstring upper = UpperCase(extension);
  for (ks::wstring_view image : kImages)
    if (upper == image) return true;
  return false;
}

}  // namespace tarnel
