// The line-weight picker KsuiLineWeightPicker ("Orvane.UI.LineWeightPicker",
// LineWeightTable: 7 weights) and the line-cap picker KsuiLineCapsPicker
// ("Orvane.UI.LineCapsPicker", LineCapsTable: 10 pairs of caps). Both are
// one column of 134 x 22 rows, each showing a bitmap of the library
// (black on magenta, magenta drawn transparent; res/make_line_pictures.py).
// A click on a row picks it (the parent window hidden, the event fired
// even for the current value), Enter and Space pick the hot row, Left and
// Up go to the row above and Right and Down to the row below (stopping at
// the first and the last row; with no hot row they start at the first or
// the last).
//
// Every new line-cap picker starts with DefaultLineCaps(), which each row
// made hot overwrites, also when the user then leaves without a click.
#pragma once

#include <array>

#include "ui/iksui_pickers.h"
#include "ui/src/pickers/picker_control.h"

namespace ksui {

using kestraneui::LineCapStyle;
using kestraneui::LineCapStyle_Arrow;
using kestraneui::LineCapStyle_Circle;
using kestraneui::LineCapStyle_Diamond;
using kestraneui::LineCapStyle_NoCap;
using kestraneui::LineCapStyle_Square;

struct LineWeightRow {
  float weight;
  int bitmap;
};
extern const std::array<LineWeightRow, 7> kLineWeightTable;

struct LineCapsRow {
  LineCapStyle begin;
  LineCapStyle end;
  int bitmap;
};
extern const std::array<LineCapsRow, 10> kLineCapsTable;

struct LineCaps {
  LineCapStyle begin = LineCapStyle_NoCap;
  LineCapStyle end = LineCapStyle_NoCap;
};
// The caps every new line-cap picker starts with, for the process.
LineCaps& DefaultLineCaps();

// The list, the mouse and the keys of both pickers. Derived gives
// Rows(), BitmapOf(row), RowOfValue() (kNoRow when none), TakeRow(row)
// (the candidate from a row), Pick() (the value from the candidate, then
// the event) and ResetCandidate() (the candidate from the value).
template <class Derived, class Interface>
class LinePicker : public PickerControl<Derived, Interface> {
 public:
  static constexpr int kNoRow = -1;
  static constexpr int kRowWidth = 134;
  static constexpr int kRowHeight = 22;

  int Hot() const { return hot_; }
  int Selected() const { return selected_; }
  // The row's cell in window client coordinates.
  RECT RowRect(int row) const;
  int HitTest(POINT point) const;
  SIZE ControlSize() const { return size_; }

 protected:
  explicit LinePicker(const WCHAR* windowText) : windowText_(windowText) {}
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;
  // After a put of the value: its row selected, the window redrawn.
  void ValueChanged();

 private:
  Derived& Self() { return *static_cast<Derived*>(this); }
  void Initialise();
  void MakeHot(int row);
  void Redraw(int row);
  void DrawRow(HDC dc, int row) const;
  void OnKey(WPARAM key);

  const WCHAR* windowText_;
  int hot_ = kNoRow;
  int selected_ = kNoRow;
  int edgeX_ = 0, edgeY_ = 0;
  SIZE size_{};
};

class KsuiLineWeightPicker final : public LinePicker<KsuiLineWeightPicker, IKsuiLineWeightPicker> {
 public:
  KsuiLineWeightPicker();

  HRESULT STDMETHODCALLTYPE put_Weight(float weight) override;
  HRESULT STDMETHODCALLTYPE get_Weight(float* weight) override;

  float Candidate() const { return candidate_; }
  static int Rows() { return static_cast<int>(kLineWeightTable.size()); }
  static int BitmapOf(int row) { return kLineWeightTable[row].bitmap; }
  // The first row whose weight is not below the value; the last for a larger one.
  int RowOfValue() const;
  void TakeRow(int row) { candidate_ = kLineWeightTable[row].weight; }
  void ResetCandidate() { candidate_ = weight_; }
  void Pick();

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;

 private:
  ks::ConnectionPoint& events_;
  float weight_ = 0;
  float candidate_ = 0;
};

class KsuiLineCapsPicker final : public LinePicker<KsuiLineCapsPicker, IKsuiLineCapsPicker> {
 public:
  KsuiLineCapsPicker();

  HRESULT STDMETHODCALLTYPE put_Begin(LineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE get_Begin(LineCapStyle* cap) override;
  HRESULT STDMETHODCALLTYPE put_End(LineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE get_End(LineCapStyle* cap) override;

  LineCaps Candidate() const { return candidate_; }
  static int Rows() { return static_cast<int>(kLineCapsTable.size()); }
  static int BitmapOf(int row) { return kLineCapsTable[row].bitmap; }
  int RowOfValue() const;
  // The row's pair becomes the candidate and every later picker's start.
  void TakeRow(int row);
  void ResetCandidate() { candidate_ = caps_; }
  void Pick();

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;

 private:
  ks::ConnectionPoint& events_;
  LineCaps caps_;
  LineCaps candidate_;
};

}  // namespace ksui
