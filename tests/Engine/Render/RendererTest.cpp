/*
 * Runs small scenes through the renderer and checks the draw calls that reach a recording backend,
 * so batching, order and geometry are compared as numbers, not as an image. The fixture sets the
 * screen size, sorting layers and main atlas, which are shared static state, and adds one camera.
 * A test then adds objects, calls runtime.Step and reads backend.calls or renderer.stats(). The
 * calls describe the latest frame only, so anything needed from an earlier frame has to be copied
 * before the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh2D.h"
#include "Engine/Render/RecordingBackend.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Render/RenderTestScene.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::RecordingBackend;
using engine::Renderer;
using engine::SortingLayers;
using engine::Sprite2D;

class RendererTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the runtime already exists when the camera
  // object is created. Backend and screen must have the same size, or the pixel positions expected
  // below would not hold.
  RendererTest() : backend(200, 400), renderer(runtime, backend) {
    engine::Screen::SetSize(200, 400);
    SortingLayers::Reset();
    engine::SpriteAtlas::SetMain(rendertest::MakeAtlas());
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->orthographicSize = 20;  // 20 x 40 world units on a 200 x 400 screen: 10 pixels a unit
    cam->transform().localPosition = {0, 0, -10};
    camera = cam;
  }
  // Clears the static state so that the next test does not inherit it. This body runs before the
  // members are destroyed, while the runtime and its objects still exist.
  ~RendererTest() override {
    engine::SpriteAtlas::SetMain(nullptr);
    engine::Screen::Reset();
    SortingLayers::Reset();
  }

  // The key must name a sprite of the test atlas. The order of calls matters: creation order
  // settles ties in the draw order.
  Sprite2D* AddSprite(const std::string& name, const char* key, glm::vec2 at) {
    auto* s = GameObject::Create(name)->AddComponent<Sprite2D>();
    s->sprite = engine::SpriteAtlas::Get(key);
    s->transform().localPosition = {at, 0};
    return s;
  }

  // Names of the sprites in the order their quads were submitted, found by
  // each sprite's unique red channel.
  std::vector<std::string> DrawOrder(const std::vector<std::pair<std::string, Sprite2D*>>& sprites) {
    std::vector<std::string> order;
    for (const auto& call : backend.calls) {
      // Skips the camera's clear quad, which is written without blending.
      if (call.state.blend != engine::BlendMode::Alpha) continue;
      // Four vertices make a quad and its first one identifies the sprite. A sliced sprite would
      // be listed once for each piece, and two sprites of equal colour would both be listed for
      // each quad.
      for (size_t v = 0; v < call.vertices.size(); v += 4)
        for (const auto& [name, s] : sprites)
          if (call.vertices[v].color == s->color.ToRgba8()) order.push_back(name);
    }
    return order;
  }

  // Declaration order matters: the renderer is given the runtime and the backend, so it is built
  // after them and destroyed before them.
  engine::Runtime runtime;
  RecordingBackend backend;
  Renderer renderer;
  Camera* camera = nullptr;
};

// The keys apply in turn: layer, sortingOrder, height in a y-sorted layer, then creation.
// unitFront has the greatest height of the units (8) but draws last because its order is 1;
// unitMid and unitTwin tie at height 0, so the one created first draws first.
TEST_F(RendererTest, DrawOrderBySortingLayerOrderHeightAndCreation) {
  const int ground = SortingLayers::Define("Ground");
  // In a y-sorted layer greater y draws first, so lower objects cover those behind them.
  const int units = SortingLayers::Define("Units", /*ySorted=*/true);
  struct Case {
    const char* name;
    int layer;
    int order;
    float y;
  };
  // Listed in creation order; the expected draw order is below.
  const Case cases[] = {
      {"unitHigh", units, 0, 5.f},   {"unitLow", units, 0, -5.f},  {"unitMid", units, 0, 0.f},
      {"unitFront", units, 1, 8.f},  {"groundB", ground, 2, 0.f},  {"groundA", ground, 1, 0.f},
      {"defaultLate", 0, 0, -9.f},   {"defaultFirst", 0, -1, 9.f}, {"unitTwin", units, 0, 0.f},
      {"groundTieA", ground, 3, 1.f}, {"groundTieB", ground, 3, -1.f},
  };
  std::vector<std::pair<std::string, Sprite2D*>> sprites;
  int n = 0;
  for (const Case& c : cases) {
    Sprite2D* s = AddSprite(c.name, "red", {0, c.y});
    s->sortingLayer = c.layer;
    s->sortingOrder = c.order;
    // Counting from 1 gives each sprite its own red byte, 1 to 11, which DrawOrder uses to tell
    // them apart.
    s->color = {(++n) / 255.f, 0, 0, 1};
    sprites.emplace_back(c.name, s);
  }
  runtime.Step(1.0 / 60);
  EXPECT_EQ(DrawOrder(sprites),
            (std::vector<std::string>{"defaultFirst", "defaultLate", "groundA", "groundB", "groundTieA",
                                      "groundTieB", "unitHigh", "unitMid", "unitTwin", "unitLow", "unitFront"}));
  EXPECT_EQ(renderer.stats().drawables, static_cast<int>(std::size(cases)));
}

