/*
 * Puts COM objects over the command bar models, so that automation callers reach bars, controls
 * and collections through interfaces. The wrappers hold shared pointers and keep the state in the
 * model, which the wrappers of one bar or control have in common. Calls that come in have their
 * VARIANT arguments read and checked first, then go to the model; results go back through the Out
 * and HandOut helpers, which test the out pointer. Lookups make a new wrapper for what the model
 * finds. Setters that copy text run inside Guarded, since a C++ exception must not leave a COM
 * method.
 */
#include "platform/ui/kit/src/command_bar_objects.h"

#include "platform/com/com_guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace ks::ui::kit {

// Any VT_ERROR counts, whatever its code, not just the one automation uses for a left-out optional
// argument. VT_NULL does not count.
bool Omitted(const VARIANT& v) { return v.vt == VT_ERROR || v.vt == VT_EMPTY; }

// False means omitted or not convertible, and `value` is then left as it was, so callers set their
// default beforehand. Those that must tell the two apart test Omitted first.
bool IntegerOf(const VARIANT& v, int64_t& value) {
  if (Omitted(v)) return false;
  // The common callers pass a 32-bit or 16-bit integer as it is.
  if (v.vt == VT_I4 || v.vt == VT_INT) {
    value = v.lVal;
    return true;
  }
  if (v.vt == VT_I2) {
    value = v.iVal;
    return true;
  }
  Variant converted;
  // Takes the remaining types through automation's own conversion: the string "12" gives 12, and
  // VARIANT_TRUE gives -1, which is why flags are tested against 0 and not against 1.
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I8))) return false;
  value = converted.llVal;
  return true;
}

