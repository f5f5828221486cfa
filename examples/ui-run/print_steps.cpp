/*
 * Runs the two printing dialogs for a viewer control and prints the control's current print
 * settings. The dialog steps create their object by ProgID, hand it the control and then show it
 * over the given window, carrying one HRESULT through so that the first failure is the code
 * printed. PrintSettings needs no ProgID: it takes the options object from the control itself, and
 * the interface that object supports decides between the 3D and the 2D form.
 */
#include "examples/ui-run/print_steps.h"

#include <cstdio>

#include "platform/base/clock.h"
#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "platform/ui/idle_hooks.h"
#include "ui/iksui_printing.h"
#include "viewer2d/iks_plover_print_options.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iks_orbis_print_options.h"
#include "viewer3d/iorbis.h"

namespace ui_run {

namespace {

// Gives null both when the ProgID cannot be resolved and when creation fails, so callers test the
// pointer and get no error code.
template <class T>
ks::ComPtr<T> MakeByProgId(const WCHAR* progId) {
  CLSID clsid{};
  ks::ComPtr<T> made;
  if (SUCCEEDED(CLSIDFromProgID(progId, &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<T>(), made.PutVoid());
  return made;
}

// The control is asked for both viewer interfaces, and the one it has fills unknown. Options names
// the interface wanted of that object; if the object lacks it, the result stays null, and
// PrintSettings relies on this null to go from its 3D branch to the 2D one.
template <class Options>
ks::ComPtr<Options> OptionsOf(IUnknown* control) {
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<Options> options;
  if (auto orbis = ks::ComPtr<IUnknown>(control).As<IOrbis>()) orbis->GetPrintOptions(unknown.Put());
  if (auto plover = ks::ComPtr<IUnknown>(control).As<IPlover>()) plover->GetPrintOptions(unknown.Put());
  if (unknown) unknown.As(std::addressof(options));
  return options;
}

// The getter comes as a member pointer so that one template serves both options interfaces, whose
// comment getters take the same three out arguments. A getter that fails prints no line, so a row
// can be absent.
template <class Options, class Getter>
void PrintComment(Options& options, const char* name, Getter getter) {
  VARIANT_BOOL show = VARIANT_FALSE;
  int location = 0, justification = 0;
  if (SUCCEEDED((options.*getter)(&show, &location, &justification)))
    std::printf("comment %s %d %d %d\n", name, show == VARIANT_TRUE ? 1 : 0, location, justification);
}

int Flag(VARIANT_BOOL value) { return value == VARIANT_TRUE ? 1 : 0; }

}  // namespace

bool ShowPrintOptions(IDispatch& control, HWND window) {
  ks::ComPtr<IKsuiPrintOptions> options = MakeByProgId<IKsuiPrintOptions>(u"Orvane.UI.PrintOptions");
  if (!options) {
    std::printf("print-options: Orvane.UI.PrintOptions was not made\n");
    return false;
  }
  HRESULT hr = options->SetViewerControl(&control);
  // The window handle travels as a 64-bit integer; intptr_t comes first because it can hold a
  // pointer of the platform's size.
  if (SUCCEEDED(hr)) hr = options->ShowDialog(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)));
  VARIANT_BOOL clicked = VARIANT_FALSE;
  // Asked once ShowDialog has returned. Closing without OK is no failure: the line says false and
  // the step still returns true.
  if (SUCCEEDED(hr)) hr = options->ClickedOK(&clicked);
  if (FAILED(hr)) {
    std::printf("print-options: error 0x%08X\n", static_cast<unsigned>(hr));
    return false;
  }
  std::printf("print-options clicked %s\n", clicked == VARIANT_TRUE ? "true" : "false");
  return true;
}

bool PrintSettings(IDispatch& control) {
  if (ks::ComPtr<IKSOrbisPrintOptions> options = OptionsOf<IKSOrbisPrintOptions>(&control)) {
    int type = 0, dpi = 0, units = 0;
    float width = 0, height = 0;
    VARIANT_BOOL aspect = VARIANT_FALSE, fit = VARIANT_FALSE;
    options->GetOptions(&type, &dpi, &width, &height, &aspect, &fit, &units);
    std::printf("print type %d dpi %d width %g height %g aspect %d fit %d units %d\n", type, dpi, width, height,
                Flag(aspect), Flag(fit), units);
    PrintComment(*options.Get(), "filename", &IKSOrbisPrintOptions::GetFilenameComment);
    PrintComment(*options.Get(), "docname", &IKSOrbisPrintOptions::GetDocnameComment);
    PrintComment(*options.Get(), "datetime", &IKSOrbisPrintOptions::GetDateTimeComment);
    PrintComment(*options.Get(), "user", &IKSOrbisPrintOptions::GetUserComment);
    return true;
  }
  if (ks::ComPtr<IKSPloverPrintOptions> options = OptionsOf<IKSPloverPrintOptions>(&control)) {
    int type = 0, dpi = 0;
    VARIANT_BOOL blackAndWhite = VARIANT_FALSE, fit = VARIANT_FALSE;
    double scale = 0;
    options->GetOptions(&type, &dpi, &blackAndWhite, &fit, &scale);
    std::printf("print type %d dpi %d bw %d fit %d scale %g\n", type, dpi, Flag(blackAndWhite), Flag(fit), scale);
    PrintComment(*options.Get(), "filename", &IKSPloverPrintOptions::GetFilenameComment);
    PrintComment(*options.Get(), "docname", &IKSPloverPrintOptions::GetDocnameComment);
    PrintComment(*options.Get(), "datetime", &IKSPloverPrintOptions::GetDateTimeComment);
    PrintComment(*options.Get(), "user", &IKSPloverPrintOptions::GetUserComment);
    PrintComment(*options.Get(), "scaling", &IKSPloverPrintOptions::GetScalingComment);
    return true;
  }
  std::printf("print-settings: the control gives no print options\n");
  return false;
}

bool ShowPrintPreview(IDispatch& control, HWND window, const std::function<void()>& whileShown) {
  ks::ComPtr<IKsuiPrintPreview> preview = MakeByProgId<IKsuiPrintPreview>(u"Orvane.UI.PrintPreview");
  if (!preview) {
    std::printf("print-preview: Orvane.UI.PrintPreview was not made\n");
    return false;
  }
  // The modal loop's idle time tells what it shows.
  const int hook = whileShown ? ks::ui::AddIdleHook([&] {
    whileShown();
    // The clock is read after whileShown returns, so the time that call took is not part of the
    // 200: ending at tick 5000 gives 5200.
    return ks::CurrentClock().Ticks() + 200;
  })
                              : 0;
  HRESULT hr = preview->SetViewerControl(&control);
  if (SUCCEEDED(hr)) hr = preview->ShowDialog(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)));
  // Done before hr is tested, so that a failed dialog does not leave the hook behind: its lambda
  // holds whileShown by reference and must not run after this function returns. 0 means that no
  // hook was added.
  if (hook) ks::ui::RemoveIdleHook(hook);
  if (FAILED(hr)) {
    std::printf("print-preview: error 0x%08X\n", static_cast<unsigned>(hr));
    return false;
  }
  std::printf("print-preview shown\n");
  return true;
}

}  // namespace ui_run
