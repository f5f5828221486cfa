// The contract as callers compiled against it see it: every member in its
// slot, every automation member under its dispatch id, and a late-bound
// round trip through IDispatch.
#include "testing/vtable_slots.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// Adds one virtual method behind everything IWorkspace declares, so Probe's slot is the first one
// after the interface. A member added to IWorkspace but not to the list in SlotOrder moves Probe
// and shows up there. None of these structs is ever instantiated; only the address of Probe is
// used.
struct AfterWorkspace : IWorkspace {
  virtual void Probe() = 0;
};
// With 12 members behind the 7 inherited slots, Probe is expected at slot 19, counting from zero.
struct AfterWorksheets : IWorksheets {
  virtual void Probe() = 0;
};
// 11 members from slot 7 on put Probe at 18.
struct AfterWorksheet : IWorksheet {
  virtual void Probe() = 0;
};
// 8 members from slot 7 on put Probe at 15.
struct AfterSettings : IWorksheetSettings {
  virtual void Probe() = 0;
};
// This interface starts at slot 3, so its 10 members end at 12 and Probe follows at 13.
struct AfterComponentMgr : IWorksheetComponentMgr {
  virtual void Probe() = 0;
};
// Derives from the second progress interface, so Probe stands behind the members of both: 3 + 4
// gives slot 7.
struct AfterProgress2 : IWorkspaceProgress2 {
  virtual void Probe() = 0;
};

