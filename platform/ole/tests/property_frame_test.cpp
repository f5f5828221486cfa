// The property frame of an object without pages: shown with its caption and
// buttons, closed by the modal script; named pages are not built.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/storage.h"
#include "platform/com/comptr.h"
#include "platform/ole/property_frame.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

TEST(OlePropertyFrame, AnEmptyFrameShowsAndCloses) {
  ks::ComPtr<IStorage> object;  // any object: the frame shows no page of it
  ASSERT_EQ(ks::CreateMemoryStorage(object.Put()), S_OK);
  IUnknown* objects[] = {object.Get()};
  std::string caption;
  bool applyEnabled = true;
  ks::ui::ModalScript script;
  script
      .Inspect([&](HWND frame) {
        WCHAR text[128] = {};
        GetWindowTextW(frame, text, 128);
        caption = ks::ToUtf8(ks::WView(text));
        applyEnabled = IsWindowEnabled(GetDlgItem(frame, kPropertyFrameApply)) != FALSE;
      })
      .Click(IDOK);
  EXPECT_EQ(OleCreatePropertyFrame(nullptr, 0, 0, u"Kestrane Embedded Object", 1, objects, 0, nullptr, 0, 0, nullptr),
            S_OK);
  EXPECT_EQ(caption, "Kestrane Embedded Object Properties");
  EXPECT_FALSE(applyEnabled);
  // Headless without a script: Escape closes it.
  EXPECT_EQ(OleCreatePropertyFrame(nullptr, 0, 0, nullptr, 1, objects, 0, nullptr, 0, 0, nullptr), S_OK);
  CLSID page{};
  EXPECT_EQ(OleCreatePropertyFrame(nullptr, 0, 0, u"x", 1, objects, 1, &page, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(OleCreatePropertyFrame(nullptr, 0, 0, u"x", 0, nullptr, 0, nullptr, 0, 0, nullptr), E_INVALIDARG);
}

}  // namespace
