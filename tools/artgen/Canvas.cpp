/*
 * Paints shapes into a float RGBA buffer by turning signed distances into pixel coverage. The
 * shape methods build a distance function and a bounding box and hand them to FillShaded, directly
 * or through Fill; it walks the pixels under the placed box and passes covered ones to Blend. Text
 * takes another route, building a coverage mask from the font that LoadFont stored for all
 * canvases, then blending it pixel by pixel. The placement and opacity are read while drawing, so
 * they must be set before a shape is drawn. Bytes are produced only when pixels() is called.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

namespace artgen {
namespace {

// The font info keeps pointers into this buffer, so the bytes must stay alive and unchanged for as
// long as g_font is used.
std::vector<unsigned char> g_fontData;
stbtt_fontinfo g_font;
bool g_fontLoaded = false;

// Expects well-formed UTF-8. The lead byte gives the length and the top bits, and each following
// byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 233, which is U+00E9.
std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    // The size test ends a sequence that is cut off by the end of the string.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

Rgba Hex(uint32_t rgb, float a) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}

Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Up to 1 the channels are multiplied; above 1 they move toward white by f - 1, so 2 or more gives
// white. A channel of 0.4 becomes 0.14 at 0.35 and 0.7 at 1.5. Alpha is kept.
Rgba Shade(Rgba c, float f) {
  if (f <= 1.f) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1.f, 1.f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba Hsv(float h, float s, float v) {
  // Hue is measured in turns and wraps, so callers may add to it freely: 1.25 and 0.25 give the
  // same colour, and -0.25 acts as 0.75.
  h = h - std::floor(h);
  const float i = std::floor(h * 6), f = h * 6 - i;
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  // A tiny negative hue can round to exactly 1 after wrapping, which makes i 6; the modulo brings
  // it back to sector 0.
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

// Scales about the pivot, then rotates, then offsets. Because y points down, a positive angle
// turns clockwise on screen.
glm::vec2 Placement::Apply(glm::vec2 p) const {
  glm::vec2 d = (p - pivot) * scale;
  const float c = std::cos(angle), s = std::sin(angle);
  return pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y) + offset;
}

// Undoes Apply in reverse order, so any change to one must be mirrored in the other. Both scale
// components must be non-zero.
glm::vec2 Placement::Inverse(glm::vec2 p) const {
  glm::vec2 d = p - offset - pivot;
  const float c = std::cos(angle), s = std::sin(angle);
  d = glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
  return pivot + d / scale;
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

// Source-over compositing on straight alpha. There is no bounds check, so callers must clip x and
// y to the canvas first.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  const float a = std::clamp(c.a * coverage * opacity, 0.f, 1.f);
  if (a <= 0) return;
  Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  // Dividing by the resulting alpha keeps the colour straight: white at 0.5 over an empty pixel
  // stays pure white with alpha 0.5, and over opaque black it becomes mid grey with alpha 1.
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  // Alpha is written last because the three channel formulas still need the old value.
  d.a = outA;
}

// The box must enclose the shape, as pixels well outside it are never visited. Both callbacks
// receive points in the shape's own coordinates, so shading moves and turns with the placement.
void Canvas::FillShaded(const std::function<float(glm::vec2)>& distance, glm::vec2 lo, glm::vec2 hi,
                        const std::function<Rgba(glm::vec2)>& color) {
  // The box's corners through the placement bound the pixels to visit.
  glm::vec2 mn(1e9f), mx(-1e9f);
  for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec2 q = place.Apply(corner);
    mn = glm::min(mn, q);
    mx = glm::max(mx, q);
  }
  // Two spare pixels leave room for the soft edge. The upper bounds are exclusive, and clamping to
  // the canvas meets Blend's precondition.
  const int x0 = std::max(static_cast<int>(std::floor(mn.x)) - 2, 0), x1 = std::min(static_cast<int>(std::ceil(mx.x)) + 2, w_);
  const int y0 = std::max(static_cast<int>(std::floor(mn.y)) - 2, 0), y1 = std::min(static_cast<int>(std::ceil(mx.y)) + 2, h_);
  const float s = place.linearScale();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::vec2 local = place.Inverse(glm::vec2(x + 0.5f, y + 0.5f));
      // Distances come in shape units and are scaled to pixels here, so the edge stays about one
      // pixel wide at larger scales. A centre on the edge gets coverage 0.5, half a pixel inside
      // gets 1, and half a pixel outside gets 0.
      const float d = distance(local) * s;
      const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
      if (coverage > 0) Blend(x, y, color(local), coverage);
    }
}

void Canvas::Fill(const std::function<float(glm::vec2)>& distance, glm::vec2 lo, glm::vec2 hi, Rgba color) {
  FillShaded(distance, lo, hi, [color](glm::vec2) { return color; });
}

void Canvas::Circle(glm::vec2 c, float r, Rgba color, float outline, Rgba line) {
  const glm::vec2 e(r + outline + 1);
  // The outline is a whole larger disc that the fill then covers, leaving a ring. With a
  // translucent fill or a lowered opacity, the line colour therefore shows through the interior.
  if (outline > 0) Fill([=](glm::vec2 p) { return SdCircle(p, c, r + outline); }, c - e, c + e, line);
  Fill([=](glm::vec2 p) { return SdCircle(p, c, r); }, c - e, c + e, color);
}

void Canvas::Ellipse(glm::vec2 c, glm::vec2 radii, Rgba color, float outline, Rgba line, float angle) {
  // Using the larger radius on both axes makes the box hold the ellipse at any angle.
  const glm::vec2 e(std::max(radii.x, radii.y) + outline + 1);
  if (outline > 0) Fill([=](glm::vec2 p) { return SdEllipse(p, c, radii, angle) - outline; }, c - e, c + e, line);
  Fill([=](glm::vec2 p) { return SdEllipse(p, c, radii, angle); }, c - e, c + e, color);
}

void Canvas::RoundRect(glm::vec2 lo, glm::vec2 hi, float radius, Rgba color, float outline, Rgba line) {
  const glm::vec2 e(outline + 1);
  if (outline > 0) Fill([=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius) - outline; }, lo - e, hi + e, line);
  Fill([=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius); }, lo - e, hi + e, color);
}

// The gradient runs from lo.y to hi.y in shape coordinates. Treating heights below 1 as 1 avoids
// dividing by zero for a flat rectangle.
void Canvas::GradientRoundRect(glm::vec2 lo, glm::vec2 hi, float radius, Rgba top, Rgba bottom, float outline,
                               Rgba line) {
  const glm::vec2 e(outline + 1);
  if (outline > 0) Fill([=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius) - outline; }, lo - e, hi + e, line);
  FillShaded([=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius); }, lo - e, hi + e,
             [=](glm::vec2 p) { return Mix(top, bottom, std::clamp((p.y - lo.y) / std::max(hi.y - lo.y, 1.f), 0.f, 1.f)); });
}

void Canvas::Capsule(glm::vec2 a, glm::vec2 b, float r, Rgba color, float outline, Rgba line) {
  const glm::vec2 e(r + outline + 1);
  // The endpoints may come in any order; min and max sort out the box.
  const glm::vec2 lo = glm::min(a, b) - e, hi = glm::max(a, b) + e;
  if (outline > 0) Fill([=](glm::vec2 p) { return SdCapsule(p, a, b, r + outline); }, lo, hi, line);
  Fill([=](glm::vec2 p) { return SdCapsule(p, a, b, r); }, lo, hi, color);
}

// Needs at least one point, because SdPolygon reads the first one unconditionally.
void Canvas::Polygon(const std::vector<glm::vec2>& pts, Rgba color, float outline, Rgba line) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 e(outline + 1);
  if (outline > 0) Fill([=](glm::vec2 p) { return SdPolygon(p, pts) - outline; }, lo - e, hi + e, line);
  Fill([=](glm::vec2 p) { return SdPolygon(p, pts); }, lo - e, hi + e, color);
}

// Must succeed before Text draws anything. The error pointer may be null, and only the first font
// of a collection is used.
bool Canvas::LoadFont(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font " + path;
    return false;
  }
  g_fontData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&g_font, g_fontData.data(), stbtt_GetFontOffsetForIndex(g_fontData.data(), 0))) {
    if (error) *error = "not a font: " + path;
    return false;
  }
  g_fontLoaded = true;
  return true;
}

// Draws nothing when no font is loaded. A printable character without a glyph throws during
// layout, before any pixel has been touched.
void Canvas::Text(const std::string& utf8, glm::vec2 c, float height, Rgba color, float outline, Rgba line) {
  if (!g_fontLoaded) return;
  const float scale = stbtt_ScaleForPixelHeight(&g_font, height);
  const auto cps = Decode(utf8);
  // Lay out on a baseline, then centre the ink box on c.
  struct Glyph {
    std::vector<unsigned char> bitmap;
    int w, h, x, y;
  };
  std::vector<Glyph> glyphs;
  float pen = 0;
  // The limits start inverted so that the first visible glyph sets them; text with only blanks
  // leaves them inverted and returns early below.
  int inkLeft = 1 << 30, inkRight = -(1 << 30), inkTop = 1 << 30, inkBottom = -(1 << 30);
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] > 32 && stbtt_FindGlyphIndex(&g_font, static_cast<int>(cps[i])) == 0)
      throw std::runtime_error("the font has no glyph for U+" + std::to_string(cps[i]) + " in \"" + utf8 + "\"");
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&g_font, static_cast<int>(cps[i]), &advance, &lsb);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&g_font, static_cast<int>(cps[i]), scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.w = x1 - x0;
    g.h = y1 - y0;
    // Only the glyph's position is rounded. The pen keeps its fraction, so rounding errors do not
    // add up along the line.
    g.x = static_cast<int>(std::lround(pen)) + x0;
    g.y = y0;
    g.bitmap.assign(static_cast<size_t>(std::max(g.w, 0)) * std::max(g.h, 0), 0);
    if (g.w > 0 && g.h > 0) {
      stbtt_MakeCodepointBitmap(&g_font, g.bitmap.data(), g.w, g.h, g.w, scale, scale, static_cast<int>(cps[i]));
      inkLeft = std::min(inkLeft, g.x);
      inkRight = std::max(inkRight, g.x + g.w);
      inkTop = std::min(inkTop, g.y);
      inkBottom = std::max(inkBottom, g.y + g.h);
    }
    pen += advance * scale;
    if (i + 1 < cps.size())
      pen += scale * stbtt_GetCodepointKernAdvance(&g_font, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1]));
    glyphs.push_back(std::move(g));
  }
  if (inkRight <= inkLeft) return;
  // Centres what is visible, not the advance widths: ink from 1 to 41 centred on 100 gives ox =
  // 79, so it covers 80 to 120.
  const float ox = c.x - (inkLeft + inkRight) * 0.5f, oy = c.y - (inkTop + inkBottom) * 0.5f;
  // Coverage of the text, then painted as outline (grown) and fill.
  const int tw = inkRight - inkLeft, th = inkBottom - inkTop;
  std::vector<float> cover(static_cast<size_t>(tw) * th, 0.f);
  for (const Glyph& g : glyphs)
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        // Taking the maximum keeps overlapping glyph boxes from erasing or doubling each other's
        // coverage.
        float& dst = cover[static_cast<size_t>(g.y - inkTop + y) * tw + (g.x - inkLeft + x)];
        dst = std::max(dst, g.bitmap[static_cast<size_t>(y) * g.w + x] / 255.f);
      }
  auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= tw || y >= th ? 0.f : cover[static_cast<size_t>(y) * tw + x];
  };
  const int r = static_cast<int>(std::ceil(outline));
  // Pass 0 paints the outline by taking the strongest coverage within a disc around each pixel,
  // and pass 1 paints the text over it. Without an outline only pass 1 runs.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass)
    for (int y = -r; y < th + r; ++y)
      for (int x = -r; x < tw + r; ++x) {
        float v = at(x, y);
        if (pass == 0)
          for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
              if (dx * dx + dy * dy <= outline * outline + 0.5f) v = std::max(v, at(x + dx, y + dy));
        // Mask pixels are mapped forward, each landing on a single canvas pixel, whereas
        // FillShaded maps canvas pixels back.
        const glm::vec2 p = place.Apply(glm::vec2(ox + inkLeft + x + 0.5f, oy + inkTop + y + 0.5f));
        const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
        if (v > 0 && px >= 0 && py >= 0 && px < w_ && py < h_) Blend(px, py, pass == 0 ? line : color, v);
      }
}

void Canvas::BleedEdges() {
  // Neighbours are read from a copy so that results do not depend on scan order. Alpha stays 0, so
  // the colour reaches one pixel outward and a second call spreads it no further.
  std::vector<Rgba> copy = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
      if (d.a > 0) continue;
      float r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
          const Rgba& s = copy[static_cast<size_t>(ny) * w_ + nx];
          if (s.a <= 0) continue;
          r += s.r;
          g += s.g;
          b += s.b;
          n += 1;
        }
      if (n > 0) d = {r / n, g / n, b / n, 0};
    }
}

void Canvas::Blit(const Canvas& other, int ox, int oy) {
  for (int y = 0; y < other.h_; ++y)
    for (int x = 0; x < other.w_; ++x) {
      const int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      // Replaces the target pixel, alpha included, so transparent source pixels clear what was
      // there. Opacity is ignored too, and parts outside this canvas are dropped.
      px_[static_cast<size_t>(ty) * w_ + tx] = other.px_[static_cast<size_t>(y) * other.w_ + x];
    }
}

// Converts the whole canvas on each call and returns a reference to a shared buffer, which the
// next call overwrites.
const std::vector<uint8_t>& Canvas::pixels() const {
  bytes_.resize(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    bytes_[i * 4 + 0] = q(px_[i].r);
    bytes_[i * 4 + 1] = q(px_[i].g);
    bytes_[i * 4 + 2] = q(px_[i].b);
    bytes_[i * 4 + 3] = q(px_[i].a);
  }
  return bytes_;
}

float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float SdEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii, float angle) {
  glm::vec2 d = p - c;
  const float co = std::cos(-angle), si = std::sin(-angle);
  d = glm::vec2(co * d.x - si * d.y, si * d.x + co * d.y);
  // A first-order distance: exact on circles, close enough elsewhere for a one-pixel edge.
  const glm::vec2 q = d / radii;
  const float k0 = glm::length(q);
  const float k1 = glm::length(q / radii);
  // At the centre k1 is 0, so the smaller radius is used instead of dividing. For a circle of
  // radius 10 and a point 15 away, 1.5 * 0.5 / 0.15 gives the exact distance 5.
  return k1 > 0 ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
}

float SdRoundRect(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius) {
  const glm::vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  // A radius larger than half a side is reduced, so an oversized value gives fully rounded ends.
  radius = std::min({radius, half.x, half.y});
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SdCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float dd = glm::dot(ba, ba);
  // h is the nearest position along the segment, from 0 at a to 1 at b. Equal endpoints would
  // divide by zero, so they are treated as a circle about a.
  const float h = dd > 0 ? std::clamp(glm::dot(pa, ba) / dd, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossing, so
// concave outlines and either winding work. Neighbouring points, including last and first, must
// differ, or the edge length divides by zero.
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // One end is compared with >= and the other with <, so a vertex shared by two edges is not
    // counted twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace artgen
