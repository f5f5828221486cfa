// The line weld: its starting values, the texts it holds and releases, the
// values it stores unchecked, and the faces it does not answer.
#include <gtest/gtest.h>

#include "pmi/src/kinds/ks_line_weld.h"
#include "pmi/tests/note_fixture.h"

namespace {

using LineWeld = pmi_test::ComTest;
using pmi_test::MakeText;

using TextGet = HRESULT (STDMETHODCALLTYPE IKS_LineWeld::*)(IKS_PMIText**);
using TextPut = HRESULT (STDMETHODCALLTYPE IKS_LineWeld::*)(IKS_PMIText*);

// Pairs the getter and putter of each text property, so the tests below run the same checks on all
// six. A text property added to the interface is covered only once it has a row here.
const struct {
  const char* name;
  TextGet get;
  TextPut put;
} kTexts[] = {
    {"ArrowSideValue", &IKS_LineWeld::get_ArrowSideValue, &IKS_LineWeld::put_ArrowSideValue},
    {"ArrowSideLongitudinalValue", &IKS_LineWeld::get_ArrowSideLongitudinalValue,
     &IKS_LineWeld::put_ArrowSideLongitudinalValue},
    {"ArrowSideStaggeredValue", &IKS_LineWeld::get_ArrowSideStaggeredValue, &IKS_LineWeld::put_ArrowSideStaggeredValue},
    {"OtherSideValue", &IKS_LineWeld::get_OtherSideValue, &IKS_LineWeld::put_OtherSideValue},
    {"OtherSideLongitudinalValue", &IKS_LineWeld::get_OtherSideLongitudinalValue,
     &IKS_LineWeld::put_OtherSideLongitudinalValue},
    {"OtherSideStaggeredValue", &IKS_LineWeld::get_OtherSideStaggeredValue, &IKS_LineWeld::put_OtherSideStaggeredValue},
};

// Creates the weld through its class id, so the class registration is tested too. A failure is
// recorded but still returns, with a null pointer.
ks::ComPtr<IKS_LineWeld> MakeWeld() {
  ks::ComPtr<IKS_LineWeld> weld;
  EXPECT_EQ(CoCreateInstance(CLSID_KS_LineWeld, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_LineWeld>(),
                             weld.PutVoid()),
            S_OK);
  return weld;
}

TEST_F(LineWeld, StartsWithNoWeldNoSupplementNoFinishAndNoTexts) {
  auto weld = MakeWeld();
  ASSERT_TRUE(weld);
  LineWeldType type{};
  LineWeldSuppSymbolType arrowSupplement{}, otherSupplement{};
  // Starts from a real finish, so None has to come from the weld.
  LineWeldFinishSymbol finish = LineWeldFinishSymbol_Peening;
  EXPECT_EQ(weld->get_ArrowSideType(&type), S_OK);
  weld->get_ArrowSideSupplementType(&arrowSupplement);
  weld->get_OtherSideSupplementType(&otherSupplement);
  weld->get_ArrowSideFinishSymbol(&finish);
  EXPECT_EQ(type, LineWeldNone);
  EXPECT_EQ(arrowSupplement, LineWeldSuppl_None);
  EXPECT_EQ(otherSupplement, LineWeldSuppl_None);
  EXPECT_EQ(finish, LineWeldFinishSymbol_None);
  for (const auto& t : kTexts) {
    IKS_PMIText* got = reinterpret_cast<IKS_PMIText*>(1);
    EXPECT_EQ((weld.Get()->*t.get)(&got), S_OK) << t.name;
    EXPECT_EQ(got, nullptr) << t.name;
  }
}

TEST_F(LineWeld, KeepsEachTextPastTheCallersReleaseAndReleasesItOnANullPut) {
  auto weld = MakeWeld();
  // References on a text beyond the ones the test holds.
  auto others = [](IKS_PMIText* text) {
    // Release returns the count that is left, so the added reference cancels out and the 1 taken
    // off is the test's own. A text held by the test alone gives 0; once the weld holds it too, 1.
    text->AddRef();
    return text->Release() - 1;
  };
  for (const auto& t : kTexts) {
    ks::ComPtr<IKS_PMIText> mine = MakeText({u"5"});
    const ULONG alone = others(mine.Get());
    {
      // This second reference ends with the block, so the count taken after it shows the weld's
      // own reference and not the caller's.
      ks::ComPtr<IKS_PMIText> callers = mine;
      ASSERT_EQ((weld.Get()->*t.put)(callers.Get()), S_OK) << t.name;
    }
    EXPECT_EQ(others(mine.Get()), alone + 1) << t.name << ": the weld holds the text";
    ks::ComPtr<IKS_PMIText> got;
    (weld.Get()->*t.get)(got.Put());
    EXPECT_EQ(got.Get(), mine.Get()) << t.name;
    // Dropped before the last count, where it would otherwise show up as one more holder.
    got.Reset();
    EXPECT_EQ((weld.Get()->*t.put)(nullptr), S_OK) << t.name;
    (weld.Get()->*t.get)(got.Put());
    EXPECT_EQ(got, nullptr) << t.name;
    EXPECT_EQ(others(mine.Get()), alone) << t.name << ": the weld let its reference go";
  }
}

TEST_F(LineWeld, StoresAnyValueAndAnswersOnlyItsOwnFace) {
  auto weld = MakeWeld();
  // 99 is stored and read back unchanged, so code that reads the type cannot assume a named enum
  // value.
  EXPECT_EQ(weld->put_ArrowSideType(LineWeldType(99)), S_OK);
  LineWeldType type{};
  weld->get_ArrowSideType(&type);
  EXPECT_EQ(int(type), 99);
  weld->put_OtherSideSupplementType(LineWeldSuppl_Concave);
  LineWeldSuppSymbolType supplement{};
  weld->get_OtherSideSupplementType(&supplement);
  EXPECT_EQ(supplement, LineWeldSuppl_Concave);
  // The weld is not an annotation: asking for either annotation interface fails, and the output is
  // set to null as COM requires, so no junk pointer is left with the caller.
  for (const IID& iid : {ks::IidOf<IKS_Annotation>(), ks::IidOf<IKS_AnnotationPrivate>()}) {
    void* face = reinterpret_cast<void*>(1);
    EXPECT_EQ(weld->QueryInterface(iid, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
  }
  ks::ComPtr<IDispatch> dispatch;
  EXPECT_EQ(weld->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"OtherSideStaggeredValue")};
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  // Pins the number itself, since late-bound callers may keep a dispatch id. Renumbering the
  // interface's members would break them.
  EXPECT_EQ(id, 10);
}

}  // namespace
