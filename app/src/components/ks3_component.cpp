/*
 * Forwards the program's calls to the host side held in m_component, which stays null until Create
 * has the factory make it; the null test in each forwarder covers that time too. The icon and the
 * verb query add work of their own: GetIcon goes from the component's library name to a file path
 * to an icon, and CanPerformVerb from an enum value to a string to a bool.
 */
#include "app/src/components/ks3_component.h"

#include <iterator>
#include <vector>

#include "platform/base/module.h"
#include "platform/base/path.h"
#include "platform/base/resources.h"
#include "platform/com/bstr.h"
#include "platform/ui/cursor_icon.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kUiVerbNames[] = {
    u"ClpCopy",   u"ClpPaste",    u"Print",     u"PrintRegion", u"PrintPreview", u"CloseWorkspace", u"NewDoc2D",
    u"NewDoc3D",  u"AddDoc",      u"RemoveDoc", u"Save",        u"SaveAs",       u"SaveCopy",       u"CheckOut",
    u"CheckIn",   u"Stop",        u"Import",    u"ExportEMF",   u"ExportBMP",    u"ExportJPG",      u"ExportU3D",
    u"ExportSection", u"SendMail", u"CopySnapshot", u"PasteSnapshot", u"ExecImageDlg", u"ExecDataDlg",
};
// UiVerbName and UiVerbString index the table by enum value, Print being 2 and so the third name.
// The check compares counts only: ExecDataDlg is 26, so 27 names are needed, but two swapped names
// would still compile.
static_assert(std::size(kUiVerbNames) == static_cast<size_t>(KS3_UiVerb::ExecDataDlg) + 1);

// A library named by a component, as a file of the program's folder only:
// a name that carries a folder of its own is refused, so no search path and
// no other folder can hand over another file.
ks::wstring ProgramFolderFile(const ks::wstring& name) {
  if (name.empty() || name.find_first_of(u"/\\") != ks::wstring::npos || name == u"." || name == u"..") return {};
  WCHAR program[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
  // GetModuleFileNameW returns 0 on failure and the buffer size when the path was cut, so neither
  // result is used as a folder.
  if (n == 0 || n >= MAX_PATH) return {};
  return ks::PathJoin(ks::PathFolder(ks::wstring_view(program, n)), name);
}

}  // namespace

const WCHAR* UiVerbName(KS3_UiVerb verb) { return kUiVerbNames[static_cast<size_t>(verb)]; }

namespace {

// The names as strings of their own, made once: the bars' updates ask for
// them by the dozen (an [in] string stays the caller's).
BSTR UiVerbString(KS3_UiVerb verb) {
  static const std::vector<ks::Bstr> names = [] {
    std::vector<ks::Bstr> made;
    for (const WCHAR* name : kUiVerbNames) made.emplace_back(name);
    return made;
  }();
  return names[static_cast<size_t>(verb)].Get();
}

}  // namespace

KS3_Component::~KS3_Component() {
  m_component.reset();
  m_factory.reset();
  if (m_icon) DestroyIcon(m_icon);
}

void KS3_Component::Create() {
  // On a second call the new component is made before the old one is destroyed, and an exception
  // from the factory leaves the old one in place.
  if (m_factory) m_component.reset(m_factory->Create());
}

ks::wstring KS3_Component::GetName() const {
  ks::wstring name = m_factory ? m_factory->GetName() : ks::wstring();
  if (name.empty() && m_component) name = m_component->GetName();
  return name;
}

IDispatch* KS3_Component::GetDispatch() const { return m_component ? m_component->GetDispatch() : nullptr; }

HICON KS3_Component::GetIcon() {
  if (m_icon || !m_component) return m_icon;
  const ks::wstring path = ProgramFolderFile(m_component->GetResourceDll());
  if (path.empty()) return nullptr;
  // The library stays loaded: the icon's module.
  if (HMODULE library = LoadLibraryW(path.c_str())) m_icon = LoadIconW(library, KsIntResource(1));
  return m_icon;
}

void KS3_Component::SetAnchors(int a, int b, int c, int d) {
  if (!m_component) return;
  // Each side is a bit of its own with its margin: SetAnchors(10, 20, 30, 40) sends (2, 30), (4,
  // 40), (8, 20) and (1, 10).
  m_component->WindowAnchor(2, c);
  m_component->WindowAnchor(4, d);
  m_component->WindowAnchor(8, b);
  m_component->WindowAnchor(1, a);
}

void KS3_Component::Show(int showCommand) {
  if (m_component) m_component->WindowShow(showCommand);
}

void KS3_Component::Resize() {
  if (m_component) m_component->WindowResize();
}

void KS3_Component::Draw() {
  if (m_component) m_component->WindowDraw();
}

void KS3_Component::Activate(bool active) {
  if (m_component) m_component->WindowActivate(active);
}

HRESULT KS3_Component::TranslateAccelerator(MSG* message) {
  // S_FALSE also passes SUCCEEDED, so a caller must compare with S_OK to learn that the key was
  // used.
  return m_component ? m_component->TranslateAcceleratorW(message) : S_FALSE;
}

HRESULT KS3_Component::Perform(BSTR verb, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result) {
  return m_component ? m_component->Perform(verb, parameters, async, result) : E_FAIL;
}

HRESULT KS3_Component::CheckPerform(BSTR verb, BSTR parameters, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckPerform(verb, parameters, result) : E_FAIL;
}

HRESULT KS3_Component::CheckUIState(BSTR verb, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckUIState(verb, result) : E_FAIL;
}

HRESULT KS3_Component::Perform2(BSTR verb, VARIANT parameter, VARIANT* result) {
  return m_component ? m_component->Perform2(verb, parameter, result) : E_FAIL;
}

HRESULT KS3_Component::CheckPerform2(BSTR verb, VARIANT parameter, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckPerform2(verb, parameter, result) : E_FAIL;
}

bool KS3_Component::CanPerformVerb(KS3_UiVerb verb) {
  if (!m_component) return false;
  // The HRESULT is ignored, so this start value decides when the component writes nothing:
  // KS3_ExtComponent returns S_OK and leaves it alone, which gives false. A component that writes
  // 1 also gives false, as VARIANT_TRUE is -1.
  VARIANT_BOOL state = VARIANT_FALSE;
  m_component->CheckUIState(UiVerbString(verb), &state);
  return state == VARIANT_TRUE;
}

}  // namespace kestrane
