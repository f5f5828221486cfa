// The dispatch tables of the command bars' and the shortcut bars' kit
// interfaces, defined once. The members every control shares come first in
// each control kind's table.
#include <array>

#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/ishortcut_bar.h"

namespace {

// Builds the 27 entries shared by the control interfaces, with each member pointer looked up in I.
// The control, button, popup, combo box and custom tables therefore name these members through
// their own interface, and an interface that lacks one of them fails to compile. Where a property
// has both a getter and a setter, the two entries repeat the same name and id; the Invoke flags of
// the caller tell reading from writing.
template <class I>
constexpr auto CommandBarControlEntries() {
  // The element type and the count come from the initialisers, so all the helpers used here must
  // yield one type. An entry added here reaches all five control tables with no array size to edit
  // elsewhere.
  return std::array{
      ks::DispPropGet<&I::get_Controls>(u"Controls", kControlControls),
      ks::DispPropGet<&I::get_BeginGroup>(u"BeginGroup", kControlBeginGroup),
      ks::DispPropPut<&I::put_BeginGroup>(u"BeginGroup", kControlBeginGroup),
      ks::DispPropGet<&I::get_Caption>(u"Caption", kControlCaption),
      ks::DispPropPut<&I::put_Caption>(u"Caption", kControlCaption),
      ks::DispPropGet<&I::get_DescriptionText>(u"DescriptionText", kControlDescription),
      ks::DispPropPut<&I::put_DescriptionText>(u"DescriptionText", kControlDescription),
      ks::DispPropGet<&I::get_Id>(u"Id", kControlId),
      ks::DispPropPut<&I::put_Id>(u"Id", kControlId),
      ks::DispPropGet<&I::get_Index>(u"Index", kControlIndex),
      ks::DispPropGet<&I::get_Parameter>(u"Parameter", kControlParameter),
      ks::DispPropPut<&I::put_Parameter>(u"Parameter", kControlParameter),
      ks::DispPropGet<&I::get_TooltipText>(u"TooltipText", kControlTooltip),
      ks::DispPropPut<&I::put_TooltipText>(u"TooltipText", kControlTooltip),
      ks::DispPropGet<&I::get_Type>(u"Type", kControlType),
      ks::DispPropGet<&I::get_Visible>(u"Visible", kControlVisible),
      ks::DispPropPut<&I::put_Visible>(u"Visible", kControlVisible),
      ks::DispPropGet<&I::get_Enabled>(u"Enabled", kControlEnabled),
      ks::DispPropPut<&I::put_Enabled>(u"Enabled", kControlEnabled),
      ks::DispPropGet<&I::get_Checked>(u"Checked", kControlChecked),
      ks::DispPropPut<&I::put_Checked>(u"Checked", kControlChecked),
      ks::DispPropGet<&I::get_IconId>(u"IconId", kControlIconId),
      ks::DispPropPut<&I::put_IconId>(u"IconId", kControlIconId),
      ks::DispPropGet<&I::get_DefaultItem>(u"DefaultItem", kControlDefaultItem),
      ks::DispPropPut<&I::put_DefaultItem>(u"DefaultItem", kControlDefaultItem),
      ks::DispMethod<&I::SetFocus>(u"SetFocus", kControlSetFocus),
      ks::DispMethod<&I::Execute>(u"Execute", kControlExecute),
  };
}

// Concatenates two entry arrays, first ahead of second, into one whose size is fixed at compile
// time. Common cannot be deduced and has to be written at the call, while N and M come from the
// arguments: the 27 shared entries and the two of the button give an array of 29.
template <class Common, size_t N, size_t M>
std::array<ks::DispEntry, N + M> Joined(const std::array<ks::DispEntry, N>& first,
                                        const std::array<ks::DispEntry, M>& second) {
  // The array is value-initialised and then assigned element by element, so DispEntry has to stay
  // default constructible and copy assignable.
  std::array<ks::DispEntry, N + M> all{};
  for (size_t i = 0; i < N; ++i) all[i] = first[i];
  // The offset N puts the second array right behind the first: with N = 27, first[26] is the last
  // shared entry and second[0] lands in all[27].
  for (size_t i = 0; i < M; ++i) all[N + i] = second[i];
  return all;
}

}  // namespace

