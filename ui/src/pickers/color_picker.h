// KsuiColorPicker ("Orvane.UI.ColorPicker"): the drop-down palette of 40
// named colours (ColorPaletteTable, 8 columns of 18 x 18 cells) with up to
// three text entries: no colour above the grid, a custom colour below it
// (the colour dialog) and a transparency at the bottom (TransparencyDlg).
// An entry whose text is empty takes no space. A click picks the entry
// under the pointer, hides the parent window and fires PickedColor or
// Transparency; Enter and Space pick the hot entry without hiding
// anything or opening a dialog; the arrows move the hot entry.
//
//   picker->put_NoColorText(ks::Bstr(u"No Color").Get());
//   picker->put_Color(kKsuiNoColor);            // selects the no-colour entry
//
// Entries are numbered as ColorPickerEntry below: the cells 0 to 39 in the
// table's order, then the three text entries.
#pragma once

#include <array>

#include "platform/base/wstr.h"
#include "ui/iksui_pickers.h"
#include "ui/src/pickers/picker_control.h"

namespace ksui {

struct PaletteColour {
  COLORREF colour;
  const WCHAR* name;
};
inline constexpr int kPaletteColours = 40;
extern const std::array<PaletteColour, kPaletteColours> kColorPaletteTable;

enum ColorPickerEntry : int {
  kNoEntry = -1,
  kLastCell = kPaletteColours - 1,
  kNoColorEntry = kPaletteColours,
  kCustomEntry,
  kTransparencyEntry,
};

// The custom colours of the colour dialog, shared by every colour picker
// of the process (all white at start).
std::array<COLORREF, 16>& PickerCustomColors();

class KsuiColorPicker final : public PickerControl<KsuiColorPicker, IKsuiColorPicker> {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kRows = (kPaletteColours + kColumns - 1) / kColumns;
  static constexpr int kCell = 18;
  static constexpr int kGridWidth = kColumns * kCell;
  static constexpr int kTextMargins = 10;
  static constexpr DWORD kColourDialogFlags = 0x113;  // RGB start, full open, hook, any colour

  KsuiColorPicker();
  ~KsuiColorPicker() override;

  HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR colour) override;
  HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* colour) override;
  HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_CustomText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_CustomText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_NoColorText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_NoColorText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_TransparencyText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_TransparencyText(BSTR* text) override;

  // For tests and hosts: the interaction state and the layout (window
  // client coordinates).
  int Hot() const { return hot_; }
  int Selected() const { return selected_; }
  OLE_COLOR Candidate() const { return candidate_; }
  RECT EntryRect(int entry) const;
  SIZE ControlSize() const { return size_; }
  // The entry at a point of the window, kNoEntry when none.
  int HitTest(POINT point) const;

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;

 private:
  void Initialise();
  void Layout();
  void SelectEntryOf(OLE_COLOR colour);
  void MakeHot(int entry);
  void TakeCandidateOf(int entry);
  void Redraw(int entry);
  void DrawEntry(HDC dc, int entry) const;
  bool Shown(int entry) const;
  void OnButtonUp(POINT point);
  void OnKey(WPARAM key);
  int Step(int from, int step) const;
  void PickCustomColour();
  void PickTransparency();
  void FirePicked(OLE_COLOR colour);
  HRESULT PutText(ks::wstring& slot, BSTR text);

  ks::ConnectionPoint& events_;
  OLE_COLOR colour_;
  float transparency_ = 0;
  ks::wstring customText_, noColorText_, transparencyText_;
  int hot_ = kNoEntry;
  int selected_ = kNoEntry;
  OLE_COLOR candidate_;
  HFONT font_ = nullptr;
  int edgeX_ = 0, edgeY_ = 0;
  RECT noColorRect_{}, gridRect_{}, customRect_{}, transparencyRect_{};
  SIZE size_{};
};

}  // namespace ksui
