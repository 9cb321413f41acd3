/*
 * Turns an image's rectangle and sprite into textured quads or one fan of triangles.
 * OnPopulateMesh rejects empty rectangles and picks Simple, Sliced or Filled, which all take their
 * texture corners from SpriteUv. The preferred sizes and the sliced borders share
 * spritePixelsPerUnit, so both use one scale. The setters store values and mark the graphic dirty;
 * the geometry follows at a later rebuild.
 */
#include "Engine/UI/UiImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Render/Texture.h"
#include "Engine/UI/UiCanvas.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from c at the angle (radians) leaves the rectangle.
glm::vec2 Exit(const Rect& r, glm::vec2 c, float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Each test gives the distance to a side the ray faces, and the nearest wins. Components near
  // zero are skipped: from the lower left corner at 90 degrees cos is a tiny negative float, and
  // dividing the zero distance to the left side by it would end the ray at once.
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  return c + d * std::max(t, 0.f);
}

}  // namespace

void UiImage::SetSprite(SpriteRef sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  SetAllDirty();
}

void UiImage::SetFillAmount(float amount) { Set(fillAmount_, std::clamp(amount, 0.f, 1.f)); }

void UiImage::SetPixelsPerUnitMultiplier(float value) {
  if (value == pixelsPerUnitMultiplier_) return;
  // The floor keeps the multiplier from making spritePixelsPerUnit zero, which the preferred sizes
  // and border widths divide by.
  pixelsPerUnitMultiplier_ = std::max(0.01f, value);
  SetAllDirty();
}

float UiImage::spritePixelsPerUnit() const {
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.f;
  const UiCanvas* c = canvas();
  const float reference = c ? c->rootCanvas().referencePixelsPerUnit() : 100.f;
  // With multiplier 1, 200 pixels per unit over a reference of 100 gives 2, so a sprite 64 pixels
  // wide prefers 32 units.
  return spritePpu / reference * pixelsPerUnitMultiplier_;
}

float UiImage::preferredWidth() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced) return (sprite_->border.x + sprite_->border.z) / spritePixelsPerUnit();
  return static_cast<float>(sprite_->rect.width) / spritePixelsPerUnit();
}

float UiImage::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced) return (sprite_->border.y + sprite_->border.w) / spritePixelsPerUnit();
  return static_cast<float>(sprite_->rect.height) / spritePixelsPerUnit();
}

void UiImage::SpriteUv(glm::vec2& lo, glm::vec2& hi) const {
  lo = {0, 0};
  hi = {1, 1};
  if (!sprite_ || !sprite_->texture) return;
  const float w = static_cast<float>(sprite_->texture->width());
  const float h = static_cast<float>(sprite_->texture->height());
  // Texture rows run from the top.
  lo = {static_cast<float>(sprite_->rect.x) / w, static_cast<float>(sprite_->rect.y + sprite_->rect.height) / h};
  hi = {static_cast<float>(sprite_->rect.x + sprite_->rect.width) / w, static_cast<float>(sprite_->rect.y) / h};
}

void UiImage::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = rectTransform().rect();
  // Filled divides by both sides to place texture coordinates, so an empty rectangle must stop
  // here.
  if (r.width <= 0 || r.height <= 0) return;
  switch (type_) {
    case Type::Simple: Simple(mesh, r); break;
    case Type::Sliced:
      if (sprite_ && sprite_->sliced())
        Sliced(mesh, r);
      else
        Simple(mesh, r);
      break;
    case Type::Filled: Filled(mesh, r); break;
  }
}

void UiImage::Simple(UiMesh& mesh, const Rect& r) const {
  glm::vec2 uv0, uv1;
  SpriteUv(uv0, uv1);
  mesh.AddQuad(sprite_ ? sprite_->texture : nullptr, r.min(), r.max(), uv0, uv1, color());
}

void UiImage::Sliced(UiMesh& mesh, const Rect& r) const {
  glm::vec2 uv0, uv1;
  SpriteUv(uv0, uv1);
  const glm::vec4 border = sprite_->border;  // left, bottom, right, top in sprite pixels
  const float ppu = spritePixelsPerUnit();
  glm::vec4 b = border / ppu;
  // Borders larger than the rectangle shrink evenly.
  if (b.x + b.z > r.width && b.x + b.z > 0) {
    // Borders of 30 and 30 on a width of 40 get k = 2/3 and become 20 each, leaving no middle
    // column.
    const float k = r.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > r.height && b.y + b.w > 0) {
    const float k = r.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
  const glm::vec2 spritePx(static_cast<float>(sprite_->rect.width), static_cast<float>(sprite_->rect.height));
  // The texture cuts use the unshrunk border in sprite pixels, so a squeezed corner still shows
  // its whole piece of the sprite. A border of 16 in 64 pixels, over u from 0 to 0.5, cuts at
  // 0.125.
  const float us[4] = {uv0.x, uv0.x + (uv1.x - uv0.x) * border.x / spritePx.x,
                       uv1.x - (uv1.x - uv0.x) * border.z / spritePx.x, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + (uv1.y - uv0.y) * border.y / spritePx.y,
                       uv1.y - (uv1.y - uv0.y) * border.w / spritePx.y, uv1.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter_) continue;
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddQuad(sprite_->texture, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                   color());
    }
}

