/*
 * Pins down what the 2D physics queries answer in small scenes built by hand: which colliders are
 * found, in what order, and what a buffer that is too small keeps. The fixture's helpers create
 * named objects, so that results can be compared as lists of names. Queries fill the caller's
 * array and return the number of slots used. The last two tests are about time: positions come
 * from a snapshot taken by a frame's first query, while colliders that appear, are disabled or are
 * destroyed change the answers at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Layers.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Runtime.h"

namespace {

using namespace engine;

class QueryTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so a scene starts with its own runtime. The
  // helpers create their objects without naming it, so it has to exist first.
  Runtime runtime;
  CircleCollider2D* Circle(const std::string& name, glm::vec2 at, float r, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = glm::vec3(at, 0.f);
    go->layer = layer;
    return go->AddComponent<CircleCollider2D>(r);
  }
  // The size holds full sides: {1, 4} centred on x = 5 reaches from 4.5 to 5.5, which the ray test
  // counts on. The rotation is given in degrees and turns the box about the z axis.
  BoxCollider2D* Box(const std::string& name, glm::vec2 at, glm::vec2 size, float degrees = 0.f) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = glm::vec3(at, 0.f);
    go->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    return go->AddComponent<BoxCollider2D>(size);
  }
  // Works for a buffer of any capacity. The count must be the one returned by the query that
  // filled the array, because later slots may be null or left over from an earlier query.
  template <size_t N>
  static std::vector<std::string> Names(const std::array<Collider2D*, N>& found, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(found[static_cast<size_t>(i)]->name());
    return names;
  }
};

TEST_F(QueryTest, AFullBufferKeepsTheNearestByDistanceThenId) {
  // Ten colliders at distances 9, 8, ... 0 from the query centre (created
  // farthest first), two of them tied at distance 3.
  for (int i = 9; i >= 0; --i) Circle("d" + std::to_string(i), {static_cast<float>(i), 0.f}, 0.5f);
  // Also 3 away, but on the other axis and created last, so its id is the highest of the scene.
  Circle("d3b", {0.f, 3.f}, 0.5f);
  std::array<Collider2D*, 4> four{};
  // The result counts the filled slots, here 4, and not the 11 colliders within reach.
  const int n = Physics2D::OverlapCircle({0, 0}, 20.f, kAllLayers, four);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Names(four, n), (std::vector<std::string>{"d0", "d1", "d2", "d3"}))
      << "d3 and d3b tie at 3: the lower id (d3, made first) wins the last place";

  std::array<Collider2D*, 32> all{};
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 20.f, kAllLayers, all), 11);
  // Without a slot to fill the answer is 0, even though 11 colliders match.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 20.f, kAllLayers, std::span<Collider2D*>()), 0);
}

// The expected names are in query order: centre distance first, then id. For the first case that
// is near and otherLayer tied at 1, trigger at 1.2 and turned at 3, although the bar's upper end
// already touches the circle at y = -1.
TEST_F(QueryTest, OverlapTable) {
  Circle("near", {1, 0}, 0.5f, 3);
  Circle("far", {10, 0}, 0.5f, 3);
  Circle("otherLayer", {0, 1}, 0.5f, 4);
  // Turned by 90 degrees it covers x from -0.1 to 0.1 and y from -5 to -1. Unturned, it would miss
  // the box query at x = 0.3 by nothing but its height, so the two bar cases check that rotation
  // is respected.
  Box("turned", {0, -3}, {4, 0.2f}, 90.f);  // a thin bar standing upright
  // Queries report triggers as well. Its nearest edge is at x = -0.7, out of reach of the circle
  // of radius 0.5 that just touches near.
  auto* trigger = Circle("trigger", {-1.2f, 0}, 0.5f, 3);
  trigger->isTrigger = true;
  struct Case {
    const char* what;
    bool box;
    glm::vec2 center;
    // A radius for circle queries but a full side for boxes: size 9 around x = 6 spans 1.5 to 10.5
    // and so just touches near, which ends at 1.5.
    float size;
    LayerMask mask;
    std::vector<std::string> expected;
  } cases[] = {
      {"circle, all layers", false, {0, 0}, 1.f, kAllLayers, {"near", "otherLayer", "trigger", "turned"}},
      {"circle, layer 3 only", false, {0, 0}, 1.f, Layers::MaskOf(3), {"near", "trigger"}},
      {"circle touching exactly", false, {0, 0}, 0.5f, Layers::MaskOf(3), {"near"}},
      {"nothing there", false, {5, 5}, 1.f, kAllLayers, {}},
      {"box reaching both", true, {6, 0}, 9.f, Layers::MaskOf(3), {"far", "near"}},
      {"box crossing the upright bar", true, {0.3f, -3}, 0.5f, kAllLayers, {"turned"}},
      {"box beside the bar", true, {0.5f, -3}, 0.5f, kAllLayers, {}},
  };
  for (const auto& c : cases) {
    std::array<Collider2D*, 8> found{};
    const int n = c.box ? Physics2D::OverlapBox(c.center, {c.size, c.size}, 0.f, c.mask, found)
                        : Physics2D::OverlapCircle(c.center, c.size, c.mask, found);
    EXPECT_EQ(Names(found, n), c.expected) << c.what;
  }
}

TEST_F(QueryTest, RaycastsSortByDistanceThenId) {
  Box("wall", {5, 0}, {1, 4});
  Circle("ball", {2, 0}, 0.5f);
  // The twins lie on either side of the x axis and touch it at x = 8, so a ray along the axis
  // meets both at the same distance with opposite normals.
  Circle("twinB", {8, 1}, 1.f);  // made first: lower id
  Circle("twinA", {8, -1}, 1.f);
  Circle("behind", {-3, 0}, 0.5f);
  std::array<RayHit2D, 8> hits{};
  // The direction has length 2, yet distances come back in world units: the ball is hit at 1.5.
  // The circle behind the origin is not hit, which leaves 4.
  const int n = Physics2D::RaycastAll({0, 0}, {2, 0}, 20.f, kAllLayers, hits);
  ASSERT_EQ(n, 4);
  struct Expect {
    const char* name;
    float distance;
    glm::vec2 normal;
  } expected[] = {{"ball", 1.5f, {-1, 0}}, {"wall", 4.5f, {-1, 0}}, {"twinB", 8.f, {0, -1}}, {"twinA", 8.f, {0, 1}}};
  for (int i = 0; i < n; ++i) {
    const RayHit2D& h = hits[static_cast<size_t>(i)];
    EXPECT_EQ(h.collider->name(), expected[i].name) << i;
    EXPECT_NEAR(h.distance, expected[i].distance, 1e-5f) << expected[i].name;
    EXPECT_NEAR(h.point.x, expected[i].distance, 1e-5f) << expected[i].name;
    EXPECT_NEAR(h.normal.x, expected[i].normal.x, 1e-5f) << expected[i].name;
    EXPECT_NEAR(h.normal.y, expected[i].normal.y, 1e-5f) << expected[i].name;
    // The fraction is the share of the ray's maximum length, for the ball 1.5 / 20 = 0.075.
    EXPECT_NEAR(h.fraction, expected[i].distance / 20.f, 1e-6f) << expected[i].name;
  }
  // Shorter rays, a buffer of one, a ray from inside, and no direction.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.4f, kAllLayers, hits), 1);
  std::array<RayHit2D, 1> one{};
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20.f, kAllLayers, one), 1);
  EXPECT_EQ(one[0].collider->name(), "ball");
  // Starts at the wall's centre. A ray that begins inside a collider reports it at distance 0.
  EXPECT_EQ(Physics2D::RaycastAll({5, 0}, {0, 1}, 1.f, kAllLayers, one), 1);
  EXPECT_EQ(one[0].collider->name(), "wall");
  EXPECT_EQ(one[0].distance, 0.f) << "starting inside";
  // A zero vector cannot be normalised, so such a ray hits nothing.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 20.f, kAllLayers, hits), 0);
}

TEST_F(QueryTest, QueriesSeeCollidersAsOfTheFramesFirstQuery) {
  auto* c = Circle("mover", {0, 0}, 0.5f);
  std::array<Collider2D*, 4> found{};
  // As the first query of the frame this one also fixes the positions that later queries see.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, kAllLayers, found), 1) << "a new collider is seen at once";
  c->transform().localPosition.x = 5;
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f, kAllLayers, found), 0) << "moved after this frame's first query";
  // Takes over changed transforms in the middle of a frame, without waiting for the next step.
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f, kAllLayers, found), 1);
  c->transform().localPosition.x = 9;
  runtime.Step(0.02);
  EXPECT_EQ(Physics2D::OverlapCircle({9, 0}, 0.1f, kAllLayers, found), 1) << "the next frame takes a new snapshot";
  c->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCircle({9, 0}, 0.1f, kAllLayers, found), 0) << "a disabled collider is gone at once";
  // Enabled again so that the last check depends on the destruction and not on the disabled state.
  c->SetEnabled(true);
  GameObject::Destroy(&c->gameObject());
  EXPECT_EQ(Physics2D::OverlapCircle({9, 0}, 0.1f, kAllLayers, found), 0) << "so is a destroyed one";
}

TEST_F(QueryTest, CollidersComingAndGoingOnOneLayerAreSeenAtOnceByQueriesOfThatLayer) {
  const LayerMask one = Layers::MaskOf(1), two = Layers::MaskOf(2);
  auto* a = Circle("a", {0, 0}, 0.5f, 1);
  auto* b = Circle("b", {0, 0}, 0.5f, 2);
  std::array<Collider2D*, 4> found{};
  // Asking both layers first gives each an answer that could wrongly survive the changes below.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, one, found), 1);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, two, found), 1);
  GameObject::Destroy(&b->gameObject());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, two, found), 0) << "gone from its layer at once";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, one, found), 1) << "the other layer's answer stands";
  Circle("c", {0, 0}, 0.5f, 2);
  // The query runs while the arguments are evaluated, so the array is filled before Names reads
  // it.
  EXPECT_EQ(Names(found, Physics2D::OverlapCircle({0, 0}, 0.1f, two, found)), std::vector<std::string>{"c"});
  // Moved to another layer, then gone: the layer it was on in the snapshot forgets it too.
  a->gameObject().layer = 3;
  GameObject::Destroy(&a->gameObject());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, one, found), 0);
  std::array<RayHit2D, 4> rays{};
  // The ray runs from x = -1 to 1, straight through the place where the destroyed collider stood.
  EXPECT_EQ(Physics2D::RaycastAll({-1, 0}, {1, 0}, 2, one, rays), 0);
}

}  // namespace
