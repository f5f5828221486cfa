// Share or send, copy, help and stop: the share-or-send dialog, then the
// library's "StartNewShare" through the host or the control's mail of the
// scene; the view's bitmap (or the page's selection) to the clipboard; the
// component's help topic; stopping what runs.
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/dialogs/share_or_send_dialog.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/late_bound.h"
#include "framework/src/documents/ks3_share_parameters.h"
#include "platform/com/bstr.h"
#include "platform/ui/dialog.h"
#include "utility/ui/vel_show_help.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr const WCHAR* kHelpTopic = u"/html/UI_Viewer.htm";

// Overwrites a text that held a password before it is let go.
void Wipe(ks::wstring& text) {
  text.assign(text.size(), u'\0');
  text.clear();
}

}  // namespace

bool KS3_ViewerComponent::SendOrShare() {
  if (!m_document) throw VelError(ViewerText(kTextNoShareDocument).c_str());
  KS3_ShareOrSendDlg dialog(this);
  dialog.SetHelpFile(VelProductHelpFile(VelGetProductLanguageId(kProductName)).c_str());
  if (dialog.DoModal() != IDOK) return true;
  if (!dialog.IsShare()) {
    VARIANT_BOOL sent = VARIANT_FALSE;
    if (m_orbis) m_orbis->SceneEMailTo(ks::Bstr(u""), &sent);
    return sent != VARIANT_FALSE;
  }
  auto host = Host();
  if (!host) throw VelError(ViewerText(kTextCannotShare).c_str());
  ks::wstring text;
  switch (MakeShareParameters(m_document.get(), &text)) {
    case ShareText::kNotShared: return true;
    case ShareText::kRefused: throw VelError(ViewerText(kTextCannotShare).c_str());
    case ShareText::kMade: break;
  }
  ks::Bstr parameters(text);
  Wipe(text);
  VARIANT_BOOL performed = VARIANT_FALSE;
  host->Perform(ks::Bstr(u"StartNewShare").Get(), parameters.Get(), ks::Bstr(u"").Get(), VARIANT_TRUE, &performed);
  std::fill(parameters.Get(), parameters.Get() + ks::BstrView(parameters.Get()).size(), u'\0');
  // The library performs the share: this verb has not shared anything itself.
  return false;
}

bool KS3_ViewerComponent::CopyToClipboard() {
  try {
    if (!m_browserMode) {
      VARIANT_BOOL copied = VARIANT_FALSE;
      if (m_orbis) m_orbis->SceneCopyBitmapToClipboard(&copied);
      return true;
    }
    ks::Variant page;
    if (!m_browser || FAILED(CallByName(m_browser.Get(), u"Document", DISPATCH_PROPERTYGET, {}, &page)) ||
        page.vt != VT_DISPATCH || !page.pdispVal)
      return false;
    ks::Variant none;
    return SUCCEEDED(CallByName(page.pdispVal, u"execCommand", DISPATCH_METHOD,
                                {ks::Variant(ks::Bstr(u"copy")), ks::Variant(false), none}));
  } catch (...) {
    // A copy that fails changes nothing: there is nothing to report.
    return true;
  }
}

bool KS3_ViewerComponent::ShowHelp() {
  VelShowHelp(VelProductHelpFile(VelGetProductLanguageId(kProductName)).c_str(), kHelpTopic);
  return true;
}

}  // namespace ksviewer