// The overloads of this function are told apart by the static type of the pointer alone. The
// parameter has no name and is not read, so a null pointer of the right type is enough to choose a
// table. The result refers to a function static: the caller does not own it and must not free it.
const ks::DispatchTable& KsDispatchTableOf(ICommandBars*) {
  // Initialised on the first call under the language's guard for function statics, so threads that
  // make the first call together still share one array. The bound is taken from the initialisers.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBars::get_Item>(u"Item", kCbItem),
      ks::DispPropGet<&ICommandBars::get_Count>(u"Count", kCbCount),
      ks::DispMethod<&ICommandBars::Add>(u"Add", kCbAdd),
      ks::DispPropGet<&ICommandBars::get_VisualTheme>(u"VisualTheme", kCbVisualTheme),
      ks::DispPropPut<&ICommandBars::put_VisualTheme>(u"VisualTheme", kCbVisualTheme),
      ks::DispMethodOutOnly<&ICommandBars::GetClientRect>(u"GetClientRect", kCbGetClientRect),
      ks::DispMethod<&ICommandBars::RecalcLayout>(u"RecalcLayout", kCbRecalcLayout),
      ks::DispMethod<&ICommandBars::SetIcon>(u"SetIcon", kCbSetIcon),
      ks::DispPropGet<&ICommandBars::get_Options>(u"Options", kCbOptions),
      ks::DispMethod<&ICommandBars::LoadCommandBars>(u"LoadCommandBars", kCbLoadCommandBars),
      ks::DispMethod<&ICommandBars::FindControl>(u"FindControl", kCbFindControl, 2),
      ks::DispPropGet<&ICommandBars::get_ToolTips>(u"ToolTips", kCbToolTips),
      ks::DispMethod<&ICommandBars::EnableCustomization>(u"EnableCustomization", kCbEnableCustomization),
      ks::DispPropGet<&ICommandBars::get_KeyboardCues>(u"KeyboardCues", kCbKeyboardCues),
      ks::DispPropPut<&ICommandBars::put_KeyboardCues>(u"KeyboardCues", kCbKeyboardCues),
      ks::DispPropGet<&ICommandBars::get_PaintSettings>(u"PaintSettings", kCbPaintSettings),
  };
  // Declared after entries because it is constructed from them. Both are static, so the entries
  // also last as long as the table does.
  static const ks::DispatchTable table(entries, u"ICommandBars");
  return table;
}

