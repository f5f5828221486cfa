// KS3_Component: the main program's entry of one hosted component, the
// one face the application, the verbs, the tabs and the host callback see:
// it owns the factory that made it, the host side the factory made and the
// tab's icon. Every operation on an entry whose component could not be
// made answers its neutral value (false, null, -1, empty).
//
//   KS3_Component entry(factory);   // takes the factory
//   entry.Create();                 // the component, at once
//   entry.SetAnchors(0, 0, 0, 0);   // fills its tab window
//   if (entry.CanPerformVerb(KS3_UiVerb::Print)) ...
#pragma once

#include <memory>

#include "app/src/components/ks3_base_component.h"
#include "app/src/components/ks3_component_factory.h"

namespace kestrane {

// The verbs of the command bars' enabled states, in the order of the queries.
enum class KS3_UiVerb : int {
  ClpCopy, ClpPaste, Print, PrintRegion, PrintPreview, CloseWorkspace, NewDoc2D, NewDoc3D, AddDoc, RemoveDoc,
  Save, SaveAs, SaveCopy, CheckOut, CheckIn, Stop, Import, ExportEMF, ExportBMP, ExportJPG, ExportU3D,
  ExportSection, SendMail, CopySnapshot, PasteSnapshot, ExecImageDlg, ExecDataDlg,
};
// The verb's text ("ClpCopy"...).
const WCHAR* UiVerbName(KS3_UiVerb verb);

class KS3_Component {
 public:
  explicit KS3_Component(std::unique_ptr<KS3_ComponentFactory> factory) : m_factory(std::move(factory)) {}
  KS3_Component(const KS3_Component&) = delete;
  KS3_Component& operator=(const KS3_Component&) = delete;
  // The component first, then the factory and the icon.
  virtual ~KS3_Component();

  // Makes the component (may raise VelError).
  void Create();
  KS3_BaseComponent* Component() const { return m_component.get(); }

  int GetID() const { return m_factory ? m_factory->GetID() : -1; }
  // The factory's name, else the component's own.
  ks::wstring GetName() const;
  // A new reference, or null.
  IDispatch* GetDispatch() const;
  // Icon 1 of the component's resource library, a file of the program's
  // folder; loaded on first use and kept (null, tried again next time, when
  // it cannot be had).
  HICON GetIcon();
  // Anchors all four sides: right c, bottom d, top b, left a.
  void SetAnchors(int a, int b, int c, int d);
  void Show(int showCommand);
  void Resize();
  void Draw();
  void Activate(bool active);
  // S_OK when the component translated the key.
  HRESULT TranslateAccelerator(MSG* message);
  HRESULT Perform(BSTR verb, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result);
  HRESULT CheckPerform(BSTR verb, BSTR parameters, VARIANT_BOOL* result);
  HRESULT CheckUIState(BSTR verb, VARIANT_BOOL* result);
  HRESULT Perform2(BSTR verb, VARIANT parameter, VARIANT* result);
  HRESULT CheckPerform2(BSTR verb, VARIANT parameter, VARIANT_BOOL* result);
  // True only when the component's CheckUIState of the verb answers VARIANT_TRUE.
  bool CanPerformVerb(KS3_UiVerb verb);

 private:
  HICON m_icon = nullptr;
  std::unique_ptr<KS3_ComponentFactory> m_factory;
  std::unique_ptr<KS3_BaseComponent> m_component;
};

}  // namespace kestrane
