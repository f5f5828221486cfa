/*
 * Builds the filter list for the common file dialogs, shows the dialog and hands back the chosen
 * path. The setters only store a start path and filters; Run puts them together on each call, so
 * they have to be called before it. Import formats are read from the registry each time a list is
 * built, and nothing is cached. After the dialog closes, Run walks the same list again to find
 * which pattern was selected, since that decides whether an extension is added.
 */
#include "components/viewer3d/src/dialogs/viewer_name_dialog.h"

#include <algorithm>

#include "framework/src/ks3_base_texts.h"
#include "platform/registry/registry.h"
#include "platform/ui/common_dialogs.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_res_module.h"

namespace ksviewer {
namespace {

constexpr const WCHAR* kImportFiltersKey = u"SOFTWARE\\Orvane\\Import Filters";
// Room for the longest key name the registry allows, 255 characters, and its terminating zero.
constexpr DWORD kKeyNameLength = 256;

// The subkey names of an open key, in the registry's order.
std::vector<ks::wstring> SubKeys(const VelRegKey& key) {
  std::vector<ks::wstring> names;
  WCHAR name[kKeyNameLength];
  // The registry counts subkeys from 0, and the first index that EnumSubKey refuses ends the list.
  for (DWORD i = 0; key.EnumSubKey(i, name, kKeyNameLength); ++i) names.emplace_back(name);
  return names;
}

// "*.igs;*.iges", or for PROE and PROEG "*.prt;*.prt.*": the format's
// extensions, each a subkey of its key.
ks::wstring PatternsOf(const VelRegKey& filters, const ks::wstring& format) {
  const VelRegKey key(filters, format.c_str(), KEY_READ);
  const bool numbered = format == u"PROE" || format == u"PROEG";
  ks::wstring patterns;
  for (const ks::wstring& extension : SubKeys(key)) {
    if (!patterns.empty()) patterns += u';';
    // The subkey's name brings its own dot, so ".igs" becomes "*.igs".
    patterns += u'*' + extension;
    if (numbered) patterns += u";*" + extension + u".*";
  }
  return patterns;
}

// Pairs of text and pattern, each zero-terminated, closed by an empty
// entry, in at most `limit` characters: a pair that does not fit is left out.
class FilterList {
 public:
  explicit FilterList(size_t limit) : limit_(limit) {}
  void Add(const ks::wstring& text, const ks::wstring& pattern) {
    // The 2 is for the pair's own zeros and the 1 for the closing one that Close adds. "All Files
    // (*.*)" with "*.*" takes 15 + 3 + 2 = 20 characters. A pair left out doesn't end the list: a
    // shorter one after it may still fit.
    if (list_.size() + text.size() + pattern.size() + 2 + 1 > limit_) return;
    list_ += text + u'\0' + pattern + u'\0';
  }
  ks::wstring Close() const { return list_ + u'\0'; }

