/*
 * Checks how VelLoadInfo sorts a source text into a kind and a file type and derives its title,
 * location and URL parts. SetSource does the work and the getters report the result. A relative
 * name resolves against the current folder when no site is passed, or against the page address
 * that PageSite supplies.
 */
#include <gtest/gtest.h>

#include "platform/base/file.h"
#include "utility/vel_load_info.h"
#include "testing/fake_unknown.h"

namespace {

// A client site inside a web page.
class PageSite final : public ks::testing::FakeUnknown<IVelHostPageUrl> {
 public:
  // Keeps the pointer without copying, so the text must outlive the site; the test passes a
  // literal.
  explicit PageSite(const char16_t* url) : url_(url) {}
  // Allocates a new BSTR on each call, which the caller then owns and has to free.
  HRESULT STDMETHODCALLTYPE GetPageUrl(BSTR* url) override {
    *url = SysAllocString(url_);
    return S_OK;
  }

 private:
  const char16_t* url_;
};

TEST(VelLoadInfo, ClassifiesSourcesTitlesAndFileTypes) {
  WCHAR cwd[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, cwd);
  // Taken at run time because the last case expects the current folder in front of its relative
  // name.
  const ks::wstring current(cwd, n);
  // As the rows show, kind is 1 for URLs, 2 for paths and plain names, and 3 for UNC names. Type
  // depends on the exact spelling of the extension: ".PNG" gives 3 but ".Png" gives 0.
  struct Case {
    const char16_t* text;
    LONG kind;
    LONG type;
    const char16_t* title;
    ks::wstring location;
  } cases[] = {
      {u"C:\\dir\\a.3D", 2, 1, u"a", u"C:\\dir\\a.3D"},                       // drive path
      {u"/home/u/Model.xml", 2, 2, u"Model", u"/home/u/Model.xml"},           // POSIX absolute path
      {u"file:///home/u/My%20Model.3D", 1, 1, u"My Model", u"file:///home/u/My Model.3D"},
      {u"http://host/site/Model.3D?x=1", 1, 1, u"Model", u"http://host/site/Model.3D?x=1"},
      {u"https://host/Drawing.PNG", 1, 3, u"Drawing", u"https://host/Drawing.PNG"},
      {u"https://host/Drawing.Png", 1, 0, u"Drawing", u"https://host/Drawing.Png"},
      {u"\\\\server\\share\\dir\\a.emf", 3, 4, u"a", u"\\\\server\\share\\dir\\a.emf"},
      {u"\\dir\\a.3D", 5, 0, u"", u"\\dir\\a.3D"},
      {u"embed:doc1", 6, 0, u"", u"embed:doc1"},
      {u"mailto:x@y", 2, 0, u"mailto:x@y", u"mailto:x@y"},  // split as a name
      {u"parts/a.3D", 2, 1, u"a", current + u"/parts/a.3D"},                 // relative: current folder
  };
  for (const auto& c : cases) {
    VelLoadInfo info;
    info.SetSource(c.text, nullptr);
    EXPECT_EQ(info.GetKind(), c.kind) << ks::ToUtf8(c.text);
    EXPECT_EQ(info.GetFileType(), c.type) << ks::ToUtf8(c.text);
    EXPECT_EQ(info.GetTitle(), c.title) << ks::ToUtf8(c.text);
    EXPECT_EQ(info.GetLocation(), c.location) << ks::ToUtf8(c.text);
    // The given text stays as passed, even where the location is decoded or completed.
    EXPECT_EQ(info.GetGivenText(), c.text);
  }
}

TEST(VelLoadInfo, UrlAndUncParts) {
  VelLoadInfo info;
  // Host and port are split, so ":21" must not show up in HostName, and "%20" is decoded in the
  // path.
  info.SetSource(u"ftp://user:pw@files.example:21/pub/a%20b.3D#top", nullptr);
  EXPECT_EQ(info.Scheme(), u"ftp");
  EXPECT_EQ(info.HostName(), u"files.example");
  EXPECT_EQ(info.UserName(), u"user");
  EXPECT_EQ(info.Password(), u"pw");
  EXPECT_EQ(info.UrlPath(), u"/pub/a b.3D");
  EXPECT_EQ(info.ExtraInfo(), u"#top");
  // Reuses the object, so the FTP parts must be replaced. For a UNC name the host keeps its
  // backslashes and the path leaves out the file name, unlike the URL path above.
  info.SetSource(u"\\\\server\\share\\dir\\a.3D", nullptr);
  EXPECT_EQ(info.HostName(), u"\\\\server");
  EXPECT_EQ(info.UrlPath(), u"\\share\\dir");
  info.Clear();
  // -1 marks an empty object and differs from type 0, which a source with an unlisted extension
  // gets.
  EXPECT_EQ(info.GetKind(), -1);
  EXPECT_EQ(info.GetFileType(), -1);
  EXPECT_EQ(info.GetSource(), u"");
}

TEST(VelLoadInfo, RelativeNameResolvesAgainstTheHostingPage) {
  // The last segment, "page.htm", is dropped before "parts/a.3D" is appended.
  PageSite site(u"http://host/site/page.htm");
  EXPECT_TRUE(VelLoadInfo::IsHostedInBrowser(&site));
  VelLoadInfo info;
  info.SetSource(u"parts/a.3D", &site);
  EXPECT_TRUE(info.IsRelative());
  EXPECT_EQ(info.GetKind(), 1);
  EXPECT_EQ(info.GetSource(), u"http://host/site/parts/a.3D");
  EXPECT_EQ(info.GetTitle(), u"a");
  VelLoadInfo copy;
  copy = info;
  EXPECT_EQ(copy.GetSource(), info.GetSource());
}

}  // namespace
