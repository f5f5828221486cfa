// The slots of the contract interfaces components and hosts call, in their
// published order: the component contract, the host's two callback faces
// and the six common automation members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/iks_app_private.h"
#include "framework/iks_component_automation.h"
#include "framework/iks_component_private.h"
#include "testing/vtable_slots.h"

namespace {

template <class I>
struct After : I {
  virtual void Probe() = 0;
};

template <class I>
std::string Problems(const std::vector<ks::testing::SlotEntry>& published, std::ptrdiff_t first) {
  return ks::testing::SlotOrderProblems(published, first, ks::testing::VtableSlot(&After<I>::Probe));
}

TEST(ComponentContractSlots, InterfacesKeepTheirPublishedOrder) {
#define S(member) KS_SLOT(IKS_ComponentPrivate, member)
  EXPECT_EQ(Problems<IKS_ComponentPrivate>(
                {S(Initialize), S(GetName), S(GetID), S(GetProgId), S(GetDllName), S(GetMainFrame), S(GetHWnd),
                 S(WindowAnchor), S(WindowShow), S(WindowResize), S(WindowDraw), S(TranslateAcceleratorW),
                 S(Perform), S(CheckPerform), S(CheckUIState), S(Perform2), S(CheckPerform2), S(Perform3),
                 S(CheckPerform3), S(WindowActivate), S(Dispatch), S(PutExternalApplication)},
                3),
            "");
#undef S
#define S(member) KS_SLOT(IKS_AppPrivate, member)
  EXPECT_EQ(Problems<IKS_AppPrivate>({S(Perform), S(UpdateInterface), S(SetBusy), S(ResetConfigDocs),
                                      S(InternetAvailable), S(UpdateConfiguration), S(SwitchActiveComponent),
                                      S(GetActiveComponent), S(UpdateHistory), S(GetCurrentFilename),
                                      S(ActivatePlugin), S(GetComponentByID), S(ConfigurePlugin), S(GetAppdetails),
                                      S(UpdateKestraneOfficeDialog)},
                                     3),
            "");
#undef S
#define S(member) KS_SLOT(IKS_AppPrivateEvents, member)
  EXPECT_EQ(Problems<IKS_AppPrivateEvents>(
                {S(WorkspaceOpen),        S(WorkspaceBeforeClose), S(WorkspaceClose),        S(WorkspaceBeforeSave),
                 S(WorkspaceSave),        S(WorkspaceImport),      S(DocumentAdd),           S(DocumentRemove),
                 S(DocumentActivate),     S(DocumentDeactivate),   S(DocumentRename),        S(DocumentReorder),
                 S(DocumentReadProgress), S(DocumentWriteProgress), S(DocumentLoaded),       S(DocumentNew),
                 S(DocumentBeforeNavigate), S(DocumentNavigate),   S(MarkupComplete),        S(MouseAction),
                 S(RClickAction),         S(ItemAdd),              S(ItemDelete),            S(ItemChange),
                 S(ItemPick),             S(ItemSelect),           S(ItemActivate)},
                3),
            "");
#undef S
#define S(member) KS_SLOT(IKS_ComponentAutomation, member)
  EXPECT_EQ(Problems<IKS_ComponentAutomation>(
                {S(get_Name), S(get_ID), S(get_ActiveWindow), S(SetActive), S(DoCommand), S(DoCommand2)}, 7),
            "");
#undef S
  EXPECT_EQ(ks::IidOf<IKS_ComponentPrivate>(), ks::GuidLiteral("{2A389CAD-F886-4504-B32A-D9A9D2AB9031}"));
  EXPECT_EQ(ks::IidOf<IKS_AppPrivate>(), ks::GuidLiteral("{FFE04A41-2681-4EE5-9B83-69B92DDEAE39}"));
  EXPECT_EQ(ks::IidOf<IKS_AppPrivateEvents>(), ks::GuidLiteral("{68B784F2-ADF0-4D78-A631-2676CE74F2C1}"));
}

}  // namespace