 private:
  size_t limit_;
  ks::wstring list_;
};

}  // namespace

bool ViewerNameDialog::SetInitialPath(const WCHAR* path) {
  const ks::wstring_view text = ks::WView(path);
  // A path of 259 characters is the longest taken, which leaves room for the zero in Run's buffer.
  if (text.size() >= kFileLength) return false;
  fileName_ = ks::wstring(text);
  return true;
}

void ViewerNameDialog::SetExportFilter(const WCHAR* text, const WCHAR* pattern) {
  exportFilterText_ = ks::wstring(ks::WView(text));
  exportFilterPattern_ = ks::wstring(ks::WView(pattern));
}

void ViewerNameDialog::AddFilter(const WCHAR* text, const WCHAR* pattern) {
  filters_.emplace_back(ks::wstring(ks::WView(text)), ks::wstring(ks::WView(pattern)));
}

// The order of the Add calls matters twice: it is the order shown, and when space runs out the
// later entries are the ones at risk.
ks::wstring ViewerNameDialog::BuildFilter(bool allFiles) const {
  const VelResModule texts(KS3_BaseResources::kFileName);
  FilterList list(kFilterLength);
  if (allFiles) list.Add(KS3_LoadText(texts, 110, u"All Files (*.*)"), u"*.*");
  if (!noNativeFiles_) list.Add(KS3_LoadText(texts, 111, u"Kestrane Files (*.3D)"), u"*.3D");
  for (const auto& [text, pattern] : filters_) list.Add(text, pattern);
  if (!noImportFilters_) {
    const VelRegKey filters(HKEY_LOCAL_MACHINE, kImportFiltersKey, KEY_READ);
    for (const ks::wstring& format : SubKeys(filters)) {
      const ks::wstring patterns = PatternsOf(filters, format);
      list.Add(KS3_FormatText(texts, 112, u"%1 Files", {format.c_str()}) + u" (" + patterns + u")", patterns);
    }
  }
  return list.Close();
}

bool ViewerNameDialog::Run(HWND owner, WCHAR* result, Type type) {
  if (!result) return false;
  const VelResModule texts(KS3_BaseResources::kFileName);
  ks::wstring filter;
  if (type == kExport) {
    // An export list holds just the one pair, so the stored extra filters and the import formats
    // play no part.
    FilterList list(kFilterLength);
    list.Add(exportFilterText_, exportFilterPattern_);
    filter = list.Close();
  } else {
    filter = BuildFilter(type == kOpen);
  }
  WCHAR file[kFileLength] = {};
  // Can't overrun the buffer, as SetInitialPath refuses longer paths; the zeros the array starts
  // with terminate the copy.
  std::copy(fileName_.begin(), fileName_.end(), file);
  const ks::wstring title = type == kOpen     ? KS3_LoadText(texts, 116, u"Open")
                            : type == kSaveAs ? KS3_LoadText(texts, 115, u"Save As")
                                              : KS3_LoadText(texts, 117, u"Export");
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // The dialog reads the list through this pointer, so `filter` must stay alive and unchanged
  // until the call returns.
  ofn.lpstrFilter = filter.c_str();
  // Filters count from 1. The dialog writes the user's choice back here, and the loop below reads
  // it.
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kFileLength;
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = type == kOpen ? kOpenFlags : kSaveFlags;
  if (!(type == kOpen ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn))) return false;
  ks::wstring chosen(ks::WView(file));
  // The chosen filter's pattern: the list's pairs counted from 1.
  ks::wstring_view pattern;
  {
    size_t at = 0;
    // Steps from pair to pair until the empty closing entry. In an Open list that starts "All
    // Files (*.*)", "*.*", the first pair has its zeros at 15 and 19, so the second starts at 20.
    for (DWORD pair = 1; at < filter.size() && filter[at]; ++pair) {
      const size_t textEnd = filter.find(u'\0', at);
      const size_t patternEnd = filter.find(u'\0', textEnd + 1);
      if (pair == ofn.nFilterIndex) pattern = ks::wstring_view(filter).substr(textEnd + 1, patternEnd - textEnd - 1);
      at = patternEnd + 1;
    }
  }
  // Skips the folders, so that a dot in a folder's name isn't taken for an extension. With no
  // slash, npos + 1 wraps to 0 and the whole text is searched.
  const size_t name = chosen.find_last_of(u'/') + 1;
  // A name typed without an extension under the Kestrane filter is a
  // Kestrane document; under another filter it stays as typed.
  if (chosen.find(u'.', name) == ks::wstring::npos && pattern == u"*.3D") chosen += u".3D";
  // Tested again because the added extension may have made the path too long: 257 characters plus
  // ".3D" is 260, which leaves no room for the zero. `result` is untouched in that case.
  if (chosen.size() >= kFileLength) return false;
  std::copy(chosen.begin(), chosen.end(), result);
  result[chosen.size()] = u'\0';
  return true;
}

}  // namespace ksviewer
