// The framed GD&T family's layout of gdt_frames.h.
#include "platform/gdiplus/gdt_frames.h"

#include <algorithm>

#include "platform/gdiplus/font_stand_ins.h"

namespace Gdiplus {
namespace {

// The family's proportions, in ems. Its frames sit below a tall ascent, as
// the outside font's do (callers place its runs 0.65 em higher than other
// text), and are an em less a thirty-second high, so rows set that far apart
// share their borders.
constexpr double kBoxTop = 0.65;
constexpr double kBoxHeight = 31.0 / 32.0;
constexpr double kStroke = 1.0 / 16.0;
constexpr double kWallPadding = 0.15;  // room each side of a wall
constexpr double kEmptyCompartment = 0.3;
constexpr double kCapHeight = 0.7;  // the signs' height, centred in the box

// Walks a line's codes, placing walls, rules and signs as it goes.
class FrameBuilder {
 public:
  FrameBuilder(double em, const SignAdvance& advance) : em_(em), advance_(advance) {
    line_.boxTop = kBoxTop * em;
    line_.boxHeight = kBoxHeight * em;
    line_.stroke = std::max(1.0, kStroke * em);
  }

  void Open() {
    if (open_) return Wall();
    EndSigns();
    open_ = true;
    if (atWall_) {  // opened again at the wall that closed it: one wall
      ruleStart_ = line_.walls.back();
      return;
    }
    ruleStart_ = x_;
    PutWall();
  }

  void Wall() {
    if (!open_) return Open();
    EndSigns();
    if (atWall_) return;  // walls with nothing between them are one
    x_ += kWallPadding * em_;
    PutWall();
  }

  void Close() {
    if (!open_) return;
    Wall();
    line_.rules.push_back({ruleStart_, x_});
    open_ = false;
  }

  void EmptyCompartment() {
    EndSigns();
    BeginContent();
    x_ += kEmptyCompartment * em_;
  }

  void Code(char16_t code) {
    if (codes_.empty()) {
      BeginContent();
      signsX_ = x_;
    }
    codes_ += code;
  }

  FramedLine Finish(double ascent) {
    Close();
    line_.width = x_;
    line_.signTop = line_.boxTop + (line_.boxHeight + kCapHeight * em_) / 2 - ascent;
    return std::move(line_);
  }

 private:
  void PutWall() {
    line_.walls.push_back(x_);
    x_ += line_.stroke;
    atWall_ = true;
  }

  void BeginContent() {
    if (!open_) Open();
    if (atWall_) x_ += kWallPadding * em_;
    atWall_ = false;
  }

  // The signs gathered since the last wall or padding, mapped and measured
  // as one piece.
  void EndSigns() {
    if (codes_.empty()) return;
    std::u16string signs = TextForFamily(u"P22 GDT No Frames", codes_);
    x_ = signsX_ + advance_(signs);
    line_.signs.push_back({signsX_, std::move(signs)});
    codes_.clear();
  }

  double em_;
  const SignAdvance& advance_;
  FramedLine line_;
  double x_ = 0, ruleStart_ = 0, signsX_ = 0;
  bool open_ = false, atWall_ = false;
  std::u16string codes_;
};

}  // namespace

FramedLine LayOutFramedLine(std::u16string_view codes, double em, double ascent, const SignAdvance& advance) {
  if (codes.empty()) return {};
  FrameBuilder frame(em, advance);
  frame.Open();
  for (char16_t c : codes) {
    switch (c) {
      case u'[': frame.Open(); break;
      case u'|':
      case u'\\': frame.Wall(); break;
      case u']': frame.Close(); break;
      case u'`': frame.EmptyCompartment(); break;
      default: frame.Code(c); break;
    }
  }
  return frame.Finish(ascent);
}

}  // namespace Gdiplus