TEST_F(RendererTest, OneDrawCallPerRunOfTextureBlendAndClip) {
  // Background quad and three sprites on the atlas: one run.
  AddSprite("a", "red", {0, 0});
  AddSprite("b", "panel", {1, 1});
  Sprite2D* c = AddSprite("c", "halves", {2, 2});
  runtime.Step(1.0 / 60);
  ASSERT_EQ(backend.calls.size(), 2u);  // the clear quad writes without blending
  EXPECT_EQ(backend.calls[0].state.blend, engine::BlendMode::None);
  // Three quads of four vertices: the panel is not in sliced mode here, so it is a single quad
  // too.
  EXPECT_EQ(backend.calls[1].vertices.size(), 12u);
  EXPECT_EQ(backend.calls[1].textureName, "test-atlas");

  // A tinted sprite adds its tint pass (its silhouette) right after itself.
  c->tintAmount = 0.5f;
  c->tint = engine::Color::Red();
  AddSprite("d", "red", {3, 3});
  runtime.Step(1.0 / 60);
  // Clear quad, then a to c, then the silhouette of c, then d. The silhouette is another texture,
  // so it ends the run and d needs its own call although it shares the atlas.
  ASSERT_EQ(backend.calls.size(), 4u);
  EXPECT_EQ(backend.calls[2].textureName, "test-atlas#silhouette");
  EXPECT_EQ(backend.calls[2].vertices[0].color, (engine::Rgba8{255, 0, 0, 128}));
  EXPECT_EQ(backend.calls[3].vertices.size(), 4u);
  EXPECT_EQ(renderer.stats().drawCalls, 4);

  // A second camera on the left half clips what it draws.
  auto* left = GameObject::Create("left")->AddComponent<Camera>();
  left->rect = {0, 0, 0.5f, 1};
  // The greater depth draws later, which puts this camera's calls at the back of the list. Half of
  // the 200 pixel width gives the clip width of 100.
  left->depth = 1;
  left->clearFlags = engine::CameraClear::Nothing;
  runtime.Step(1.0 / 60);
  ASSERT_GT(backend.calls.size(), 4u);
  const auto& last = backend.calls.back();
  EXPECT_TRUE(last.state.clipped);
  EXPECT_EQ(last.state.clip, (engine::RectInt{0, 0, 100, 400}));
}

TEST_F(RendererTest, CullsWhatNoCameraSeesAndSkipsInactiveObjects) {
  AddSprite("seen", "red", {0, 0});
  // The view reaches 10 units to each side of the origin, so x = 100 is outside. The next two
  // sprites lie inside it and are skipped for being inactive or disabled.
  AddSprite("far", "red", {100, 0});
  Sprite2D* hidden = AddSprite("hidden", "red", {1, 0});
  hidden->gameObject().SetActive(false);
  Sprite2D* off = AddSprite("off", "red", {2, 0});
  off->SetEnabled(false);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(renderer.stats().drawables, 1);
}

