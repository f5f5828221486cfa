#include "platform/ui/src/dialogs/dialog_template.h"

#include <cstring>

namespace ks::ui {
namespace {

// Sequential little-endian reads that fail instead of passing `end`.
class Reader {
 public:
  Reader(const uint8_t* data, const uint8_t* end) : start_(data), at_(data), end_(end) {}
  bool ok() const { return ok_; }

  template <class T>
  T Get() {
    T value{};
    if (!Has(sizeof(T))) return value;
    std::memcpy(&value, at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  void AlignDword() {
    const size_t offset = static_cast<size_t>(at_ - start_) % 4;
    if (offset) Skip(4 - offset);
  }
  void Skip(size_t bytes) {
    if (Has(bytes)) at_ += bytes;
  }
  const uint8_t* At() const { return at_; }
  ks::wstring Text() {
    ks::wstring text;
    for (;;) {
      const WCHAR c = Get<WCHAR>();
      if (!ok_ || c == 0) return text;
      text += c;
    }
  }
  NameOrOrdinal NameOrNumber() {
    NameOrOrdinal field;
    const WORD first = Get<WORD>();
    if (first == 0xFFFF) {
      field.ordinal = Get<WORD>();
    } else if (first != 0) {
      field.name = static_cast<WCHAR>(first);
      field.name += Text();
    }
    return field;
  }

 private:
  bool Has(size_t bytes) {
    if (!ok_ || (end_ && static_cast<size_t>(end_ - at_) < bytes)) ok_ = false;
    return ok_;
  }
  const uint8_t* start_;
  const uint8_t* at_;
  const uint8_t* end_;
  bool ok_ = true;
};

constexpr DWORD kSetFont = 0x40;
constexpr DWORD kShellFont = 0x48;  // DS_SETFONT | DS_FIXEDSYS

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const uint8_t* data, const uint8_t* end) {
  if (!data) return std::nullopt;
  Reader in(data, end);
  DialogTemplate result;
  const WORD version = in.Get<WORD>();
  const WORD signature = in.Get<WORD>();
  const bool extended = version == 1 && signature == 0xFFFF;
  if (extended) {
    in.Get<DWORD>();  // help id
    result.exStyle = in.Get<DWORD>();
    result.style = in.Get<DWORD>();
  } else {
    result.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
    result.exStyle = in.Get<DWORD>();
  }
  const WORD count = in.Get<WORD>();
  result.x = in.Get<short>();
  result.y = in.Get<short>();
  result.cx = in.Get<short>();
  result.cy = in.Get<short>();
  result.menu = in.NameOrNumber();
  result.windowClass = in.NameOrNumber();
  result.caption = in.Text();
  if (result.style & (kSetFont | kShellFont)) {
    result.hasFont = true;
    result.pointSize = in.Get<WORD>();
    if (extended) {
      result.weight = in.Get<WORD>();
      result.italic = in.Get<BYTE>();
      in.Get<BYTE>();  // character set
    }
    result.face = in.Text();
  }
  for (WORD i = 0; i < count && in.ok(); ++i) {
    in.AlignDword();
    DialogItem item;
    if (extended) {
      in.Get<DWORD>();  // help id
      item.exStyle = in.Get<DWORD>();
      item.style = in.Get<DWORD>();
    } else {
      item.style = in.Get<DWORD>();
      item.exStyle = in.Get<DWORD>();
    }
    item.x = in.Get<short>();
    item.y = in.Get<short>();
    item.cx = in.Get<short>();
    item.cy = in.Get<short>();
    item.id = extended ? in.Get<DWORD>() : in.Get<WORD>();
    item.windowClass = in.NameOrNumber();
    item.text = in.NameOrNumber();
    const WORD extra = in.Get<WORD>();
    if (extra && in.ok()) {
      const uint8_t* from = in.At();
      in.Skip(extra);
      if (in.ok()) item.creationData.assign(from, from + extra);
    }
    result.items.push_back(std::move(item));
  }
  if (!in.ok()) return std::nullopt;
  return result;
}

}  // namespace ks::ui
