// IOrbis's contract: the slots its numbered members pin, and its dispatch
// table, whose rows must reach every slot but the reserved ones exactly
// once, each under a dispid that fits the slot. Positions count from 0
// after IDispatch's seven slots.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "platform/com/dispatchtable.h"
#include "testing/vtable_slots.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/src/orbis_dispatch.h"

namespace {

constexpr std::ptrdiff_t kIDispatchSlots = 7;
constexpr std::ptrdiff_t kFunctions = 271;
constexpr DISPID kNumberedBase = 0x60020000;

struct AfterIOrbis : IOrbis {
  virtual void Probe() = 0;
};

std::ptrdiff_t Position(std::ptrdiff_t slot) { return slot - kIDispatchSlots; }

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// One row of orbis_dispatch_rows.h with the position of the function it
// names.
struct Row {
  std::string name;
  ks::DispKind kind;
  DISPID dispid;
  std::ptrdiff_t position;
};

std::vector<Row> Rows() {
  using ks::testing::VtableSlot;
  std::vector<Row> rows;
#define KS_ORBIS_METHOD(member, id) \
  rows.push_back({#member, ks::DispKind::Method, id, Position(VtableSlot(&IOrbis::member))});
#define KS_ORBIS_OUTS(member, id) KS_ORBIS_METHOD(member, id)
#define KS_ORBIS_GET(property, id) \
  rows.push_back({#property, ks::DispKind::PropGet, id, Position(VtableSlot(&IOrbis::get_##property))});
#define KS_ORBIS_PUT(property, id) \
  rows.push_back({#property, ks::DispKind::PropPut, id, Position(VtableSlot(&IOrbis::put_##property))});
#include "viewer3d/src/orbis_dispatch_rows.h"
#undef KS_ORBIS_METHOD
#undef KS_ORBIS_OUTS
#undef KS_ORBIS_GET
#undef KS_ORBIS_PUT
  return rows;
}

const ks::DispatchTable& Table() { return KsDispatchTableOf(static_cast<IOrbis*>(nullptr)); }

TEST(IOrbisSlots, NumberedMembersSitWhereTheirNumbersSay) {
  const struct {
    ks::testing::SlotEntry member;
    std::ptrdiff_t position;
  } cases[] = {
      {KS_SLOT(IOrbis, KSNodeDelete), 194},
      {KS_SLOT(IOrbis, SceneGetKSNodeFromID), 195},
      {KS_SLOT(IOrbis, SceneGetAssemblyTreeXML), 196},
      {KS_SLOT(IOrbis, SceneDeselectAllNodes), 197},
      {KS_SLOT(IOrbis, SceneDeselectAllPMI), 198},
      {KS_SLOT(IOrbis, SceneViewByPMIPlane), 199},
      {KS_SLOT(IOrbis, SceneViewByAnnotationPlane), 200},
      {KS_SLOT(IOrbis, SceneGetAssemblyTreeStructureXML), 253},
      {KS_SLOT(IOrbis, SceneExport), 255},
      {KS_SLOT(IOrbis, SceneImportFileFromStorage), 256},
      {KS_SLOT(IOrbis, SceneImportFileTypedFromStorage), 257},
      {KS_SLOT(IOrbis, SceneImportTypedAsAssemblyFromStorage), 258},
      {KS_SLOT(IOrbis, SceneSaveXSectionXML), 259},
      {KS_SLOT(IOrbis, NewView2), 260},
      {KS_SLOT(IOrbis, get_KSGraphics), 261},
      {KS_SLOT(IOrbis, get_MarkupDecimalPlaces), 262},
      {KS_SLOT(IOrbis, put_MarkupDecimalPlaces), 263},
      // The seven the markup graph calls through the vtable, last.
      {KS_SLOT(IOrbis, GetMarkupFontProperties), 264},
      {KS_SLOT(IOrbis, GetMarkupFontColor), 265},
      {KS_SLOT(IOrbis, GetMarkupLabelColor), 266},
      {KS_SLOT(IOrbis, GetBackgroundBottomColor), 267},
      {KS_SLOT(IOrbis, ResetReferenceFrame), 268},
      {KS_SLOT(IOrbis, SetReferenceFrame), 269},
      {KS_SLOT(IOrbis, LoadWatermarkImage), 270},
  };
  for (const auto& c : cases) EXPECT_EQ(Position(c.member.slot), c.position) << c.member.name;
  EXPECT_EQ(Position(ks::testing::VtableSlot(&AfterIOrbis::Probe)), kFunctions) << "LoadWatermarkImage ends IOrbis";
}

TEST(OrbisDispatchTable, IsBuiltFromTheRowsInSlotOrder) {
  const std::vector<Row> rows = Rows();
  const auto entries = Table().Entries();
  ASSERT_EQ(entries.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(std::u16string(entries[i].name), Utf16(rows[i].name));
    EXPECT_EQ(entries[i].kind, rows[i].kind);
    EXPECT_EQ(entries[i].dispid, rows[i].dispid);
    if (i > 0) {
      EXPECT_GT(rows[i].position, rows[i - 1].position) << "rows follow the slots";
    }
  }
}

// The table and the interface have the same members: every function has a
// row, except the five reserved slots, which no name may reach.
TEST(OrbisDispatchTable, ReachesEveryFunctionButTheReservedOnce) {
  const std::set<std::ptrdiff_t> reserved = {
      Position(ks::testing::VtableSlot(&IOrbis::Reserved248)), Position(ks::testing::VtableSlot(&IOrbis::Reserved249)),
      Position(ks::testing::VtableSlot(&IOrbis::Reserved250)), Position(ks::testing::VtableSlot(&IOrbis::Reserved251)),
      Position(ks::testing::VtableSlot(&IOrbis::Reserved252))};
  EXPECT_EQ(reserved, (std::set<std::ptrdiff_t>{248, 249, 250, 251, 252}));

  std::set<std::ptrdiff_t> reached;
  for (const Row& row : Rows()) {
    EXPECT_TRUE(reached.insert(row.position).second) << row.name << ": a second row for position " << row.position;
    EXPECT_FALSE(reserved.contains(row.position)) << row.name << " reaches a reserved slot";
  }
  for (std::ptrdiff_t p = 0; p < kFunctions; ++p) {
    if (!reserved.contains(p)) {
      EXPECT_TRUE(reached.contains(p)) << "no row for position " << p;
    }
  }
  EXPECT_EQ(reached.size() + reserved.size(), static_cast<size_t>(kFunctions));
}

// A numbered member's dispid is its position (a put answers to its get,
// one slot before); the others ascend with the slots and stay below the
// numbered range; no two rows of one kind share a dispid, and every name
// finds its own dispid late-bound.
TEST(OrbisDispatchTable, EveryDispidFitsItsSlot) {
  const std::vector<Row> rows = Rows();
  DISPID lastOwn = 0;
  std::set<std::pair<DISPID, ks::DispKind>> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert({row.dispid, row.kind}).second) << "dispid " << row.dispid << " twice";
    const bool put = row.kind == ks::DispKind::PropPut;
    if (put) {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(rows[i - 1].name, row.name) << "a put follows its get";
      EXPECT_EQ(rows[i - 1].kind, ks::DispKind::PropGet);
      EXPECT_EQ(rows[i - 1].position, row.position - 1);
      EXPECT_EQ(rows[i - 1].dispid, row.dispid);
    }
    if (row.dispid >= kNumberedBase) {
      EXPECT_EQ(row.dispid, kNumberedBase + row.position - (put ? 1 : 0));
    } else {
      EXPECT_GT(row.dispid, 0);
      if (!put) {
        EXPECT_GT(row.dispid, lastOwn) << "dispids of their own ascend with the slots";
      }
      lastOwn = row.dispid;
    }

    std::u16string name = Utf16(row.name);
    LPOLESTR names[] = {name.data()};
    DISPID found = DISPID_UNKNOWN;
    EXPECT_EQ(Table().GetIDsOfNames(names, 1, &found), S_OK);
    EXPECT_EQ(found, row.dispid) << "the name is taken by another member";
  }
}

}  // namespace
