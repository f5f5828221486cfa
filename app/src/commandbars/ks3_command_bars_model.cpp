/*
 * Owns the splash window and the command bars for the application. Either may be absent, and the
 * methods that use them then do nothing or answer null or 0.
 */
#include "app/src/commandbars/ks3_command_bars_model.h"

#include "app/src/about/ks3_about_window.h"
#include "app/src/commandbars/ks_command_bars.h"
#include "app/src/shell/ks3_app.h"
#include "platform/ui/cursor_icon.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"

namespace kestrane {

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the full type to delete its object.
KS3_CommandBarsModel::KS3_CommandBarsModel() = default;
KS3_CommandBarsModel::~KS3_CommandBarsModel() = default;

void KS3_CommandBarsModel::CreateSplash(KS3_App& app, HWND frame) {
  m_splash = std::make_unique<KS3_AboutWindow>(&app, frame);
}

void KS3_CommandBarsModel::SetSplashText(const WCHAR* text) {
  if (m_splash) m_splash->SetText(text);
}

HWND KS3_CommandBarsModel::SplashWindow() const { return m_splash ? m_splash->GetHwnd() : nullptr; }

void KS3_CommandBarsModel::DestroySplash() { m_splash.reset(); }

void KS3_CommandBarsModel::CreateCommandBars(KS3_App& app) {
  ks::ComPtr<KSCommandBars> bars = ks::MakeComObject<KSCommandBars>();
  try {
    bars->Create(app);
  } catch (const VelComError& error) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const ks::wstring reason = error.ErrorMessage();
    throw VelError(app.Texts().Format(kTextNoCommandBars, {reason.c_str()}).c_str());
  }
  // The member is set only after Create succeeds; on an error the local pointer releases the
  // half-made bars and the member keeps its earlier value.
  m_commandBars = std::move(bars);
}

void KS3_CommandBarsModel::ReleaseCommandBars() { m_commandBars = nullptr; }

int KS3_CommandBarsModel::CommandBarsTopOffset() const {
  return m_commandBars ? m_commandBars->FitToFrame() : 0;
}

}  // namespace kestrane