void UiImage::Filled(UiMesh& mesh, const Rect& r) const {
  if (fillAmount_ <= 0) return;
  glm::vec2 uv0, uv1;
  SpriteUv(uv0, uv1);
  const Texture* texture = sprite_ ? sprite_->texture : nullptr;
  // Taking coordinates from the position crops the sprite to the filled part instead of squeezing
  // it in.
  auto uvAt = [&](glm::vec2 p) {
    const glm::vec2 f((p.x - r.x) / r.width, (p.y - r.y) / r.height);
    return uv0 + (uv1 - uv0) * f;
  };
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo = r.min(), hi = r.max();
    const float length = r.size()[axis] * fillAmount_;
    if (fillOrigin_ == 1)
      lo[axis] = hi[axis] - length;
    else
      hi[axis] = lo[axis] + length;
    mesh.AddQuad(texture, lo, hi, uvAt(lo), uvAt(hi), color());
    return;
  }
  // A sector: its centre, the angle it starts at and how far it turns
  // (negative: clockwise).
  glm::vec2 centre;
  float start, sweep;
  const float turn = fillClockwise_ ? -1.f : 1.f;
  const int k = std::clamp(fillOrigin_, 0, 3);
  if (fillMethod_ == FillMethod::Radial90) {
    const glm::vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    centre = corners[k];
    // Angles run counter-clockwise from the right. At the lower left corner a clockwise fill
    // starts upwards at 90 and turns towards 0, a counter-clockwise one starts at 0; each further
    // origin turns the start back by 90.
    start = fillClockwise_ ? 90.f - 90.f * k : -90.f * k;
    sweep = 90.f * turn * fillAmount_;
  } else if (fillMethod_ == FillMethod::Radial180) {
    const glm::vec2 middles[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()},
                                  {r.xMax(), r.center().y}};
    centre = middles[k];
    start = fillClockwise_ ? 180.f - 90.f * k : -90.f * k;
    sweep = 180.f * turn * fillAmount_;
  } else {
    centre = r.center();
    start = -90.f + 90.f * k;
    sweep = 360.f * turn * fillAmount_;
  }
  const float a0 = start * kPi / 180.f, a1 = (start + sweep) * kPi / 180.f;
  std::vector<UiVertex> fan;
  // The centre must come first: the polygon is fanned from its first point, which also covers
  // sectors over half a turn, although they are not convex.
  fan.push_back({centre, uvAt(centre), color()});
  fan.push_back({Exit(r, centre, a0), uvAt(Exit(r, centre, a0)), color()});
  // The corners the sector passes, in the order it passes them.
  struct Passed {
    float along;
    glm::vec2 p;
  };
  std::vector<Passed> passed;
  for (glm::vec2 corner : {r.min(), glm::vec2(r.x, r.yMax()), r.max(), glm::vec2(r.xMax(), r.y)}) {
    if (glm::length(corner - centre) < 1e-4f) continue;
    // The turn from the start to the corner, wrapped to 0 to 2 pi. Half a clockwise turn from the
    // bottom of a square starts at -90 degrees: the lower left comes at 45 and the upper left at
    // 135, both passed, while 225 and 315 exceed 180.
    float along = (std::atan2(corner.y - centre.y, corner.x - centre.x) - a0) * turn;
    along = std::fmod(along, 2 * kPi);
    if (along < 0) along += 2 * kPi;
    // Corners at either end of the sweep are left out, since Exit already supplies those points.
    if (along > 1e-5f && along < std::abs(a1 - a0) - 1e-5f) passed.push_back({along, corner});
  }
  std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.along < b.along; });
  for (const Passed& p : passed) fan.push_back({p.p, uvAt(p.p), color()});
  fan.push_back({Exit(r, centre, a1), uvAt(Exit(r, centre, a1)), color()});
  mesh.AddPolygon(texture, fan);
}

}  // namespace engine
