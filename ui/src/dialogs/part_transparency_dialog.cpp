/*
 * Turns slider positions from 0 to 100 into transparencies from 0 to 1 and sets them on the listed
 * nodes. SetParts must run before the dialog opens, because OnInitDialog places the slider from
 * the value it chose. After that, OnTrack writes straight to the scene, with no separate apply
 * step.
 */
#include "ui/src/dialogs/part_transparency_dialog.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/trackbar.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

namespace {

constexpr float kSeveralPartsStart = 0.5f;

}  // namespace

PartTransparencyDlg::PartTransparencyDlg(MenuContext* context, IOrbis* viewer)
    : VelDialog<PartTransparencyDlg>(UiResourceModule(), kTemplate, OwnerWindowOf(context)),
      m_viewer(viewer),
      m_context(context) {}

bool PartTransparencyDlg::IsSinglePlainPart() const {
  if (m_parts.size() != 1) return false;
  ks::ComPtr<IKS_Node> node = NodeOf(m_viewer.Get(), m_parts.front());
  if (!node) return false;
  // Starts as true so that only a successful, explicit answer makes the part count as plain.
  VARIANT_BOOL assembly = VARIANT_TRUE;
  return SUCCEEDED(node->IsAssembly(&assembly)) && assembly != VARIANT_TRUE;
}

void PartTransparencyDlg::SetParts(const std::vector<PartRef>& parts) {
  m_parts = parts;
  m_single = false;
  m_initial = kSeveralPartsStart;
  if (IsSinglePlainPart()) {
    float own = m_initial;
    // m_single is set only when this read succeeds; otherwise the start stays 0.5, slider position
    // 50.
    if (SUCCEEDED(NodeOf(m_viewer.Get(), m_parts.front())->get_Transparency(&own))) {
      m_single = true;
      m_initial = own;
    }
  }
  m_transparency = m_initial;
}

void PartTransparencyDlg::OnInitDialog() {
  m_slider = GetDlgItem(m_hwnd, kSlider);
  AddControl(m_slider, TB_ENDTRACK, &PartTransparencyDlg::OnTrack);
  AddControl(m_slider, TB_THUMBTRACK, &PartTransparencyDlg::OnTrack);
  // Set before the position, which the trackbar clamps to its current range.
  SendMessageW(m_slider, TBM_SETRANGE, FALSE, MAKELONG(0, 100));
  SendMessageW(m_slider, TBM_SETPAGESIZE, 0, 10);
  SendMessageW(m_slider, TBM_SETTICFREQ, 10, 0);
  SendMessageW(m_slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(m_transparency * 100));
}

// A node that refuses a step is left as it is: the slider goes on with the others.
void PartTransparencyDlg::OnTrack(LPARAM) {
  // Position 35 gives 0.35.
  m_transparency = static_cast<float>(SendMessageW(m_slider, TBM_GETPOS, 0, 0)) * 0.01f;
  // Done once, at the first step, so later steps only set the value.
  if (!m_deselected) {
    ForEachPart([](IKS_Node& node) { node.Deselect(); });
    m_deselected = true;
  }
  const float value = m_transparency;
  ForEachPart([value](IKS_Node& node) { node.SetTransparency(value); });
  m_viewer->Refresh();
  if (m_context) m_context->modified = true;
}

}  // namespace ksui
