// The 3D markup tests' fixture: the real 3D control with a box imported,
// markups of every kind read from one scene description into the control's
// markup graph, and a menu context.
//
//   class KsuiMarkupTree : public ksui_test::KsuiMarkupTest {};
//   TEST_F(KsuiMarkupTree, Lists) { ks::ComPtr<IKS_Markup> note = Markup(u"note"); ... }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "markups/iks_markup.h"
#include "platform/com/bstr.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/src/items/markup3d_menu.h"
#include "ui/tests/ui_fixture.h"
#include "viewer3d/iorbis.h"

namespace ksui_test {

// Each test gets its own control, box, scratch folder and menu context. Tests work through
// `control` and `context`; the objects that keep them usable stay private in the fixture.
class KsuiMarkupTest : public UiTest {
 protected:
  // The order matters: the base fixture first, then the host, then the pointer to its control, and
  // last the import, which needs both the control and the file written to the scratch folder.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    control = host_.control.Get();
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir_.File("box.qvm")));
    // Set to -1 beforehand, so an import that returns S_OK without writing a result is caught as
    // well.
    LONG result = -1;
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("box.qvm"))).Get(), &result), S_OK);
    ASSERT_NE(result, -1);
    Pump();
  }
  // A markup of the kind read from a scene description with every child
  // the kinds read, complete, in the scene when `insert`.
  ks::ComPtr<IKS_Markup> Markup(const WCHAR* type, bool insert = true) {
    // One text serves all kinds. It carries the children of every kind, and only TYPE differs from
    // call to call. For a distance the points 0 0 0 and 3 4 0 lie 5 apart.
    const std::string xml =
        "<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"" + ks::ToUtf8(type) +
        "\" VISIBLE=\"True\" UNITS=\" mm\" DECIMALS=\"2\"><ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND>"
        "<ks:VERTEX>1 1 1</ks:VERTEX><ks:POINT1>0 0 0</ks:POINT1><ks:POINT2>1 0 0</ks:POINT2>"
        "<ks:POINT3>0 1 0</ks:POINT3><ks:POINT>1 2 3</ks:POINT><ks:POINT3D>1 2 3</ks:POINT3D>"
        "<ks:BASEVECTOR>1 0 0</ks:BASEVECTOR><ks:UPVECTOR>0 1 0</ks:UPVECTOR><ks:DIRECTION>0 0 1</ks:DIRECTION>"
        "<ks:POSITION>1 1 0</ks:POSITION><ks:TEXT>a note</ks:TEXT><ks:MINPOINT>0 0 0</ks:MINPOINT>"
        "<ks:MAXPOINT>2 3 4</ks:MAXPOINT><ks:POSITIONX>1 0 0</ks:POSITIONX><ks:POSITIONY>0 1 0</ks:POSITIONY>"
        "<ks:POSITIONZ>0 0 1</ks:POSITIONZ><ks:VOLUME>24</ks:VOLUME><ks:SURFAREA>52</ks:SURFAREA>"
        "<ks:CENTERMASS>1 1.5 2</ks:CENTERMASS><ks:EDGEPOINTS><ks:POINT3D>0 0 0</ks:POINT3D>"
        "<ks:POINT3D>1 0 0</ks:POINT3D></ks:EDGEPOINTS></ks:MARKUP>";
    ks::ComPtr<IUnknown> made;
    // EXPECT instead of ASSERT, because the fatal checks need a function that returns void. On
    // failure the caller gets a null pointer and has to check it.
    EXPECT_EQ(control->SceneCreateMarkupXML(ks::Bstr::FromUtf8(xml).Get(), made.Put()), S_OK);
    ks::ComPtr<IKS_Markup> markup;
    if (made) made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    EXPECT_TRUE(markup) << ks::ToUtf8(type);
    if (markup && insert) {
      EXPECT_EQ(control->SceneInsertMarkup(markup.Get()), S_OK);
      // The id is read after the insertion and looked up in the scene, so later lookups by this id
      // can be relied on.
      LONG id = 0;
      markup->GetID(&id);
      ks::ComPtr<IUnknown> found;
      control->SceneGetMarkup(id, found.Put());
      EXPECT_TRUE(found) << ks::ToUtf8(type) << " is in the scene";
    }
    return markup;
  }
  // Hands out the address of the fixture's context, which is how tests see the flags a menu sets
  // on its creator.
  std::unique_ptr<ksui::Markup3DMenu> Menu(IKS_Markup* markup) {
    return ksui::CreateMarkup3DMenu(&context, control, markup);
  }
  // The markup must not be null and must offer IKS_Markup2.
  static bool Visible(IKS_Markup* markup) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    ks::ComPtr<IKS_Markup2> markup2;
    markup->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid());
    markup2->GetVisible(&visible);
    return visible == VARIANT_TRUE;
  }
  LONGLONG Window() const { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host_.Window())); }

  // A plain pointer borrowed from host_, valid from SetUp for as long as the host holds the
  // control.
  IOrbis* control = nullptr;
  ksui::MenuContext context;

  ControlHost& Host() { return host_; }
  ks::testing::ScratchFolder& Dir() { return dir_; }

 private:
  ControlHost host_;
  ks::testing::ScratchFolder dir_;
};

}  // namespace ksui_test
