// The binary form of a bar layout, written and read with every count
// checked against what is left.
#include "platform/ui/command_bar_layout.h"

#include <cstdint>
#include <cstring>

namespace ks::ui {
namespace {

constexpr char kLayoutMagic[4] = {'K', 'S', 'C', 'B'};
constexpr uint32_t kLayoutVersion = 1;

// These bits are stored in the layout, so changing a value changes the meaning of layouts already
// written.
enum LayoutControlFlags : uint8_t {
  kFlagBeginGroup = 1,
  kFlagVisible = 2,
  kFlagEnabled = 4,
  kFlagChecked = 8,
  kFlagDefault = 16,
};

// Builds the layout as a byte string. The order of fields here must stay the order LayoutReader
// reads them in; the format has no field names, so a one-sided change shifts everything after it.
class LayoutWriter {
 public:
  void U8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void U32(uint32_t value) {
    // Low byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
  }
  void I32(int value) { U32(static_cast<uint32_t>(value)); }
  void Text(const ks::wstring& text) {
    // The length counts 16-bit units, not bytes: a text of two units takes 4 + 4 = 8 bytes.
    U32(static_cast<uint32_t>(text.size()));
    for (WCHAR c : text) {
      U8(static_cast<uint8_t>(c & 0xFF));
      U8(static_cast<uint8_t>(c >> 8));
    }
  }
  void Bytes(const std::string& data) {
    U32(static_cast<uint32_t>(data.size()));
    bytes_ += data;
  }
  void Controls(const std::vector<CommandBarLayoutControl>& controls) {
    U32(static_cast<uint32_t>(controls.size()));
    for (const CommandBarLayoutControl& c : controls) {
      U8(static_cast<uint8_t>(c.type));
      I32(c.id);
      U8(static_cast<uint8_t>((c.beginGroup ? kFlagBeginGroup : 0) | (c.visible ? kFlagVisible : 0) |
                              (c.enabled ? kFlagEnabled : 0) | (c.checked ? kFlagChecked : 0) |
                              (c.defaultItem ? kFlagDefault : 0)));
      I32(c.iconId);
      I32(c.style);
      I32(c.width);
      Text(c.caption);
      Text(c.tooltip);
      Text(c.description);
      Text(c.parameter);
      U32(static_cast<uint32_t>(c.items.size()));
      for (const ks::wstring& item : c.items) Text(item);
      // A drop-down's controls follow their owner directly. An empty list still writes its count
      // of 0, which ends the descent.
      Controls(c.controls);
    }
  }
  // Moves the bytes out, so it is the last call on a writer.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Walks the caller's bytes without copying them, so they must outlive the reader. Each read checks
// what is left before it touches the bytes, and a failure returns false through every caller up to
// DecodeCommandBarLayout.
class LayoutReader {
 public:
  LayoutReader(const void* bytes, size_t size) : at_(static_cast<const uint8_t*>(bytes)), left_(size) {}

  bool Failed() const { return !why_.empty(); }
  const std::string& Why() const { return why_; }
  bool Fail(const std::string& why) {
    // The first reason is kept. Returning false lets a reading method fail with a single return
    // statement.
    if (why_.empty()) why_ = why;
    return false;
  }
  bool AtEnd() const { return left_ == 0; }

