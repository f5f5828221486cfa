// Workspace errors raised with the text of their code, and reported errors
// kept as the component's last error.
#include "components/mdoc/tests/mdoc_fixture.h"
#include "utility/vel_error.h"
#include "workspace/atelier3d_ids.h"

namespace mdoc_test {
namespace {

class MDocErrors : public MDocTest {
 protected:
  // A real workspace left with a failure of its own.
  ks::ComPtr<IWorkspace> Failed(bool badName) {
    ks::ComPtr<IWorkspace> ws = mdoc_->GetAutomationWorkspace()->CreateWorkspaceObject(false);
    VARIANT_BOOL ok = VARIANT_TRUE;
    if (badName)
      ws->ChangeFileName(ks::Bstr(u"plan.txt").Get(), &ok);
    else
      ws->Open(ks::Bstr(ks::ToUtf16(scratch_.File("missing.3D"))).Get(), WorkspaceOpenFlagSilentMode, &ok);
    EXPECT_EQ(ok, VARIANT_FALSE);
    return ws;
  }
  static std::string Title(IWorkspace* ws) {
    ks::ComPtr<IKSError> error;
    ws->get_LastError(error.Put());
    ks::Bstr title;
    if (error) error->get_Title(title.Out());
    return title.Get() ? ks::ToUtf8(ks::BstrView(title.Get())) : "";
  }
  std::pair<std::string, std::string> Raised(const char16_t* message, IWorkspace* ws) {
    try {
      mdoc_->RaiseWorkspaceError(message, ws);
    } catch (const VelError& e) {
      return {ks::ToUtf8(ks::WView(e.GetMessage())), ks::ToUtf8(ks::WView(e.GetDetails()))};
    }
    return {"(nothing raised)", ""};
  }
};

TEST_F(MDocErrors, WorkspaceCodesWithAndWithoutMessage) {
  Start();
  ks::ComPtr<IWorkspace> badName = Failed(true);
  ks::ComPtr<IWorkspace> missing = Failed(false);
  ks::ComPtr<IWorkspace> sound = mdoc_->GetAutomationWorkspace()->CreateWorkspaceObject(false);
  ASSERT_FALSE(Title(badName.Get()).empty());

  // With a message: the text of the code, the error's title as details.
  EXPECT_EQ(Raised(u"Cannot open", badName.Get()),
            std::make_pair(ks::ToUtf8(mdoc::MDocText(3006)), Title(badName.Get())));
  EXPECT_EQ(Raised(u"Cannot open", missing.Get()).first, ks::ToUtf8(mdoc::MDocText(3010)));
  // Without one: the error's own title and description.
  const auto bare = Raised(u"", badName.Get());
  EXPECT_EQ(bare.first, Title(badName.Get()));
  EXPECT_FALSE(bare.second.empty());
  // No error recorded: the message alone.
  EXPECT_EQ(Raised(u"Cannot open", sound.Get()), std::make_pair(std::string("Cannot open"), std::string()));
  EXPECT_EQ(Raised(u"Cannot open", nullptr), std::make_pair(std::string("Cannot open"), std::string()));
}

TEST_F(MDocErrors, ReportedFailuresAreShownAndKept) {
  Start();
  const HRESULT hr = mdoc_->Reported(u"KS_MDocComponent::Test", E_FAIL, []() -> HRESULT {
    throw VelError(u"The scene is damaged", u"line 3");
  });
  EXPECT_EQ(hr, E_FAIL);
  ASSERT_FALSE(answers_.texts.empty());
  EXPECT_EQ(answers_.texts.back(), mdoc::MDocFormat(mdoc::kTextMethodFailed, u"KS_MDocComponent::Test"));
  IKSError* last = mdoc_->GetLastErrorObject();
  ASSERT_NE(last, nullptr);
  ks::Bstr title, module;
  INT code = 0;
  last->get_Title(title.Out());
  last->get_ModuleName(module.Out());
  last->get_Code(&code);
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(title.Get())), "The scene is damaged");
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(module.Get())), "KS_MDoc.dll");
  EXPECT_EQ(code, static_cast<INT>(E_FAIL));
}

}  // namespace
}  // namespace mdoc_test
