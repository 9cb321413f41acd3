#pragma once
// A small atlas in memory for drawing tests: a white square, a red square,
// a 9-slice panel and a picture whose left half is blue and right half
// yellow (to see flips). Every sprite is 10 pixels a unit.

#include <memory>
#include <vector>

#include "Engine/Render/Sprite.h"

namespace rendertest {

inline std::unique_ptr<engine::SpriteAtlas> MakeAtlas() {
  constexpr int W = 64, H = 32;
  std::vector<uint8_t> px(W * H * 4, 0);
  auto fill = [&](int x0, int y0, int w, int h, uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &px[(y * W + x) * 4];
        p[0] = rgba >> 24;
        p[1] = (rgba >> 16) & 0xff;
        p[2] = (rgba >> 8) & 0xff;
        p[3] = rgba & 0xff;
      }
  };
  fill(0, 0, 8, 8, 0xffffffff);    // ui/white
  fill(8, 0, 8, 8, 0xff0000ff);    // red
  fill(16, 0, 16, 16, 0x00ff00ff); // panel: green border ...
  fill(20, 4, 8, 8, 0x202020ff);   // ... dark middle
  fill(32, 0, 8, 8, 0x0000ffff);   // halves: blue left ...
  fill(40, 0, 8, 8, 0xffff00ff);   // ... yellow right
  auto texture = std::make_shared<engine::Texture>("test-atlas", W, H, std::move(px));
  auto sprite = [](const char* name, engine::RectInt r, glm::vec4 border = glm::vec4(0.f)) {
    engine::Sprite s;
    s.name = name;
    s.rect = r;
    s.border = border;
    s.pixelsPerUnit = 10;
    return s;
  };
  return engine::SpriteAtlas::Make(texture, {sprite("ui/white", {2, 2, 4, 4}), sprite("red", {8, 0, 8, 8}),
                                             sprite("panel", {16, 0, 16, 16}, {4, 4, 4, 4}),
                                             sprite("halves", {32, 0, 16, 8})});
}

}  // namespace rendertest