// Compiled callers reach a method by its position in the vtable, so reordering, inserting or
// removing a virtual method breaks them without any compile error on this side. Each check passes
// the members in order, the first expected slot and the slot of the matching Probe; an empty
// string means no problem was found.
TEST(Atelier3DContract, SlotOrder) {
  using ks::testing::SlotOrderProblems;
  using ks::testing::VtableSlot;
  // The first 7 slots belong to the bases: 3 methods of IUnknown and 4 of IDispatch. The 22
  // members listed here then fill slots 7 to 28, and Probe follows at 29.
  EXPECT_EQ(SlotOrderProblems(
                {KS_SLOT(IWorkspace, get_FileName), KS_SLOT(IWorkspace, get_Empty), KS_SLOT(IWorkspace, get_ErrorState),
                 KS_SLOT(IWorkspace, get_LastError), KS_SLOT(IWorkspace, get_Version), KS_SLOT(IWorkspace, New),
                 KS_SLOT(IWorkspace, Create), KS_SLOT(IWorkspace, Open), KS_SLOT(IWorkspace, Close),
                 KS_SLOT(IWorkspace, Finalize), KS_SLOT(IWorkspace, GetWorksheets), KS_SLOT(IWorkspace, SetWorksheets),
                 KS_SLOT(IWorkspace, GetWorksheet), KS_SLOT(IWorkspace, GetWorkingFolder),
                 KS_SLOT(IWorkspace, ChangeFileName), KS_SLOT(IWorkspace, SetParentHwnd),
                 KS_SLOT(IWorkspace, GetTempWorksheets), KS_SLOT(IWorkspace, GetTemporaryFolder),
                 KS_SLOT(IWorkspace, SetTemporaryFolder), KS_SLOT(IWorkspace, SetQuayCallbacks),
                 KS_SLOT(IWorkspace, OpenStorage), KS_SLOT(IWorkspace, Export)},
                7, VtableSlot(&AfterWorkspace::Probe)),
            "");
  EXPECT_EQ(SlotOrderProblems({KS_SLOT(IWorksheets, get__NewEnum), KS_SLOT(IWorksheets, get_Item),
                               KS_SLOT(IWorksheets, get_Count), KS_SLOT(IWorksheets, New), KS_SLOT(IWorksheets, Add),
                               KS_SLOT(IWorksheets, Remove), KS_SLOT(IWorksheets, Clear), KS_SLOT(IWorksheets, Find),
                               KS_SLOT(IWorksheets, CopyFromWorkspace), KS_SLOT(IWorksheets, CopyFromWorksheets),
                               KS_SLOT(IWorksheets, GetWorkspace), KS_SLOT(IWorksheets, EnableEvents)},
                              7, VtableSlot(&AfterWorksheets::Probe)),
            "");
  // A property that can be read and written takes two slots, as get_Saved and put_Saved do here.
  EXPECT_EQ(SlotOrderProblems({KS_SLOT(IWorksheet, get_Name), KS_SLOT(IWorksheet, get_UniqueID),
                               KS_SLOT(IWorksheet, get_Type), KS_SLOT(IWorksheet, get_XMLFileName),
                               KS_SLOT(IWorksheet, get_HasLinkedDocument), KS_SLOT(IWorksheet, get_LinkedDocumentPath),
                               KS_SLOT(IWorksheet, get_Saved), KS_SLOT(IWorksheet, put_Saved),
                               KS_SLOT(IWorksheet, SetName), KS_SLOT(IWorksheet, GetSettings),
                               KS_SLOT(IWorksheet, SaveThumbnail)},
                              7, VtableSlot(&AfterWorksheet::Probe)),
            "");
  EXPECT_EQ(SlotOrderProblems({KS_SLOT(IWorksheetSettings, GetValue), KS_SLOT(IWorksheetSettings, SetValue),
                               KS_SLOT(IWorksheetSettings, RemoveValue), KS_SLOT(IWorksheetSettings, GetSubSettings),
                               KS_SLOT(IWorksheetSettings, RemoveSubSettings), KS_SLOT(IWorksheetSettings, CopyFrom),
                               KS_SLOT(IWorksheetSettings, GetCount), KS_SLOT(IWorksheetSettings, GetSettingNameValue)},
                              7, VtableSlot(&AfterSettings::Probe)),
            "");
  // Starts at 3 because only IUnknown's methods come first; this interface has no IDispatch part.
  EXPECT_EQ(SlotOrderProblems(
                {KS_SLOT(IWorksheetComponentMgr, ActivateComponent), KS_SLOT(IWorksheetComponentMgr, CreateComponent),
                 KS_SLOT(IWorksheetComponentMgr, GetComponent), KS_SLOT(IWorksheetComponentMgr, GetActiveComponentUID),
                 KS_SLOT(IWorksheetComponentMgr, GetComponentUIDfromName), KS_SLOT(IWorksheetComponentMgr, OpenDocument),
                 KS_SLOT(IWorksheetComponentMgr, ImportDocument), KS_SLOT(IWorksheetComponentMgr, UpdateComponent),
                 KS_SLOT(IWorksheetComponentMgr, SetDocSetting), KS_SLOT(IWorksheetComponentMgr, GetDocSetting)},
                3, VtableSlot(&AfterComponentMgr::Probe)),
            "");
  // The first three members come from the base interface and the fourth from the derived one, so
  // the two tables must join without a gap.
  EXPECT_EQ(SlotOrderProblems({KS_SLOT(IWorkspaceProgress, SetTitle), KS_SLOT(IWorkspaceProgress, SetLine),
                               KS_SLOT(IWorkspaceProgress, UpdateProgress), KS_SLOT(IWorkspaceProgress2, UpdateProgressPct)},
                              3, VtableSlot(&AfterProgress2::Probe)),
            "");
}

using Atelier3DContractLive = WorkspaceTest;

