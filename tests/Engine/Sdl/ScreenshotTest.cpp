#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "Engine/Render/RenderTestScene.h"

namespace {

using engine::GameObject;
using engine::Sprite2D;

std::filesystem::path ShotFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  auto folder = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "screenshots";
  std::filesystem::create_directories(folder, ec);
  return folder;
}

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 4); }
  ~Picture() {
    if (data_) stbi_image_free(data_);
  }
  bool ok() const { return data_ != nullptr; }
  int width() const { return w_; }
  // (x, y) from the top-left corner, as an image viewer shows it.
  Pixel At(int x, int y) const {
    const unsigned char* p = data_ + (y * w_ + x) * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

void ExpectPixel(const Picture& pic, int x, int y, Pixel want, const char* what) {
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

  const std::string path = (ShotFolder() / "test_scene.png").string();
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

}  // namespace
