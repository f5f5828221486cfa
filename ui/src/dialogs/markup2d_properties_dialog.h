// Markup2DPropertiesDlg: the properties of one 2D markup (template 172 of
// the UI resource module): its name (edit 217; the text a text or shape
// markup shows, a measurement's value, a fixed text (string 5166) for lines
// and stamps), its comment (218) and its link (219, at most 260
// characters), with a browse button (220) and one that opens the link (221,
// enabled while there is one).
//
//   ksui::Markup2DPropertiesDlg dialog(&context);   // owner: context->owner, else the main window
//   dialog.SetMarkup(markup);                       // its texts read by kind
//   dialog.DoModal();                               // OK writes what was edited
//
// Only the name of text and shape markups can be edited. OK writes nothing
// when nothing was edited; otherwise the name where it can be written, then
// the comment, the link, the user's name as the changer and the local time
// as the last change. A markup without its kind's interface is left as it
// is. A failing write raises VelComError. The link opens only under the
// rule of OpenMarkupLink.
#pragma once

#include "platform/com/comptr.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_dialog.h"
#include "viewer2d/iplv_markup.h"

namespace ksui {

class Markup2DPropertiesDlg final : public VelDialog<Markup2DPropertiesDlg> {
 public:
  static constexpr UINT kTemplate = 172;
  static constexpr int kNameEdit = 217;
  static constexpr int kCommentEdit = 218;
  static constexpr int kLinkEdit = 219;
  static constexpr int kBrowseButton = 220;
  static constexpr int kOpenLinkButton = 221;
  static constexpr int kNameLength = 260;
  static constexpr int kCommentLength = 32767;
  static constexpr int kLinkLength = 260;
  static constexpr UINT kFixedNameText = 5166;
  static constexpr UINT kBrowseFilterText = 56;

  explicit Markup2DPropertiesDlg(const MenuContext* context);
  ~Markup2DPropertiesDlg() override;

  void SetMarkup(IPlvMarkup* markup);
  // True when it wrote the texts back (only after an edit).
  bool Apply();

  void OnInitDialog() override;
  void OnOK() override;

  const ks::wstring& Name() const { return name_; }
  const ks::wstring& Comment() const { return comment_; }
  const ks::wstring& Link() const { return link_; }
  bool NameEditable() const { return nameEditable_; }
  int Kind() const { return kind_; }

 private:
  void OnEdited(LPARAM);
  void OnLinkChanged(LPARAM);
  void OnBrowse(LPARAM);
  void OnOpenLink(LPARAM);
  void ReadFields();
  void UpdateButtons();
  void ApplyName();
  void ApplyCommon();
  // The kind's interface of the markup, null when it lacks it.
  ks::ComPtr<IUnknown> KindInterface() const;

  ks::ComPtr<IPlvMarkup> markup_;
  int kind_ = 0;
  bool modified_ = false;
  bool nameEditable_ = true;
  ks::wstring name_;
  ks::wstring comment_;
  ks::wstring link_;
};

}  // namespace ksui
