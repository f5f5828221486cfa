// The "commandbars" kind of language files: a bar layout read from XML
// into the command bars' form and loaded by the command bars from the
// module, and the layouts a reader must refuse.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/ui/command_bar_layout.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"

namespace {

namespace fs = std::filesystem;

// A 1 x 1 PNG, base64.
constexpr const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==";

// Puts the given bars and images into one layout with id 1000, the number under which the first
// test looks up the resource and loads the bars.
std::string LayoutFile(const std::string& inside) {
  return "<ksres version=\"1\"><commandbars id=\"1000\">" + inside + "</commandbars></ksres>";
}

// Each test gets a scratch folder of its own as the resource folder. The setting is made through a
// free function and would outlast the fixture, so TearDown takes it back.
class BarLayouts : public ::testing::Test {
 protected:
  void SetUp() override { VelSetResourceFolder(ks::ToUtf16(fs::path(folder_.path()).string()).c_str()); }
  void TearDown() override { VelSetResourceFolder(nullptr); }
  // Writes the text as 1033/name.ksres below the scratch folder and asks for name.dll of the same
  // language; the loader finds the XML by that base name. Null means that the file was refused.
  HMODULE Load(const std::string& name, const std::string& content) {
    fs::create_directories(fs::path(folder_.path()) / "1033");
    // The stream is a temporary, so it is closed and the content is on disk before the load in the
    // next statement.
    std::ofstream(fs::path(folder_.path()) / "1033" / (name + ".ksres"), std::ios::binary) << content;
    return VelLoadResourceDll(1033, ks::ToUtf16(name + ".dll").c_str());
  }
  ks::testing::ScratchFolder folder_;
};

// Follows one layout through two readers: first the resource is decoded and checked field by
// field, then real command bars load it from the same module.
TEST_F(BarLayouts, ALayoutReadsIntoBarsTheCommandBarsLoad) {
  const std::string file = LayoutFile(std::string(R"(
    <menubar id="1" title="Menu Bar">
      <popup caption="&amp;File">
        <button id="57601" caption="&amp;Open..." tooltip="Open" description="Opens a document"/>
        <button id="57665" caption="E&amp;xit" group="true"/>
        <popup caption="Recent"><button id="57616" caption="1"/></popup>
      </popup>
    </menubar>
    <toolbar id="2" title="Standard" visible="false">
      <button id="57601" caption="Open" style="2" icon="57600" enabled="0" checked="true"/>
      <splitbutton id="1080" caption="Vertex" parameter="1043"><button id="1043" caption="Vertex"/></splitbutton>
      <combobox id="1189" width="120"><item text="Microns"/><item text="Feet"/></combobox>
      <custom id="7000" default="1"/>
    </toolbar>
    <popupbar id="3" title="Context"><buttonpopup id="9" caption="More"/></popupbar>
    <image command="57600" size="24">)") + kPixelPng + "</image>");
  HMODULE module = Load("Bars", file);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1000), KsIntResource(ks::ui::kCommandBarsResourceType));
  ASSERT_NE(found, nullptr);
  ks::ui::CommandBarLayout layout;
  std::string why;
  ASSERT_TRUE(ks::ui::DecodeCommandBarLayout(LockResource(LoadResource(module, found)), SizeofResource(module, found),
                                             layout, &why))
      << why;
  // The sizes are asserted, not just expected, because the lines after them index into the
  // vectors.
  ASSERT_EQ(layout.bars.size(), 3u);
  EXPECT_EQ(layout.bars[0].kind, ks::ui::CommandBarKind::kMenuBar);
  ASSERT_EQ(layout.bars[0].controls.size(), 1u);
  const auto& file0 = layout.bars[0].controls[0];
  // The XML parser turns the entity into a plain ampersand, which stays in the caption as the
  // mnemonic mark.
  EXPECT_EQ(file0.caption, u"&File");
  ASSERT_EQ(file0.controls.size(), 3u);
  EXPECT_EQ(file0.controls[0].description, u"Opens a document");
  EXPECT_TRUE(file0.controls[1].beginGroup);
  EXPECT_EQ(file0.controls[2].controls[0].id, 57616);
  const auto& tools = layout.bars[1];
  EXPECT_FALSE(tools.visible);
  EXPECT_EQ(tools.controls[0].style, 2);
  EXPECT_EQ(tools.controls[0].iconId, 57600);
  // Flags are accepted as digits and as words: enabled is given as 0 here and checked as true.
  EXPECT_FALSE(tools.controls[0].enabled);
  EXPECT_TRUE(tools.controls[0].checked);
  EXPECT_EQ(tools.controls[1].type, ks::ui::CommandBarControlType::kSplitButtonPopup);
  // The parameter stays text even when it looks like a number.
  EXPECT_EQ(tools.controls[1].parameter, u"1043");
  EXPECT_EQ(tools.controls[2].items, (std::vector<ks::wstring>{u"Microns", u"Feet"}));
  EXPECT_EQ(tools.controls[2].width, 120);
  EXPECT_TRUE(tools.controls[3].defaultItem);
  EXPECT_EQ(layout.bars[2].controls[0].type, ks::ui::CommandBarControlType::kButtonPopup);
  ASSERT_EQ(layout.images.size(), 1u);
  EXPECT_EQ(layout.images[0].size, 24);