TEST_F(RendererTest, SpriteGeometryFollowsPivotScaleFlipAndSlicing) {
  // "red" is 8 x 8 pixels at 10 pixels a unit: 0.8 units; the camera maps
  // one unit to 10 screen pixels with the world origin at (100, 200).
  Sprite2D* s = AddSprite("s", "red", {1, 2});
  s->transform().localScale = {2, 1, 1};
  runtime.Step(1.0 / 60);
  ASSERT_EQ(backend.calls.size(), 2u);
  // A copy, because the next step replaces the recorded calls.
  auto v = backend.calls[1].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Scale 2 makes the sprite 1.6 units wide around x = 1, so its edges are at pixels 102 and 118.
  // Screen y grows downwards, hence the subtraction: the lower edge at 1.6 units is at pixel 184.
  EXPECT_FLOAT_EQ(v[0].position.x, 100 + 10 * (1 - 0.8f));  // lower-left corner
  EXPECT_FLOAT_EQ(v[0].position.y, 200 - 10 * (2 - 0.4f));
  EXPECT_FLOAT_EQ(v[2].position.x, 100 + 10 * (1 + 0.8f));
  EXPECT_FLOAT_EQ(v[2].position.y, 200 - 10 * (2 + 0.4f));
  const float u0 = v[0].uv.x, u1 = v[2].uv.x;
  EXPECT_LT(u0, u1);

  s->flipX = true;
  runtime.Step(1.0 / 60);
  v = backend.calls[1].vertices;
  EXPECT_FLOAT_EQ(v[0].uv.x, u1);
  EXPECT_FLOAT_EQ(v[2].uv.x, u0);

  // A sliced panel of 4 x 2 units keeps its 0.4-unit borders: 9 pieces.
  s->sprite = engine::SpriteAtlas::Get("panel");
  s->flipX = false;
  s->mode = engine::SpriteDrawMode::Sliced;
  s->size = {4, 2};
  // The earlier x scale of 2 would double the piece widths measured below.
  s->transform().localScale = {1, 1, 1};
  runtime.Step(1.0 / 60);
  v = backend.calls[1].vertices;
  ASSERT_EQ(v.size(), 36u);
  // Four vertices a piece, so v[4] starts the second one. Its width is 4 units less two borders of
  // 0.4.
  EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 4.f);     // left border piece: 0.4 units
  EXPECT_FLOAT_EQ(v[6].position.x - v[4].position.x, 32.f);    // the stretched middle: 3.2 units
}

TEST_F(RendererTest, CanvasPassDrawsAfterCamerasAndClaimsItsSprites) {
  struct Pass : engine::CanvasPass {
    GameObject* root = nullptr;
    int drawnAt = -1;
    RecordingBackend* backend = nullptr;
    // Walks up the parents, so the root and all its descendants belong to the pass. The cameras
    // leave out what is owned here; otherwise ui would appear twice in the draw order.
    bool Owns(const GameObject& o) const override {
      for (const GameObject* p = &o; p; p = p->parent())
        if (p == root) return true;
      return false;
    }
    void Draw(engine::RenderContext& context) override {
      // Batches already in the list when the pass starts; at least one shows that a camera has
      // drawn before it.
      drawnAt = static_cast<int>(context.list.batches().size());
      for (auto* s : root->GetComponentsInChildren<Sprite2D>()) s->DrawWith(context, glm::mat4(1.f));
    }
  } pass;
  pass.root = GameObject::Create("canvas");
  Sprite2D* ui = AddSprite("ui", "red", {0, 0});
  ui->gameObject().SetParent(pass.root);
  ui->sortingOrder = -100;  // would draw first among world sprites
  ui->color = {0.5f, 0, 0, 1};
  Sprite2D* world = AddSprite("world", "red", {0, 0});
  world->sortingOrder = 100;
  Renderer::AddCanvasPass(&pass);
  runtime.Step(1.0 / 60);
  // The pass is a local object registered by pointer, so it must be removed before it goes out of
  // scope.
  Renderer::RemoveCanvasPass(&pass);
  EXPECT_EQ(DrawOrder({{"ui", ui}, {"world", world}}), (std::vector<std::string>{"world", "ui"}));
  EXPECT_GE(pass.drawnAt, 1);
}