// Title, Visible, Closeable and ShowGripper have a getter and a setter entry. Controls, Position,
// BarID and Width have a getter only, so this table offers a late-bound caller no way to assign
// them.
const ks::DispatchTable& KsDispatchTableOf(ICommandBar*) {
  // FindControl is also in the ICommandBars table, there with kCbFindControl and here with
  // kBarFindControl. An entry copied from one table to another needs its interface, its member and
  // its id constant changed together.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBar::get_Title>(u"Title", kBarTitle),
      ks::DispPropPut<&ICommandBar::put_Title>(u"Title", kBarTitle),
      ks::DispPropGet<&ICommandBar::get_Controls>(u"Controls", kBarControls),
      ks::DispPropGet<&ICommandBar::get_Position>(u"Position", kBarPosition),
      ks::DispPropGet<&ICommandBar::get_Visible>(u"Visible", kBarVisible),
      ks::DispPropPut<&ICommandBar::put_Visible>(u"Visible", kBarVisible),
      ks::DispMethod<&ICommandBar::ShowPopup>(u"ShowPopup", kBarShowPopup, 3),
      ks::DispMethod<&ICommandBar::EnableDocking>(u"EnableDocking", kBarEnableDocking),
      ks::DispPropGet<&ICommandBar::get_BarID>(u"BarID", kBarId),
      ks::DispMethod<&ICommandBar::FindControl>(u"FindControl", kBarFindControl, 2),
      ks::DispMethod<&ICommandBar::Delete>(u"Delete", kBarDelete),
      ks::DispPropGet<&ICommandBar::get_Closeable>(u"Closeable", kBarCloseable),
      ks::DispPropPut<&ICommandBar::put_Closeable>(u"Closeable", kBarCloseable),
      ks::DispMethod<&ICommandBar::ModifyStyle>(u"ModifyStyle", kBarModifyStyle, 1),
      ks::DispPropGet<&ICommandBar::get_Width>(u"Width", kBarWidth),
      ks::DispPropGet<&ICommandBar::get_ShowGripper>(u"ShowGripper", kBarShowGripper),
      ks::DispPropPut<&ICommandBar::put_ShowGripper>(u"ShowGripper", kBarShowGripper),
  };
  // The interface name is a literal with no tie to the entries, so the compiler does not notice
  // when a copied table keeps the name of another interface.
  static const ks::DispatchTable table(entries, u"ICommandBar");
  return table;
}

// Item and Count are getters and Add and Find are methods; with no setter entry, an element cannot
// be replaced by assigning to Item. The table lists no enumerator either, so walking the
// collection through it means using Count and Item.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControls*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBarControls::get_Item>(u"Item", kControlsItem),
      ks::DispPropGet<&ICommandBarControls::get_Count>(u"Count", kControlsCount),
      ks::DispMethod<&ICommandBarControls::Add>(u"Add", kControlsAdd, 3),
      ks::DispMethod<&ICommandBarControls::Find>(u"Find", kControlsFind, 2),
  };
  static const ks::DispatchTable table(entries, u"ICommandBarControls");
  return table;
}

// The plain control has the 27 shared entries and nothing of its own, so its table is built
// without Joined.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControl*) {
  // With auto the array type follows CommandBarControlEntries, whatever number of entries it
  // returns.
  static const auto entries = CommandBarControlEntries<ICommandBarControl>();
  static const ks::DispatchTable table(entries, u"ICommandBarControl");
  return table;
}

// The shared part is instantiated for ICommandBarButton and not for ICommandBarControl, so that
// all 29 entries name their member through the interface this table belongs to.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarButton*) {
  // Joined returns by value and the static keeps the finished array, so the copying is done on the
  // first call only.
  static const auto entries = Joined<ICommandBarControl>(
      CommandBarControlEntries<ICommandBarButton>(),
      std::array{ks::DispPropGet<&ICommandBarButton::get_Style>(u"Style", kButtonStyle),
                 ks::DispPropPut<&ICommandBarButton::put_Style>(u"Style", kButtonStyle)});
  static const ks::DispatchTable table(entries, u"ICommandBarButton");
  return table;
}

// Three entries of its own bring the popup to 30. CommandBar can only be read. Style shares its
// name with the button's property but has its own constant, kPopupStyle, so the two must not be
// swapped.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarPopup*) {
  static const auto entries = Joined<ICommandBarControl>(
      CommandBarControlEntries<ICommandBarPopup>(),
      std::array{ks::DispPropGet<&ICommandBarPopup::get_CommandBar>(u"CommandBar", kPopupCommandBar),
                 ks::DispPropGet<&ICommandBarPopup::get_Style>(u"Style", kPopupStyle),
                 ks::DispPropPut<&ICommandBarPopup::put_Style>(u"Style", kPopupStyle)});
  static const ks::DispatchTable table(entries, u"ICommandBarPopup");
  return table;
}