  // The window is created without WS_VISIBLE, so the test shows nothing on screen. It exists
  // because the command bars are reached through their window.
  HWND window = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_POPUP, 0, 0, 400, 80, nullptr, nullptr,
                                nullptr, nullptr);
  std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
  ASSERT_TRUE(bars->LoadLayout(module, 1000, &why)) << why;
  EXPECT_EQ(bars->Count(), 3u);
  // The layout's image belongs to command 57600, the icon number that the first toolbar button
  // names.
  EXPECT_TRUE(bars->HasImage(57600, true));
  DestroyWindow(window);
}

// Every case is well-formed XML with one fault in its content, so a null module comes from the
// layout rules and not from the parser.
TEST_F(BarLayouts, AMalformedLayoutKeepsTheFileFromLoading) {
  const struct {
    const char* what;
    std::string inside;
  } cases[] = {
      {"an unknown bar", "<sidebar id=\"1\"/>"},
      {"an unknown control", "<toolbar id=\"1\"><slider id=\"2\"/></toolbar>"},
      {"a style past 3", "<toolbar id=\"1\"><button id=\"2\" style=\"4\"/></toolbar>"},
      {"a flag that is no flag", "<toolbar id=\"1\"><button id=\"2\" group=\"yes\"/></toolbar>"},
      {"a button holding a control", "<toolbar id=\"1\"><button id=\"2\"><button id=\"3\"/></button></toolbar>"},
      {"a combo box holding a control", "<toolbar id=\"1\"><combobox id=\"2\"><button id=\"3\"/></combobox></toolbar>"},
      {"an image of 32 pixels", std::string("<image command=\"1\" size=\"32\">") + kPixelPng + "</image>"},
      {"an image that is no base64", "<image command=\"1\">not base64!</image>"},
      {"an image without a command", std::string("<image>") + kPixelPng + "</image>"},
      {"a bar id past 65535", "<toolbar id=\"65536\"/>"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own name, Bad0 to Bad9, so no result can come from the file of an earlier
    // case.
    EXPECT_EQ(Load("Bad" + std::to_string(n++), LayoutFile(c.inside)), nullptr) << c.what;
  }
  // The popups are nested kMaxCommandBarDepth deep and the button sits inside the innermost, which
  // puts it one level past the limit. With a limit of 16 it is the 17th control on the way down
  // from the bar.
  std::string deep = "<menubar id=\"1\">";
  for (int i = 0; i < ks::ui::kMaxCommandBarDepth; ++i) deep += "<popup caption=\"level\">";
  deep += "<button id=\"1\"/>";
  for (int i = 0; i < ks::ui::kMaxCommandBarDepth; ++i) deep += "</popup>";
  deep += "</menubar>";
  EXPECT_EQ(Load("Deep", LayoutFile(deep)), nullptr) << "drop-downs deeper than 16 levels";
}

}  // namespace
