/*
 * Checks the geometry an image builds for its filled and sliced types. The tests change one 200 x
 * 200 image through its setters and read mesh() again, so they rely on the mesh following the
 * latest settings. Filled shapes are judged by the area of their triangles, sliced ones by vertex
 * count and by the corners of the first piece.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Texture.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiImage.h"
#include "support/UiTestScene.h"

namespace {

using engine::UiImage;

// The area the mesh's triangles cover.
float Area(const engine::UiMesh& mesh) {
  float area = 0;
  // Writing the bound as i + 2 keeps an empty index list from wrapping the unsigned size below
  // zero, and skips an incomplete last triangle.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges. abs makes the winding irrelevant, but overlapping
    // triangles would count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class UiImageTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  UiImage& image = uitest::Box(canvas.gameObject(), "image", 0, 0, 200, 200);
};

TEST_F(UiImageTest, FillsCoverTheirShareOfTheRectangle) {
  struct Case {
    UiImage::FillMethod method;
    int origin;
    float amount;
    float share;
  };
  using M = UiImage::FillMethod;
  // Radial shares equal their amounts here because of the angles chosen on a square: half of
  // Radial90 is 45 degrees, the diagonal. An amount of 0.3 would be 27 degrees and cover tan(27) /
  // 2, about 0.25.
  const Case cases[] = {
      {M::Horizontal, 0, 0.3f, 0.3f}, {M::Horizontal, 1, 0.3f, 0.3f}, {M::Vertical, 0, 0.6f, 0.6f},
      {M::Radial90, 0, 0.5f, 0.5f},   {M::Radial90, 2, 1.f, 1.f},     {M::Radial180, 1, 0.5f, 0.5f},
      {M::Radial360, 0, 0.25f, 0.25f}, {M::Radial360, 2, 0.75f, 0.75f}, {M::Radial360, 3, 1.f, 1.f},
      {M::Radial360, 1, 0.f, 0.f},
  };
  image.SetType(UiImage::Type::Filled);
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    EXPECT_NEAR(Area(image.mesh()) / (200.f * 200.f), c.share, 1e-4f)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // Clockwise from the top, a quarter lies right of the centre and above it.
  image.SetFillMethod(M::Radial360);
  image.SetFillOrigin(2);
  image.SetFillAmount(0.25f);
  for (const auto& v : image.mesh().vertices) {
    EXPECT_GE(v.position.x, -1e-3f);
    EXPECT_GE(v.position.y, -1e-3f);
  }
  image.SetFillAmount(7);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1) << "limited to 0..1";
}

TEST_F(UiImageTest, SlicedKeepsItsCornersAndShrinksThemInASmallRectangle) {
  auto texture = std::make_shared<engine::Texture>("t", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
  engine::Sprite sprite;
  sprite.texture = texture.get();
  sprite.rect = {0, 0, 64, 64};
  sprite.border = {16, 16, 16, 16};
  sprite.pixelsPerUnit = 100;
  image.SetSprite(&sprite);
  image.SetType(UiImage::Type::Sliced);
  // Nine pieces with four vertices each. ASSERT ends the test on a wrong count, before the
  // indexing below relies on it.
  ASSERT_EQ(image.mesh().vertices.size(), 9u * 4);
  // (The box's pivot is its lower left corner.) The lower left corner piece
  // keeps its 16 units; its texture corner is
  // the sprite's lower left (rows count from the top).
  EXPECT_EQ(image.mesh().vertices[2].position, glm::vec2(16, 16));
  EXPECT_EQ(image.mesh().vertices[0].uv, glm::vec2(0, 1));
  EXPECT_FLOAT_EQ(image.preferredWidth(), 32) << "a sliced image wants its borders";
  image.SetPixelsPerUnitMultiplier(2);
  EXPECT_EQ(image.mesh().vertices[2].position, glm::vec2(8, 8)) << "borders drawn half as large";

  image.SetPixelsPerUnitMultiplier(1);
  image.rectTransform().SetSizeDelta({20, 200});
  // 16 + 16 borders in 20: both shrink to 10, and the empty middle column goes.
  EXPECT_EQ(image.mesh().vertices.size(), 6u * 4);
  // Each axis shrinks by itself: x is scaled by 20 / 32 to 10, while a height of 200 has room for
  // both borders and y stays 16.
  EXPECT_EQ(image.mesh().vertices[2].position, glm::vec2(10, 16));
  image.SetFillCenter(false);
  image.rectTransform().SetSizeDelta({200, 200});
  EXPECT_EQ(image.mesh().vertices.size(), 8u * 4) << "the centre left out";
}

}  // namespace
