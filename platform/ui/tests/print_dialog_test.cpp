// The Print dialog answered by the modal script.
#include "platform/ui/print_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "testing/scratch_folder.h"

namespace {

PRINTDLGW PrintRequest() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE;
  pd.nCopies = 1;
  return pd;
}

TEST(PrintDialog, OkGivesAPrinterDcWritingTheTypedFile) {
  ks::testing::ScratchFolder dir;
  const ks::wstring target = dir.Wide("out.pdf");
  ks::wstring printer;
  ks::ui::ModalScript script;
  script
      .Inspect([&](HWND d) {
        WCHAR text[256];
        GetDlgItemTextW(d, kPrintPrinterText, text, 256);
        printer = text;
        SetDlgItemTextW(d, kPrintOutputField, target.c_str());
      })
      .Click(IDOK);
  PRINTDLGW pd = PrintRequest();
  ASSERT_TRUE(PrintDlgW(&pd));
  EXPECT_EQ(printer, kVirtualPrinterName);
  ASSERT_NE(pd.hDC, nullptr);
  EXPECT_EQ(pd.hDevMode, nullptr);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_RASPRINTER);
  DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(pd.hDC, &doc), 0);
  ASSERT_GT(StartPage(pd.hDC), 0);
  ASSERT_GT(EndPage(pd.hDC), 0);
  ASSERT_GT(EndDoc(pd.hDC), 0);
  DeleteDC(pd.hDC);
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.pdf")));
}

TEST(PrintDialog, CancelEscapeAndBadSizesGiveNoDc) {
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    PRINTDLGW pd = PrintRequest();
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
  PRINTDLGW pd = PrintRequest();  // headless default: Escape
  EXPECT_FALSE(PrintDlgW(&pd));
  pd.lStructSize = 10;
  EXPECT_FALSE(PrintDlgW(&pd));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

}  // namespace
