// LoadMenuW: a menu template read into the layer's menus.
#include <cstring>
#include <optional>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/ui/menu.h"

// Named, not anonymous: the names stay apart from the other files' in a unity build.
namespace menu_template_detail {

constexpr int kMaxMenuDepth = 16;

class MenuTemplateReader {
 public:
  MenuTemplateReader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // Fills `menu` with the items of one level; false for a template that
  // ends early or nests too deep.
  bool ReadLevel(HMENU menu, int depth) {
    if (depth > kMaxMenuDepth) return false;
    for (;;) {
      WORD flags = 0, id = 0;
      if (!Word(flags)) return false;
      const bool popup = (flags & MF_POPUP) != 0;
      if (!popup && !Word(id)) return false;
      ks::wstring text;
      if (!Text(text)) return false;
      const UINT itemFlags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
      if (popup) {
        HMENU sub = CreatePopupMenu();
        if (!ReadLevel(sub, depth + 1)) {
          DestroyMenu(sub);
          return false;
        }
        AppendMenuW(menu, MF_POPUP | MF_STRING | itemFlags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      } else if (id == 0 && text.empty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuW(menu, MF_STRING | itemFlags, id, text.c_str());
      }
      if (flags & MF_END) return true;
    }
  }

  bool AtEnd() const { return at_ == size_; }

  bool Header() {
    WORD version = 0, offset = 0;
    if (!Word(version) || !Word(offset) || version != 0) return false;
    if (offset > size_ - at_) return false;
    at_ += offset;
    return true;
  }

 private:
  bool Word(WORD& value) {
    if (size_ - at_ < 2) return false;
    std::memcpy(&value, bytes_ + at_, 2);
    at_ += 2;
    return true;
  }
  bool Text(ks::wstring& text) {
    for (WORD c = 0;;) {
      if (!Word(c)) return false;
      if (c == 0) return true;
      text.push_back(static_cast<WCHAR>(c));
    }
  }

  const unsigned char* bytes_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace menu_template_detail

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, RT_MENU);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
  menu_template_detail::MenuTemplateReader reader(bytes, SizeofResource(instance, found));
  HMENU menu = CreatePopupMenu();
  // A template of no items is an empty menu.
  if (!reader.Header() || (!reader.AtEnd() && !reader.ReadLevel(menu, 0))) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}