// Five entries of its own bring the combo box to 32: the AddItem method and a getter and setter
// each for Text and ListIndex.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarComboBox*) {
  // A member that only the combo box has belongs in the second array. Placed in
  // CommandBarControlEntries, it would be demanded of all five control interfaces and break the
  // build of those without it.
  static const auto entries = Joined<ICommandBarControl>(
      CommandBarControlEntries<ICommandBarComboBox>(),
      std::array{ks::DispMethod<&ICommandBarComboBox::AddItem>(u"AddItem", kComboAddItem, 1),
                 ks::DispPropGet<&ICommandBarComboBox::get_Text>(u"Text", kComboText),
                 ks::DispPropPut<&ICommandBarComboBox::put_Text>(u"Text", kComboText),
                 ks::DispPropGet<&ICommandBarComboBox::get_ListIndex>(u"ListIndex", kComboListIndex),
                 ks::DispPropPut<&ICommandBarComboBox::put_ListIndex>(u"ListIndex", kComboListIndex)});
  static const ks::DispatchTable table(entries, u"ICommandBarComboBox");
  return table;
}

// The Handle pair is all that this kind adds to the shared entries, which makes 29.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControlCustom*) {
  static const auto entries = Joined<ICommandBarControl>(
      CommandBarControlEntries<ICommandBarControlCustom>(),
      std::array{ks::DispPropGet<&ICommandBarControlCustom::get_Handle>(u"Handle", kCustomHandle),
                 ks::DispPropPut<&ICommandBarControlCustom::put_Handle>(u"Handle", kCustomHandle)});
  static const ks::DispatchTable table(entries, u"ICommandBarControlCustom");
  return table;
}

// Five properties, each with a getter and a setter, make ten entries. ToolTips is a read and write
// property here, under kOptionsToolTips, whereas the ICommandBars table has a getter of the same
// name under kCbToolTips.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsOptions*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBarsOptions::get_LargeIcons>(u"LargeIcons", kOptionsLargeIcons),
      ks::DispPropPut<&ICommandBarsOptions::put_LargeIcons>(u"LargeIcons", kOptionsLargeIcons),
      ks::DispPropGet<&ICommandBarsOptions::get_MenuAnimation>(u"MenuAnimation", kOptionsMenuAnimation),
      ks::DispPropPut<&ICommandBarsOptions::put_MenuAnimation>(u"MenuAnimation", kOptionsMenuAnimation),
      ks::DispPropGet<&ICommandBarsOptions::get_ShowFullMenus>(u"ShowFullMenus", kOptionsShowFullMenus),
      ks::DispPropPut<&ICommandBarsOptions::put_ShowFullMenus>(u"ShowFullMenus", kOptionsShowFullMenus),
      ks::DispPropGet<&ICommandBarsOptions::get_TextBelowIcons>(u"TextBelowIcons", kOptionsTextBelowIcons),
      ks::DispPropPut<&ICommandBarsOptions::put_TextBelowIcons>(u"TextBelowIcons", kOptionsTextBelowIcons),
      ks::DispPropGet<&ICommandBarsOptions::get_ToolTips>(u"ToolTips", kOptionsToolTips),
      ks::DispPropPut<&ICommandBarsOptions::put_ToolTips>(u"ToolTips", kOptionsToolTips),
  };
  static const ks::DispatchTable table(entries, u"ICommandBarsOptions");
  return table;
}

// A single property, readable and writable, which takes two entries because reading and writing
// are bound to separate member functions.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsToolTips*) {
  // A plain array serves where no shared entries have to be joined in front, as in the other
  // tables that are not for controls.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBarsToolTips::get_ShowDescription>(u"ShowDescription", kToolTipsShowDescription),
      ks::DispPropPut<&ICommandBarsToolTips::put_ShowDescription>(u"ShowDescription", kToolTipsShowDescription),
  };
  static const ks::DispatchTable table(entries, u"ICommandBarsToolTips");
  return table;
}

