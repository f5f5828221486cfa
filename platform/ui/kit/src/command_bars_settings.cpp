#include "platform/ui/kit/src/command_bars_settings.h"

#include "platform/com/com_guard.h"
#include "platform/ui/kit/src/command_bar_objects.h"

namespace ks::ui::kit {
namespace {

// The process's values, kept for their callers on the UI thread.
struct KitProcessSettings {
  LONG colorScheme = 0;
  ks::wstring resourceFile;
};

KitProcessSettings& ProcessSettings() {
  static KitProcessSettings settings;
  return settings;
}

HRESULT OutOption(bool value, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = BoolOf(value);
  return S_OK;
}

}  // namespace

HRESULT KitOptions::get_LargeIcons(VARIANT_BOOL* large) { return OutOption(bars_->Options().largeIcons, large); }
HRESULT KitOptions::put_LargeIcons(VARIANT_BOOL large) {
  bars_->SetLargeIcons(large != VARIANT_FALSE);
  return S_OK;
}
HRESULT KitOptions::get_MenuAnimation(VARIANT_BOOL* animate) {
  return OutOption(bars_->Options().menuAnimation, animate);
}
HRESULT KitOptions::put_MenuAnimation(VARIANT_BOOL animate) {
  bars_->SetMenuAnimation(animate != VARIANT_FALSE);
  return S_OK;
}
HRESULT KitOptions::get_ShowFullMenus(VARIANT_BOOL* show) { return OutOption(bars_->Options().showFullMenus, show); }
HRESULT KitOptions::put_ShowFullMenus(VARIANT_BOOL show) {
  bars_->SetShowFullMenus(show != VARIANT_FALSE);
  return S_OK;
}
HRESULT KitOptions::get_TextBelowIcons(VARIANT_BOOL* below) {
  return OutOption(bars_->Options().textBelowIcons, below);
}
HRESULT KitOptions::put_TextBelowIcons(VARIANT_BOOL below) {
  bars_->SetTextBelowIcons(below != VARIANT_FALSE);
  return S_OK;
}
HRESULT KitOptions::get_ToolTips(VARIANT_BOOL* show) { return OutOption(bars_->Options().toolTips, show); }
HRESULT KitOptions::put_ToolTips(VARIANT_BOOL show) {
  bars_->SetToolTips(show != VARIANT_FALSE);
  return S_OK;
}

HRESULT KitToolTips::get_ShowDescription(VARIANT_BOOL* show) {
  return OutOption(bars_->Options().tipDescriptions, show);
}
HRESULT KitToolTips::put_ShowDescription(VARIANT_BOOL show) {
  bars_->SetTipDescriptions(show != VARIANT_FALSE);
  return S_OK;
}

HRESULT KitPaintSettings::get_ColorScheme(LONG* scheme) {
  if (!scheme) return E_POINTER;
  *scheme = ProcessSettings().colorScheme;
  return S_OK;
}
HRESULT KitPaintSettings::put_ColorScheme(LONG scheme) {
  ProcessSettings().colorScheme = scheme;
  return S_OK;
}

HRESULT HandOutPaintSettings(ICommandBarsPaintSettings** settings) {
  if (!settings) return E_POINTER;
  *settings = MakeComObject<KitPaintSettings>().Detach();
  return *settings ? S_OK : E_OUTOFMEMORY;
}

HRESULT CommandBarsGlobalSettings::get_PaintSettings(ICommandBarsPaintSettings** settings) {
  return HandOutPaintSettings(settings);
}

HRESULT ShortcutBarGlobalSettings::get_ResourceFile(BSTR* file) {
  if (!file) return E_POINTER;
  return Guarded([&] {
    *file = NewBstr(ProcessSettings().resourceFile);
    return S_OK;
  });
}
HRESULT ShortcutBarGlobalSettings::put_ResourceFile(BSTR file) {
  return Guarded([&] {
    ProcessSettings().resourceFile = ks::wstring(BstrView(file));
    return S_OK;
  });
}
HRESULT ShortcutBarGlobalSettings::get_PaintSettings(ICommandBarsPaintSettings** settings) {
  return HandOutPaintSettings(settings);
}

}  // namespace ks::ui::kit
