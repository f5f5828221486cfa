// The polyline maker: collects pieces of line work per colour, stitches
// pieces that meet end to end into chains, and writes each colour as one
// polyline entity of one kernel part through ISceneGraph2.
//
//   Qiu_PolyLinesMaker maker(sceneGraph2);   // adopts that reference
//   maker.SetPart(partId);
//   maker.AddPolyLine(colour, line);         // any number of adds
//   maker.Flush();                           // one entity per colour
//
// Pieces are stitched in a fixed order: a chain begins with the first piece
// of its colour, grows forward from its end and then backward from its
// start, and the next chain begins with the first piece left over in the
// order of the start points' hash buckets. Points meet when they are the
// same Qiu_Point and fall into the same bucket: the hash is
// (ceil(x) + ceil(y)) mod 99, so points that straddle an integer line stay
// apart. In the entity each chain after the first starts with a move
// (stipple 2) and its segments carry stipple style + 10.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "import/sdk3d/helpers/qiu_geometry.h"
#include "utility/vel_pointer.h"

struct ISceneGraph2;

// The receiver of the polyline calls, as ISceneGraph2 takes them. The maker
// writes into a scene graph through it; tests and benchmarks may record.
class Qiu_LineSink {
 public:
  virtual ~Qiu_LineSink() = default;
  virtual void BeginPolyLine(int part) = 0;
  virtual void SetPointTolerance(int part, float tolerance) = 0;
  virtual void SetPolyLineColor(int part, float r, float g, float b) = 0;
  virtual void SetPolyLineStipple(int part, int stipple) = 0;
  virtual void AddPolyLinePoint(int part, const float xyz[3]) = 0;
  virtual void EndPolyLine(int part) = 0;
};

// The bucket of a point among the first 99 of 100: (ceil(y) + ceil(x)) as
// a 64-bit integer, modulo 99, made non-negative. A sum that no 64-bit
// integer holds (huge or not a number) counts as the most negative one.
int Qiu_PointHash(const Qiu_Point& p);

// A point as the sorter keeps it.
struct Qiu_SortPoint {
  double x, y, z;
};

// The output order of one colour: the stitched pieces, each possibly
// reversed, chain after chain.
class Qiu_ElementList {
 public:
  struct Entry {
    const Qiu_SortPoint* points;  // the piece's points as added
    uint32_t count;
    bool reversed;
    bool chainStart;  // the piece begins a new, disconnected run

    // The i-th point in drawing order.
    Qiu_Point At(size_t i) const {
      const Qiu_SortPoint& p = points[reversed ? count - 1 - i : i];
      return {p.x, p.y, p.z};
    }
    Qiu_Point Start() const { return At(0); }
    Qiu_Point End() const { return At(count - 1); }
  };

  // Starts the next chain; `newChain` marks its first piece as a new run.
  void BeginChain(bool newChain);
  void Append(const Qiu_SortPoint* points, uint32_t count, bool reversed) {
    entries_.push_back({points, count, reversed, false});
  }
  // Prepending puts the piece at the front of the current chain; the chain's
  // new-run mark moves with the front, so a chain grown backward still starts
  // with a move to its first point.
  void Prepend(const Qiu_SortPoint* points, uint32_t count, bool reversed) {
    front_.push_back({points, count, reversed, false});
  }
  // Closes the current chain.
  void EndChain();

  const std::vector<Entry>& Entries() const { return entries_; }
  void Reserve(size_t pieces) { entries_.reserve(pieces); }
  void Clear() {
    entries_.clear();
    front_.clear();
  }

 private:
  std::vector<Entry> entries_;
  // The current chain: the pieces prepended (front_, in reverse order)
  // and the ones appended (entries_ from chainBegin_ on).
  std::vector<Entry> front_;
  size_t chainBegin_ = 0;
  bool newChain_ = false;
};

// The pieces of one colour of one part.
class Qiu_PolyLineSorter {
 public:
  Qiu_PolyLineSorter(int part, const Qiu_Color& colour) : part_(part), colour_(colour) {}

  // Adds a copy of the piece's points (at least one).
  void Add(const Qiu_Point* points, size_t count);
  size_t Count() const { return added_.pieces.size(); }
  // Stitches every piece added since the last build into `out`, which
  // points into the sorter until the next build; afterwards the sorter
  // holds no new piece, so a second build gives nothing.
  void BuildChains(Qiu_ElementList* out);
  // Builds the chains and writes them as one polyline entity; nothing when
  // there are no pieces.
  void Write(Qiu_LineSink& sink);

  int Part() const { return part_; }
  const Qiu_Color& Colour() const { return colour_; }

  struct Span {
    const Qiu_SortPoint* points;
    uint32_t count;
  };

 private:
  // Points in blocks that never move, a piece's points side by side.
  struct Store {
    std::vector<std::unique_ptr<Qiu_SortPoint[]>> blocks;
    size_t used = 0, size = 0;  // of the last block
    std::vector<Span> pieces;
    void Clear() {
      blocks.clear();
      pieces.clear();
      used = size = 0;
    }
  };

  int part_;
  Qiu_Color colour_;
  Store added_;  // the pieces added since the last build
  Store builtPieces_;  // those of the last build
  Qiu_ElementList built_;
};

class Qiu_PolyLinesMaker {
 public:
  // Adopts one reference of `sceneGraph` (may be null: nothing is written).
  explicit Qiu_PolyLinesMaker(ISceneGraph2* sceneGraph);
  // Writes into `sink` instead of a scene graph (not owned).
  explicit Qiu_PolyLinesMaker(Qiu_LineSink* sink);
  ~Qiu_PolyLinesMaker();
  Qiu_PolyLinesMaker(const Qiu_PolyLinesMaker&) = delete;
  Qiu_PolyLinesMaker& operator=(const Qiu_PolyLinesMaker&) = delete;

  // Drops every collected piece and selects the part of the next batch;
  // false when there is nothing to write into.
  bool SetPart(int part);
  int Part() const { return part_; }

  // A piece whose start equals its end and that has fewer than three points
  // is dropped.
  void AddPolyLine(const Qiu_Color& colour, const Qiu_PolyLine& line);
  void AddPolyElement(const Qiu_Color& colour, const Qiu_PolyElement& piece);
  void AddText(const Qiu_Color& colour, const Qiu_Text& text);

  // Writes every colour, in colour order, as one polyline entity of its part.
  void Flush();

  size_t ColourCount() const { return sorters_.size(); }

 private:
  void Add(const Qiu_Color& colour, const Qiu_Point* points, size_t count);

  std::map<Qiu_Color, VelPointer<Qiu_PolyLineSorter>, Qiu_ColorLess> sorters_;
  ISceneGraph2* sceneGraph_ = nullptr;
  VelPointer<Qiu_LineSink> ownSink_;
  Qiu_LineSink* sink_ = nullptr;
  int part_ = -1;
};
