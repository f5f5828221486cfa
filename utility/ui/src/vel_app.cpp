/*
 * Keeps one process-wide application pointer: the first VelApp constructed claims it, and an
 * adopted one is taken while the slot is empty.
 */
#include "utility/ui/vel_app.h"

#include "platform/ui/message_queue.h"

namespace {
VelApp* g_app = nullptr;
bool g_adopted = false;  // g_app was made by another copy of the library
}  // namespace

VelApp::VelApp(HINSTANCE instance, int showCommand, const WCHAR* commandLine)
    : m_instance(instance),
      m_showCommand(showCommand),
      m_commandLine(commandLine),
      m_modelessMessage(RegisterWindowMessageW(u"VelDialogModelessActive")) {
  if (!g_app) {
    g_app = this;
    m_mainApplication = true;
  }
}

VelApp::~VelApp() {
  if (g_app == this) {
    g_app = nullptr;
    g_adopted = false;
  }
}

VelApp* VelApp::GetApp() { return g_app; }

void VelApp::AdoptIfNone(VelApp* app) {
  if (g_app || !app) return;
  g_app = app;
  g_adopted = true;
}

// Does nothing for an application that registered itself in its constructor; that one leaves the
// slot in its destructor.
void VelApp::ReleaseAdopted() {
  if (!g_adopted) return;
  g_app = nullptr;
  g_adopted = false;
}
