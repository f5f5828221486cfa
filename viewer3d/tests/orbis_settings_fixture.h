// A control test over a copy of the build's registry in which the current
// user has no 3D control options yet: each test starts as a fresh user,
// and what it writes goes with the copy. The GL unit scale, which the
// settings set for the whole process, is millimetres again afterwards.
//
//   class MySettings : public orbis_test::OrbisSettingsFixture {};
//   TEST_F(MySettings, ...) { PutSetting(u"Units", u"Feet"); Orbis* c = Start(); ... }
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/src/settings/orbis_settings_key.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace orbis_test {

class OrbisSettingsFixture : public OrbisFixture {
 protected:
  OrbisSettingsFixture() {
    if (const char* root = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(root, folder_.File("registry"));
    use_ = std::make_unique<ks::testing::ScopedRegistryRoot>(folder_.File("registry"));
    RegDeleteTreeW(HKEY_CURRENT_USER, orbis3d::kOrbisSettingsKeyPath);
  }
  void TearDown() override {
    OrbisFixture::TearDown();
    GL_SetUnitScale(1.0f);
  }

  static void PutSetting(const WCHAR* name, const WCHAR* text,
                         const WCHAR* key = orbis3d::kOrbisSettingsKeyPath) {
    ks::testing::PutText(HKEY_CURRENT_USER, key, name, text);
  }
  static std::optional<ks::wstring> Setting(const WCHAR* name, const WCHAR* key = orbis3d::kOrbisSettingsKeyPath) {
    return ks::testing::ReadText(HKEY_CURRENT_USER, key, name);
  }

  ks::testing::ScratchFolder folder_;

 private:
  std::unique_ptr<ks::testing::ScopedRegistryRoot> use_;
};

}  // namespace orbis_test
