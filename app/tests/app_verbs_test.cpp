// The application's own verbs, the routing of every other verb to the
// first component that takes it, and member calls by name.
#include "app/tests/app_fixture.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

class AppVerbsTest : public AppTest {
 protected:
  KS3_App& StartWithLog() { return StartApp({u"kestrane"}, std::make_unique<kestrane_test::RecordingModel>(&log_)); }
  std::vector<std::string> log_;
};

TEST_F(AppVerbsTest, ApplicationVerbsWriteTheirPagesAndOthersGoToComponents) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartWithLog();
  const struct {
    const char16_t* verb;
    const char16_t* parameters;
    bool appVerb;
    bool answer;
    std::vector<std::string> written;
  } cases[] = {
      {u"WriteViewerOptions", u"", true, true, {"ViewerOptions"}},
      {u"WritePlvViewerOptions", u"", true, true, {"PlvViewerOptions"}},
      {u"LoadConfigXML", u"x", true, false, {}},
      {u"WriteConfigXML", u"\"/tmp/a,b.xml\",more", true, true, {"ConfigXml /tmp/a,b.xml"}},
      {u"SetFileAssociation", u"", true, true, {"Configuration"}},
      {u"AssociateImporterExtensions", u"", true, true, {"Configuration", "Importers"}},
      // Not the application's: with parameters, or in another case.
      {u"WriteViewerOptions", u"x", false, false, {}},
      {u"writeViewerOptions", u"", false, false, {}},
      {u"AssociateImporterExtensions", u"x", false, false, {}},
  };
  for (const auto& c : cases) {
    log_.clear();
    const size_t shown = Messages().size();
    ks::Bstr verb(c.verb), parameters(c.parameters);
    EXPECT_EQ(app.IsAppVerb(verb.Get(), parameters.Get()), c.appVerb) << ks::ToUtf8(c.verb);
    EXPECT_EQ(app.Perform(verb.Get(), parameters.Get(), false), c.answer) << ks::ToUtf8(c.verb);
    EXPECT_EQ(log_, c.written) << ks::ToUtf8(c.verb);
    // A verb no component takes is named to the user.
    EXPECT_EQ(Messages().size(), shown + (c.appVerb ? 0 : 1)) << ks::ToUtf8(c.verb);
  }
  EXPECT_EQ(Messages().back(), u"No component can perform \"AssociateImporterExtensions\".");
  // A configuration path too long for a path is refused, not cut.
  ks::Bstr write(u"WriteConfigXML"), tooLong(ks::wstring(300, u'p'));
  log_.clear();
  EXPECT_FALSE(app.Perform(write.Get(), tooLong.Get(), false));
  EXPECT_TRUE(log_.empty());
}

TEST_F(AppVerbsTest, VerbGoesToTheLowestIdThatTakesIt) {
  RegisterSample(u"Library", u"5");
  RegisterSample(u"Control", u"1000");
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartWithLog();
  ks::Bstr add(u"AddNote"), notes(u"one,\"two, three\"");
  app.SwitchComponent(1000, false);
  ASSERT_TRUE(app.Perform(add.Get(), notes.Get(), false));
  EXPECT_EQ(app.ActiveComponentId(), 0);  // the lowest id of the three takers, made active
  int id = -1;
  EXPECT_TRUE(app.FindComponentForPerform(add.Get(), notes.Get(), &id));
  EXPECT_EQ(id, 0);
  // A member by name without arguments: the first component that knows it.
  ks::Bstr count(u"NoteCount");
  ks::Variant result;
  ASSERT_TRUE(app.ExecuteVerb(count.Get(), &result, ks::Variant::Missing(), ks::Variant::Missing(),
                              ks::Variant::Missing()));
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 2);
  ks::Bstr none(u"NoSuchMember");
  EXPECT_FALSE(app.ExecuteVerb(none.Get(), nullptr, ks::Variant::Missing(), ks::Variant::Missing(),
                               ks::Variant::Missing()));
  EXPECT_EQ(Messages().back(), u"No component can perform \"NoSuchMember\".");
}

TEST_F(AppVerbsTest, MemberArgumentsEndAtTheFirstMissingOne) {
  RegisterDocuments();
  KS3_App& app = StartWithLog();
  ks::Bstr print(u"PrintFile");
  // (text, missing, text) passes only the first text: PrintFile then lacks
  // its title and the call fails.
  EXPECT_FALSE(app.ExecuteVerb(print.Get(), nullptr, ks::Variant(u"a.3D"), ks::Variant::Missing(),
                               ks::Variant(u"ignored")));
  EXPECT_TRUE(app.ExecuteVerb(print.Get(), nullptr, ks::Variant(u"a.3D"), ks::Variant(u"A"), ks::Variant::Missing()));
  EXPECT_EQ(kestrane_test::DocumentCalls(app), u"PrintFile(a.3D|A);");
}

TEST_F(AppVerbsTest, CloseGoesToEveryComponentAndARefusalStopsTheWalk) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  RegisterSample(u"Control", u"1000");
  KS3_App& app = StartWithLog();
  ks::Bstr close(u"Close"), none(u""), keep(u"KeepOpen");
  EXPECT_TRUE(app.PerformOnAllComponents(close.Get(), none.Get(), false));
  EXPECT_TRUE(app.Perform(keep.Get(), none.Get(), false));
  EXPECT_FALSE(app.PerformOnAllComponents(close.Get(), none.Get(), false));
  EXPECT_EQ(kestrane_test::DocumentCalls(app), u"Close;KeepOpen;Close;");
}

}  // namespace
