// The markup graph: kinds, the tree and its selectors, user ids, the
// collection face, and a graph without a control.
#include "markups/tests/markup_fixture.h"
#include "viewer3d/gl/gl_drawable.h"

namespace {

using MarkupGraphTest = MarkupTest;

// "[id]", built by appending (GCC 12 misreads a concatenation here).
std::u16string IdSelector(LONG id) {
  // Square brackets select by system id, angle brackets by user id, and a bare word by kind or
  // all.
  std::u16string text(u"[");
  text.append(ks::ToUtf16(std::to_string(id)));
  text.append(u"]");
  return text;
}

TEST_F(MarkupGraphTest, KindNamesCreateTheirClasses) {
  struct Case {
    const char16_t* name;
    HRESULT hr;
    bool made;
  };
  // Kind names match in any case. An unknown or empty name still returns S_OK and only leaves the
  // output null, so callers must test the pointer and not the result code.
  const Case cases[] = {
      {u"distance", S_OK, true},       {u"DISTANCE", S_OK, true},       {u"Distance", S_OK, true},
      {u"note", S_OK, true},           {u"Note2D", S_OK, true},         {u"3PTANGLE", S_OK, true},
      {u"3ptcircle", S_OK, true},      {u"2PtDraftAngle", S_OK, true},  {u"MassProperties", S_OK, true},
      {u"vertex", S_OK, true},        {u"sceneextents", S_OK, true}, {u"FreeEdge", S_OK, true},
      {u"ruler", S_OK, false},         {u"", S_OK, false},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(graph->CreateMarkup(ks::Bstr(c.name), &made), c.hr) << ks::ToUtf8(c.name);
    EXPECT_EQ(made != nullptr, c.made) << ks::ToUtf8(c.name);
  }
}

TEST_F(MarkupGraphTest, AGraphNeverInitialisedAnswersWithClearedOutputs) {
  ks::ComPtr<ombra::MarkupGraph> bare = ks::MakeComObject<ombra::MarkupGraph>();
  ks::ComPtr<IUnknown> out;
  EXPECT_EQ(bare->CreateMarkup(ks::Bstr(u"distance"), &out), S_OK);
  EXPECT_FALSE(out);
  EXPECT_EQ(bare->GetFirst(&out), S_OK);
  EXPECT_FALSE(out);
  // GetLimits succeeds without writing here: the first and last values are still 1 and 6
  // afterwards. A caller has to give the box a meaningful start value itself.
  double box[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(bare->GetLimits(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]), S_OK);
  EXPECT_EQ(box[0], 1);
  EXPECT_EQ(box[5], 6);
  VARIANT_BOOL res = VARIANT_TRUE;
  // AddDistance works on the fixture's graph, so this is a finished markup. The refusal below is
  // due to the bare graph alone, and it shows in res, not in the HRESULT.
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  EXPECT_EQ(bare->InsertMarkup(d.Get(), &res), S_OK);
  EXPECT_EQ(res, 0);
  LONG n = -1;
  EXPECT_EQ(bare->ClearMarkup(ks::Bstr(u"all"), &n), S_OK);
  EXPECT_EQ(n, 0);
}

TEST_F(MarkupGraphTest, SelectorsRemoveByIdUserIdKindOrAll) {
  AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, u"Alpha");
  ks::ComPtr<IKS_MarkupDistance> second = AddDistance({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, u"beta");
  AddDistance({0, 0, 0}, {3, 0, 0}, {1.5, 1, 0}, u"gamma");
  AddDistance({0, 0, 0}, {4, 0, 0}, {2, 1, 0});
  LONG id = 0;
  second->GetSystemID(&id);
  struct Case {
    std::u16string selector;
    LONG removed;
  };
  // The rows run in order on the same four markups. The id removes beta, <ALPHA> removes Alpha
  // regardless of case, and <alpha> then finds nothing. DISTANCE takes the two that are left,
  // gamma and the one without a user id.
  const Case cases[] = {
      {u"[0]", 0}, {IdSelector(id), 1}, {u"<ALPHA>", 1}, {u"<alpha>", 0},
      {u"note", 0}, {u"DISTANCE", 2},
  };
  for (const Case& c : cases) {
    LONG n = -1;
    EXPECT_EQ(graph->ClearMarkup(ks::Bstr(c.selector.c_str()), &n), S_OK);
    EXPECT_EQ(n, c.removed) << ks::ToUtf8(c.selector);
  }
  EXPECT_EQ(Count(), 0);
  AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  LONG n = 0;
  graph->ClearMarkup(ks::Bstr(u"all"), &n);
  EXPECT_EQ(n, 2);
}

TEST_F(MarkupGraphTest, UserIdsKeepTheFirstAndGoWithTheirMarkup) {
  ks::ComPtr<IKS_MarkupDistance> first = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, u"M1");
  // A second markup with a user id already taken is still inserted, but the name keeps leading to
  // the first.
  AddDistance({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, u"M1");
  LONG firstId = 0;
  first->GetSystemID(&firstId);
  ks::ComPtr<IUnknown> found;
  graph->GetFromUserID(ks::Bstr(u"M1"), &found);
  ASSERT_TRUE(found);
  LONG id = 0;
  As<IKS_Markup>(found.Get())->GetID(&id);
  EXPECT_EQ(id, firstId);
  // Unlike the <ALPHA> selector, this lookup respects case. A miss also clears the pointer still
  // held from the lookup before.
  graph->GetFromUserID(ks::Bstr(u"m1"), &found);
  EXPECT_FALSE(found) << "user ids are looked up exactly";

  // Once the markup leaves, its name is free for the next one.
  LONG n = 0;
  // The system id singles out the first markup, since two were added as M1.
  graph->ClearMarkup(ks::Bstr(IdSelector(firstId).c_str()), &n);
  ASSERT_EQ(n, 1);
  ks::ComPtr<IKS_MarkupDistance> third = AddDistance({0, 0, 0}, {3, 0, 0}, {1, 1, 0}, u"M1");
  graph->GetFromUserID(ks::Bstr(u"M1"), &found);
  ASSERT_TRUE(found);
  LONG thirdId = 0;
  third->GetSystemID(&thirdId);
  // The name now leads to the third markup. The second, which lost M1 to the first, does not move
  // up when the name falls free.
  As<IKS_Markup>(found.Get())->GetID(&id);
  EXPECT_EQ(id, thirdId);
}

TEST_F(MarkupGraphTest, CollectionItemAndRemoveStayInBounds) {
  ks::ComPtr<IKS_MarkupDistance> a = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  AddDistance({0, 0, 0}, {2, 0, 0}, {1, 1, 0});
  ks::ComPtr<IKS_MarkupObj> item;
  graph->get_Item(-3, &item);
  ASSERT_TRUE(item);
  LONG id = 0, aId = 0;
  item->get_id(&id);
  a->GetSystemID(&aId);
  EXPECT_EQ(id, aId) << "an index below 0 counts as 0: the first inserted";
  // With two markups, index 2 is one past the end. Reading it gives null, and Remove(2) succeeds
  // without removing anything. Only negative indices are pulled into range.
  graph->get_Item(2, &item);
  EXPECT_FALSE(item);
  EXPECT_EQ(graph->Remove(2), S_OK);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(graph->Remove(0), S_OK);
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(Called("MarkupDelete(id " + std::to_string(aId) + ")")) << "Remove does not tell the control";
}

TEST_F(MarkupGraphTest, ClearLeavesNoTreeUntilInitAndRestartsIdsOnlyWhenNoMarkupLives) {
  ks::ComPtr<IKS_MarkupDistance> kept = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  graph->Clear();
  VARIANT_BOOL res = VARIANT_TRUE;
  ks::ComPtr<IKS_MarkupDistance> d = NewDistance();
  ASSERT_TRUE(d);
  // The same markup is offered twice: it is refused while the graph has no tree and accepted once
  // Init has built a new one, so a refusal does not spoil it.
  d->SetFirstPoint(0, 0, 0), d->SetSecondPoint(1, 0, 0), d->SetPosition(0, 1, 0);
  EXPECT_EQ(graph->InsertMarkup(d.Get(), &res), S_OK);
  EXPECT_EQ(res, 0);
  graph->Init(host->Control(), nullptr, &res);
  ASSERT_EQ(res, VARIANT_TRUE);
  graph->InsertMarkup(d.Get(), &res);
  EXPECT_EQ(res, 1);
  // `kept` still lives: a new markup must not take an id already in use.
  LONG keptId = 0, newId = 0;
  kept->GetSystemID(&keptId);
  ks::ComPtr<IKS_MarkupDistance> fresh = NewDistance();
  fresh->GetSystemID(&newId);
  EXPECT_NE(newId, keptId);
  // Every reference has to go before the graph is cleared and initialised again. A single survivor
  // would keep the counter running, as kept did above.
  d = nullptr, kept = nullptr, fresh = nullptr;
  graph->Clear();
  graph->Init(host->Control(), nullptr, &res);
  fresh = NewDistance();
  fresh->GetSystemID(&newId);
  EXPECT_EQ(newId, 1) << "with no markup alive the counter starts again";
}

TEST_F(MarkupGraphTest, OnlyTheFirstDrawOfTheProcessChecksCapabilities) {
  AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0});
  // The flag belongs to the module and not to a graph, so the first frame drawn clears it for
  // every graph in the process.
  EXPECT_TRUE(ombra::Module().firstDrawPending);
  ASSERT_TRUE(host->Render());
  EXPECT_FALSE(ombra::Module().firstDrawPending);
}

