// The six members every component's automation interface begins with, on
// the sample component: names and ids, activation through the host,
// DoCommand's answers, late binding by the dispatch ids, and the client
// message of the component's own language module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/tests/framework_fixture.h"
#include "utility/vel_com_error.h"
#include "utility/vel_language.h"
#include "utility/vel_resource_dll.h"

namespace {

class AutoBaseComponent : public FrameworkTest {};

TEST_F(AutoBaseComponent, NameAndId) {
  // The ID is registered as text and comes back from get_ID as the number 7.
  Register(u"Notes", {{u"ID", u"7"}});
  component_host::ComponentHost host(100, 100);
  StartSample(host);
  ks::ComPtr<IKSSampleComponent> notes = NotesOf(host);
  ASSERT_TRUE(notes);
  ks::Bstr name;
  LONG id = 0;
  // Each getter refuses a null out pointer with E_INVALIDARG, also on a component that is fully
  // started.
  EXPECT_EQ(notes->get_Name(nullptr), E_INVALIDARG);
  EXPECT_EQ(notes->get_ID(nullptr), E_INVALIDARG);
  EXPECT_EQ(notes->get_ActiveWindow(nullptr), E_INVALIDARG);
  EXPECT_EQ(notes->get_Name(name.Out()), S_OK);
  EXPECT_EQ(notes->get_ID(&id), S_OK);
  EXPECT_EQ(name.Str(), u"Notes");
  EXPECT_EQ(id, 7);
}

TEST_F(AutoBaseComponent, ActivatesThroughTheHost) {
  Register(u"Notes", {{u"ID", u"7"}});
  component_host::ComponentHost host(100, 100);
  StartSample(host);
  ks::ComPtr<IKSSampleComponent> notes = NotesOf(host);
  // Starts as true, so the false expected below proves that the getter wrote its answer.
  VARIANT_BOOL active = VARIANT_TRUE;
  EXPECT_EQ(notes->get_ActiveWindow(&active), S_OK);
  EXPECT_EQ(active, VARIANT_FALSE) << "the host has no active component yet";
  EXPECT_EQ(notes->SetActive(), S_OK);
  // The fake main frame records calls as text; the 7 is the registered ID, which is how the
  // component names itself to its host.
  EXPECT_EQ(host.MainFrame()->Calls().back(), "SwitchActiveComponent 7");
  // The same getter now answers true, so the state is asked for anew and not kept from the first
  // call.
  notes->get_ActiveWindow(&active);
  EXPECT_EQ(active, VARIANT_TRUE);
}

TEST_F(AutoBaseComponent, AnUnregisteredComponentAsksForIdMinusOne) {
  component_host::ComponentHost host(100, 100);
  StartSample(host);
  // Nothing is registered here, so the ID sent to the host is -1, and SetActive succeeds all the
  // same.
  EXPECT_EQ(NotesOf(host)->SetActive(), S_OK);
  EXPECT_EQ(host.MainFrame()->Calls().back(), "SwitchActiveComponent -1");
}

TEST_F(AutoBaseComponent, AHostWithoutTheCallbackFaceIsNoHost) {
  component_host::ComponentHost host(100, 100);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  FakeApplication plain;  // answers IUnknown and IDispatch only
  // Initialize is called directly instead of through host.Start, so that the plain object can take
  // the main frame's place.
  ASSERT_EQ(host.Component()->Initialize(reinterpret_cast<LONG*>(host.App()), reinterpret_cast<LONG*>(host.Frame()),
                                         &plain, nullptr),
            S_OK);
  VARIANT_BOOL active = VARIANT_TRUE;
  // Having no usable host is not an error for the getter: it succeeds and overwrites the true with
  // false.
  EXPECT_EQ(NotesOf(host)->get_ActiveWindow(&active), S_OK);
  EXPECT_EQ(active, VARIANT_FALSE);
  EXPECT_EQ(NotesOf(host)->SetActive(), S_OK);
  // plain is declared after host and so is destroyed before it; the component has to give up its
  // reference here, while plain still exists.
  host.Release();
  EXPECT_EQ(plain.refs(), 0) << "the component let its main frame go";
}

TEST_F(AutoBaseComponent, DoCommandAnswers) {
  component_host::ComponentHost host(100, 100);
  StartSample(host);
  ks::ComPtr<IKSSampleComponent> notes = NotesOf(host);
  struct Case {
    const char16_t* verb;
    const char16_t* parameters;
    VARIANT_BOOL async;
    HRESULT hr;
    LONG count;
  };
  // The cases run on one component and count is the running total, so their order matters. A
  // refused verb gives E_FAIL when run at once but S_OK when asynchronous, so an asynchronous
  // caller does not learn of the refusal.
  const Case cases[] = {
      {u"AddNote", u"a", VARIANT_FALSE, S_OK, 1},
      {u"Nope", nullptr, VARIANT_FALSE, E_FAIL, 1},
      {u"Nope", nullptr, VARIANT_TRUE, S_OK, 1},
      // Asynchronous 1 runs at once and reports success, failed or not.
      {u"AddNote", nullptr, VARIANT_BOOL{1}, S_OK, 1},
      {u"AddNote", u"b", VARIANT_BOOL{1}, S_OK, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notes->DoCommand(ks::Bstr(c.verb), ks::Bstr(c.parameters), c.async), c.hr) << ks::ToUtf8(c.verb);
    EXPECT_EQ(NoteCount(host), c.count) << ks::ToUtf8(c.verb);
  }
  // Longer than the 300 ms a parked verb waits, so a verb parked by mistake would have had its
  // turn by now.
  host.RunFor(500);
  EXPECT_EQ(NoteCount(host), 2) << "a refused verb was not parked";
  EXPECT_EQ(notes->DoCommand(nullptr, nullptr, VARIANT_FALSE), E_INVALIDARG);

  ks::Variant result;
  EXPECT_EQ(notes->DoCommand2(ks::Bstr(u"AddNote"), ks::Variant(u"c"), &result), S_OK);
  // The table left two notes and "c" is the third; the sample's answer is the count after adding.
  EXPECT_EQ(result.lVal, 3);
  EXPECT_EQ(notes->DoCommand2(nullptr, ks::Variant(u"c"), &result), E_INVALIDARG);
}

TEST_F(AutoBaseComponent, AnswersLateBindingByItsDispatchIds) {
  component_host::ComponentHost host(100, 100);
  StartSample(host);
  ks::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(host.Component()->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  // Ids 1 to 6 are the members shared by component interfaces; 100 and 101 belong to the sample's
  // own. Late-bound clients may store these numbers, so changing one breaks them.
  const std::pair<const char16_t*, DISPID> members[] = {{u"Name", 1},      {u"ID", 2},         {u"ActiveWindow", 3},
                                                        {u"SetActive", 4}, {u"DoCommand", 5},  {u"DoCommand2", 6},
                                                        {u"NoteCount", 100}, {u"Note", 101}};
  for (const auto& [name, expected] : members) {
    // GetIDsOfNames takes pointers to non-const text, hence the cast.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << ks::ToUtf8(name);
    EXPECT_EQ(id, expected) << ks::ToUtf8(name);
  }
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant name;
  EXPECT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &name, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(ks::BstrView(name.bstrVal), u"Notes");
  UINT count = 9;
  // A null pointer is answered with E_POINTER here, unlike the E_INVALIDARG of the component's own
  // members.
  EXPECT_EQ(dispatch->GetTypeInfoCount(nullptr), E_POINTER);
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  // count started at 9, so the 0 was written; it means that the object offers no type information.
  EXPECT_EQ(count, 0u);
}

TEST_F(AutoBaseComponent, ShowsTheDefaultClientMessageOfItsLanguageModule) {
  // The folder name is the language id passed to the loader below, and the module asked for as
  // ProbeRes.dll is found as the data file ProbeRes.ksres.
  std::filesystem::create_directories(scratch.File("1033"));
  std::ofstream(scratch.File("1033/ProbeRes.ksres"))
      << "<ksres version=\"1\"><strings><string id=\"402\">Ready</string></strings></ksres>";
  VelSetResourceFolder(scratch.Wide().c_str());
  HMODULE module = VelLoadResourceDll(1033, u"ProbeRes.dll");
  // Reset before the assertion, which could leave the test early and keep later loads pointed at
  // the scratch folder.
  VelSetResourceFolder(nullptr);
  ASSERT_NE(module, nullptr);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  // A null text asks for the default message, which has to come from a language module; without
  // one the message is empty.
  probe->ShowClientMessage(nullptr);
  EXPECT_EQ(std::u16string(probe->GetClientMessage()), u"") << "no language module";
  probe->SetLanguageModule(module);
  probe->ShowClientMessage(u"Loading");
  EXPECT_EQ(std::u16string(probe->GetClientMessage()), u"Loading");
  // Null now replaces "Loading" with string 402, the only string in the module written above.
  probe->ShowClientMessage(nullptr);
  EXPECT_EQ(std::u16string(probe->GetClientMessage()), u"Ready");
}

TEST_F(AutoBaseComponent, RefreshesTheHostOrRaisesWithoutOne) {
  ks::ComPtr<Probe> alone = ks::MakeComObject<Probe>();
  try {
    alone->RefreshHostInterface();
    // Without this line a call that simply returned would let the test pass.
    ADD_FAILURE() << "a component without a host refreshed nothing and raised nothing";
  } catch (const VelComError& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  component_host::ComponentHost host(100, 100);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  // Adopt gives the host a component that already exists, so the test keeps its own pointer to the
  // Probe.
  host.Adopt(probe.Get());
  ASSERT_EQ(host.Start(), S_OK);
  probe->RefreshHostInterface();
  // Only the last recorded call is compared, so calls made during the start do not matter.
  EXPECT_EQ(host.MainFrame()->Calls().back(), "UpdateInterface 30");
}

}  // namespace
