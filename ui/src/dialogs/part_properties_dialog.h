// PartPropertiesDlg: a part's name, path and property text, and its
// renaming (template 346 of the UI resource module: tab control 246 with
// one tab, the part picture 243, name edit 239, path 244, property text
// 233, Apply 248, OK, Cancel). Apply and OK rename the node when the name
// was edited; neither takes an empty name.
//
//   ksui::PartPropertiesDlg dialog(&context);   // context->owner owns it
//   dialog.SetNode(node);
//   dialog.DoModal();                           // context.modified once renamed
#pragma once

#include <memory>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/bitmap.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_node.h"

namespace ksui {

class PartPropertiesDlg final : public VelDialog<PartPropertiesDlg> {
 public:
  static constexpr UINT kTemplate = 346;
  static constexpr int kTabs = 246;
  static constexpr int kPicture = 243;
  static constexpr int kNameEdit = 239;
  static constexpr int kPath = 244;
  static constexpr int kPropertyText = 233;
  static constexpr int kApply = 248;
  static constexpr UINT kPictureBitmap = 105;
  // The name's room, its terminator included.
  static constexpr int kNameLength = 260;

  explicit PartPropertiesDlg(MenuContext* context);

  void SetNode(IKS_Node* node) { m_node = node; }
  void OnInitDialog() override;
  void OnOK() override;
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;
  void OnNameChanged(LPARAM = 0);
  void OnApply(LPARAM = 0);
  // Renames the node when the name was edited; false when nothing was
  // applied (not edited, empty, or refused by the node).
  bool Apply();

  bool Changed() const { return m_changed; }
  const Gdiplus::Bitmap* Picture() const { return m_picture.get(); }

 private:
  void UpdateControls();
  void ReadName();

  ks::ComPtr<IKS_Node> m_node;
  std::unique_ptr<Gdiplus::Bitmap> m_picture;
  MenuContext* m_context;
  bool m_changed = false;
  HWND m_nameEdit = nullptr;
  ks::wstring m_name;
};

}  // namespace ksui