// ColorScheme is the one property here; both of its entries must carry kPaintColorScheme, or a
// caller that looked the name up once could read it but not write it.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsPaintSettings*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBarsPaintSettings::get_ColorScheme>(u"ColorScheme", kPaintColorScheme),
      ks::DispPropPut<&ICommandBarsPaintSettings::put_ColorScheme>(u"ColorScheme", kPaintColorScheme),
  };
  static const ks::DispatchTable table(entries, u"ICommandBarsPaintSettings");
  return table;
}

// The settings object itself cannot be replaced through this table, since PaintSettings has a
// getter entry only.
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsGlobalSettings*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&ICommandBarsGlobalSettings::get_PaintSettings>(u"PaintSettings", kGlobalPaintSettings),
  };
  static const ks::DispatchTable table(entries, u"ICommandBarsGlobalSettings");
  return table;
}

// Selected is written through a by-reference setter because its value is an object, so a caller
// has to assign it as a reference (Set in Basic); there is no plain put entry for it.
// ExpandedLinesCount holds a number and uses the ordinary setter.
const ks::DispatchTable& KsDispatchTableOf(IShortcutBar*) {
  static const ks::DispEntry entries[] = {
      ks::DispMethod<&IShortcutBar::AddItem>(u"AddItem", kSbAddItem),
      ks::DispMethod<&IShortcutBar::RemoveItem>(u"RemoveItem", kSbRemoveItem),
      ks::DispPropGet<&IShortcutBar::get_Selected>(u"Selected", kSbSelected),
      ks::DispPropPutRef<&IShortcutBar::putref_Selected>(u"Selected", kSbSelected),
      ks::DispPropGet<&IShortcutBar::get_ExpandedLinesCount>(u"ExpandedLinesCount", kSbExpandedLinesCount),
      ks::DispPropPut<&IShortcutBar::put_ExpandedLinesCount>(u"ExpandedLinesCount", kSbExpandedLinesCount),
      ks::DispPropGet<&IShortcutBar::get_ItemCount>(u"ItemCount", kSbItemCount),
      ks::DispPropGet<&IShortcutBar::get_Item>(u"Item", kSbItem),
      ks::DispPropGet<&IShortcutBar::get_Icons>(u"Icons", kSbIcons),
  };
  static const ks::DispatchTable table(entries, u"IShortcutBar");
  return table;
}

// Icon has a setter entry and no getter, so it is write-only through this table. Id and Selected
// are the reverse: they can be read but not assigned, and the selection is changed through
// Selected of IShortcutBar.
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarItem*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&IShortcutBarItem::get_Caption>(u"Caption", kSbItemCaption),
      ks::DispPropPut<&IShortcutBarItem::put_Caption>(u"Caption", kSbItemCaption),
      ks::DispPropGet<&IShortcutBarItem::get_Id>(u"Id", kSbItemId),
      ks::DispPropGet<&IShortcutBarItem::get_Selected>(u"Selected", kSbItemSelected),
      ks::DispPropGet<&IShortcutBarItem::get_Tooltip>(u"Tooltip", kSbItemTooltip),
      ks::DispPropPut<&IShortcutBarItem::put_Tooltip>(u"Tooltip", kSbItemTooltip),
      ks::DispPropGet<&IShortcutBarItem::get_Enabled>(u"Enabled", kSbItemEnabled),
      ks::DispPropPut<&IShortcutBarItem::put_Enabled>(u"Enabled", kSbItemEnabled),
      ks::DispPropPut<&IShortcutBarItem::put_Icon>(u"Icon", kSbItemIcon),
      ks::DispPropGet<&IShortcutBarItem::get_Handle>(u"Handle", kSbItemHandle),
      ks::DispPropPut<&IShortcutBarItem::put_Handle>(u"Handle", kSbItemHandle),
  };
  static const ks::DispatchTable table(entries, u"IShortcutBarItem");
  return table;
}

