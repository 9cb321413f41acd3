#include <gtest/gtest.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RenderTestScene.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "support/ScreenshotProbe.h"

namespace {

using engine::GameObject;
using engine::Sprite2D;

struct Rgb {
  int r, g, b;
};

void ExpectPixel(const Picture& pic, int x, int y, Rgb want, const char* what) {
  const Pixel got = pic.At(x, y);
  EXPECT_NEAR(got.r, want.r, 8) << what;
  EXPECT_NEAR(got.g, want.g, 8) << what;
  EXPECT_NEAR(got.b, want.b, 8) << what;
}

TEST(Screenshot, TestSceneProbedAtKnownPixels) {
  engine::Runtime runtime;
  engine::SpriteAtlas::SetMain(rendertest::MakeAtlas());
  // 20 x 15 world units on 200 x 150 pixels: 10 pixels a unit, origin at (100, 75).
  auto* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = 7.5f;
  camera->backgroundColor = engine::Color::FromHex(0x336699);
  camera->transform().localPosition = {0, 0, -10};

  auto add = [](const char* key, glm::vec2 at) {
    auto* s = GameObject::Create(key)->AddComponent<Sprite2D>();
    s->sprite = engine::SpriteAtlas::Get(key);
    s->transform().localPosition = {at, 0};
    return s;
  };
  // Red square (0.8 units) scaled 2x at (-5, 3): covers pixels x 42..58, y 37..53.
  add("red", {-5, 3})->transform().localScale = {2, 2, 1};
  // Halves flipped at (5, 3): yellow on the left now.
  Sprite2D* halves = add("halves", {5, 3});
  halves->flipX = true;
  halves->transform().localScale = {2, 2, 1};
  halves->tint = engine::Color::Red();
  halves->tintAmount = 0.5f;
  // A 9-slice panel 6 x 4 units at (0, -3): green border 0.4 units, dark middle.
  Sprite2D* panel = add("panel", {0, -3});
  panel->mode = engine::SpriteDrawMode::Sliced;
  panel->size = {6, 4};
  // A plain rectangle behind the panel (lower order), half transparent white.
  Sprite2D* plain = GameObject::Create("plain")->AddComponent<Sprite2D>();
  plain->size = {2, 2};
  plain->color = {1, 1, 1, 0.5f};
  plain->transform().localPosition = {-8, -5, 0};
  // A red square with a full white tint (the hit flash) at (8, -5).
  Sprite2D* flash = add("red", {8, -5});
  flash->tint = engine::Color::White();
  flash->tintAmount = 1.f;

  const std::string path = ScreenshotPath("test_scene.png");
  std::string error;
  ASSERT_TRUE(engine::RenderToPng(runtime, 200, 150, path, &error)) << error;
  Picture pic(path);
  ASSERT_TRUE(pic.ok());
  ASSERT_EQ(pic.width(), 200);
  ExpectPixel(pic, 5, 5, {0x33, 0x66, 0x99}, "background");
  ExpectPixel(pic, 50, 45, {255, 0, 0}, "red square centre");
  ExpectPixel(pic, 40, 45, {0x33, 0x66, 0x99}, "left of the red square");
  ExpectPixel(pic, 142, 45, {255, 128, 0}, "flipped halves: yellow (tinted) on the left");
  ExpectPixel(pic, 158, 45, {128, 0, 128}, "flipped halves: blue (tinted) on the right");
  ExpectPixel(pic, 100, 105, {0x20, 0x20, 0x20}, "panel middle");
  ExpectPixel(pic, 72, 105, {0, 255, 0}, "panel left border");
  ExpectPixel(pic, 100, 123, {0, 255, 0}, "panel bottom border");
  ExpectPixel(pic, 20, 125, {(255 + 0x33) / 2, (255 + 0x66) / 2, (255 + 0x99) / 2}, "half-transparent white");
  ExpectPixel(pic, 180, 125, {255, 255, 255}, "flashed red square");
  EXPECT_EQ(engine::Screen::width(), engine::Screen::kReferenceWidth);  // the screen size is given back
  engine::SpriteAtlas::SetMain(nullptr);
}

// A small sprite low in a large atlas stretched over most of the picture: the
// software renderer once read past the texture's last row (and crashed) for
// such triangles; it now draws them in small pieces.
TEST(Screenshot, LargeQuadFromASmallSpriteLowInALargeTexture) {
  engine::Runtime runtime;
  constexpr int W = 64, H = 2048;
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
  for (int y = H - 12; y < H - 4; ++y)
    for (int x = 8; x < 16; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  auto texture = std::make_shared<engine::Texture>("tall", W, H, std::move(px));
  struct Quad : engine::CanvasPass {
    const engine::Texture* texture;
    bool Owns(const GameObject&) const override { return false; }
    void Draw(engine::RenderContext& c) override {
      const float v0 = (H - 12.f) / H, v1 = (H - 4.f) / H, u0 = 8.f / W, u1 = 16.f / W;
      const engine::Vertex v[4] = {{{30, 830}, {255, 255, 255, 255}, {u0, v1}},
                                   {{510, 830}, {255, 255, 255, 255}, {u1, v1}},
                                   {{510, 130}, {255, 255, 255, 255}, {u1, v0}},
                                   {{30, 130}, {255, 255, 255, 255}, {u0, v0}}};
      c.list.AddQuad(texture, engine::BlendMode::Alpha, v);
    }
  } quad;
  quad.texture = texture.get();
  engine::Renderer::AddCanvasPass(&quad);
  const std::string path = ScreenshotPath("large_quad.png");
  std::string error;
  const bool drawn = engine::RenderToPng(runtime, 540, 960, path, &error);
  engine::Renderer::RemoveCanvasPass(&quad);
  ASSERT_TRUE(drawn) << error;
  Picture pic(path);
  ASSERT_TRUE(pic.ok());
  ExpectPixel(pic, 270, 480, {255, 255, 255}, "the stretched white square");
  ExpectPixel(pic, 10, 10, {0, 0, 0}, "outside it");
}

}  // namespace