// VARIANT_TRUE is -1, so a plain cast of true, which gives 1, would fail a caller's comparison
// with it. In the other direction the setters test for != VARIANT_FALSE, so a caller's 1 still
// counts as true.
VARIANT_BOOL BoolOf(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Arguments that are omitted or can't be read as numbers leave the defaults of FindArguments in
// place. Just a number that names no control type makes the result invalid, and callers must check
// `valid` before they search.
FindArguments ReadFindArguments(const VARIANT& type, const VARIANT& visible, const VARIANT& recursive) {
  FindArguments found;
  int64_t number = 0;
  if (IntegerOf(type, number)) {
    // The range is tested on the 64-bit value before the cast to int; otherwise 4294967297 would
    // be cut to 1 and pass as a type. Type 0 is accepted: if it is no control type, `valid`
    // becomes true and no type is set, while 9 or -1 makes it false.
    if (number < 0 || number > 7 || !IsCommandBarControlType(static_cast<int>(number))) found.valid = number == 0;
    else found.type = static_cast<CommandBarControlType>(number);
  }
  if (IntegerOf(visible, number)) found.visible = number != 0;
  if (IntegerOf(recursive, number)) found.recursive = number != 0;
  return found;
}

// Each call makes a new object, so two interface pointers to the same bar can differ; compare bars
// by their id, not by pointer.
ComPtr<ICommandBar> WrapBar(std::shared_ptr<CommandBar> bar) {
  if (!bar) return nullptr;
  return ComPtr<ICommandBar>(MakeComObject<KitBar>(std::move(bar)).Get());
}

// Unlike WrapBar, takes a null bar and still makes a collection. KitControls therefore tests
// `bar_` before each use.
ComPtr<ICommandBarControls> WrapControls(std::shared_ptr<CommandBar> bar) {
  return ComPtr<ICommandBarControls>(MakeComObject<KitControls>(std::move(bar)).Get());
}

// The wrapper's class decides which interface the caller can ask for, so it follows the model's
// type. Types without a case of their own become KitPopup.
ComPtr<ICommandBarControl> WrapControl(std::shared_ptr<CommandBarControl> control) {
  if (!control) return nullptr;
  switch (control->Type()) {
    case CommandBarControlType::kButton:
      return ComPtr<ICommandBarControl>(MakeComObject<KitButton>(std::move(control)).Get());
    case CommandBarControlType::kComboBox:
      return ComPtr<ICommandBarControl>(MakeComObject<KitComboBox>(std::move(control)).Get());
    case CommandBarControlType::kCustom:
      return ComPtr<ICommandBarControl>(MakeComObject<KitCustomControl>(std::move(control)).Get());
    default:
      return ComPtr<ICommandBarControl>(MakeComObject<KitPopup>(std::move(control)).Get());
  }
}

// A null bar gives a null `*out` with S_OK: finding nothing is not an error here. Detach passes
// the wrapper's reference to the caller, who must release it.
HRESULT HandOut(std::shared_ptr<CommandBar> bar, ICommandBar** out) {
  if (!out) return E_POINTER;
  *out = WrapBar(std::move(bar)).Detach();
  return S_OK;
}

HRESULT HandOut(std::shared_ptr<CommandBarControl> control, ICommandBarControl** out) {
  if (!out) return E_POINTER;
  *out = WrapControl(std::move(control)).Detach();
  return S_OK;
}

// The caller owns the new string and frees it with SysFreeString.
HRESULT OutText(ks::wstring_view text, BSTR* out) {
  if (!out) return E_POINTER;
  return Guarded([&] {
    *out = NewBstr(text);
    return S_OK;
  });
}

HRESULT OutBool(bool value, VARIANT_BOOL* out) { return Give(out, BoolOf(value)); }

namespace {

HRESULT OutLong(LONG value, LONG* out) { return Give(out, value); }

// Makes a copy, so the model never holds on to a BSTR that its caller will free.
ks::wstring TextOf(BSTR text) { return ks::wstring(BstrView(text)); }

}  // namespace

// ---- the members every control has

template <class I>
HRESULT ControlFace<I>::AnswerCommon(REFIID riid, void** ppv) {
  // Callers may hold a control by the general interface, whatever its kind. Other ids are refused
  // with `*ppv` untouched.
  if (riid != IidOf<ICommandBarControl>()) return E_NOINTERFACE;
  *ppv = static_cast<ICommandBarControl*>(this);
  this->AddRef();
  return S_OK;
}

// When the model gives no drop-down bar, the caller still gets a collection, one that counts 0
// items and refuses Add.
template <class I>
HRESULT ControlFace<I>::get_Controls(ICommandBarControls** controls) {
  if (!controls) return E_POINTER;
  *controls = WrapControls(control_->DropDownShared()).Detach();
  return *controls ? S_OK : E_OUTOFMEMORY;
}

template <class I>
HRESULT ControlFace<I>::get_BeginGroup(VARIANT_BOOL* begin) { return OutBool(control_->BeginGroup(), begin); }
template <class I>
HRESULT ControlFace<I>::put_BeginGroup(VARIANT_BOOL begin) {
  control_->SetBeginGroup(begin != VARIANT_FALSE);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_Caption(BSTR* caption) { return OutText(control_->Caption(), caption); }
template <class I>
HRESULT ControlFace<I>::put_Caption(BSTR caption) {
  return Guarded([&] {
    control_->SetCaption(TextOf(caption));
    return S_OK;
  });
}
template <class I>
HRESULT ControlFace<I>::get_DescriptionText(BSTR* text) { return OutText(control_->DescriptionText(), text); }
template <class I>
HRESULT ControlFace<I>::put_DescriptionText(BSTR text) {
  return Guarded([&] {
    control_->SetDescriptionText(TextOf(text));
    return S_OK;
  });
}
template <class I>
HRESULT ControlFace<I>::get_Id(LONG* id) { return OutLong(control_->Id(), id); }
template <class I>
HRESULT ControlFace<I>::put_Id(LONG id) {
  control_->SetId(id);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_Index(LONG* index) { return OutLong(control_->Index(), index); }
template <class I>
HRESULT ControlFace<I>::get_Parameter(BSTR* text) { return OutText(control_->Parameter(), text); }
template <class I>
HRESULT ControlFace<I>::put_Parameter(BSTR text) {
  return Guarded([&] {
    control_->SetParameter(TextOf(text));
    return S_OK;
  });
}
template <class I>
HRESULT ControlFace<I>::get_TooltipText(BSTR* text) { return OutText(control_->TooltipText(), text); }
template <class I>
HRESULT ControlFace<I>::put_TooltipText(BSTR text) {
  return Guarded([&] {
    control_->SetTooltipText(TextOf(text));
    return S_OK;
  });
}
template <class I>
HRESULT ControlFace<I>::get_Type(LONG* type) { return OutLong(static_cast<LONG>(control_->Type()), type); }
template <class I>
HRESULT ControlFace<I>::get_Visible(VARIANT_BOOL* visible) { return OutBool(control_->Visible(), visible); }
template <class I>
HRESULT ControlFace<I>::put_Visible(VARIANT_BOOL visible) {
  control_->SetVisible(visible != VARIANT_FALSE);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_Enabled(VARIANT_BOOL* enabled) { return OutBool(control_->Enabled(), enabled); }
template <class I>
HRESULT ControlFace<I>::put_Enabled(VARIANT_BOOL enabled) {
  control_->SetEnabled(enabled != VARIANT_FALSE);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_Checked(VARIANT_BOOL* checked) { return OutBool(control_->Checked(), checked); }
template <class I>
HRESULT ControlFace<I>::put_Checked(VARIANT_BOOL checked) {
  control_->SetChecked(checked != VARIANT_FALSE);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_IconId(LONG* id) { return OutLong(control_->IconId(), id); }
template <class I>
HRESULT ControlFace<I>::put_IconId(LONG id) {
  control_->SetIconId(id);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::get_DefaultItem(VARIANT_BOOL* isDefault) { return OutBool(control_->DefaultItem(), isDefault); }
template <class I>
HRESULT ControlFace<I>::put_DefaultItem(VARIANT_BOOL isDefault) {
  control_->SetDefaultItem(isDefault != VARIANT_FALSE);
  return S_OK;
}
template <class I>
HRESULT ControlFace<I>::SetFocus() {
  control_->SetFocus();
  return S_OK;
}
// S_OK says that the model was asked to execute; no outcome is passed on.
template <class I>
HRESULT ControlFace<I>::Execute() {
  control_->Execute();
  return S_OK;
}

// The template's bodies are in this source file, so the linker finds them just for the interfaces
// instantiated here. A control kind with a new interface needs its own line.
template class ControlFace<ICommandBarButton>;
template class ControlFace<ICommandBarPopup>;
template class ControlFace<ICommandBarComboBox>;
template class ControlFace<ICommandBarControlCustom>;

// ---- each kind's own members

HRESULT KitButton::get_Style(LONG* style) { return OutLong(Model().Style(), style); }

// A style outside 0 to 3 is refused before the model is touched, so the old one stays.
HRESULT KitButton::put_Style(LONG style) {
  if (style < 0 || style > 3) return E_INVALIDARG;
  Model().SetStyle(style);
  return S_OK;
}

// Without a drop-down bar this answers null and S_OK, where get_Controls would hand out an empty
// collection.
HRESULT KitPopup::get_CommandBar(ICommandBar** bar) { return HandOut(Model().DropDownShared(), bar); }

HRESULT KitPopup::get_Style(LONG* style) { return OutLong(Model().Style(), style); }

HRESULT KitPopup::put_Style(LONG style) {
  if (style < 0 || style > 3) return E_INVALIDARG;
  Model().SetStyle(style);
  return S_OK;
}

HRESULT KitComboBox::AddItem(BSTR text, VARIANT index) {
  int64_t at = 0;
  // An omitted index is passed on as 0, the same as an explicit 0. Negative ones must stop here,
  // because the cast to size_t below would turn -1 into the largest size_t.
  if (!Omitted(index) && (!IntegerOf(index, at) || at < 0)) return E_INVALIDARG;
  return Guarded([&] {
    Model().AddItem(TextOf(text), static_cast<size_t>(at));
    return S_OK;
  });
}

HRESULT KitComboBox::get_Text(BSTR* text) { return OutText(Model().Text(), text); }

HRESULT KitComboBox::put_Text(BSTR text) {
  return Guarded([&] {
    Model().SetText(TextOf(text));
    return S_OK;
  });
}

HRESULT KitComboBox::get_ListIndex(LONG* index) { return OutLong(Model().ListIndex(), index); }

// The model judges the range; its refusal becomes E_INVALIDARG.
HRESULT KitComboBox::put_ListIndex(LONG index) { return Model().SetListIndex(index) ? S_OK : E_INVALIDARG; }

HRESULT KitCustomControl::get_Handle(LONGLONG* window) {
  if (!window) return E_POINTER;
  *window = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(Model().HostedWindow()));
  return S_OK;
}

HRESULT KitCustomControl::put_Handle(LONGLONG window) {
  HWND hosted = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  // Zero is let through and clears the hosted window. Any other value must be a window that exists
  // at this moment.
  if (hosted && !IsWindow(hosted)) return E_INVALIDARG;
  Model().SetHostedWindow(hosted);
  return S_OK;
}

// ---- bars

HRESULT KitBar::get_Title(BSTR* title) { return OutText(bar_->Title(), title); }

HRESULT KitBar::put_Title(BSTR title) {
  return Guarded([&] {
    bar_->SetTitle(TextOf(title));
    return S_OK;
  });
}

HRESULT KitBar::get_Controls(ICommandBarControls** controls) {
  if (!controls) return E_POINTER;
  *controls = WrapControls(bar_).Detach();
  return *controls ? S_OK : E_OUTOFMEMORY;
}

HRESULT KitBar::get_Position(LONG* position) { return OutLong(static_cast<LONG>(bar_->Position()), position); }

HRESULT KitBar::get_Visible(VARIANT_BOOL* visible) { return OutBool(bar_->Visible(), visible); }

HRESULT KitBar::put_Visible(VARIANT_BOOL visible) {
  bar_->SetVisible(visible != VARIANT_FALSE);
  return S_OK;
}

// Flags that are present but unreadable are an error, while an unreadable x or y counts as not
// given.
HRESULT KitBar::ShowPopup(VARIANT flags, VARIANT x, VARIANT y, LONG* chosen) {
  if (!chosen) return E_POINTER;
  *chosen = 0;
  int64_t bits = 0, left = 0, top = 0;
  if (!Omitted(flags) && !IntegerOf(flags, bits)) return E_INVALIDARG;
  // Both coordinates are needed: with x alone, `at` stays empty and the model is given no point.
  const bool atPoint = IntegerOf(x, left) && IntegerOf(y, top);
  std::optional<POINT> at;
  if (atPoint) at = POINT{static_cast<LONG>(left), static_cast<LONG>(top)};
  // Of the flags, TPM_RETURNCMD (0x0100) alone has an effect: 0x0102 asks for the chosen command,
  // 0x0002 changes nothing.
  return Guarded([&] {
    *chosen = bar_->ShowPopup(at, (bits & TPM_RETURNCMD) != 0);
    return S_OK;
  });
}

HRESULT KitBar::EnableDocking(LONG flags) {
  bar_->SetDockingFlags(static_cast<DWORD>(flags));
  return S_OK;
}

HRESULT KitBar::get_BarID(LONG* id) { return OutLong(bar_->Id(), id); }

// No match gives S_OK with a null control, so callers must test the pointer as well as the result.
HRESULT KitBar::FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive, ICommandBarControl** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  const FindArguments find = ReadFindArguments(type, visible, recursive);
  if (!find.valid) return E_INVALIDARG;
  return HandOut(bar_->Controls().Find(id, find.type, find.visible, find.recursive), control);
}

HRESULT KitBar::Delete() {
  // A bar that belongs to a control, as a popup's drop-down does, can't be deleted on its own.
  if (bar_->ParentControl()) return E_FAIL;
  bar_->Delete();
  return S_OK;
}

HRESULT KitBar::get_Closeable(VARIANT_BOOL* closeable) { return OutBool(bar_->Closeable(), closeable); }

HRESULT KitBar::put_Closeable(VARIANT_BOOL closeable) {
  bar_->SetCloseable(closeable != VARIANT_FALSE);
  return S_OK;
}

HRESULT KitBar::ModifyStyle(LONG add, LONG remove) {
  bar_->ModifyFlags(static_cast<DWORD>(add), static_cast<DWORD>(remove));
  return S_OK;
}

HRESULT KitBar::get_Width(LONG* width) { return OutLong(bar_->Width(), width); }

HRESULT KitBar::get_ShowGripper(VARIANT_BOOL* show) { return OutBool(bar_->ShowGripper(), show); }

HRESULT KitBar::put_ShowGripper(VARIANT_BOOL show) {
  bar_->SetShowGripper(show != VARIANT_FALSE);
  return S_OK;
}

// ---- controls collections

HRESULT KitControls::get_Item(LONG index, ICommandBarControl** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  // Positions start at 1. The sign is tested before the cast to size_t, so 0 and negative values
  // never reach the model and end as E_INVALIDARG.
  std::shared_ptr<CommandBarControl> found = bar_ && index > 0 ? bar_->Controls().Item(static_cast<size_t>(index)) : nullptr;
  if (!found) return E_INVALIDARG;
  return HandOut(std::move(found), control);
}

HRESULT KitControls::get_Count(LONG* count) {
  return OutLong(bar_ ? static_cast<LONG>(bar_->Controls().Count()) : 0, count);
}

// The type is checked before the bar, so a bad type on a collection without a bar gives
// E_INVALIDARG, not E_FAIL.
HRESULT KitControls::Add(LONG type, LONG id, BSTR caption, VARIANT before, VARIANT temporary,
                         ICommandBarControl** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  if (!IsCommandBarControlType(type)) return E_INVALIDARG;
  if (!bar_) return E_FAIL;
  int64_t at = 0, keep = 0;
  if (!Omitted(before) && !IntegerOf(before, at)) return E_INVALIDARG;
  // An omitted or unreadable `temporary` means false, whereas an unreadable `before` has already
  // failed the call.
  const bool isTemporary = IntegerOf(temporary, keep) && keep != 0;
  return Guarded([&] {
    // Zero and negative positions are passed on as 0: `before` 2 stays 2, -3 becomes 0.
    std::shared_ptr<CommandBarControl> made =
        bar_->Controls().Add(static_cast<CommandBarControlType>(type), id, TextOf(caption),
                             at > 0 ? static_cast<size_t>(at) : 0, isTemporary);
    return HandOut(std::move(made), control);
  });
}

HRESULT KitControls::Find(VARIANT type, LONG id, VARIANT visible, VARIANT recursive, ICommandBarControl** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  const FindArguments find = ReadFindArguments(type, visible, recursive);
  if (!find.valid) return E_INVALIDARG;
  // A collection without a bar has nothing to find, which is the same answer as no match; bad
  // arguments are still reported first.
  if (!bar_) return S_OK;
  return HandOut(bar_->Controls().Find(id, find.type, find.visible, find.recursive), control);
}

}  // namespace ks::ui::kit
