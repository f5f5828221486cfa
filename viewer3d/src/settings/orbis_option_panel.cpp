// The option control panel: a program of the installation that edits the
// user's options. The control hands it its settings through the temporary
// key, runs it without a shell and waits for it, then takes over what the
// panel left in that key.
#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/ui/cursor_icon.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

namespace {

constexpr LONG kOptionPanelMissing = static_cast<LONG>(0xC0040816);
// The panel is interactive: the user may keep it open a long time, but a
// panel that never ends must not hold the control's window for ever.
constexpr DWORD kOptionPanelLimitMs = 30 * 60 * 1000;

bool IsFile(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool Orbis::LaunchOptionControlPanel() {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const ks::wstring program = kernelFolder_ + u"\\Kernel\\OrvPanel.exe";
  const bool found = !kernelFolder_.empty() && IsFile(program);
  if (!found) {
    ReportError(kOptionPanelMissing, u"Option Control Panel is not available in this installation.");
  } else {
    SaveSettings(orbis3d::kOrbisTemporaryKeyPath);
    WriteHostKey(true);
    // A panel that does not start is not reported; the settings stay as they were.
    const ks::ProgramRun run =
        ks::RunProgramWithin({program, u"/temporary", u"\"Kestrane Viewer\""}, kOptionPanelLimitMs);
    if (run.error == ERROR_SUCCESS) {
      ReadSettings(orbis3d::kOrbisTemporaryKeyPath);
      ApplyDisplaySettings();
      Redraw(true, 0);
    }
  }
  SetCursor(previous);
  return found;
}
