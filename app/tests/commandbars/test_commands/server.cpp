// KsTestCommands.Component: a component on the framework with every member
// the command dispatch calls by name, for the command bars' tests. Each
// call is noted in Calls as "Name(arg|arg);" in order; UiStates ("Save;Print",
// written by the test) is what CheckUIState answers true for. Registered
// only into a test's fresh registry; the tests register it under several
// ids (the document component's 15, the library's 5, the control
// centre's 1000).
#include <algorithm>
#include <string>
#include <vector>

#include "framework/src/ks3_component_class.h"
#include "platform/com/classfactory.h"
#include "platform/com/com_guard.h"
#include "platform/com/server.h"

// The verbs are listed once, grouped by their number of string arguments, as pairs of name and
// dispatch id. Each list is expanded three times: into the interface's declarations, the dispatch
// table's entries and the class's definitions. A new verb therefore needs one entry in the list
// for its argument count. Its id must be free across all three lists, which fill 100 to 135
// between them, and among the handwritten members at 140 to 144.
#define KS_TEST_VERBS_0(X)                                                                                 \
  X(CloseWorkspace, 102) X(ShareDocWizard, 105) X(SendMail, 106) X(CheckOut, 107) X(CheckIn, 108)          \
  X(CopySnapshot, 109) X(CopyPasteSnapshot, 110) X(PasteSnapshot, 111) X(NewDoc2D, 112) X(NewDoc3D, 113)   \
  X(RemoveDoc, 115) X(ExecImageDlg, 116) X(ExecDataDlg, 117) X(GoStartPage, 118) X(GoViewerOptions, 119)  \
  X(Go2DViewerOptions, 120) X(GoAssociationsOptions, 121) X(GoImporters, 122) X(ExportSettings, 123)      \
  X(ImportSettings, 124) X(UserAssociationGo, 125) X(Save, 126) X(ClpCopy, 127) X(ClpPaste, 128)          \
  X(Print, 129) X(PrintRegion, 130) X(PrintPreview, 131) X(Stop, 132) X(DisplayHelp, 133)
#define KS_TEST_VERBS_1(X) X(SaveAs, 103) X(SaveCopy, 104) X(AddDoc, 114)
#define KS_TEST_VERBS_2(X) X(Open, 100) X(Import, 101) X(Export, 134) X(ExportSection, 135)

// The vtable follows the order of the lists and not the ids, so moving a verb between lists
// changes its slot while its dispatch id stays.
struct IKSTestCommands : IKS_ComponentAutomation {
// The id is unused in the declarations; it is taken only so that the same lists fit every
// expansion.
#define KS_TEST_DECLARE_0(name, id) virtual HRESULT STDMETHODCALLTYPE name() = 0;
#define KS_TEST_DECLARE_1(name, id) virtual HRESULT STDMETHODCALLTYPE name(BSTR a) = 0;
#define KS_TEST_DECLARE_2(name, id) virtual HRESULT STDMETHODCALLTYPE name(BSTR a, BSTR b) = 0;
  KS_TEST_VERBS_0(KS_TEST_DECLARE_0)
  KS_TEST_VERBS_1(KS_TEST_DECLARE_1)
  KS_TEST_VERBS_2(KS_TEST_DECLARE_2)
  virtual HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UiStates(BSTR states) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenEx(BSTR a, BSTR b, LONG flags) = 0;
  // True, and not noted: the benchmarks call it by the million.
  virtual HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* moved) = 0;

 protected:
  // Protected and not virtual, so nobody can delete a component through this interface; its
  // lifetime belongs to Release.
  ~IKSTestCommands() = default;
};
KS_DECLARE_IID(IKSTestCommands, "{5E0C7B41-2A93-4F6D-8B1E-C4D2A7093F58}");

// The comma is part of each entry, so the expanded lists can stand side by side in the table
// without separators. The handwritten entries add their own, and the last one has none.
#define KS_TEST_ENTRY(name, id) ks::DispMethod<&IKSTestCommands::name>(u"" #name, id),
KS_DISPATCH_TABLE(IKSTestCommands, KS_COMPONENT_AUTOMATION_MEMBERS, KS_TEST_VERBS_0(KS_TEST_ENTRY)
                  KS_TEST_VERBS_1(KS_TEST_ENTRY) KS_TEST_VERBS_2(KS_TEST_ENTRY)
                  ks::DispMethod<&IKSTestCommands::LargeToolbars>(u"LargeToolbars", 140),
                  ks::DispPropGet<&IKSTestCommands::get_Calls>(u"Calls", 141),
                  ks::DispMethod<&IKSTestCommands::OpenEx>(u"OpenEx", 143),
                  ks::DispMethod<&IKSTestCommands::NextDocument>(u"NextDocument", 144),
                  ks::DispPropPut<&IKSTestCommands::put_UiStates>(u"UiStates", 142))