// Images can be added one at a time but removed only all together; the table has no entry that
// takes a single picture away.
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarImages*) {
  static const ks::DispEntry entries[] = {
      ks::DispMethod<&IShortcutBarImages::AddBitmap>(u"AddBitmap", kSbImagesAddBitmap),
      ks::DispMethod<&IShortcutBarImages::RemoveAll>(u"RemoveAll", kSbImagesRemoveAll),
  };
  static const ks::DispatchTable table(entries, u"IShortcutBarImages");
  return table;
}

// Font has three entries under one id, so a caller may assign it by value or by reference. Both
// work alike, because putref_Font of ShortcutCaptionControl simply calls put_Font.
const ks::DispatchTable& KsDispatchTableOf(IShortcutCaption*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&IShortcutCaption::get_Caption>(u"Caption", kSbCaptionCaption),
      ks::DispPropPut<&IShortcutCaption::put_Caption>(u"Caption", kSbCaptionCaption),
      ks::DispPropGet<&IShortcutCaption::get_Font>(u"Font", kSbCaptionFont),
      ks::DispPropPut<&IShortcutCaption::put_Font>(u"Font", kSbCaptionFont),
      ks::DispPropPutRef<&IShortcutCaption::putref_Font>(u"Font", kSbCaptionFont),
  };
  static const ks::DispatchTable table(entries, u"IShortcutCaption");
  return table;
}

// Eight properties, each with a getter and a setter, make 16 entries. ReadFontObject in
// shortcut_bar_control.cpp reads a font through Invoke with these same kFont ids, so a getter
// dropped here, or bound to another id, would change what it reads from a KitFont.
const ks::DispatchTable& KsDispatchTableOf(IKitFont*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&IKitFont::get_Name>(u"Name", kFontName),
      ks::DispPropPut<&IKitFont::put_Name>(u"Name", kFontName),
      ks::DispPropGet<&IKitFont::get_Size>(u"Size", kFontSize),
      ks::DispPropPut<&IKitFont::put_Size>(u"Size", kFontSize),
      ks::DispPropGet<&IKitFont::get_Bold>(u"Bold", kFontBold),
      ks::DispPropPut<&IKitFont::put_Bold>(u"Bold", kFontBold),
      ks::DispPropGet<&IKitFont::get_Italic>(u"Italic", kFontItalic),
      ks::DispPropPut<&IKitFont::put_Italic>(u"Italic", kFontItalic),
      ks::DispPropGet<&IKitFont::get_Underline>(u"Underline", kFontUnderline),
      ks::DispPropPut<&IKitFont::put_Underline>(u"Underline", kFontUnderline),
      ks::DispPropGet<&IKitFont::get_Strikethrough>(u"Strikethrough", kFontStrikethrough),
      ks::DispPropPut<&IKitFont::put_Strikethrough>(u"Strikethrough", kFontStrikethrough),
      ks::DispPropGet<&IKitFont::get_Weight>(u"Weight", kFontWeight),
      ks::DispPropPut<&IKitFont::put_Weight>(u"Weight", kFontWeight),
      ks::DispPropGet<&IKitFont::get_Charset>(u"Charset", kFontCharset),
      ks::DispPropPut<&IKitFont::put_Charset>(u"Charset", kFontCharset),
  };
  static const ks::DispatchTable table(entries, u"IKitFont");
  return table;
}

// ResourceFile can be read and written, while PaintSettings is handed out by a getter only.
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarGlobalSettings*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&IShortcutBarGlobalSettings::get_ResourceFile>(u"ResourceFile", kSbSettingsResourceFile),
      ks::DispPropPut<&IShortcutBarGlobalSettings::put_ResourceFile>(u"ResourceFile", kSbSettingsResourceFile),
      ks::DispPropGet<&IShortcutBarGlobalSettings::get_PaintSettings>(u"PaintSettings", kSbSettingsPaintSettings),
  };
  static const ks::DispatchTable table(entries, u"IShortcutBarGlobalSettings");
  return table;
}
