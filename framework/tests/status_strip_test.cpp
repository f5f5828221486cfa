// The status strip as it lands in a component window's pixels: the band,
// its outline and lines, the text, a long text kept inside its rectangle,
// and only the band without a message; the host's query of the message.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/ks3_client_message.h"

#include "framework/tests/framework_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 200;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

class ComponentStatusStrip : public FrameworkTest {
 protected:
  void SetUp() override {
    host.Adopt(probe.Get());
    ASSERT_EQ(host.Start(), S_OK);
  }
  // The component window's pixels, painted afresh.
  void Paint() { rgb = host.Picture(&width, &height); }
  Rgb At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  static bool Dark(const Rgb& c) { return c.r < 100 && c.g < 100 && c.b < 100; }
  int DarkPixels(int left, int top, int right, int bottom) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) dark += Dark(At(x, y));
    return dark;
  }

  component_host::ComponentHost host{kWidth, kHeight};
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
};

TEST_F(ComponentStatusStrip, WithoutAMessageOnlyTheBand) {
  Paint();
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  const Rgb band{0xD2, 0xD2, 0xD2}, white{0xFF, 0xFF, 0xFF};
  for (int y = kHeight - 30; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(At(x, y), band) << x << "," << y;
  EXPECT_EQ(At(kWidth / 2, kHeight - 31), white) << "the band is 30 pixels high";
}

TEST_F(ComponentStatusStrip, AMessageIsFramedAndDrawn) {
  probe->SetClientMessage(u"Ready: 3 documents");
  Paint();
  const int top = kHeight - 25;
  EXPECT_EQ(At(100, top), (Rgb{0xBE, 0xBE, 0xBE})) << "the outline's top edge";
  EXPECT_EQ(At(5, top + 10), (Rgb{0xBE, 0xBE, 0xBE})) << "its left edge";
  EXPECT_EQ(At(kWidth - 5, top + 10), (Rgb{0xBE, 0xBE, 0xBE})) << "its right edge";
  EXPECT_EQ(At(200, top + 1), (Rgb{0xDC, 0xDC, 0xDC})) << "the light line under the top";
  EXPECT_EQ(At(6, top + 15), (Rgb{0xDC, 0xDC, 0xDC})) << "and beside the left";
  EXPECT_EQ(At(200, kHeight - 2), (Rgb{0xD2, 0xD2, 0xD2})) << "the band around it";
  EXPECT_GT(DarkPixels(7, top + 2, 150, top + 20), 20) << "the text, near its rectangle's left";
  EXPECT_EQ(DarkPixels(0, 0, kWidth, kHeight - 30), 0) << "nothing above the strip";
}

TEST_F(ComponentStatusStrip, ALongMessageStaysInsideItsRectangle) {
  std::u16string path = u"C:\\Documents\\Projects";
  for (int i = 0; i < 12; ++i) path += u"\\a folder with a long name";
  path += u"\\bracket.3D";
  probe->SetClientMessage(path.c_str());
  Paint();
  const int top = kHeight - 25;
  EXPECT_GT(DarkPixels(7, top + 2, kWidth - 6, top + 20), 20);
  EXPECT_EQ(DarkPixels(kWidth - 5, top, kWidth, top + 20), 0) << "cut with an ellipsis, not drawn past the frame";
}

TEST_F(ComponentStatusStrip, TheBackColourIsTheComponents) {
  probe->SetBackColor(0xFF2040A0);
  Paint();
  EXPECT_EQ(At(10, kHeight - 3), (Rgb{0x20, 0x40, 0xA0}));
}

// What the host reads is the message the strip shows, its whole length
// answered and the copy cut to the host's buffer.
TEST_F(ComponentStatusStrip, TheHostReadsTheMessage) {
  HWND window = host.ComponentWindow();
  WCHAR text[8] = {u'x'};
  EXPECT_EQ(SendMessageW(window, KS3_ClientMessageQuery(), 8, reinterpret_cast<LPARAM>(text)), 0);
  EXPECT_EQ(std::u16string(text), u"");
  probe->SetClientMessage(u"Ready: 3 documents");
  EXPECT_EQ(SendMessageW(window, KS3_ClientMessageQuery(), 8, reinterpret_cast<LPARAM>(text)), 18);
  EXPECT_EQ(std::u16string(text), u"Ready: ");
  EXPECT_EQ(SendMessageW(window, KS3_ClientMessageQuery(), 0, 0), 18) << "the length alone";
}

}  // namespace
