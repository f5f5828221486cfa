// The kit's command-bars control: an ActiveX control whose window holds
// one "KsCommandBars" window of the window layer (platform/ui/command_bars.h)
// filling it, and whose events are the model's.
#pragma once

#include <memory>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/kit/icommand_bars.h"

namespace ks::ui::kit {

class CommandBarsControl final : public ComObject<CommandBarsControl, Dual<ICommandBars>, ActiveXControl>,
                                 private CommandBarsEvents {
 public:
  CommandBarsControl();
  ~CommandBarsControl();

  HRESULT STDMETHODCALLTYPE get_Item(LONG index, ICommandBar** bar) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE Add(BSTR name, LONG position, ICommandBar** bar) override;
  HRESULT STDMETHODCALLTYPE get_VisualTheme(LONG* theme) override;
  HRESULT STDMETHODCALLTYPE put_VisualTheme(LONG theme) override;
  HRESULT STDMETHODCALLTYPE GetClientRect(LONG* left, LONG* top, LONG* right, LONG* bottom) override;
  HRESULT STDMETHODCALLTYPE RecalcLayout() override;
  HRESULT STDMETHODCALLTYPE SetIcon(LONGLONG icon, LONG commandId, LONG state, VARIANT_BOOL alpha) override;
  HRESULT STDMETHODCALLTYPE get_Options(ICommandBarsOptions** options) override;
  HRESULT STDMETHODCALLTYPE LoadCommandBars(VARIANT first, VARIANT second) override;
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                        ICommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE get_ToolTips(ICommandBarsToolTips** toolTips) override;
  HRESULT STDMETHODCALLTYPE EnableCustomization(VARIANT_BOOL enable) override;
  HRESULT STDMETHODCALLTYPE get_KeyboardCues(LONG* cues) override;
  HRESULT STDMETHODCALLTYPE put_KeyboardCues(LONG cues) override;
  HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) override;

  // The model while the control is active in place; null before and after.
  const std::shared_ptr<CommandBars>& Model() const { return model_; }

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

 private:
  void OnExecute(CommandBarControl& control) override;
  void OnUpdate(CommandBarControl& control) override;
  void OnResize() override;
  void OnInitPopup(CommandBar& popup) override;
  void OnControlRightClick(CommandBarControl& control) override;
  void OnBarVisibleChanged(CommandBar& bar) override;
  void FireControl(DISPID event, CommandBarControl& control);
  void FireBar(DISPID event, CommandBar& bar);
  void LetGoOfModel();

  ConnectionPoint& events_;
  HWND barsWindow_ = nullptr;
  std::shared_ptr<CommandBars> model_;
};

}  // namespace ks::ui::kit
