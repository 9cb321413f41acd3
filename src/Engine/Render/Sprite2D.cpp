/*
 * Turns a sprite into textured quads in its local space, which AddLocalQuad takes along with the
 * local-to-pixel matrix. Draw supplies the world matrix and DrawWith does the work: it picks a
 * picture, splits it into one or up to nine pieces, and sends each through the emit lambda, which
 * handles flipping and the tint pass.
 */
#include "Engine/Render/Sprite2D.h"

#include <algorithm>

namespace engine {
// The pivot sits at the local origin: size 2 x 1 with pivot (0.25, 0) gives x from -0.5 to 1.5 and
// y from 0 to 1.
Rect Sprite2D::localBounds() const {
  glm::vec2 extent = size;
  glm::vec2 pivot{0.5f, 0.5f};
  if (sprite) {
    pivot = sprite->pivot;
    if (mode == SpriteDrawMode::Simple) extent = sprite->worldSize();
  }
  return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

void Sprite2D::Draw(RenderContext& context) { DrawWith(context, context.worldToPixel * transform().LocalToWorld()); }

void Sprite2D::DrawWith(RenderContext& context, const glm::mat4& localToPixel) {
  if (color.a <= 0.f && tintAmount <= 0.f) return;
  const Rect bounds = localBounds();
  const Sprite* picture = sprite ? sprite : context.white;
  const Texture* texture = picture ? picture->texture : nullptr;
  const Rgba8 rgba = color.ToRgba8();
  // The tint pass lays the sprite's silhouette in the tint colour over it:
  // within the shape the result is the sprite blended toward the tint.
  const Rgba8 tintRgba = Color{tint.r, tint.g, tint.b, std::clamp(tintAmount, 0.f, 1.f) * color.a}.ToRgba8();
  const Texture* tintTexture = texture ? texture->silhouette() : nullptr;

  auto emit = [&](glm::vec2 lo, glm::vec2 hi, UvRect uv) {
    // Swapping the coordinates mirrors the picture inside a piece; negating the corners below
    // moves the piece. A piece from -0.5 to 1.5 lands on -1.5 to 0.5, with lo still below hi.
    if (flipX) std::swap(uv.lo.x, uv.hi.x);
    if (flipY) std::swap(uv.lo.y, uv.hi.y);
    glm::vec2 a = lo, b = hi;
    // A flipped sprite mirrors about its pivot, so its pieces mirror too.
    if (flipX) {
      a.x = -hi.x;
      b.x = -lo.x;
    }
    if (flipY) {
      a.y = -hi.y;
      b.y = -lo.y;
    }
    bool added = AddLocalQuad(context, localToPixel, a, b, uv.lo, uv.hi, rgba, texture, blend);
    // The tint follows its own piece directly and is skipped when the piece added nothing.
    if (added && tintAmount > 0.f)
      AddLocalQuad(context, localToPixel, a, b, uv.lo, uv.hi, tintRgba, tintTexture, BlendMode::Alpha);
    return added;
  };

  bool any = false;
  if (!picture) {
    any = emit(bounds.min(), bounds.max(), {{0, 0}, {0, 0}});
  } else if (!sprite) {
    // Plain rectangle: sample the middle of the white square.
    const glm::vec2 mid = picture->uv().center();
    any = emit(bounds.min(), bounds.max(), {mid, mid});
  } else if (mode == SpriteDrawMode::Sliced && sprite->sliced()) {
    // Borders in world units, shrunk evenly when the size is smaller than both.
    const float ppu = sprite->pixelsPerUnit;
    glm::vec4 b = sprite->border / ppu;
    // Two borders of 0.2 on a width of 0.2 give sx = 0.5, so each becomes 0.1 and the middle
    // column vanishes.
    const float sx = b.x + b.z > bounds.width && b.x + b.z > 0 ? bounds.width / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > bounds.height && b.y + b.w > 0 ? bounds.height / (b.y + b.w) : 1.f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {bounds.xMin(), bounds.xMin() + b.x, bounds.xMax() - b.z, bounds.xMax()};
    const float ys[4] = {bounds.yMin(), bounds.yMin() + b.y, bounds.yMax() - b.w, bounds.yMax()};
    const glm::vec4 px = sprite->border;
    const float pxs[4] = {0, px.x, sprite->rect.width - px.z, static_cast<float>(sprite->rect.width)};
    const float pys[4] = {0, px.y, sprite->rect.height - px.w, static_cast<float>(sprite->rect.height)};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Skips empty pieces, such as the edge cells of a side without a border.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        // Insets count from each side: for a rectangle 64 wide with borders 10 and 12, pxs is 0,
        // 10, 52, 64, and the middle column gets 10 on the left and 64 - 52 = 12 on the right.
        const glm::vec4 inset{pxs[i], pys[j], sprite->rect.width - pxs[i + 1], sprite->rect.height - pys[j + 1]};
        // emit stands before ||, so it runs for every piece even once any is true.
        any = emit({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, sprite->uv(inset)) || any;
      }
  } else {
    any = emit(bounds.min(), bounds.max(), sprite->uv());
  }
  // Counts the sprite once, however many pieces it took.
  if (any) ++context.drawn;
}

}  // namespace engine
