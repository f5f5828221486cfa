// The document descriptor of a local file (its source text, read-only
// title, user name and the writes through the real 2D control) and the
// link analyser's file-path rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "components/viewer2d/src/documents/ks_2dlink_analizer.h"
#include "components/viewer2d/src/documents/ks_2dview_local_obj_descriptor.h"
#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/base/environment.h"
#include "platform/base/file.h"
#include "testing/fake_unknown.h"

namespace {

using ks2dviewer::KS_2DLinkAnalizer;
using ks2dviewer::KS_2DViewLocalObjDescriptor;

// Runs tables of paths through the link analyser and the local-file descriptor, with a fresh
// object for each row so that no state passes from one case to the next. The analyser tests stand
// alone, while the descriptor tests take the scratch directory, the owner and the real control
// from the fixture. Order matters in the title test: the owner and the old read-only flag are set
// before SetPath, and the title is read after it. The writing test hosts the control before it
// asks for a save.
TEST(LinkAnalyser, TellsFilePaths) {
  const struct {
    const char16_t* path;
    bool file;
  } kCases[] = {
      {u"file:///data/plan.xml", true},   {u"see file://server/x", true}, {u"\\\\server\\share\\x.dwg", true},
      {u"C:\\plans\\x.dwg", true},        {u"c:", true},                  {u"/data/x.emf", true},
      {u"http://server/x.dwg", false},    {u"x.dwg", false},              {u"\\x.dwg", false},
      {u"C", false},                      {u"", false},                   {u"file:/", false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(KS_2DLinkAnalizer(c.path, nullptr, nullptr).IsFilePath(), c.file) << ks::ToUtf8(c.path);
}

// The inner block sets the analyser's lifetime: one reference to the host while it stands, none
// once its destructor has run.
TEST(LinkAnalyser, HoldsTheHostWhileItLives) {
  struct Host final : ks::testing::FakeUnknown<IUnknown> {} host;
  {
    KS_2DLinkAnalizer link(u"x", u"second", &host);
    EXPECT_EQ(host.refs(), 1);
    EXPECT_EQ(link.m_secondText, u"second");
    EXPECT_FALSE(link.m_win98OrMe);
  }
  EXPECT_EQ(host.refs(), 0);
}

class ViewerDescriptor : public viewer2d_test::Viewer2DTest {};

TEST_F(ViewerDescriptor, SetPathTakesTheFileNameWithItsExtension) {
  // The name starts after the last slash, backslash or drive colon. "C:plan.xml" gives "plan.xml",
  // "a.b.dwg" keeps both dots, and a path that ends in a slash gives an empty name.
  const struct {
    const char16_t* path;
    const char16_t* source;
  } kCases[] = {
      {u"/data/plan.xml", u"plan.xml"}, {u"/data/plan", u"plan"},           {u"C:\\plans\\a.b.dwg", u"a.b.dwg"},
      {u"C:plan.xml", u"plan.xml"},     {u"plan.xml", u"plan.xml"},         {u"/data/", u""},
  };
  for (const auto& c : kCases) {
    KS_2DViewLocalObjDescriptor d(u"name");
    d.SetPath(c.path);
    EXPECT_EQ(d.m_source, c.source) << ks::ToUtf8(c.path);
    // The path itself stays whole; just m_source is cut down to the name.
    EXPECT_EQ(ks::wstring(d.GetLocalPath()), c.path);
  }
}

TEST_F(ViewerDescriptor, TitleCarriesTheReadOnlySuffix) {
  std::ofstream(scratch.File("plan.xml")) << "<x/>";
  std::ofstream(scratch.File("locked.xml")) << "<x/>";
  // Comes after the file is written, because a read-only file could not be opened for writing.
  ASSERT_TRUE(SetFileAttributesW(scratch.Wide("locked.xml").c_str(), FILE_ATTRIBUTE_READONLY));
  const struct {
    std::string file;
    bool readOnlyBefore;
    const char16_t* title;
  } kCases[] = {
      {"plan.xml", false, u"plan.xml"},
      {"locked.xml", false, u"locked.xml (Read-Only)"},
      {"missing.xml", false, u"missing.xml"},
      {"missing.xml", true, u"missing.xml (Read-Only)"},  // unreadable attributes leave the flag
      {"plan.xml", true, u"plan.xml"},
  };
  for (const auto& c : kCases) {
    KS_2DViewLocalObjDescriptor d(u"document");
    EXPECT_EQ(ks::wstring(d.GetTitle()), u"document") << "no path yet";
    d.m_owner = &owner;
    // Starting from a set flag shows that SetPath also clears it: plan.xml has readable attributes
    // without the read-only bit, so its title loses the suffix.
    d.m_readOnly = c.readOnlyBefore;
    d.SetPath(scratch.Wide(c.file).c_str());
    EXPECT_EQ(ks::wstring(d.GetTitle()), c.title) << c.file;
    EXPECT_EQ(d.m_title, c.title);
  }
  // Takes the attribute off again, so that locked.xml is left as an ordinary file that can be
  // deleted.
  SetFileAttributesW(scratch.Wide("locked.xml").c_str(), 0);
}

TEST_F(ViewerDescriptor, StartsEmptyWithTheUserName) {
  KS_2DViewLocalObjDescriptor d(nullptr);
  WCHAR expected[300] = {};
  DWORD size = 300;
  ASSERT_TRUE(GetUserNameW(expected, &size));
  EXPECT_EQ(ks::wstring(d.GetUserName()), expected);
  EXPECT_EQ(d.m_source, u"");
  EXPECT_FALSE(d.m_readOnly);
  EXPECT_FALSE(d.m_modified);
  EXPECT_EQ(d.m_errorText[0], 0);
  EXPECT_EQ(d.m_owner, nullptr);
}

TEST_F(ViewerDescriptor, WritesThroughTheControlsPrivateFace) {
  HostControl();
  KS_2DViewLocalObjDescriptor d(u"plan");
  const std::string xml = scratch.File("plan.xml");
  EXPECT_TRUE(d.SaveXML(control.Get(), ks::ToUtf16(xml).c_str()));
  EXPECT_TRUE(std::filesystem::exists(xml));
  std::filesystem::create_directories(scratch.File("parts"));
  EXPECT_TRUE(d.SaveBinaries(control.Get(), scratch.Wide("parts").c_str()));
  // Without the private face nothing is written (only QueryInterface is asked of the object).
  struct Plain final : ks::testing::FakeUnknown<IUnknown> {} plain;
  // The cast holds just as long as the callee stays within the three IUnknown methods, which come
  // first in the table of a COM interface. A call to a method of IPlover itself would run past the
  // fake's table.
  IPlover* notAControl = reinterpret_cast<IPlover*>(static_cast<IUnknown*>(&plain));
  EXPECT_FALSE(d.SaveXML(notAControl, ks::ToUtf16(xml).c_str()));
  EXPECT_FALSE(d.SaveBinaries(notAControl, scratch.Wide("parts").c_str()));
  // A failed save must leave the object's reference count balanced.
  EXPECT_EQ(plain.refs(), 0);
  EXPECT_FALSE(d.SaveBinaries(nullptr, scratch.Wide("parts").c_str()));
}

}  // namespace