TEST_F(RendererTest, TexturesUploadOnceAndAgainWhenWritten) {
  AddSprite("a", "red", {0, 0});
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  // Two frames drew the same unchanged texture: one creation, no update.
  EXPECT_EQ(backend.texturesCreated, 1);
  EXPECT_EQ(backend.textureUpdates, 0);
  // A glyph added to a font atlas, say: the next frame uploads it.
  auto& texture = const_cast<engine::Texture&>(engine::SpriteAtlas::Main()->texture());
  const uint8_t pixel[4] = {1, 2, 3, 4};
  texture.Write({0, 0, 1, 1}, pixel);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(backend.textureUpdates, 1);
  EXPECT_EQ(texture.pixels()[3], 4);
  EXPECT_EQ(texture.silhouette()->pixels()[0], 255);  // white, same alpha
  EXPECT_EQ(texture.silhouette()->pixels()[3], 4);
}

TEST_F(RendererTest, RingMeshKeepsItsVertexAlphaInScreenOrWorldSpace) {
  auto* night = GameObject::Create("night")->AddComponent<engine::Mesh2D>();
  night->screenSpace = true;
  night->sortingOrder = 10;
  night->SetRing({100, 300}, 20, 60, 8, {0, 0, 0, 0}, {0, 0, 0, 0.8f});
  runtime.Step(1.0 / 60);
  ASSERT_EQ(backend.calls.size(), 2u);
  const auto& v = backend.calls[1].vertices;
  // Eight segments give an inner and an outer vertex each, and two triangles (six indices) each.
  // Even vertices are inner, odd ones outer, so v[1] has alpha 0.8 x 255 = 204.
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(backend.calls[1].indices.size(), 48u);
  EXPECT_EQ(v[0].color.a, 0);
  EXPECT_EQ(v[1].color.a, 204);
  EXPECT_FLOAT_EQ(v[0].position.x, 120.f);  // screen (120, 300) is 100 pixels from the top of 400
  EXPECT_FLOAT_EQ(v[0].position.y, 100.f);

  night->screenSpace = false;  // world units: 10 pixels a unit around the centre (100, 200)
  night->SetRing({0, 0}, 1, 2, 4, {0, 0, 0, 0}, {0, 0, 0, 1});
  runtime.Step(1.0 / 60);
  // Read through backend.calls again, since v referred to the previous frame. Vertex 1 is on the
  // outer radius: 100 + 2 x 10.
  EXPECT_FLOAT_EQ(backend.calls[1].vertices[1].position.x, 120.f);
  // Four segments have eight vertices, so index 99 is out of range. The whole mesh is dropped and
  // only the clear quad remains.
  night->indices.push_back(99);  // a broken mesh draws nothing
  runtime.Step(1.0 / 60);
  EXPECT_EQ(backend.calls.size(), 1u);
}

// Does not use the fixture, which would already have created a renderer.
TEST(RendererHeadless, NoRendererDrawsNothing) {
  engine::Runtime runtime;
  EXPECT_EQ(Renderer::Current(), nullptr);
  GameObject::Create("s")->AddComponent<Sprite2D>();
  runtime.Step(1.0 / 60);  // no Render system: nothing to do, nothing fails
  RecordingBackend backend(10, 10);
  {
    // The constructor makes this renderer current and the destructor undoes it. No step runs
    // inside the scope, so a frame begun later would mean the runtime still reached the destroyed
    // renderer.
    Renderer renderer(runtime, backend);
    EXPECT_EQ(Renderer::Current(), &renderer);
  }
  EXPECT_EQ(Renderer::Current(), nullptr);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(backend.framesBegun, 0);
}

}  // namespace
