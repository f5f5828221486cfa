// Markup3DPropertiesDlg: the properties of one 3D markup of any of the ten
// kinds (template 171 of the UI resource module): its text (edit 217,
// editable for notes and screen notes only), extra line (222), extra text
// (218), link (219, with browse 220 and open 221), the label font (1000,
// the font dialog) and label colour (1001, the colour dialog with custom
// colours kept for the process) and, for a markup placed relative to a
// reference frame, that frame (list 1053, with 1054 enabled alongside).
//
//   ksui::Markup3DPropertiesDlg dialog(OwnerWindowOf(&context));
//   dialog.SetMarkup(markup);      // its fields read by kind
//   dialog.SetViewer(control);     // frames listed, refreshes; optional
//   dialog.DoModal();              // OK writes what was edited
//
// OK is enabled while the text is not empty. The texts and link are
// written by OK and by a change of frame (which applies at once); the font
// and the label colour are written as they are chosen; Cancel takes none of
// these back. Apply writes a note's text as typed and re-reads a
// measurement's, then the extra line and text, the link, the user as the
// changer and the change time, and updates the markup. A markup of another
// kind shows empty fields and gets only its Update. A failing markup or
// control call ends the operation there and is reported in a message box.
// The link opens only under the rule of OpenMarkupLink.
#pragma once

#include "markups/iks_markup.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Markup3DPropertiesDlg final : public VelDialog<Markup3DPropertiesDlg> {
 public:
  static constexpr UINT kTemplate = 171;
  static constexpr int kTextEdit = 217, kExtraLineEdit = 222, kExtraTextEdit = 218, kLinkEdit = 219;
  static constexpr int kOpenLinkButton = 221, kBrowseButton = 220, kFontButton = 1000, kColourButton = 1001;
  static constexpr int kFrameList = 1053, kFrameLabel = 1054;
  static constexpr int kTextLength = 260, kLinkLength = 260, kReadLength = 32765;
  static constexpr UINT kBrowseFilterText = 56, kWorldFrameText = 62;

  explicit Markup3DPropertiesDlg(HWND owner);
  ~Markup3DPropertiesDlg() override;

  void SetMarkup(IKS_Markup* markup);
  void SetViewer(IOrbis* viewer);
  // Writes the fields when something changed since the last Apply; false otherwise.
  bool Apply();

  void OnInitDialog() override;
  void OnOK() override;

  // What the dialog holds, for hosts and tests.
  const ks::wstring& Text() const { return text_; }
  const ks::wstring& ExtraLine() const { return extraLine_; }
  const ks::wstring& ExtraText() const { return extraText_; }
  const ks::wstring& Link() const { return link_; }
  bool TextEditable() const { return textEditable_; }
  bool Relative() const { return relative_; }
  LONG FrameId() const { return frameId_; }
  bool Changed() const { return changed_; }
  // The colour dialog's custom colours, shared by every markup dialog of the process.
  static COLORREF* CustomColours();

 private:
  void OnTextChanged(LPARAM);
  void OnExtraTextChanged(LPARAM);
  void OnOpenLink(LPARAM);
  void OnBrowseLink(LPARAM);
  void OnChooseFont(LPARAM);
  void OnChooseLabelColor(LPARAM);
  void OnReferenceFrameChanged(LPARAM);
  void FillFrameList();
  void ReadFields();
  void UpdateControls();
  void ApplyFields();
  void ChooseFont();
  void ChooseLabelColor();
  void RefreshViewer();
  ks::ComPtr<IKS_Markup2> Markup2() const;
  // Runs a step of a handler; a failure is shown and ends the step.
  template <class Step>
  void Reported(Step&& step);

  ks::ComPtr<IKS_Markup> markup_;
  short kind_ = 0;
  bool changed_ = false;
  ks::wstring text_, extraLine_, extraText_, link_;
  int fontSize_ = 10;
  ks::wstring fontFace_;
  COLORREF fontColour_ = 0;
  bool textEditable_ = true;
  bool relative_ = false;
  ks::ComPtr<IKS_ReferenceFrames> frames_;
  LONG frameId_ = 0;
  ks::ComPtr<IOrbis> viewer_;
};

}  // namespace ksui
