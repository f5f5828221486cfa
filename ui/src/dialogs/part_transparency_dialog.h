// PartTransparencyDlg: sets the transparency of parts of the 3D control
// with a slider (template 290 of the UI resource module: trackbar 215, OK,
// Cancel). The scene follows the slider while it moves: each thumb-track
// and end-track step sets the slider's value on every listed part that
// still names a node (deselecting them once first) and refreshes the
// control. OK and Cancel only close it; Cancel keeps what was set.
//
//   ksui::PartTransparencyDlg dialog(&context, control);
//   dialog.SetParts(parts);    // the slider starts at one plain part's transparency, else at 50
//   dialog.DoModal();          // context.modified once the slider moved
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "ui/src/items/part_ref.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class PartTransparencyDlg final : public VelDialog<PartTransparencyDlg> {
 public:
  static constexpr UINT kTemplate = 290;
  static constexpr int kSlider = 215;

  PartTransparencyDlg(MenuContext* context, IOrbis* viewer);

  void SetParts(const std::vector<PartRef>& parts);
  void OnInitDialog() override;
  // A thumb-track or end-track step of the slider.
  void OnTrack(LPARAM = 0);

  float Transparency() const { return m_transparency; }
  float Initial() const { return m_initial; }
  bool Single() const { return m_single; }

 private:
  // Calls `operation(node)` for each listed part that names a node.
  template <class Operation>
  void ForEachPart(Operation&& operation) const {
    for (const PartRef& part : m_parts)
      if (ks::ComPtr<IKS_Node> node = NodeOf(m_viewer.Get(), part)) operation(*node.Get());
  }
  bool IsSinglePlainPart() const;

  HWND m_slider = nullptr;
  float m_transparency = 0;
  float m_initial = 0;
  bool m_deselected = false;
  ks::ComPtr<IOrbis> m_viewer;
  std::vector<PartRef> m_parts;
  bool m_single = false;
  MenuContext* m_context;
};

}  // namespace ksui