// Scripts and late-bound callers find members by name and then call by number, so both are part of
// the contract. The test looks up each name, then makes two calls by number alone.
TEST_F(Atelier3DContractLive, DispatchIdsAndALateBoundCall) {
  const std::pair<const char16_t*, DISPID> members[] = {
      {u"FileName", 1},          {u"Empty", 2},           {u"ErrorState", 3},         {u"LastError", 4},
      {u"Version", 5},           {u"New", 101},           {u"Create", 102},           {u"open", 103},
      {u"Close", 104},           {u"Finalize", 105},      {u"GetWorksheets", 106},    {u"SetWorksheets", 107},
      {u"GetWorksheet", 108},    {u"GetWorkingFolder", 109}, {u"ChangeFileName", 110}, {u"SetParentHwnd", 111},
      {u"GetTempWorksheets", 112}, {u"GetTemporaryFolder", 113}, {u"SetTemporaryFolder", 114},
      {u"SetQuayCallbacks", 115}, {u"OpenStorage", 200},   {u"Export", 400}};
  for (const auto& [name, id] : members) {
    // GetIDsOfNames takes an array of non-const strings, hence the cast and the array of one.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // No member in the table has the id -1, so a lookup that leaves the variable untouched fails
    // the comparison.
    DISPID found = -1;
    EXPECT_EQ(workspace->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK) << ks::ToUtf8(name);
    EXPECT_EQ(found, id) << ks::ToUtf8(name);
  }
  // ChangeFileName("/x/late.3D") then FileName, both late-bound.
  ks::Variant argument(u"/x/late.3D");
  // One positional argument and no named ones. With more than one, the array would have to hold
  // them in reverse order.
  DISPPARAMS params{&argument, nullptr, 1, 0};
  ks::Variant result;
  // 110 is ChangeFileName in the table above. Its VARIANT_BOOL out parameter arrives as the call's
  // result in a late-bound call.
  ASSERT_EQ(workspace->Invoke(110, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant name;
  // 1 is FileName, read as a property and without arguments. It must return the path that the call
  // before has set.
  ASSERT_EQ(workspace->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &name, nullptr, nullptr), S_OK);
  EXPECT_EQ(ks::BstrView(name.bstrVal), u"/x/late.3D");
}

TEST_F(Atelier3DContractLive, ObjectsMadeByProgIdAndBadArguments) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(kWorksheetVersionIndependentProgId, &clsid), S_OK);
  ks::ComPtr<IWorksheet> loose;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorksheet, loose.PutVoid()), S_OK);
  VARIANT_BOOL ok = VARIANT_TRUE;
  // A worksheet created on its own belongs to no workspace, so renaming it and asking for its
  // settings are both refused with E_UNEXPECTED.
  EXPECT_EQ(loose->SetName(ks::Bstr(u"x"), &ok), E_UNEXPECTED);
  ks::ComPtr<IWorksheetSettings> settings;
  EXPECT_EQ(loose->GetSettings(settings.Put()), E_UNEXPECTED);
  // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(Uid(loose.Get()).size(), 38u);  // a fresh identifier all the same
  ASSERT_EQ(CLSIDFromProgID(kWorksheetSettingsProgId, &clsid), S_OK);
  // A settings object, unlike the settings of a loose worksheet, can be had on its own through its
  // ProgID.
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorksheetSettings, settings.PutVoid()), S_OK);

  // Opens a new workspace first, so that the refusals below come from the bad arguments and not
  // from a missing collection.
  workspace->New(&ok);
  ks::ComPtr<IWorksheet> sheet;
  // A type outside the enumeration is an argument error, reported through the HRESULT and not
  // through LastError.
  EXPECT_EQ(Sheets()->New(static_cast<WorksheetType>(-1), ks::Bstr(u"x"), sheet.Put()), E_INVALIDARG);
  EXPECT_EQ(Sheets()->New(WorksheetTypeOrbisXML, ks::Bstr(u"x"), nullptr), E_INVALIDARG);
  EXPECT_EQ(workspace->GetWorkingFolder(nullptr, &ok), E_INVALIDARG);
  EXPECT_EQ(workspace->get_ErrorState(nullptr), E_INVALIDARG);
  EXPECT_EQ(workspace->SetWorksheets(nullptr, &ok), E_INVALIDARG);
}

}  // namespace
}  // namespace atelier3d_test
