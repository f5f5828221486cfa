/*
 * Checks how the search path settings read two flags and a path from environment variables. Each
 * guard sets its variable for one scope, null meaning unset, and a read also stores its result for
 * the plain getters.
 */
#include "utility/vel_search_path_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/environment_guard.h"

namespace {

using ks::testing::EnvironmentGuard;

TEST(SearchPath, FlagsTurnOffOnlyForExactlyNo) {
  struct Case {
    const char* value;  // null: unset
    bool on;
  };
  // The text is compared exactly: lower case, a trailing space or an empty value all leave the
  // flag on.
  const Case cases[] = {{nullptr, true}, {"NO", false}, {"no", true}, {"No", true}, {"NO ", true}, {"", true}};
  for (const Case& c : cases) {
    EnvironmentGuard defaultSearch("ORVANE_DEFAULT_SEARCH", c.value);
    EnvironmentGuard subFolders("ORVANE_SUB_FOLDERS", c.value);
    VelSearchPathSettings settings;
    EXPECT_EQ(settings.ReadDefaultSearch(), c.on) << (c.value ? c.value : "unset");
    EXPECT_EQ(settings.ReadSubFolders(), c.on) << (c.value ? c.value : "unset");
    EXPECT_EQ(settings.DefaultSearch(), c.on);
    EXPECT_EQ(settings.SubFolders(), c.on);
  }
}

TEST(SearchPath, PathIsTheValueUpTo259Characters) {
  VelSearchPathSettings settings;
  EXPECT_TRUE(settings.DefaultSearch() && settings.SubFolders() && settings.SearchPath().empty());
  struct Case {
    std::string value;
    bool kept;
  };
  // 259 characters and a terminator fill MAX_PATH, 260. One character more gives an empty path,
  // not a cut one.
  const Case cases[] = {{"/models;/shared/parts", true}, {std::string(259, 'p'), true}, {std::string(260, 'p'), false}};
  for (const Case& c : cases) {
    EnvironmentGuard path("ORVANE_SEARCH_PATH", c.value.c_str());
    EXPECT_EQ(settings.ReadSearchPath(), c.kept ? ks::ToUtf16(c.value) : u"") << c.value.size();
  }
  EnvironmentGuard unset("ORVANE_SEARCH_PATH", nullptr);
  EXPECT_EQ(settings.ReadSearchPath(), u"");
  EXPECT_EQ(settings.SearchPath(), u"");
}

}  // namespace
