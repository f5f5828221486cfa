#include "utility/ui/vel_app.h"

#include "platform/ui/message_queue.h"

namespace {
VelApp* g_app = nullptr;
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
  if (g_app == this) g_app = nullptr;
}

VelApp* VelApp::GetApp() { return g_app; }

void VelApp::AdoptIfNone(VelApp* app) {
  if (!g_app) g_app = app;
}