namespace {

constexpr CLSID kTestCommandsClsid = ks::GuidLiteral("{A7D41C2E-95B3-4E08-8F6A-1B2C3D4E5F60}");

class Commands final : public KS3_ComponentClass<Commands, IKSTestCommands> {
 public:
  static constexpr const WCHAR* kComponentName = u"Commands";

// Stringizing after u"" makes a wide literal of the name: Save is noted as u"Save". The noted text
// thus can't drift from the member's name.
#define KS_TEST_DEFINE_0(name, id) \
  HRESULT STDMETHODCALLTYPE name() override { return Note(u"" #name, {}); }
#define KS_TEST_DEFINE_1(name, id) \
  HRESULT STDMETHODCALLTYPE name(BSTR a) override { return Note(u"" #name, {a}); }
#define KS_TEST_DEFINE_2(name, id) \
  HRESULT STDMETHODCALLTYPE name(BSTR a, BSTR b) override { return Note(u"" #name, {a, b}); }
  KS_TEST_VERBS_0(KS_TEST_DEFINE_0)
  KS_TEST_VERBS_1(KS_TEST_DEFINE_1)
  KS_TEST_VERBS_2(KS_TEST_DEFINE_2)

  HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) override {
    // Any nonzero value becomes "true", giving "LargeToolbars(true);" or "LargeToolbars(false);",
    // the text that the tests search for.
    return Note(u"LargeToolbars", {large ? u"true" : u"false"});
  }
  // Returns a copy of the whole log and does not clear it, so a test that wants one command's
  // calls has to compare with an earlier reading. The caller frees the string.
  HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) override {
    if (!calls) return E_INVALIDARG;
    return ks::Guarded([&] {
      *calls = ks::NewBstr(m_calls);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE OpenEx(BSTR a, BSTR b, LONG flags) override {
    // Held in a local because Note receives only a pointer to the text, which must stay valid
    // until the call has copied it.
    const ks::wstring flagsText = ks::ToUtf16(std::to_string(flags));
    return Note(u"OpenEx", {a, b, flagsText.c_str()});
  }
  HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* moved) override {
    if (!moved) return E_INVALIDARG;
    *moved = VARIANT_TRUE;
    return S_OK;
  }
  // Replaces the earlier states entirely; an empty text switches all of them off.
  HRESULT STDMETHODCALLTYPE put_UiStates(BSTR states) override {
    // Kept name by name: GCC 12's -Wrestrict misreads a ";name;" text joined in place.
    m_states.clear();
    const ks::wstring_view list = ks::BstrView(states);
    // For "Save;Print" (10 characters) the first round ends at 4 and takes "Save", the second
    // starts at 5, ends at 10 and takes "Print"; start becomes 11 and the loop stops. Because end
    // + 1 always passes the separator or the end of the text, each round moves on.
    for (size_t start = 0; start <= list.size();) {
      // find answers npos after the last separator; min turns that into the end of the text.
      const size_t end = std::min(list.find(u';', start), list.size());
      // Empty names are dropped, so "", ";" or a trailing separator adds no state.
      if (end > start) m_states.emplace_back(list.substr(start, end - start));
      start = end + 1;
    }
    return S_OK;
  }

  void OnDraw(HDC) override {}
  bool OnClose() override { return true; }
  void OnInitialize() override {}
  void OnShow(int) override {}
  void OnShown(int) override {}
  void OnActivate(bool) override {}
  bool TranslateAccel(MSG*) override { return false; }
  // Tasks are refused here and in DoPerform, so this path leaves nothing in the log; calls are
  // noted by the named members.
  bool CanPerform(KS3_Task&) override { return false; }
  bool DoPerform(KS3_Task&, bool*) override { return false; }
  bool GetUIState(KS3_Task& task) override {
    // Whole names are compared, so "SaveAs" in the list does not switch on Save.
    return std::find(m_states.begin(), m_states.end(), task.GetVerb()) != m_states.end();
  }

 private:
  // Appends one call to the log: Open with a and b adds "Open(a|b);". It always succeeds, so a
  // dispatched verb never reports a failure of its own.
  HRESULT Note(const WCHAR* member, std::initializer_list<const WCHAR*> args) {
    m_calls += ks::WView(member);
    m_calls += u"(";
    bool first = true;
    for (const WCHAR* arg : args) {
      if (!first) m_calls += u"|";
      // A null BSTR counts as an empty string in COM, so it is written as nothing while its
      // separator stays: "Open(a|);".
      m_calls += ks::WView(arg ? arg : u"");
      first = false;
    }
    m_calls += u");";
    return S_OK;
  }

  ks::wstring m_calls;
  std::vector<ks::wstring> m_states;  // the verbs whose state is on
};

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<Commands>::GetClassObject, .clsid = kTestCommandsClsid, .name = u"Component"},
};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSTestCommands>(), u"IKSTestCommands", /*dispatch=*/true},
};
// The module name and the class's name, joined by a dot, spell the ProgID in the fixture's
// kCommandsProgId; a change to either has to be made there too.
const ks::ServerDescription kServer{.module = u"KsTestCommands", .classes = kClasses, .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)

#undef KS_TEST_ENTRY
#undef KS_TEST_DEFINE_0
#undef KS_TEST_DEFINE_1
#undef KS_TEST_DEFINE_2
#undef KS_TEST_DECLARE_0
#undef KS_TEST_DECLARE_1
#undef KS_TEST_DECLARE_2
#undef KS_TEST_VERBS_0
#undef KS_TEST_VERBS_1
#undef KS_TEST_VERBS_2
