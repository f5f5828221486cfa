// The command line's document arguments, and parameter lists.
#include <algorithm>
#include <fstream>

#include "app/src/shell/command_line.h"
#include "app/tests/app_fixture.h"
#include "platform/base/path.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

class CommandLineTest : public AppTest {};

ks::wstring ProgramFolder() { return ks::ToUtf16(std::string(KESTRANE_BIN_DIR)); }

TEST_F(CommandLineTest, DocumentArgumentsBecomeOpenOrPrintFile) {
  RegisterDocuments();
  const std::string existing = scratch_.File("Bracket Plate.3D");
  std::ofstream(existing) << "x";
  const ks::wstring file = ks::ToUtf16(existing);
  const ks::wstring tooLong = u"/tmp/" + ks::wstring(300, u'l') + u".3D";
  const struct {
    std::vector<ks::wstring> args;
    bool handled;
    ks::wstring calls;
    bool cannotOpen;
  } cases[] = {
      {{u"kestrane"}, false, u"", false},
      {{u"kestrane", u""}, false, u"", false},
      {{u"kestrane", file}, true, u"Open(\"" + file + u"\"|Bracket Plate.3D);", false},
      {{u"kestrane", u"-p", file}, true, u"PrintFile(\"" + file + u"\"|Bracket Plate.3D);", false},
      {{u"kestrane", u"/P", file}, true, u"PrintFile(\"" + file + u"\"|Bracket Plate.3D);", false},
      {{u"kestrane", u"-p"}, false, u"", false},
      // A bare name lies in the program's folder; a relative folder is kept.
      // The document component answers for a file it cannot open itself:
      // the call was made, so the start page stays away.
      {{u"kestrane", u"Nowhere.3D"}, true, u"Open(\"" + ProgramFolder() + u"/Nowhere.3D\"|Nowhere.3D);", false},
      {{u"kestrane", u"parts/Nowhere.3D"}, true, u"Open(\"parts/Nowhere.3D\"|Nowhere.3D);", false},
      // Too long to hold whole: refused, never cut into another path.
      {{u"kestrane", tooLong}, false, u"", true},
      {{u"kestrane", u"-Embedding"}, true, u"", false},
  };
  for (const auto& c : cases) {
    answers_.texts.clear();
    KS3_App& app = StartApp(c.args);  // the start handles the command line
    EXPECT_EQ(kestrane_test::DocumentCalls(app), c.calls) << ks::ToUtf8(c.args.back());
    const auto shown = [&](const ks::wstring& text) {
      return std::find(Messages().begin(), Messages().end(), text) != Messages().end();
    };
    EXPECT_EQ(shown(u"The document \"" + c.args.back() + u"\" cannot be opened."), c.cannotOpen)
        << ks::ToUtf8(c.args.back());
    // Without a handled document the start ends with "GoStartPage", which no component here has.
    EXPECT_EQ(shown(u"No component can perform \"GoStartPage\"."), !c.handled) << ks::ToUtf8(c.args.back());
    if (c.args.size() > 1 && c.args[1] == u"-Embedding") EXPECT_EQ(app.ActiveComponentId(), 15);
    app.Terminate();
  }
}

TEST_F(CommandLineTest, ADocumentOnTheCommandLineKeepsTheHomePageAway) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  const std::string existing = scratch_.File("a.3D");
  std::ofstream(existing) << "x";
  KS3_App& app = StartApp({u"kestrane", ks::ToUtf16(existing)});
  EXPECT_EQ(app.ActiveComponentId(), 15);
  EXPECT_TRUE(Messages().empty());  // no "GoStartPage" was asked
}

TEST_F(CommandLineTest, DocumentNoComponentOpensIsNamedToTheUser) {
  RegisterSample(u"Home", u"0");
  StartApp({u"kestrane", u"/d/a.3D"});
  EXPECT_EQ(Messages(), (std::vector<ks::wstring>{u"No component can perform \"Open\".",
                                                  u"The document \"/d/a.3D\" cannot be opened.",
                                                  u"No component can perform \"GoStartPage\"."}));
}

TEST(CommandLine, GetParameterReadsQuotedAndPlainItems) {
  const struct {
    const char16_t* list;
    int index;
    int size;
    const char16_t* item;
  } cases[] = {
      {u"a,\"b, c\",d", 0, 64, u"a"},
      {u"a,\"b, c\",d", 1, 64, u"b, c"},
      {u"a,\"b, c\",d", 2, 64, u"d"},
      {u"a,\"b, c\",d", 3, 64, u""},     // past the last item
      {u"\"\"\"x\",y", 0, 64, u"x"},     // further leading quotes are passed over
      {u"\"open", 0, 64, u"open"},       // no closing quote: to the end
      {u"alpha,beta", 1, 3, u"be"},      // at most size - 1 characters
      {u"", 0, 64, u""},
      {u",", 1, 64, u""},
  };
  for (const auto& c : cases) {
    WCHAR buffer[64];
    std::fill_n(buffer, 64, u'#');
    KS3_App::GetParameter(c.list, c.index, buffer, c.size);
    EXPECT_EQ(ks::WView(buffer), ks::WView(c.item)) << ks::ToUtf8(c.list) << " " << c.index;
  }
  EXPECT_EQ(kestrane::GetFileNameFromPath(u"/a/b/c.3D"), u"c.3D");
  EXPECT_EQ(kestrane::GetFileNameFromPath(u"C:\\a\\"), u"");
}

}  // namespace
