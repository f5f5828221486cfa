// A process-wide application object and the framework classes, for tests
// of framework windows, on a fresh registry root per test.
#pragma once

#include "testing/fresh_registry.h"
#include "utility/ui/vel_app.h"
#include "utility/ui/vel_win_base.h"

class TestApp : public VelApp {
 public:
  TestApp() : VelApp(nullptr, 1, u"") {}
  bool Initialize() override { return true; }
  int Run() override { return 0; }
  void Terminate() override {}
};

class FrameworkTest : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistry::SetUp();
    VelRegisterFrameworkClasses(nullptr);
  }
  TestApp app;
};
