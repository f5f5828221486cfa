// KsTestDocuments.Documents: a component on the framework with the
// members the main program calls on its document component by name, for
// the main program's tests until the multi-document component stands:
//   Open(path, title)            true when the path (without its quotes) names a file
//   PrintFile(path, title)       true
//   Import(path, title, async)   true
//   GetDocumentName()            the title of the last Open ("" before one)
//   GetHasChanged()              true once something was imported
//   Calls                        "Open(<path>|<title>);Import(...);..." in order
// Its verbs: "KeepOpen" (from then on "Close" answers false) and "Close".
// F2 is a key of its own (it takes the key message and notes "F2"). It
// fills its window in teal; its tab icon is its icon resource 1.
// Registered only into a test's fresh registry.
#include <string>

#include "framework/src/ks3_component_class.h"
#include "platform/base/file.h"
#include "platform/com/classfactory.h"
#include "platform/com/com_guard.h"
#include "platform/com/server.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/messages.h"

struct IKSTestDocuments : IKS_ComponentAutomation {
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR path, BSTR title, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, BSTR title, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR path, BSTR title, VARIANT_BOOL async, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocumentName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) = 0;

 protected:
  ~IKSTestDocuments() = default;
};
KS_DECLARE_IID(IKSTestDocuments, "{F3B690F4-9A03-4811-9CFC-FB42CCDA2CB8}");
KS_DISPATCH_TABLE(IKSTestDocuments, KS_COMPONENT_AUTOMATION_MEMBERS,
                  ks::DispMethod<&IKSTestDocuments::Open>(u"Open", 100),
                  ks::DispMethod<&IKSTestDocuments::PrintFile>(u"PrintFile", 101),
                  ks::DispMethod<&IKSTestDocuments::Import>(u"Import", 102),
                  ks::DispMethod<&IKSTestDocuments::GetDocumentName>(u"GetDocumentName", 103),
                  ks::DispMethod<&IKSTestDocuments::GetHasChanged>(u"GetHasChanged", 104),
                  ks::DispPropGet<&IKSTestDocuments::get_Calls>(u"Calls", 105))

namespace {

constexpr CLSID kTestDocumentsClsid = ks::GuidLiteral("{0B1F6E52-7C3A-4D29-9E84-3A6D5F1C2B77}");

ks::wstring Unquoted(ks::wstring_view path) {
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') path = path.substr(1, path.size() - 2);
  return ks::wstring(path);
}

class Documents final : public KS3_ComponentClass<Documents, IKSTestDocuments> {
 public:
  static constexpr const WCHAR* kComponentName = u"Docs";

  HRESULT STDMETHODCALLTYPE Open(BSTR path, BSTR title, VARIANT_BOOL* done) override {
    Note(u"Open", {path, title});
    const DWORD attributes = GetFileAttributesW(Unquoted(ks::BstrView(path)).c_str());
    const bool opened = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (opened) m_name = ks::wstring(ks::BstrView(title));
    if (done) *done = ks::ToVariantBool(opened);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, BSTR title, VARIANT_BOOL* done) override {
    Note(u"PrintFile", {path, title});
    if (done) *done = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Import(BSTR path, BSTR title, VARIANT_BOOL async, VARIANT_BOOL* done) override {
    Note(u"Import", {path, title, async ? u"true" : u"false"});
    m_changed = true;
    if (done) *done = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDocumentName(BSTR* name) override {
    if (!name) return E_INVALIDARG;
    return ks::Guarded([&] {
      *name = ks::NewBstr(m_name);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) override {
    if (!changed) return E_INVALIDARG;
    *changed = ks::ToVariantBool(m_changed);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) override {
    if (!calls) return E_INVALIDARG;
    return ks::Guarded([&] {
      *calls = ks::NewBstr(m_calls);
      return S_OK;
    });
  }

  void OnDraw(HDC dc) override {
    RECT client{0, 0, GetWidth(), GetHeight()};
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(dc, &client, teal);
    DeleteObject(teal);
  }
  bool OnClose() override { return !m_keepOpen; }
  void OnInitialize() override {}
  void OnShow(int) override {}
  void OnShown(int) override {}
  void OnActivate(bool) override {}
  bool TranslateAccel(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_F1 + 1) return false;
    m_calls += u"F2;";
    return true;
  }
  bool CanPerform(KS3_Task& task) override { return task.Is(u"KeepOpen") || task.Is(u"Close"); }
  bool DoPerform(KS3_Task& task, bool*) override {
    m_calls += ks::wstring(task.GetVerb()) + u";";
    if (task.Is(u"KeepOpen")) m_keepOpen = true;
    return task.Is(u"KeepOpen") || !m_keepOpen;
  }
  bool GetUIState(KS3_Task& task) override { return task.Is(u"Print"); }

 private:
  void Note(const WCHAR* member, std::initializer_list<const WCHAR*> args) {
    m_calls += ks::WView(member);
    m_calls += u"(";
    bool first = true;
    for (const WCHAR* arg : args) {
      if (!first) m_calls += u"|";
      m_calls += ks::WView(arg ? arg : u"");
      first = false;
    }
    m_calls += u");";
  }

  ks::wstring m_calls;
  ks::wstring m_name;
  bool m_changed = false;
  bool m_keepOpen = false;
};

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<Documents>::GetClassObject,
     .clsid = kTestDocumentsClsid,
     .name = u"Documents"},
};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSTestDocuments>(), u"IKSTestDocuments", /*dispatch=*/true},
};
const ks::ServerDescription kServer{.module = u"KsTestDocuments", .classes = kClasses, .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