  bool U8(uint8_t& value) {
    if (left_ < 1) return Fail("the layout ends early");
    value = *at_++;
    --left_;
    return true;
  }
  bool U32(uint32_t& value) {
    if (left_ < 4) return Fail("the layout ends early");
    value = uint32_t{at_[0]} | uint32_t{at_[1]} << 8 | uint32_t{at_[2]} << 16 | uint32_t{at_[3]} << 24;
    at_ += 4;
    left_ -= 4;
    return true;
  }
  bool I32(int& value) {
    uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = static_cast<int>(raw);
    return true;
  }
  // A count of entries that take at least `least` bytes each.
  bool Count(uint32_t& count, size_t least) {
    if (!U32(count)) return false;
    // Dividing avoids the overflow that count * least could have. With 10 bytes left and 2 per
    // entry, 5 passes and 6 fails. The callers resize only after this test, so a damaged count
    // cannot ask for far more entries than the bytes could hold.
    if (least && count > left_ / least) return Fail("a count in the layout passes its end");
    return true;
  }
  bool Text(ks::wstring& text) {
    uint32_t units = 0;
    if (!Count(units, 2)) return false;
    text.resize(units);
    // Count has shown that 2 * units bytes are left, so the loop needs no checks of its own.
    for (uint32_t i = 0; i < units; ++i) text[i] = static_cast<WCHAR>(at_[2 * i] | at_[2 * i + 1] << 8);
    at_ += 2 * size_t{units};
    left_ -= 2 * size_t{units};
    return true;
  }
  bool Bytes(std::string& data) {
    uint32_t size = 0;
    if (!Count(size, 1)) return false;
    data.assign(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    left_ -= size;
    return true;
  }
  bool Magic() {
    if (left_ < sizeof kLayoutMagic || std::memcmp(at_, kLayoutMagic, sizeof kLayoutMagic) != 0)
      return Fail("not a bar layout");
    at_ += sizeof kLayoutMagic;
    left_ -= sizeof kLayoutMagic;
    uint32_t version = 0;
    if (!U32(version)) return false;
    if (version != kLayoutVersion) return Fail("bar layout version " + std::to_string(version) + " is not 1");
    return true;
  }
  bool Controls(std::vector<CommandBarLayoutControl>& controls, int depth) {
    uint32_t count = 0;
    // A control takes at least 42 bytes, so 100 bytes left admit a count of 2 but not of 3.
    if (!Count(count, kLeastControlBytes)) return false;
    // A bar's own controls are at depth 1. An empty list passes at any depth, because even a
    // control on the deepest allowed level stores the count of its list.
    if (count && depth > kMaxCommandBarDepth) return Fail("drop-downs nest deeper than 16 levels");
    controls.resize(count);
    for (CommandBarLayoutControl& c : controls) {
      uint8_t type = 0, flags = 0;
      if (!U8(type) || !I32(c.id) || !U8(flags) || !I32(c.iconId) || !I32(c.style) || !I32(c.width)) return false;
      // Tested before the cast, so that the enum holds only known types.
      if (!IsCommandBarControlType(type)) return Fail("control type " + std::to_string(type) + " is unknown");
      c.type = static_cast<CommandBarControlType>(type);
      c.beginGroup = flags & kFlagBeginGroup;
      c.visible = flags & kFlagVisible;
      c.enabled = flags & kFlagEnabled;
      c.checked = flags & kFlagChecked;
      c.defaultItem = flags & kFlagDefault;
      if (!Text(c.caption) || !Text(c.tooltip) || !Text(c.description) || !Text(c.parameter)) return false;
      uint32_t items = 0;
      // Even an empty item takes the 4 bytes of its length.
      if (!Count(items, 4)) return false;
      c.items.resize(items);
      for (ks::wstring& item : c.items)
        if (!Text(item)) return false;
      if (!Controls(c.controls, depth + 1)) return false;
      // The list is stored for every type of control, so this can be judged only once it has been
      // read; for a type without a drop-down it has to be empty.
      if (!c.controls.empty() && !HasDropDown(c.type)) return Fail("a control without a drop-down holds controls");
    }
    return true;
  }

 private:
  // Type, id, flags, icon, style, width, four texts, items, controls.
  static constexpr size_t kLeastControlBytes = 1 + 4 + 1 + 4 + 4 + 4 + 4 * 4 + 4 + 4;
  const uint8_t* at_;
  size_t left_;
  std::string why_;
};

}  // namespace

// Writes the magic and version, then the bars with their nested controls, then the images, each
// list led by its count.
std::string EncodeCommandBarLayout(const CommandBarLayout& layout) {
  LayoutWriter w;
  for (char c : kLayoutMagic) w.U8(static_cast<uint8_t>(c));
  w.U32(kLayoutVersion);
  w.U32(static_cast<uint32_t>(layout.bars.size()));
  for (const CommandBarLayoutBar& bar : layout.bars) {
    w.I32(bar.id);
    w.U8(static_cast<uint8_t>(bar.kind));
    w.U8(bar.visible ? 1 : 0);
    w.Text(bar.title);
    w.Controls(bar.controls);
  }
  w.U32(static_cast<uint32_t>(layout.images.size()));
  for (const CommandBarLayoutImage& image : layout.images) {
    w.I32(image.commandId);
    w.I32(image.size);
    w.Bytes(image.png);
  }
  return w.Take();
}

// Reads into a local layout and moves it out only at the end, so the caller's layout is untouched
// on failure. The reason is written only when why is given.
bool DecodeCommandBarLayout(const void* bytes, size_t size, CommandBarLayout& layout, std::string* why) {
  CommandBarLayout read;
  LayoutReader r(bytes, size);
  auto fail = [&] {
    if (why) *why = r.Why();
    return false;
  };
  uint32_t bars = 0;
  // The smallest bar takes 14 bytes: id, kind, visible byte, and the counts of an empty title and
  // an empty control list.
  if (!bytes || !r.Magic() || !r.Count(bars, 4 + 1 + 1 + 4 + 4)) return fail();
  read.bars.resize(bars);
  for (CommandBarLayoutBar& bar : read.bars) {
    uint8_t kind = 0, visible = 0;
    if (!r.I32(bar.id) || !r.U8(kind) || !r.U8(visible) || !r.Text(bar.title)) return fail();
    // Kinds above kPopup are refused, so a kind with a higher value cannot be read until this
    // bound moves.
    if (kind > static_cast<uint8_t>(CommandBarKind::kPopup)) {
      r.Fail("bar kind " + std::to_string(kind) + " is unknown");
      return fail();
    }
    bar.kind = static_cast<CommandBarKind>(kind);
    bar.visible = visible != 0;
    if (!r.Controls(bar.controls, 1)) return fail();
  }
  uint32_t images = 0;
  if (!r.Count(images, 4 + 4 + 4)) return fail();
  read.images.resize(images);
  for (CommandBarLayoutImage& image : read.images)
    if (!r.I32(image.commandId) || !r.I32(image.size) || !r.Bytes(image.png)) return fail();
  // Leftover bytes mean that the counts and the data disagree, so the whole layout is refused.
  if (!r.AtEnd()) {
    r.Fail("bytes follow the layout");
    return fail();
  }
  layout = std::move(read);
  return true;
}

}  // namespace ks::ui
