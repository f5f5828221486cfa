#include "platform/ui/dialog_template_builder.h"

#include <cstring>

#include "platform/ui/styles.h"

namespace ks::ui {

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                                             ks::wstring_view caption, WORD pointSize, ks::wstring_view face) {
  if (pointSize) style |= DS_SETFONT;
  PutDword(style);
  PutDword(exStyle);
  words_.push_back(0);  // item count, counted by AddItem
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  PutText(caption);
  if (style & DS_SETFONT) {
    words_.push_back(pointSize);
    PutText(face);
  }
}

void DialogTemplateBuilder::PutDword(DWORD value) {
  words_.push_back(static_cast<WORD>(value & 0xFFFF));
  words_.push_back(static_cast<WORD>(value >> 16));
}

void DialogTemplateBuilder::PutText(ks::wstring_view text) {
  words_.insert(words_.end(), text.begin(), text.end());
  words_.push_back(0);
}

void DialogTemplateBuilder::AlignDword() {
  if (words_.size() % 2) words_.push_back(0);
}

void DialogTemplateBuilder::BeginItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id) {
  AlignDword();
  PutDword(style);
  PutDword(exStyle);
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(id);
  ++words_[4];  // cdit follows style and extended style
}

void DialogTemplateBuilder::AddItem(WORD classOrdinal, ks::wstring_view text, WORD id, short x, short y, short cx,
                                    short cy, DWORD style, DWORD exStyle) {
  BeginItem(style, exStyle, x, y, cx, cy, id);
  words_.push_back(0xFFFF);
  words_.push_back(classOrdinal);
  PutText(text);
  words_.push_back(0);  // no creation data
}

void DialogTemplateBuilder::AddItem(ks::wstring_view className, ks::wstring_view text, WORD id, short x, short y,
                                    short cx, short cy, DWORD style, DWORD exStyle) {
  BeginItem(style, exStyle, x, y, cx, cy, id);
  PutText(className);
  PutText(text);
  words_.push_back(0);
}

std::vector<uint8_t> DialogTemplateBuilder::Bytes() const {
  std::vector<uint8_t> bytes(words_.size() * sizeof(WORD));
  std::memcpy(bytes.data(), words_.data(), bytes.size());
  return bytes;
}

}  // namespace ks::ui
