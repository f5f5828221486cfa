// KSCommandBarControls: the automation collection of a bar's controls (or
// of a control's own), filled once when it is made from the kit's
// controls collection: a wrapper for each button and each popup kind, in
// order; other kinds (combo boxes, custom controls) get none. Controls the
// kit gains later appear only when added through this collection's Add.
//
//   ks::ComPtr<KSCommandBarControls> controls = KSCommandBarControls::Make(app, bar, nullptr, kitControls);
//
// It holds one reference per wrapper and tells them when it goes; the
// owning bar is not counted (the bar tells the collection when it goes),
// the parent control of a control's own collection is.
#pragma once

#include <vector>

#include "app/iks_command_bars.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"

namespace kestrane {

class KS3_App;
class KSCommandBar;
class KSCommandBarControl;

inline constexpr ks::ItemIndex kCommandBarsItemIndex{.first = 1, .addRef = true, .beforeFirst = E_INVALIDARG,
                                                      .pastLast = E_FAIL};

class KSCommandBarControls final
    : public ks::ComObject<KSCommandBarControls,
                           ks::Collection<IKSCommandBarControls, IKSCommandBarControl, IEnumVARIANT,
                                          kCommandBarsItemIndex>> {
 public:
  static constexpr bool kApartmentThreaded = true;
  ~KSCommandBarControls() override;
  static ks::ComPtr<KSCommandBarControls> Make(KS3_App* app, KSCommandBar* owner, IKSCommandBarControl* parent,
                                               IDispatch* kitControls);

  KS3_App* App() const { return m_app; }
  KSCommandBar* Owner() const { return m_owner; }
  void ForgetOwner() { m_owner = nullptr; }
  // The first wrapper whose kit id is `id`, depth first through popups'
  // sub-bars; null for none.
  IKSCommandBarControl* FindById(LONG id);

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT type, VARIANT id, VARIANT caption, VARIANT before,
                                IKSCommandBarControl** control) override;

 private:
  void Fill();
  // The wrapper of a kit control by its kind; null for another kind.
  HRESULT Wrap(IDispatch* kitControl, IKSCommandBarControl** wrapper);

  KS3_App* m_app = nullptr;
  KSCommandBar* m_owner = nullptr;
  ks::ComPtr<IKSCommandBarControl> m_parent;
  ks::ComPtr<IDispatch> m_kit;
  std::vector<KSCommandBarControl*> m_wrappers;  // beside the list, to forget them
};

}  // namespace kestrane
