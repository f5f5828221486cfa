// The sample add-in: a Connect object answering the main program's add-in
// contract (IDTExtensibility2) and its set-up dialog (IKSPlugin). Each call
// it gets is appended as one line to the file that the "LogFile" value of
// its add-in key names (nothing is written without one):
//   OnConnection mode 1 application yes self yes custom 0
//   OnStartupComplete custom 0
//   Setup parent 65552 answer 1
//   OnDisconnection mode 0 custom 0
// "application" says whether the program handed over an Application
// object, "self" whether the add-in instance passed is this object,
// "custom" the element count of the array. Setup shows a message box owned
// by the parent window and answers VARIANT_FALSE: nothing to set up.
#pragma once

#include <string>

#include "app/idt_extensibility2.h"
#include "app/iks_plugin.h"
#include "platform/com/comobject.h"

namespace sample_addin {

class Connect final : public ks::ComObject<Connect, ks::Dual<IDTExtensibility2>, ks::Dual<IKSPlugin>> {
 public:
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, ext_ConnectMode mode, IDispatch* addin,
                                         SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode mode, SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE Setup(LONG hwndParent, VARIANT_BOOL* result) override;

 private:
  static void Log(const std::string& line);
};

}  // namespace sample_addin