TEST_F(MarkupGraphTest, AMarkupOutlivingItsGraphFindsNoGraph) {
  ks::ComPtr<ombra::MarkupGraph> other = ks::MakeComObject<ombra::MarkupGraph>();
  // A second graph on the same control, so it can be destroyed while the fixture's graph and the
  // host live on.
  VARIANT_BOOL ok = VARIANT_FALSE;
  other->Init(host->Control(), nullptr, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  ks::ComPtr<IUnknown> made;
  other->CreateNamedMarkup(ks::Bstr(u"distance"), ks::Bstr(u"kept"), &made);
  ks::ComPtr<IKS_MarkupDistance> d = As<IKS_MarkupDistance>(made.Get());
  ASSERT_TRUE(d);
  d->SetFirstPoint(0, 0, 0), d->SetSecondPoint(1, 0, 0), d->SetPosition(0.5, 1, 0);
  VARIANT_BOOL res;
  other->InsertMarkup(made.Get(), &res);
  ASSERT_EQ(res, 1);
  other = nullptr;  // the graph goes; the markup stays with us
  EXPECT_EQ(Impl(d.Get())->Graph(), nullptr);
  // Each of these calls would normally involve the graph or its control. Without a graph they must
  // still succeed and not reach for the one that is gone.
  EXPECT_EQ(d->put_id(ks::Bstr(u"renamed")), S_OK);
  EXPECT_EQ(d->Delete(), S_OK);
  EXPECT_EQ(d->SetXText(ks::Bstr(u"still here")), S_OK);
}

TEST_F(MarkupGraphTest, PrintingSetsTheLabelScaleAndEndingResetsIt) {
  // The scale and the printing flag are global, not kept by the graph. Without EndPrinting the
  // factor of 3 would also apply to labels drawn on screen later.
  EXPECT_EQ(graph->StartPrinting(3.0f), S_OK);
  EXPECT_TRUE(ombra::Module().printing);
  EXPECT_EQ(GL_GetLabelScale(), 3.0f);
  EXPECT_EQ(graph->EndPrinting(), S_OK);
  EXPECT_FALSE(ombra::Module().printing);
  EXPECT_EQ(GL_GetLabelScale(), 1.0f);
}

}  // namespace
