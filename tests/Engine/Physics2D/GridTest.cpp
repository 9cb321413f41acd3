/*
 * Checks contact detection and 2D queries against slow reference answers worked out in the test
 * itself. The first test builds seeded random scenes, steps the runtime once and compares the
 * pairs reported through contact callbacks with a double loop over the colliders; it then compares
 * circle and ray queries with a linear scan. Both references lean on the engine's own pairwise
 * shape tests, so the second test checks the overlap test against point sampling. Scenes and
 * queries draw from one seeded generator, so adding or reordering a draw changes everything drawn
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"

namespace {

using namespace engine;

using PairSet = std::set<std::pair<int, int>>;

// Collects the pairs entered in the last step (each pair once, by ids).
class PairSink : public Component {
 public:
  // The set belongs to the test and is shared by the sinks of the whole scene, so one step gathers
  // its contacts in one place.
  explicit PairSink(PairSet* pairs) : pairs_(pairs) {}

 protected:
  void OnContactEnter(Collider2D& self, Collider2D& other) override {
    // Both objects of a pair carry a sink, so a contact can be reported from either side. Keeping
    // the side with the lower id stores (3, 7) and drops (7, 3), the same form the brute force
    // loop builds.
    if (self.id() < other.id()) pairs_->insert({self.id(), other.id()});
  }

 private:
  PairSet* pairs_;
};

// Folds the pairs in the set's sorted order, so two equal sets give the same number whatever order
// the contacts arrived in.
uint64_t Hash(const PairSet& pairs) {
  uint64_t h = 1469598103934665603ULL;
  for (const auto& [a, b] : pairs) {
    h = (h ^ static_cast<uint64_t>(a)) * 1099511628211ULL;
    h = (h ^ static_cast<uint64_t>(b)) * 1099511628211ULL;
  }
  return h;
}

TEST(GridTest, GridFindsTheSamePairsAsBruteForce) {
  struct Case {
    uint64_t seed;
    int count;
    float minSize, maxSize;  // radius or half side
    bool rotate;
    float area;  // side of the square the colliders are spread over
    int bigOnes;  // colliders ten times larger than the rest
  } cases[] = {
      {1, 50, 0.2f, 0.6f, false, 10.f, 0},
      {2, 400, 0.1f, 1.5f, true, 40.f, 0},
      {3, 300, 0.5f, 0.5f, true, 5.f, 0},     // crowded: everything touches
      {4, 500, 0.05f, 0.3f, true, 100.f, 3},  // sparse with a few huge areas
      {5, 200, 0.01f, 2.f, false, 0.5f, 0},   // all on one spot
      {6, 600, 0.2f, 0.8f, true, 60.f, 12},
  };
  int fullBuffers = 0, emptyQueries = 0;
  for (const auto& c : cases) {
    Runtime runtime;
    PairSet found;
    Rng rng(c.seed, 11);
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < c.count; ++i) {
      auto* go = GameObject::Create("c" + std::to_string(i));
      go->transform().localPosition = {rng.Range(0.f, c.area), rng.Range(0.f, c.area), 0.f};
      if (c.rotate) go->transform().localRotation = glm::angleAxis(rng.Range(0.f, 6.2831853f), glm::vec3(0, 0, 1));
      go->layer = rng.Range(0, 3);
      float size = rng.Range(c.minSize, c.maxSize);
      // Applies to the objects created first. In case 4 a size of 0.05 to 0.3 becomes 0.5 to 3, in
      // a scene 100 wide.
      if (i < c.bigOnes) size *= 10.f;
      Collider2D* col;
      // The size is a circle's radius but half of a box's first side, hence the doubling. The
      // second side has its own draw and is not enlarged, so a big box is long and thin.
      if (rng.Range(0, 2) == 0)
        col = go->AddComponent<CircleCollider2D>(size);
      else
        col = go->AddComponent<BoxCollider2D>(glm::vec2(2 * size, rng.Range(c.minSize, c.maxSize) * 2));
      col->isTrigger = rng.Range(0, 3) == 0;
      go->AddComponent<PairSink>(&found);
      colliders.push_back(col);
    }
    // One rule between two layers and one for a layer with itself. They are set before the step,
    // and the reference loop asks for the same rules.
    Physics2D::IgnoreLayerCollision(1, 2);
    Physics2D::IgnoreLayerCollision(0, 0);
    // One step is enough: nothing touched before it, so each overlapping pair counts as newly
    // entered.
    runtime.Step(0.02);

    PairSet brute;
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        // The first index is the collider created earlier. The pair matches the sink's
        // low-id-first form because ids grow in order of creation.
        const Collider2D& a = *colliders[i];
        const Collider2D& b = *colliders[j];
        // A pair is expected here when at least one side is a trigger; two solid colliders are
        // left out.
        if (!a.isTrigger && !b.isTrigger) continue;
        if (Physics2D::GetIgnoreLayerCollision(a.layer(), b.layer())) continue;
        if (Physics2D::Overlaps(a, b)) brute.insert({a.id(), b.id()});
      }
    EXPECT_EQ(Hash(found), Hash(brute)) << "seed " << c.seed << ": " << found.size() << " pairs from the grid, "
                                        << brute.size() << " by brute force";
    // Two empty sets hash alike, so a scene without contacts would pass the check above without
    // proving anything.
    EXPECT_GT(brute.size(), 0u) << "seed " << c.seed << " tests nothing";

    // Queries through the grids find what a scan of every collider finds,
    // nearest first and ties by id; a buffer of 8 keeps the nearest 8.
    const LayerMask masks[] = {kAllLayers, Layers::MaskOf(1) | Layers::MaskOf(2)};
    for (int q = 0; q < 12; ++q) {
      const LayerMask mask = masks[q % 2];
      const glm::vec2 at{rng.Range(0.f, c.area), rng.Range(0.f, c.area)};
      // Scaled to the scene, so a query covers a similar share of it: 5 to 30 in an area of 100,
      // 0.025 to 0.15 in an area of 0.5. It also serves as the ray's length.
      const float radius = rng.Range(0.05f, 0.3f) * c.area;
      const float angle = rng.Range(0.f, 6.2831853f);
      const glm::vec2 dir{std::cos(angle), std::sin(angle)};
      Shape2D probe;
      probe.center = at;
      probe.radius = radius;
      struct Scanned {
        // Squared centre distance for circle queries, distance along the ray for rays. The square
        // is enough because the value is used for sorting alone.
        float order;
        int id;
      };
      std::vector<Scanned> near, crossed;
      for (const Collider2D* col : colliders) {
        if (!Layers::Contains(mask, col->layer())) continue;
        const Shape2D s = col->shape();
        // Nearness is measured to the collider's centre, not to its closest edge, so a large
        // collider that covers the query point can still sort late.
        const glm::vec2 d = s.center - at;
        if (ShapesOverlap(probe, s)) near.push_back({d.x * d.x + d.y * d.y, col->id()});
        float t;
        glm::vec2 normal;
        // The hit distance is read after a successful return only; before that it holds no value.
        if (RaycastShape(s, at, dir, radius, t, normal)) crossed.push_back({t, col->id()});
      }
      // Takes its list by value so that it can sort a copy. The id decides ties, since std::sort
      // promises no order for equal elements.
      auto firstIds = [](std::vector<Scanned> v) {
        std::sort(v.begin(), v.end(), [](const Scanned& x, const Scanned& y) {
          return x.order < y.order || (x.order == y.order && x.id < y.id);
        });
        std::vector<int> ids;
        for (size_t i = 0; i < v.size() && i < 8; ++i) ids.push_back(v[i].id);
        return ids;
      };
      std::array<Collider2D*, 8> found8{};
      std::array<RayHit2D, 8> hits8{};
      std::vector<int> overlapIds, rayIds;
      // The returned count limits the reading: slots past it still hold the null they started
      // with.
      for (int i = 0, n = Physics2D::OverlapCircle(at, radius, mask, found8); i < n; ++i)
        overlapIds.push_back(found8[static_cast<size_t>(i)]->id());
      for (int i = 0, n = Physics2D::RaycastAll(at, dir, radius, mask, hits8); i < n; ++i)
        rayIds.push_back(hits8[static_cast<size_t>(i)].collider->id());
      EXPECT_EQ(overlapIds, firstIds(near)) << "seed " << c.seed << " circle query " << q;
      EXPECT_EQ(rayIds, firstIds(crossed)) << "seed " << c.seed << " ray " << q;
      // Counts queries that returned 8 ids. Together with the checks after the loop this shows
      // that the 72 queries reached both a filled buffer and an empty answer.
      fullBuffers += overlapIds.size() == 8;
      emptyQueries += rayIds.empty();
    }
  }
  EXPECT_GT(fullBuffers, 10) << "the table tests full buffers";
  EXPECT_GT(emptyQueries, 0) << "and queries that find nothing";
}

TEST(GridTest, ShapeTestsAgreeWithSampling) {
  // Every shape pair of a seeded table against a fine sampling of the first
  // shape's area: overlap exactly when some sample lies inside both.
  Runtime runtime;
  Rng rng(77, 3);
  // Points on the border count as inside. For a box the offset is projected on its two axes and
  // compared with the half sides, which is right only while the axes have unit length.
  auto inside = [](const Shape2D& s, glm::vec2 p) {
    const glm::vec2 d = p - s.center;
    if (s.kind == Shape2D::Kind::Circle) return d.x * d.x + d.y * d.y <= s.radius * s.radius;
    return std::abs(d.x * s.axisX.x + d.y * s.axisX.y) <= s.half.x && std::abs(d.x * s.axisY.x + d.y * s.axisY.y) <= s.half.y;
  };
  int overlapping = 0, checked = 0;
  for (int i = 0; i < 300; ++i) {
    Shape2D s[2];
    for (auto& shape : s) {
      shape.center = {rng.Range(-2.f, 2.f), rng.Range(-2.f, 2.f)};
      if (rng.Range(0, 2) == 0) {
        shape.kind = Shape2D::Kind::Circle;
        shape.radius = rng.Range(0.2f, 1.5f);
      } else {
        shape.kind = Shape2D::Kind::Box;
        shape.half = {rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f)};
        const float a = rng.Range(0.f, 6.2831853f);
        shape.axisX = {std::cos(a), std::sin(a)};
        // The first axis turned by a quarter: (1, 0) gives (0, 1). This keeps the two axes
        // perpendicular and of unit length, as the projection above needs.
        shape.axisY = {-shape.axisX.y, shape.axisX.x};
      }
    }
    bool sampled = false;
    for (int y = -150; y <= 150 && !sampled; ++y)
      for (int x = -150; x <= 150 && !sampled; ++x) {
        // Steps of 0.01 reach 1.5 to each side of the first shape's centre, the upper bound of the
        // radii drawn above. Both loops stop at the first common point.
        const glm::vec2 p = s[0].center + glm::vec2(x, y) * 0.01f;
        sampled = inside(s[0], p) && inside(s[1], p);
      }
    const bool exact = ShapesOverlap(s[0], s[1]);
    // Sampling can miss a sliver of overlap, never invent one.
    if (sampled) {
      EXPECT_TRUE(exact) << "case " << i;
    }
    if (exact == sampled) ++checked;
    overlapping += exact;
  }
  // At least 291 of the 300 cases must agree, which leaves room for a few overlaps too thin for
  // the sampling. The next check makes sure that the table is not mostly separate shapes.
  EXPECT_GT(checked, 290);
  EXPECT_GT(overlapping, 50);
}

}  // namespace
