// The component's contract: the verb table, its routing to the active
// document's viewer, the queries passed on to the main frame.
#include "components/mdoc/tests/mdoc_fixture.h"

namespace mdoc_test {
namespace {

// Shorthands for asking about a verb and for switching documents. Both queries insist on S_OK,
// because a verb that is not available is answered by the result and not by an error.
class MDocComponent : public MDocTest {
 protected:
  bool Check(const char16_t* verb, const char16_t* parameters = u"") {
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(mdoc_->CheckPerform(ks::Bstr(verb).Get(), ks::Bstr(parameters).Get(), &result), S_OK);
    return result == VARIANT_TRUE;
  }
  bool UiState(const char16_t* verb) {
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(mdoc_->CheckUIState(ks::Bstr(verb).Get(), &result), S_OK);
    return result == VARIANT_TRUE;
  }
  // Returns null for a UID no host has. The outcome of the activation is not checked here, so a
  // test sees a failure only in its later expectations.
  mdoc::KS_MDCompHost* Activate(const char* uid) {
    mdoc::KS_MDCompHost* host = Hosts().FindByUIDText(ks::ToUtf16(uid).c_str());
    if (host) mdoc_->ActivateDocument(host->GetKey());
    return host;
  }
};

// With nothing open, only verbs that need no document are available. The lower-case "open" is
// refused beside the accepted "Open", which shows that verbs are matched by case.
TEST_F(MDocComponent, VerbTableWithoutDocuments) {
  Start();
  const std::pair<const char16_t*, bool> table[] = {
      {u"Open", true},           {u"Close", true},          {u"DisplayHelp", true},       {u"PrintFile", true},
      {u"ExecImageDlg", true},   {u"Save", false},          {u"SaveAs", false},           {u"SaveCopy", false},
      {u"CloseWorkspace", false}, {u"AddDoc", false},       {u"RemoveDoc", false},        {u"NewDoc2D", false},
      {u"NewDoc3D", false},      {u"SendMail", false},      {u"Import", false},           {u"ExecDataDlg", false},
      {u"CopySnapshot", false},  {u"PasteSnapshot", false}, {u"CheckOut", false},         {u"CheckIn", false},
      {u"open", false},          {u"ViewerVerb", false},
  };
  // CheckPerform and CheckUIState must agree on each verb of the table.
  for (const auto& [verb, own] : table) {
    EXPECT_EQ(Check(verb), own) << ks::ToUtf8(verb);
    EXPECT_EQ(UiState(verb), own) << ks::ToUtf8(verb);
  }
  // A viewer verb with no document: nothing runs, false with S_OK.
  VARIANT_BOOL done = VARIANT_TRUE;
  // The result starts as true, so the false below proves that it was written.
  EXPECT_EQ(mdoc_->Perform(ks::Bstr(u"ViewerVerb").Get(), nullptr, VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  // A missing verb or a missing result pointer is a caller's error and gets an error code, unlike
  // a verb that merely cannot run.
  EXPECT_EQ(mdoc_->Perform(nullptr, nullptr, VARIANT_FALSE, &done), E_INVALIDARG);
  EXPECT_EQ(mdoc_->CheckPerform(ks::Bstr(u"Open").Get(), nullptr, nullptr), E_INVALIDARG);
}

// The answers depend on which document is active, so the same verb is asked again after each
// switch.
TEST_F(MDocComponent, VerbTableFollowsTheActiveDocument) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  Activate(kSceneUid);
  // Save, Import and CopySnapshot are among the verbs refused without documents in the test above;
  // an active scene makes them available.
  for (const char16_t* verb : {u"Save", u"SaveAs", u"CloseWorkspace", u"AddDoc", u"SendMail", u"Import",
                               u"ExecDataDlg", u"CopySnapshot", u"CopyVectorSnapshot", u"CopyPasteSnapshot"})
    EXPECT_TRUE(Check(verb)) << ks::ToUtf8(verb);
  EXPECT_TRUE(UiState(u"Save"));
  // The drawing could paste, but no copy was recorded.
  Activate(kSheetUid);
  EXPECT_FALSE(Check(u"PasteSnapshot"));
  // Copying a snapshot was available with the scene active, and is refused for the sheet.
  EXPECT_FALSE(Check(u"CopySnapshot"));
  // A web page takes no import.
  Activate(kPageUid);
  EXPECT_FALSE(Check(u"Import"));
  // Saving concerns the whole package, so it stays available on a page that takes no import.
  EXPECT_TRUE(Check(u"Save"));
}

// A verb the component does not know is decided by the active document's viewer, both when checked
// and when performed.
TEST_F(MDocComponent, OtherVerbsGoToTheActiveViewer) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  // The 3D viewer takes no "checkout": refused while the scene is active.
  Activate(kSceneUid);
  EXPECT_FALSE(Check(u"checkout"));
  mdoc::KS_MDCompHost* sheet = Activate(kSheetUid);
  // The case counts: "checkout" is not the component's own "CheckOut".
  EXPECT_TRUE(Check(u"checkout"));
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(mdoc_->Perform(ks::Bstr(u"checkout").Get(), ks::Bstr(u"a").Get(), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_NE(ViewerCalls(sheet).find("Perform checkout"), std::string::npos) << ViewerCalls(sheet);
  mdoc::KS_MDCompHost* page = Hosts().FindByUIDText(ks::ToUtf16(kPageUid).c_str());
  // The page is open too but not active; its log must show that the verb was not sent to it.
  EXPECT_EQ(ViewerCalls(page).find("Perform"), std::string::npos);
}

// Checks the named calls of Perform2 and the interfaces that can be asked of the component itself.
TEST_F(MDocComponent, NamedCallsAndForwardedQueries) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  mdoc::KS_MDCompHost* scene = Activate(kSceneUid);
  ks::Variant answer;
  VARIANT nothing{};
  EXPECT_EQ(mdoc_->Perform2(ks::Bstr(u"GetActiveComponent").Get(), nothing, &answer), S_OK);
  ASSERT_EQ(answer.vt, VT_UNKNOWN);
  ks::ComPtr<IUnknown> viewer;
  // COM guarantees one fixed pointer per object only for IUnknown, so the viewer is asked for that
  // before the two are compared.
  scene->GetComponent()->QueryInterface(ks::IidOf<IUnknown>(), viewer.PutVoid());
  EXPECT_EQ(answer.punkVal, viewer.Get());
  ks::Variant name;
  EXPECT_EQ(mdoc_->Perform2(ks::Bstr(u"GetDocumentName").Get(), nothing, &name), S_OK);
  EXPECT_EQ(name.vt, VT_BSTR);

  // The viewers reach the main program through the component.
  ks::ComPtr<IKS_AppPrivate> host;
  EXPECT_EQ(mdoc_->QueryInterface(IID_IKS_AppPrivate, host.PutVoid()), S_OK);
  ks::ComPtr<IKS_AppPrivate> direct;
  app_->GetMainFrameUnknown()->QueryInterface(IID_IKS_AppPrivate, direct.PutVoid());
  // Equal pointers show that the component hands on the main frame's own interface and not a
  // wrapper around it.
  EXPECT_EQ(host.Get(), direct.Get());
  ks::ComPtr<IWorkspaceImporterMgr> importers;
  EXPECT_EQ(mdoc_->QueryInterface(IID_IWorkspaceImporterMgr, importers.PutVoid()), S_OK);
  ks::ComPtr<IUnknown> second;
  // Not every interface is answered: this one is refused with the standard code.
  EXPECT_EQ(mdoc_->QueryInterface(IID_IWorksheetComponentMgr2, second.PutVoid()), E_NOINTERFACE);
  ks::ComPtr<IRunnableObject> runnable;
  ASSERT_EQ(mdoc_->QueryInterface(ks::IidOf<IRunnableObject>(), runnable.PutVoid()), S_OK);
  EXPECT_TRUE(runnable->IsRunning());
}

// Performs "Close" with a package open and checks that the documents, the automation workspace and
// the open state are all gone afterwards.
TEST_F(MDocComponent, CloseReleasesTheWorkspaceAndF1IsKept) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  Activate(kSceneUid);
  MSG f1{mdoc_->GetHwnd(), WM_KEYDOWN, VK_F1, 0, 0, {}};
  // S_OK tells the container that the key was handled, so it does not process F1 itself.
  EXPECT_EQ(mdoc_->TranslateAcceleratorW(&f1), S_OK);
  VARIANT_BOOL done = VARIANT_FALSE;
  // Null parameters are accepted; only the verb itself is required.
  EXPECT_EQ(mdoc_->Perform(ks::Bstr(u"Close").Get(), nullptr, VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Hosts().GetCount(), 0u);
  EXPECT_EQ(mdoc_->GetAutomationWorkspace(), nullptr);
  EXPECT_EQ(mdoc_->GetOpenState(), mdoc::kStateNone);
  // The verbs the component does not run yet answer false.
  EXPECT_EQ(mdoc_->Perform(ks::Bstr(u"Open").Get(), ks::Bstr(u"x.3D").Get(), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

}  // namespace
}  // namespace mdoc_test
