// The kit's objects over the command-bar model: a bar, a controls
// collection and a control of each kind, each made fresh when handed out
// (from the thread's block cache: an Update pass makes one per control)
// and holding the model object it stands for.
#pragma once

#include <memory>
#include <optional>

#include "platform/com/block_cache.h"
#include "platform/com/comobject.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/kit/icommand_bars.h"

namespace ks::ui::kit {

// Null for a null model object.
ComPtr<ICommandBar> WrapBar(std::shared_ptr<CommandBar> bar);
// The controls of a bar; a null bar gives an empty collection that takes no controls.
ComPtr<ICommandBarControls> WrapControls(std::shared_ptr<CommandBar> bar);
// The object of the control's kind, as its common interface.
ComPtr<ICommandBarControl> WrapControl(std::shared_ptr<CommandBarControl> control);
// The same into an out-parameter (null stays null): S_OK, or E_POINTER.
HRESULT HandOut(std::shared_ptr<CommandBar> bar, ICommandBar** out);
HRESULT HandOut(std::shared_ptr<CommandBarControl> control, ICommandBarControl** out);

// The arguments of the Find members: a type and a visibility that must
// match when given, and whether drop-downs are searched (default: no).
struct FindArguments {
  std::optional<CommandBarControlType> type;
  std::optional<bool> visible;
  bool recursive = false;
  bool valid = true;  // false: a type that names no control type
};
FindArguments ReadFindArguments(const VARIANT& type, const VARIANT& visible, const VARIANT& recursive);

// Whether a VARIANT was left out (missing or empty).
bool Omitted(const VARIANT& v);
// A VARIANT's integer value (any integer, boolean or number type); false
// when it has none.
bool IntegerOf(const VARIANT& v, int64_t& value);
VARIANT_BOOL BoolOf(bool value);
// Hand a value out through an out-parameter: E_POINTER for a null one.
template <class T, class V>
HRESULT Give(T* out, V value) {
  if (!out) return E_POINTER;
  *out = static_cast<T>(value);
  return S_OK;
}
HRESULT OutText(ks::wstring_view text, BSTR* out);
HRESULT OutBool(bool value, VARIANT_BOOL* out);

// The common members of every control object, on the interface of its kind.
template <class I>
class ControlFace : public Dual<I> {
 public:
  HRESULT STDMETHODCALLTYPE get_Controls(ICommandBarControls** controls) override;
  HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* begin) override;
  HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL begin) override;
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
  HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_Id(LONG* id) override;
  HRESULT STDMETHODCALLTYPE put_Id(LONG id) override;
  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override;
  HRESULT STDMETHODCALLTYPE get_Parameter(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_Parameter(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE get_Checked(VARIANT_BOOL* checked) override;
  HRESULT STDMETHODCALLTYPE put_Checked(VARIANT_BOOL checked) override;
  HRESULT STDMETHODCALLTYPE get_IconId(LONG* id) override;
  HRESULT STDMETHODCALLTYPE put_IconId(LONG id) override;
  HRESULT STDMETHODCALLTYPE get_DefaultItem(VARIANT_BOOL* isDefault) override;
  HRESULT STDMETHODCALLTYPE put_DefaultItem(VARIANT_BOOL isDefault) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE Execute() override;

  CommandBarControl& Model() const { return *control_; }
  const std::shared_ptr<CommandBarControl>& Shared() const { return control_; }

 protected:
  ControlFace() = default;
  ~ControlFace() = default;
  void Bind(std::shared_ptr<CommandBarControl> control) { control_ = std::move(control); }
  // Answers the common interface beside the kind's.
  HRESULT AnswerCommon(REFIID riid, void** ppv);

 private:
  std::shared_ptr<CommandBarControl> control_;
};

class KitButton final : public ComObject<KitButton, ControlFace<ICommandBarButton>>,
                        public ThreadCachedAllocation<KitButton> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitButton(std::shared_ptr<CommandBarControl> control) { Bind(std::move(control)); }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) { return AnswerCommon(riid, ppv); }
  HRESULT STDMETHODCALLTYPE get_Style(LONG* style) override;
  HRESULT STDMETHODCALLTYPE put_Style(LONG style) override;
};

class KitPopup final : public ComObject<KitPopup, ControlFace<ICommandBarPopup>>,
                       public ThreadCachedAllocation<KitPopup> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitPopup(std::shared_ptr<CommandBarControl> control) { Bind(std::move(control)); }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) { return AnswerCommon(riid, ppv); }
  HRESULT STDMETHODCALLTYPE get_CommandBar(ICommandBar** bar) override;
  HRESULT STDMETHODCALLTYPE get_Style(LONG* style) override;
  HRESULT STDMETHODCALLTYPE put_Style(LONG style) override;
};

class KitComboBox final : public ComObject<KitComboBox, ControlFace<ICommandBarComboBox>>,
                          public ThreadCachedAllocation<KitComboBox> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitComboBox(std::shared_ptr<CommandBarControl> control) { Bind(std::move(control)); }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) { return AnswerCommon(riid, ppv); }
  HRESULT STDMETHODCALLTYPE AddItem(BSTR text, VARIANT index) override;
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_ListIndex(LONG* index) override;
  HRESULT STDMETHODCALLTYPE put_ListIndex(LONG index) override;
};

class KitCustomControl final : public ComObject<KitCustomControl, ControlFace<ICommandBarControlCustom>>,
                               public ThreadCachedAllocation<KitCustomControl> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitCustomControl(std::shared_ptr<CommandBarControl> control) { Bind(std::move(control)); }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) { return AnswerCommon(riid, ppv); }
  HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) override;
  HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) override;
};

class KitBar final : public ComObject<KitBar, Dual<ICommandBar>>, public ThreadCachedAllocation<KitBar> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitBar(std::shared_ptr<CommandBar> bar) : bar_(std::move(bar)) {}
  HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE put_Title(BSTR title) override;
  HRESULT STDMETHODCALLTYPE get_Controls(ICommandBarControls** controls) override;
  HRESULT STDMETHODCALLTYPE get_Position(LONG* position) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE ShowPopup(VARIANT flags, VARIANT x, VARIANT y, LONG* chosen) override;
  HRESULT STDMETHODCALLTYPE EnableDocking(LONG flags) override;
  HRESULT STDMETHODCALLTYPE get_BarID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                        ICommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE get_Closeable(VARIANT_BOOL* closeable) override;
  HRESULT STDMETHODCALLTYPE put_Closeable(VARIANT_BOOL closeable) override;
  HRESULT STDMETHODCALLTYPE ModifyStyle(LONG add, LONG remove) override;
  HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override;
  HRESULT STDMETHODCALLTYPE get_ShowGripper(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ShowGripper(VARIANT_BOOL show) override;

 private:
  std::shared_ptr<CommandBar> bar_;
};

class KitControls final : public ComObject<KitControls, Dual<ICommandBarControls>>,
                          public ThreadCachedAllocation<KitControls> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitControls(std::shared_ptr<CommandBar> bar) : bar_(std::move(bar)) {}
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, ICommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE Add(LONG type, LONG id, BSTR caption, VARIANT before, VARIANT temporary,
                                ICommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE Find(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                 ICommandBarControl** control) override;

 private:
  std::shared_ptr<CommandBar> bar_;  // null: the controls of a control that has none
};

}  // namespace ks::ui::kit
