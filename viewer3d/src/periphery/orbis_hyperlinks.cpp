// Following a hyperlink of a markup or a script (IKS_OrbisPrivate
// JumpBrowserOn, IOrbis Navigate): "#name" applies the named view, "[..."
// goes to the host alone, anything else becomes a target the host may
// cancel through BeforeNavigate and that the page's browser navigates to,
// or the user's browser program opens. A page supplies such names, so the
// program is started only on web and mail addresses and existing .3D
// documents.
#include "platform/com/com_guard.h"
#include "viewer3d/src/control/orbis.h"
#include "platform/base/launcher.h"
#include "platform/registry/browser_program.h"
#include "viewer3d/src/periphery/orbis_hyperlink_target.h"

namespace {

constexpr LONG kOrbisUrlNotOpened = static_cast<LONG>(0xC0040294);
constexpr WCHAR kOrbisUrlNotOpenedText[] = u"Kestrane is unable to open the requested url.";

}  // namespace

HRESULT Orbis::Navigate(BSTR link, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_TRUE;
  VARIANT none;
  VariantInit(&none);
  return JumpBrowserOn(link, &none);
}

HRESULT Orbis::JumpBrowserOn(BSTR name, VARIANT* flags) {
  return ks::Guarded([&] {
    const ks::wstring link(ks::BstrView(name));
    if (link.starts_with(u"#")) {
      ApplyViewNamed(link.substr(1));
      return S_OK;
    }
    VARIANT_BOOL cancel = VARIANT_FALSE;
    if (link.starts_with(u"[")) {
      events_.Fire_BeforeNavigate(link.c_str(), &cancel);
      return S_OK;
    }
    const ks::wstring target =
        orbis3d::HyperlinkTarget(link, rootPathSet_ ? rootPath_ : ks::wstring(), web_.InPage() ? PageAddress() : ks::wstring());
    events_.Fire_BeforeNavigate(target.c_str(), &cancel);
    // Any true answer cancels: a host that meant to stop the link is obeyed.
    if (cancel != VARIANT_FALSE) return S_OK;
    if (web_.InPage() && web_.browser) {
      NavigateBrowser(target, flags);
    } else if (!orbis3d::MayLaunch(target)) {
      ReportError(kOrbisUrlNotOpened, kOrbisUrlNotOpenedText);
    } else {
      OpenUrlInBrowser(target);
    }
    return S_OK;
  });
}

void Orbis::ApplyViewNamed(const ks::wstring& name) {
  long view = -1;
  for (const auto& [id, state] : views_) {
    if (state && state->GetName() == name) {
      view = id;
      break;
    }
  }
  LONG applied = 0;
  ViewApply(view, -1, &applied);
}

ks::wstring Orbis::PageAddress() {
  ks::Bstr url;
  if (!web_.browser || FAILED(web_.browser->get_LocationURL(url.Out()))) return {};
  return ks::wstring(ks::BstrView(url.Get()));
}

void Orbis::NavigateBrowser(const ks::wstring& target, VARIANT* flags) {
  VARIANT none[4];
  for (VARIANT& v : none) VariantInit(&v);
  web_.browser->Navigate(ks::Bstr(target.c_str()), flags ? flags : &none[0], &none[1], &none[2], &none[3]);
}

bool Orbis::OpenUrlInBrowser(const ks::wstring& url) {
  if (!IsInitialized()) return false;
  if (browserPath_.size() < 2) browserPath_ = ks::FindBrowserProgram();
  const DWORD error = browserPath_.empty() ? ERROR_FILE_NOT_FOUND : ks::StartProgram({browserPath_, url});
  if (error == ERROR_SUCCESS) return true;
  ReportError(kOrbisUrlNotOpened, kOrbisUrlNotOpenedText);
  return false;
}
