#pragma once
// The collision world of one runtime: the colliders in it, their snapshot
// in per-layer uniform grids, the contact step and the queries (reached
// through Physics2D).
//
// Grids: each layer's colliders are counting-sorted into square cells by
// their centres; the cell is as wide as the layer's largest collider, so a
// neighbour of a collider lies in the cells its bounds touch, widened by half
// a cell. A few colliders far larger than the rest of their layer (an area
// among bullets) stay out of the cells and are tested against everything.
// A layer's grid is built when a pair of layers or a query first needs it.
// Nothing is allocated per step once the buffers have grown.
//
// On the worker threads (oneTBB, as many as engine::jobs allows): the
// snapshot's shapes, in fixed chunks of colliders, each into its own slot
// (with each chunk's spread of every layer, summed in chunk order), and the
// pair finding, in fixed chunks of the walked layer's members that each
// sort their own buffer; the chunks are merged by key, so the pairs, and
// the contacts told, are the same at any thread count. The contacts are
// told on the calling thread. The step and the queries run on the main
// thread.

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Layers.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Runtime.h"

namespace engine {

class Physics2DWorld {
 public:
  explicit Physics2DWorld(Runtime& runtime);
  ~Physics2DWorld();
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  int NextId() { return nextId_++; }
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);

  // The contact step (a FixedStep system of the runtime).
  void Step();
  void Sync();

  int Overlap(const Shape2D& query, LayerMask mask, std::span<Collider2D*> results);
  int Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask, std::span<RayHit2D> results);

  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  size_t colliderCount() const { return colliderCount_; }
  size_t contactCount() const;

 private:
  struct Body {
    Shape2D shape;
    Collider2D* collider;
    uint32_t id;
    float extent;  // half of the larger side of the bounds
    bool trigger;
  };
  // A body as the grid keeps it: the square of half side `extent` around
  // the centre of its bounds holds the bounds.
  struct Item {
    glm::vec2 center;
    float extent;
    int body;
  };
  // What the member lists and grids read of a body, side by side.
  struct Slot {
    int8_t layer;  // -1: not in the snapshot
    bool trigger;
  };
  // The sizes and spread of one layer's members in one chunk of the
  // snapshot, then of the whole layer.
  // A default one is empty.
  struct Spread {
    double sum = 0;  // of the extents
    float largest = 0;
    glm::vec2 lo{INFINITY}, hi{-INFINITY};  // of the centres
    int count = 0;  // members
    int first = 0;  // of the chunk's members, where the layer's run starts
    bool trigger = false;  // any of them a trigger
  };
  struct Grid {
    std::vector<int> members;  // body indices, in id order
    Spread spread;
    std::vector<Item> big;      // members kept out of the cells
    std::vector<int> cellStart;
    std::vector<Item> items;
    std::vector<int> cellOf;  // by member: its cell, -1 for a big one
    glm::vec2 origin{0.f};
    float inverseCell = 1.f;
    float reach = 0.f;  // largest extent of a member in the cells
    int nx = 0, ny = 0;
    bool hasTrigger = false;
    bool built = false;  // the cells are of this snapshot
  };
  struct Pair {
    uint64_t key;  // lower id, higher id
    int lo, hi;    // body indices
  };
  // Members [begin, end) of one layer looked up in another layer's grid (or
  // in their own, pairing each with the later ones).
  struct PairTask {
    int8_t walk, grid;
    bool needTrigger;  // the grid has no trigger: only the walker's triggers pair
    int begin, end;
  };
  struct Contact {
    uint64_t key;
    Collider2D* lo;
    Collider2D* hi;
    bool announced;  // enter was reported
    bool dead;       // ended outside the step (disable, destroy)
    int nextLo = -1;  // the next contact of lo, of hi (-1: none)
    int nextHi = -1;
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    int contact;  // index into contacts_ for enter and stay
    Collider2D* lo;
    Collider2D* hi;
  };
  struct Hit {
    float order;  // squared distance or ray distance
    uint32_t id;
    int body;
    float distance;
    glm::vec2 normal;
  };

  // A fresh snapshot for a query on the mask: rebuilt once a frame, and
  // again only when a collider of a layer in the mask joined or left.
  void EnsureSnapshot(LayerMask mask);
  // A collider of the layer joins or leaves: the layer's snapshot is stale.
  void MarkStale(int layer);
  // Closes the slots of removed colliders and merges in those that joined.
  void SettleMembers();
  // The shapes of the listed colliders [begin, end) into their slots.
  void TakeShapes(int begin, int end);
  void BuildGrid(Grid& grid);
  // Builds the grids of the layers in the mask not built for this snapshot.
  void EnsureGrids(LayerMask layers);
  template <class F>
  void Query(const Grid& grid, const Bounds2D& bounds, F&& visit) const;
  // This step's pairs, by key, into pairs_.
  void FindPairs();
  void RunPairTask(size_t task);
  // Threads each collider's contacts of the new list, in list order.
  void LinkContacts();
  void Deliver(Collider2D* self, Collider2D* other, EventKind kind, bool requireLive);
  static bool Live(const Collider2D* c) { return c->inWorld_ && !c->isDestroyed(); }

  Runtime& runtime_;
  int systemId_ = 0;
  int nextId_ = 1;
  uint32_t matrix_[kLayerCount];
  std::vector<Collider2D*> colliders_;  // in the world, by id; null: removed since the last snapshot
  std::vector<uint32_t> colliderIds_;   // their ids, kept for the empty slots too
  struct Joining {
    uint32_t id;
    Collider2D* collider;
  };
  std::vector<Joining> joining_;  // added out of id order since the last snapshot
  size_t emptySlots_ = 0;
  size_t firstEmpty_ = SIZE_MAX;  // the first slot emptied since then
  size_t colliderCount_ = 0;

  std::vector<Body> bodies_;  // the snapshot, one slot per listed collider (by id)
  std::vector<Slot> slots_;
  std::vector<Item> bodyItems_;
  std::vector<Spread> chunkSpread_;  // by chunk of the snapshot, then layer
  std::vector<int> chunkMembers_;    // by chunk of the snapshot: its members by layer
  Grid grids_[kLayerCount];
  LayerMask usedLayers_ = 0;
  LayerMask staleLayers_ = ~LayerMask{0};  // layers changed since the snapshot
  int64_t snapshotFrame_ = -1;

  std::vector<PairTask> pairTasks_;
  std::vector<std::vector<Pair>> taskPairs_;  // each task's pairs, by key
  std::vector<size_t> mergeAt_;
  std::vector<std::pair<uint64_t, size_t>> mergeHeads_;
  std::vector<Pair> pairs_;
  std::vector<Contact> contacts_, nextContacts_;
  uint32_t step_ = 0;  // counts the contact steps: a collider's list of contacts is of one step
  std::vector<Event> events_;
  std::vector<Hit> hits_;
};

}  // namespace engine
