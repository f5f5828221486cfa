// The settings objects of the command bars: a control's options and tool
// tips (over its model), the process's paint settings, and the global
// settings classes of the command bars and of the shortcut bars, which a
// host makes in-process by their class ids.
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/ishortcut_bar.h"

namespace ks::ui::kit {

class KitOptions final : public ComObject<KitOptions, Dual<ICommandBarsOptions>> {
 public:
  explicit KitOptions(std::shared_ptr<CommandBars> bars) : bars_(std::move(bars)) {}
  HRESULT STDMETHODCALLTYPE get_LargeIcons(VARIANT_BOOL* large) override;
  HRESULT STDMETHODCALLTYPE put_LargeIcons(VARIANT_BOOL large) override;
  HRESULT STDMETHODCALLTYPE get_MenuAnimation(VARIANT_BOOL* animate) override;
  HRESULT STDMETHODCALLTYPE put_MenuAnimation(VARIANT_BOOL animate) override;
  HRESULT STDMETHODCALLTYPE get_ShowFullMenus(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ShowFullMenus(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE get_TextBelowIcons(VARIANT_BOOL* below) override;
  HRESULT STDMETHODCALLTYPE put_TextBelowIcons(VARIANT_BOOL below) override;
  HRESULT STDMETHODCALLTYPE get_ToolTips(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ToolTips(VARIANT_BOOL show) override;

 private:
  std::shared_ptr<CommandBars> bars_;
};

class KitToolTips final : public ComObject<KitToolTips, Dual<ICommandBarsToolTips>> {
 public:
  explicit KitToolTips(std::shared_ptr<CommandBars> bars) : bars_(std::move(bars)) {}
  HRESULT STDMETHODCALLTYPE get_ShowDescription(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ShowDescription(VARIANT_BOOL show) override;

 private:
  std::shared_ptr<CommandBars> bars_;
};

// The process's paint settings: every object reads and writes the same values.
class KitPaintSettings final : public ComObject<KitPaintSettings, Dual<ICommandBarsPaintSettings>> {
 public:
  HRESULT STDMETHODCALLTYPE get_ColorScheme(LONG* scheme) override;
  HRESULT STDMETHODCALLTYPE put_ColorScheme(LONG scheme) override;
};
HRESULT HandOutPaintSettings(ICommandBarsPaintSettings** settings);

class CommandBarsGlobalSettings final
    : public ComObject<CommandBarsGlobalSettings, Dual<ICommandBarsGlobalSettings>> {
 public:
  HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) override;
};

class ShortcutBarGlobalSettings final
    : public ComObject<ShortcutBarGlobalSettings, Dual<IShortcutBarGlobalSettings>> {
 public:
  HRESULT STDMETHODCALLTYPE get_ResourceFile(BSTR* file) override;
  HRESULT STDMETHODCALLTYPE put_ResourceFile(BSTR file) override;
  HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) override;
};

}  // namespace ks::ui::kit
