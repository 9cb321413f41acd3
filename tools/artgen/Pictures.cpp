/*
 * Paints a game's icons, world objects, interface pieces and ground tiles onto a caller's Canvas
 * out of circles, capsules, polygons and text. Each public function picks its drawing by testing a
 * name string, and later shapes cover earlier ones, so the order of the calls is part of the
 * picture. Small helpers for sparkles, coins, gems and tickets are shared between drawings, and
 * Material turns a name into the colour that items and hats then shade lighter and darker. The
 * Canvas carries two settings, place and opacity, which a branch that changes them puts back
 * before it ends. Coordinates are pixels with y growing downward, so negative offsets go up.
 */
#include "Pictures.h"

#include <cmath>
#include <map>

#include "Figures.h"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;
// Outline colour for parts whose outline is not a darkened shade of their own fill.
const Rgba kInk = Hex(0x2b1d1a);

// Case-sensitive search anywhere in the key, so a short word also matches inside a longer one:
// "Go" is found in "Gold".
bool Has(const std::string& key, const char* word) { return key.find(word) != std::string::npos; }

// Material colours named in item names.
Rgba Material(const std::string& key) {
  // The first match wins, so the order decides for a key that holds two of these words: one with
  // both "Vang" and "Da" gets the colour of "Vang".
  if (Has(key, "KimCuong")) return Hex(0x7fe3f5);
  if (Has(key, "Vang")) return Hex(0xf5c431);
  if (Has(key, "Bac")) return Hex(0xc9d2dc);
  if (Has(key, "Dong")) return Hex(0xd08a4a);
  if (Has(key, "Go")) return Hex(0xa8743f);
  if (Has(key, "Da")) return Hex(0x8a5a34);
  if (Has(key, "Vai")) return Hex(0xd9c9a3);
  // A key without a known material still gets a colour of its own, with the hue taken from the key
  // and a fixed saturation and brightness.
  return Hsv(KeyHue(key), 0.5f, 0.85f);
}

void Sparkle(Canvas& c, glm::vec2 at, float r) {
  // Eight corners that alternate between a tip at distance r and an inner corner a quarter of r
  // out on both axes, which pinches the shape into a four-pointed star.
  c.Polygon({{at.x, at.y - r}, {at.x + r * 0.25f, at.y - r * 0.25f}, {at.x + r, at.y}, {at.x + r * 0.25f, at.y + r * 0.25f},
             {at.x, at.y + r}, {at.x - r * 0.25f, at.y + r * 0.25f}, {at.x - r, at.y}, {at.x - r * 0.25f, at.y - r * 0.25f}},
            Hex(0xffffff, 0.9f));
}

void Coin(Canvas& c, glm::vec2 at, float r) {
  c.Circle(at, r, Hex(0xe8a21a), 2.5f, Hex(0x7a4a0a));
  // Shifted up by one pixel, so the bright ring looks lit from above; the next circle covers its
  // middle and leaves a raised edge.
  c.Circle(at + glm::vec2(0, -1), r * 0.78f, Hex(0xffd23a));
  c.Circle(at, r * 0.6f, Hex(0xf5b82a));
  // A five-pointed star whose corners are written out as fractions of r, clockwise from the top
  // tip.
  c.Polygon({{at.x, at.y - r * 0.42f}, {at.x + r * 0.14f, at.y - r * 0.12f}, {at.x + r * 0.44f, at.y - r * 0.1f},
             {at.x + r * 0.2f, at.y + r * 0.12f}, {at.x + r * 0.28f, at.y + r * 0.44f}, {at.x, at.y + r * 0.26f},
             {at.x - r * 0.28f, at.y + r * 0.44f}, {at.x - r * 0.2f, at.y + r * 0.12f}, {at.x - r * 0.44f, at.y - r * 0.1f},
             {at.x - r * 0.14f, at.y - r * 0.12f}},
            Hex(0xfff1a8));
}

void Gem(Canvas& c, glm::vec2 at, float r, Rgba color) {
  const Rgba line = Shade(color, 0.35f);
  // The outline of a cut stone: a flat top, two shoulders at 0.3 r above the centre and a point at
  // r below it. The facets that follow reuse these corners, so move them together.
  c.Polygon({{at.x - r, at.y - r * 0.3f}, {at.x - r * 0.5f, at.y - r * 0.8f}, {at.x + r * 0.5f, at.y - r * 0.8f},
             {at.x + r, at.y - r * 0.3f}, {at.x, at.y + r}},
            color, 2.5f, line);
  // The front facet stops at 0.85 r, short of the lower point at r, so that the base colour and
  // the outline stay visible there.
  c.Polygon({{at.x - r * 0.5f, at.y - r * 0.3f}, {at.x + r * 0.5f, at.y - r * 0.3f}, {at.x, at.y + r * 0.85f}}, Shade(color, 1.35f));
  c.Polygon({{at.x - r * 0.5f, at.y - r * 0.8f}, {at.x - r * 0.15f, at.y - r * 0.3f}, {at.x - r, at.y - r * 0.3f}}, Shade(color, 1.6f));
  Sparkle(c, at + glm::vec2(r * 0.55f, -r * 0.6f), r * 0.35f);
}

void Ticket(Canvas& c, glm::vec2 at, float r, Rgba color, const std::string& symbol) {
  const Rgba line = Shade(color, 0.35f);
  c.RoundRect(at - glm::vec2(r, r * 0.62f), at + glm::vec2(r, r * 0.62f), 6, color, 2.5f, line);
  c.Circle(at + glm::vec2(-r, 0), r * 0.2f, Hex(0, 0));
  // A perforation of five dots, 0.22 r apart. The outer ones lie 0.44 r from the middle, inside
  // the ticket's half height of 0.62 r.
  for (int k = -2; k <= 2; ++k) c.Circle(at + glm::vec2(-r * 0.45f, k * r * 0.22f), 1.6f, Shade(color, 0.6f));
  // Moved right by 0.2 r to centre the symbol in the space beside the perforation.
  c.Text(symbol, at + glm::vec2(r * 0.2f, 0), r * 0.9f, Hex(0xffffff), 2, line);
}

}  // namespace

void DrawItem(Canvas& c, const std::string& key) {
  // Shape and material are read from the same key independently, so any shape can come in any
  // material.
  const Rgba mat = Material(key);
  const Rgba line = Shade(mat, 0.3f);
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const glm::vec2 m(w / 2, h / 2);
  // The shapes are laid out on a 96-unit wide picture with the origin in the middle; u converts
  // those units to pixels. On a canvas 192 wide u is 2, and P(10, 0) lies 20 pixels right of the
  // centre. Height does not affect the scale.
  const float u = w / 96.f;
  auto P = [&](float x, float y) { return m + glm::vec2(x, y) * u; };
  if (Has(key, "Kiem")) {
    // A sword on the diagonal: blade, guard, grip, pommel.
    c.place.pivot = m;
    // The sword is described standing upright and the canvas turns it by 45 degrees about the
    // centre, which keeps the coordinates below simple.
    c.place.angle = kPi / 4;
    c.Polygon({P(-5, -40), P(0, -46), P(5, -40), P(5, 12), P(-5, 12)}, mat, 2.5f * u, line);
    c.Polygon({P(-1, -40), P(0, -42), P(1, -40), P(1, 10), P(-1, 10)}, Shade(mat, 1.5f));
    c.RoundRect(P(-16, 12), P(16, 19), 3 * u, Hex(0x8a5a2b), 2 * u, kInk);
    c.RoundRect(P(-4, 19), P(4, 36), 2 * u, Hex(0x5a3a22), 2 * u, kInk);
    c.Circle(P(0, 39), 5 * u, mat, 2 * u, line);
    // Puts the canvas back upright. Without this the sparkle at the end, and whatever the caller
    // draws next, would be turned as well.
    c.place = {};
  } else if (Has(key, "Giap")) {
    c.Polygon({P(-30, -28), P(-12, -34), P(0, -26), P(12, -34), P(30, -28), P(34, -4), P(24, 0), P(22, 34), P(-22, 34),
               P(-24, 0), P(-34, -4)},
              mat, 2.5f * u, line);
    // A darker collar whose upper corners lie on the shoulder points and whose notch follows the
    // neckline of the outline above.
    c.Polygon({P(-12, -34), P(0, -18), P(12, -34), P(0, -26)}, Shade(mat, 0.7f));
    c.Capsule(P(0, -16), P(0, 30), 2 * u, Shade(mat, 0.7f));
    c.Capsule(P(-16, 8), P(16, 8), 2 * u, Shade(mat, 1.3f));
  } else if (Has(key, "Mu")) {
    c.Ellipse(P(0, 6), glm::vec2(34, 30) * u, mat, 2.5f * u, line);
    // The brim comes after the dome and hides its lower part, so the dome can be a plain ellipse.
    c.RoundRect(P(-38, 8), P(38, 20), 5 * u, Shade(mat, 0.8f), 2.5f * u, line);
    c.Capsule(P(0, -22), P(0, 6), 3 * u, Shade(mat, 1.3f));
    c.Ellipse(P(-14, -8), glm::vec2(6, 9) * u, Hex(0xffffff, 0.45f));
  } else if (Has(key, "Gang")) {
    c.RoundRect(P(-20, -26), P(18, 22), 12 * u, mat, 2.5f * u, line);
    // The thumb is drawn over the hand and the cuff over both, so each outline closes where the
    // parts meet.
    c.Capsule(P(20, -6), P(30, -20), 7 * u, mat, 2.5f * u, line);
    c.RoundRect(P(-24, 18), P(22, 36), 5 * u, Shade(mat, 0.75f), 2.5f * u, line);
    // Three short lines, 10 units apart, that divide the fingers.
    for (int k = 0; k < 3; ++k) c.Capsule(P(-12.f + k * 10, -24), P(-12.f + k * 10, -12), 1.5f * u, Shade(mat, 0.7f));
  } else if (Has(key, "Giay")) {
    c.Polygon({P(-22, -34), P(4, -34), P(6, 8), P(34, 16), P(36, 32), P(-24, 32)}, mat, 2.5f * u, line);
    // The sole goes on last and reaches past the boot on both sides, covering its lower edge.
    c.RoundRect(P(-26, 26), P(38, 36), 4 * u, Shade(mat, 0.6f), 2 * u, line);
    c.Capsule(P(-20, -22), P(2, -22), 2.5f * u, Shade(mat, 1.3f));
  } else if (Has(key, "Sung")) {
    // The gun has fixed metal and wood colours; the material shows here only through the sparkle
    // below.
    c.RoundRect(P(-34, -18), P(30, -2), 4 * u, Hex(0x5c6570), 2.5f * u, kInk);
    c.RoundRect(P(22, -22), P(36, -14), 2 * u, Hex(0x3a4048), 2 * u, kInk);
    c.Polygon({P(-30, -4), P(-8, -4), P(-12, 30), P(-32, 30)}, Hex(0x7a4a2a), 2.5f * u, kInk);
    c.Capsule(P(-6, 2), P(0, 10), 2.5f * u, kInk);
    c.Capsule(P(-28, -12), P(20, -12), 1.5f * u, Hex(0xaab4c0));
  } else {
    c.Circle(m, 30 * u, mat, 2.5f * u, line);
    // An unknown item becomes a disc with the first byte of its key. That is a whole letter for an
    // ASCII key, and an empty key gives an empty string rather than an error.
    c.Text(key.substr(0, 1), m, 40 * u, Hex(0xffffff), 2, line);
  }
  // The two most precious materials get a glint in the upper right, whichever shape was drawn.
  if (Has(key, "KimCuong") || Has(key, "Vang")) Sparkle(c, P(26, -28), 8 * u);
}

void DrawHeadgear(Canvas& c, const std::string& key) {
  const Rgba mat = Material(key);
  const Rgba line = Shade(mat, 0.3f);
  const Rgba band = Shade(mat, 0.75f);
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  // The top of the head, where the wearer's head bone is; the hat reaches a
  // little below it over the forehead.
  const float x = w / 2, top = h - kHatRim;
  auto P = [&](float dx, float dy) { return glm::vec2(x + dx, top + dy); };
  // The tests run in the same order as in Material, so a key naming two of these four materials
  // gets the shape and the colour of the same one.
  if (Has(key, "KimCuong")) {
    // A tall pointed hat with a gem on its band.
    c.Ellipse(P(0, 3), {32, 7}, band, 2.5f, line);
    // The cone follows the brim and covers its back half. Its tip leans right through the three
    // upper corners, which gives the hat a bent point.
    c.Polygon({P(-20, 3), P(-4, -40), P(6, -46), P(4, -38), P(20, 3)}, mat, 2.5f, line);
    c.Polygon({P(-16, -6), P(16, -6), P(19, 1), P(-19, 1)}, Shade(mat, 0.6f));
    Gem(c, P(0, -3), 5, Hex(0xc04af0));
    Sparkle(c, P(12, -26), 5);
  } else if (Has(key, "Vang")) {
    // A crown: five points, gems on the band.
    c.Polygon({P(-26, 8), P(-30, -22), P(-14, -8), P(0, -30), P(14, -8), P(30, -22), P(26, 8)}, mat, 2.5f, line);
    c.RoundRect(P(-28, -2), P(28, 8), 3, band, 2, line);
    // The pairs must all have the same type for the loop to compile, so a new gem needs the f and
    // u suffixes too.
    for (const auto& [dx, gem] : {std::pair{-14.f, 0xe8383au}, std::pair{0.f, 0x3a7af0u}, std::pair{14.f, 0x4cc24au}})
      c.Circle(P(dx, 3), 3.5f, Hex(gem), 1.5f, line);
    // The balls sit on the tips of the outline above, at height -30 in the middle and -22 at the
    // sides. Comparing a float with 0 is exact here because dx comes straight from the list.
    for (const float dx : {-30.f, 0.f, 30.f}) c.Circle(P(dx, dx == 0 ? -30.f : -22.f), 3.5f, Shade(mat, 1.25f), 1.5f, line);
    Sparkle(c, P(20, -12), 6);
  } else if (Has(key, "Bac")) {
    // A round helmet with a ridge, rivets on its rim and a red plume.
    c.Ellipse(P(8, -28), {16, 7}, Hex(0xe8483a), 2, Hex(0x6a1a14), -0.4f);
    c.Ellipse(P(0, 4), {28, 28}, mat, 2.5f, line);
    c.Capsule(P(0, -20), P(0, 0), 3, Shade(mat, 1.25f));
    c.RoundRect(P(-31, -2), P(31, 8), 4, band, 2, line);
    for (const float dx : {-20.f, -7.f, 7.f, 20.f}) c.Circle(P(dx, 3), 1.8f, Shade(mat, 1.3f));
  } else if (Has(key, "Da")) {
    // A brimmed hat: a wide brim, a dented crown with a dark band.
    c.Ellipse(P(0, 4), {40, 7}, Shade(mat, 0.85f), 2.5f, line);
    c.RoundRect(P(-22, -28), P(22, 3), 9, mat, 2.5f, line);
    c.Capsule(P(0, -26), P(0, -16), 2, Shade(mat, 0.7f));
    // The band has the crown's full width of 44 pixels and lies just above the brim line.
    c.RoundRect(P(-22, -8), P(22, 0), 2, Hex(0x3a2416));
  } else {
    // A soft cap with a folded band and a bobble on top (cloth, and any other hat).
    c.Ellipse(P(0, 0), {26, 24}, mat, 2.5f, line);
    c.Circle(P(0, -25), 7, Shade(mat, 1.2f), 2, line);
    // The folded band covers the join with the cap. It spans 56 pixels against the cap's 52, so it
    // stands out a little on both sides.
    c.RoundRect(P(-28, -4), P(28, 8), 5, band, 2.5f, line);
    for (const float dx : {-18.f, -9.f, 0.f, 9.f, 18.f}) c.Capsule(P(dx, -1), P(dx, 5), 1.2f, Shade(band, 0.8f));
  }
}

void DrawResource(Canvas& c, const std::string& key) {
  const float w = static_cast<float>(c.width());
  // The centre is taken from the width alone, so this expects a square canvas.
  const glm::vec2 m(w / 2, w / 2);
  // Leaves 0.12 of the width free on each side for outlines and for parts that stick out.
  const float r = w * 0.38f;
  // Whole names are compared here, while tickets and seeds are matched by a part of the name, so
  // one branch serves a family of them.
  if (key == "Gold") {
    // The lower left coin is drawn first and the upper right one overlaps it, which reads as a
    // small pile.
    Coin(c, m + glm::vec2(-6, 6), r * 0.8f);
    Coin(c, m + glm::vec2(8, -6), r * 0.8f);
  } else if (key == "Gem") {
    Gem(c, m + glm::vec2(0, 4), r, Hex(0x3fd0f0));
  } else if (key == "TheLuc") {
    c.Circle(m, r, Hex(0x3ab84a), 2.5f, Hex(0x145a1e));
    // A lightning bolt in six corners: down the left side to the lower tip, then back up the right
    // side. The two inner pairs of corners make the step in the middle.
    c.Polygon({m + glm::vec2(4, -r * 0.8f), m + glm::vec2(-r * 0.45f, 4), m + glm::vec2(-2, 4), m + glm::vec2(-6, r * 0.8f),
               m + glm::vec2(r * 0.45f, -6), m + glm::vec2(2, -6)},
              Hex(0xfff36a), 2, Hex(0x7a6a0a));
  } else if (key == "Exp") {
    c.Circle(m, r, Hex(0x4a7cf0), 2.5f, Hex(0x142a6a));
    c.Text("XP", m, r * 1.1f, Hex(0xffffff), 2, Hex(0x142a6a));
  } else if (Has(key, "Ticket")) {
    // The word "Pet" in the key switches both the colour and the symbol, so the two tests have to
    // stay alike.
    Ticket(c, m, r, Has(key, "Pet") ? Hex(0xf07ab0) : Hex(0x9a5af0), Has(key, "Pet") ? "♥" : "★");
  } else if (Has(key, "Hat")) {
    // A seed packet showing its plant's colour.
    const Rgba plant = Has(key, "CaRot") ? Hex(0xf08a24) : Has(key, "CaChua") ? Hex(0xe0402a)
                       : Has(key, "HuongDuong") ? Hex(0xf5d02a) : Has(key, "KhoaiLang") ? Hex(0x9a4ab0)
                       : Has(key, "HoaHong") ? Hex(0xf05a8a) : Has(key, "DuaHau") ? Hex(0x3ab04a) : Hsv(KeyHue(key), 0.6f, 0.9f);
    // The packet is slightly wider at the bottom, 0.8 r against 0.7 r at the top, and the darker
    // strip that follows is its folded flap.
    c.Polygon({m + glm::vec2(-r * 0.7f, -r * 0.8f), m + glm::vec2(r * 0.7f, -r * 0.8f), m + glm::vec2(r * 0.8f, r * 0.9f),
               m + glm::vec2(-r * 0.8f, r * 0.9f)},
              Hex(0xe9d3a6), 2.5f, Hex(0x6a4a2a));
    c.RoundRect(m + glm::vec2(-r * 0.7f, -r * 0.8f), m + glm::vec2(r * 0.7f, -r * 0.55f), 2, Hex(0xb08850));
    c.Circle(m + glm::vec2(0, r * 0.1f), r * 0.42f, plant, 2, Shade(plant, 0.4f));
    c.Capsule(m + glm::vec2(0, -r * 0.3f), m + glm::vec2(r * 0.2f, -r * 0.5f), 2.5f, Hex(0x3a9a3a));
  } else if (key == "M_Hoa") {
    for (int k = 0; k < 5; ++k) {
      // Five petals 72 degrees apart, the first pointing straight up because of the quarter turn
      // taken off.
      const float a = k * 2 * kPi / 5 - kPi / 2;
      c.Circle(m + glm::vec2(std::cos(a), std::sin(a)) * r * 0.5f, r * 0.36f, Hex(0xf5709a), 2, Hex(0x7a1a3a));
    }
    // Covers the gap in the middle: the petals reach inward to 0.5 r - 0.36 r = 0.14 r from the
    // centre, and this disc has a radius of 0.3 r.
    c.Circle(m, r * 0.3f, Hex(0xffd23a), 2, Hex(0x7a5a0a));
  } else if (key == "M_Qua") {
    c.Circle(m + glm::vec2(0, r * 0.1f), r * 0.8f, Hex(0xe8383a), 2.5f, Hex(0x6a1010));
    c.Capsule(m + glm::vec2(0, -r * 0.6f), m + glm::vec2(r * 0.1f, -r * 0.95f), 2.5f, Hex(0x6a4a2a));
    c.Ellipse(m + glm::vec2(r * 0.35f, -r * 0.8f), {r * 0.3f, r * 0.14f}, Hex(0x4ab04a), 1.5f, Hex(0x1a4a1a), -0.4f);
    // A pale, half-transparent highlight at the upper left, drawn last so that it lies on the
    // skin.
    c.Ellipse(m + glm::vec2(-r * 0.35f, -r * 0.15f), {r * 0.15f, r * 0.22f}, Hex(0xffffff, 0.5f));
  } else if (key == "M_Cu") {
    c.Ellipse(m + glm::vec2(0, r * 0.15f), {r * 0.85f, r * 0.6f}, Hex(0xc08a4a), 2.5f, Hex(0x5a3a1a), -0.3f);
    // The spots are given as fractions of r and multiplied out below, so they keep their place on
    // the body at any size.
    for (glm::vec2 d : {glm::vec2(-0.3f, 0.1f), glm::vec2(0.2f, 0.3f), glm::vec2(0.35f, -0.05f)})
      c.Circle(m + d * r, r * 0.06f, Hex(0x7a5a2a));
    // Two leaves that mirror each other and overlap at the base; the second is a darker green so
    // that they stay apart.
    c.Polygon({m + glm::vec2(-r * 0.1f, -r * 0.4f), m + glm::vec2(-r * 0.4f, -r * 0.95f), m + glm::vec2(r * 0.05f, -r * 0.5f)}, Hex(0x4ab04a));
    c.Polygon({m + glm::vec2(r * 0.1f, -r * 0.4f), m + glm::vec2(r * 0.4f, -r * 0.95f), m + glm::vec2(-r * 0.05f, -r * 0.5f)}, Hex(0x3a9a3a));
  } else if (key == "M_NoAds") {
    c.Circle(m, r, Hex(0xffffff), 2.5f, Hex(0x6a6a6a));
    c.Text("AD", m, r * 0.9f, Hex(0x4a4a4a));
    // The bar runs from the lower left to the upper right and comes last, so that it strikes
    // through the letters.
    c.Capsule(m + glm::vec2(-r * 0.7f, r * 0.7f), m + glm::vec2(r * 0.7f, -r * 0.7f), 4, Hex(0xe0302a));
  } else {
    const Rgba col = Hsv(KeyHue(key), 0.55f, 0.9f);
    c.Circle(m, r, col, 2.5f, Shade(col, 0.35f));
    // Skips the "M_" prefix, so "M_Xu" shows X and not M. A key of just "M_" gives an empty
    // string, since a substring may start at the very end.
    std::string letter = key.rfind("M_", 0) == 0 ? key.substr(2, 1) : key.substr(0, 1);
    c.Text(letter, m, r * 1.2f, Hex(0xffffff), 2, Shade(col, 0.35f));
  }
}

void DrawPowerUp(Canvas& c, const std::string& kind) {
  // Built once, on the first call, and reused. Each entry joins a symbol, stored as text because
  // most take several bytes, to a badge colour.
  static const std::map<std::string, std::pair<const char*, uint32_t>> symbols{
      {"BERSERK", {"☠", 0xd8302a}},       {"ELEMENT_BUILD", {"⚡", 0x8a4af0}}, {"EVASION_BUILD", {"»", 0x3ac0b0}},
      {"GIANT", {"⇧", 0xe07a20}},          {"LINKEN", {"◈", 0x3a8af0}},       {"MELEE_BUILD", {"⚔", 0xc04a3a}},
      {"ONE_WEAPON", {"1", 0x7a7a8a}},      {"PET_POWER", {"♞", 0xe08ab0}},    {"RANGE_BUILD", {"➶", 0x4ab04a}},
      {"RANGE_UP", {"◎", 0x2ab0e0}},        {"REVIVE", {"♥", 0xf04a6a}},       {"SLOW_SPELL", {"◔", 0x5a7ad0}},
      {"STANDING_STILL", {"⚓", 0x6a7a8a}}, {"STATS_UP", {"▲", 0xf0a020}},     {"SUPER_CRIT", {"✸", 0xf0c020}},
      {"WEAPON_MASTER", {"✪", 0xb05ad0}},
  };
  auto it = symbols.find(kind);
  // A kind missing from the table still gets a usable badge: a question mark on a colour derived
  // from its name.
  const char* symbol = it != symbols.end() ? it->second.first : "?";
  const Rgba col = it != symbols.end() ? Hex(it->second.second) : Hsv(KeyHue(kind), 0.6f, 0.85f);
  const float w = static_cast<float>(c.width());
  const glm::vec2 m(w / 2, w / 2);
  // A dark disc of 0.44 w under a face of 0.4 w leaves a rim of 0.04 w around the badge.
  c.Circle(m, w * 0.44f, Shade(col, 0.45f));
  // Fills the circle with a vertical gradient. The blend value is 0.5 at the centre and goes from
  // 0.1 at the top of the face to 0.9 at its foot, so neither end reaches a pure colour.
  c.FillShaded([&](glm::vec2 p) { return SdCircle(p, m, w * 0.4f); }, m - glm::vec2(w / 2), m + glm::vec2(w / 2),
               [&](glm::vec2 p) { return Mix(Shade(col, 1.35f), col, std::clamp((p.y - m.y) / w + 0.5f, 0.f, 1.f)); });
  // The gloss goes under the symbol, which stays fully white.
  c.Ellipse(m + glm::vec2(0, -w * 0.22f), {w * 0.26f, w * 0.1f}, Hex(0xffffff, 0.3f));
  c.Text(symbol, m, w * 0.5f, Hex(0xffffff), 2.5f, Shade(col, 0.3f));
}

void DrawSkill(Canvas& c, const std::string& key) {
  const float w = static_cast<float>(c.width());
  const glm::vec2 m(w / 2, w / 2);
  const Rgba col = Hsv(KeyHue(key), 0.55f, 0.8f);
  // The darker square is inset by 4 pixels and the lighter one by 9, leaving a 5-pixel frame
  // between them.
  c.RoundRect({4, 4}, {w - 4, w - 4}, 14, Shade(col, 0.6f), 2.5f, kInk);
  c.RoundRect({9, 9}, {w - 9, w - 9}, 10, col);
  // Three skills have their own symbol and the rest share the star, told apart by the colour from
  // the key.
  const char* symbol = Has(key, "ChemXoay") ? "↻" : Has(key, "MuaTen") ? "➹" : Has(key, "KhienBang") ? "❄" : "✦";
  c.Text(symbol, m, w * 0.55f, Hex(0xffffff), 2.5f, Shade(col, 0.3f));
}

// Effects read t as progress from 0 to 1, a chest uses it to choose open or closed, and the other
// kinds ignore it. An unknown kind draws nothing.
void DrawThing(Canvas& c, const std::string& kind, float t) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const glm::vec2 m(w / 2, h / 2);
  if (kind == "drop/exp") {
    Gem(c, m, w * 0.36f, Hex(0x4ad0f0));
  } else if (kind == "drop/exp_big") {
    Gem(c, m, w * 0.4f, Hex(0x5af07a));
  } else if (kind == "drop/gold") {
    Coin(c, m, w * 0.38f);
  } else if (kind == "drop/heal") {
    // The heart is built twice from two circles and a triangle. This first pass has outlines,
    // which also cross the inside.
    c.Circle(m + glm::vec2(-w * 0.14f, -w * 0.06f), w * 0.2f, Hex(0xf04a5a), 2.5f, Hex(0x6a1420));
    c.Circle(m + glm::vec2(w * 0.14f, -w * 0.06f), w * 0.2f, Hex(0xf04a5a), 2.5f, Hex(0x6a1420));
    c.Polygon({m + glm::vec2(-w * 0.33f, 0), m + glm::vec2(w * 0.33f, 0), m + glm::vec2(0, w * 0.36f)}, Hex(0xf04a5a), 2.5f, Hex(0x6a1420));
    // The second pass repeats the shapes without outlines and covers the inner lines, so a single
    // outline remains around the heart. Both passes must keep the same positions.
    c.Circle(m + glm::vec2(-w * 0.14f, -w * 0.06f), w * 0.2f, Hex(0xf04a5a));
    c.Circle(m + glm::vec2(w * 0.14f, -w * 0.06f), w * 0.2f, Hex(0xf04a5a));
    c.Polygon({m + glm::vec2(-w * 0.32f, 0), m + glm::vec2(w * 0.32f, 0), m + glm::vec2(0, w * 0.34f)}, Hex(0xf04a5a));
    c.Ellipse(m + glm::vec2(-w * 0.16f, -w * 0.12f), {w * 0.07f, w * 0.05f}, Hex(0xffffff, 0.7f));
  } else if (kind == "drop/magnet") {
    c.Capsule(m + glm::vec2(-w * 0.22f, -w * 0.2f), m + glm::vec2(-w * 0.22f, w * 0.1f), w * 0.1f, Hex(0xe0302a), 2, kInk);
    c.Capsule(m + glm::vec2(w * 0.22f, -w * 0.2f), m + glm::vec2(w * 0.22f, w * 0.1f), w * 0.1f, Hex(0xe0302a), 2, kInk);
    c.Ellipse(m + glm::vec2(0, w * 0.12f), {w * 0.32f, w * 0.2f}, Hex(0xe0302a), 2, kInk);
    c.Ellipse(m + glm::vec2(0, w * 0.1f), {w * 0.12f, w * 0.08f}, Hex(0, 0));
    // The steel tips are centred on the legs: 0.12 to 0.32 of the width has its middle at 0.22,
    // where each leg runs.
    c.RoundRect(m + glm::vec2(-w * 0.32f, -w * 0.32f), m + glm::vec2(-w * 0.12f, -w * 0.22f), 2, Hex(0xd8dce0), 1.5f, kInk);
    c.RoundRect(m + glm::vec2(w * 0.12f, -w * 0.32f), m + glm::vec2(w * 0.32f, -w * 0.22f), 2, Hex(0xd8dce0), 1.5f, kInk);
  } else if (kind.rfind("chest/", 0) == 0) {
    // The chest has two pictures and no movement between them: up to and including 0.5 it is
    // closed.
    const bool open = t > 0.5f;
    const Rgba wood = kind == "chest/gold" ? Hex(0x9a4ad0) : Hex(0xa8642a);
    c.RoundRect({w * 0.12f, h * 0.42f}, {w * 0.88f, h * 0.88f}, 6, wood, 3, kInk);
    // The straps keep a width of 8 pixels at any chest size, and the closed lid is drawn over
    // their upper ends.
    for (float x : {0.3f, 0.7f}) c.RoundRect({w * x - 4, h * 0.42f}, {w * x + 4, h * 0.88f}, 1, Hex(0xf5c431), 1.5f, kInk);
    if (open) {
      // The glow lies on the chest's upper edge and the raised lid is drawn behind the opening,
      // from 0.1 to 0.4 of the height.
      c.Ellipse({w * 0.5f, h * 0.42f}, {w * 0.34f, h * 0.08f}, Hex(0xfff3a0));
      c.Polygon({{w * 0.12f, h * 0.4f}, {w * 0.88f, h * 0.4f}, {w * 0.84f, h * 0.1f}, {w * 0.16f, h * 0.1f}}, Shade(wood, 1.2f), 3, kInk);
      // Sparkles at 0.3, 0.5 and 0.7 of the width, with the middle one raised from 0.3 to 0.25 of
      // the height.
      for (int k = 0; k < 3; ++k) Sparkle(c, {w * (0.3f + 0.2f * k), h * (0.3f - 0.05f * (k % 2))}, w * 0.07f);
    } else {
      // The closed lid reaches down to 0.46 h, past the body's top at 0.42 h, so no gap shows; the
      // lock then bridges the two.
      c.RoundRect({w * 0.1f, h * 0.2f}, {w * 0.9f, h * 0.46f}, 10, Shade(wood, 1.15f), 3, kInk);
      c.RoundRect({w * 0.42f, h * 0.36f}, {w * 0.58f, h * 0.56f}, 3, Hex(0xf5c431), 2, kInk);
      c.Circle({w * 0.5f, h * 0.47f}, 2.5f, kInk);
    }
  } else if (kind == "projectile/bullet") {
    c.Capsule({w * 0.2f, h / 2}, {w * 0.8f, h / 2}, h * 0.22f, Hex(0xffe14a), 2, Hex(0x9a6a0a));
    c.Capsule({w * 0.3f, h * 0.44f}, {w * 0.7f, h * 0.44f}, h * 0.06f, Hex(0xffffff, 0.7f));
  } else if (kind == "projectile/arrow") {
    // The arrow points right, toward positive x, with its head at 0.98 w. The fireball and the ice
    // shard also lead with their right end, so turning them for flight starts from that direction.
    c.Capsule({w * 0.1f, h / 2}, {w * 0.78f, h / 2}, h * 0.07f, Hex(0x8a5a2b), 1.5f, kInk);
    c.Polygon({{w * 0.72f, h * 0.2f}, {w * 0.98f, h / 2}, {w * 0.72f, h * 0.8f}}, Hex(0xc9d2dc), 1.5f, kInk);
    c.Polygon({{w * 0.05f, h * 0.15f}, {w * 0.25f, h / 2}, {w * 0.05f, h * 0.85f}, {w * 0.15f, h / 2}}, Hex(0xf04a4a), 1.5f, kInk);
  } else if (kind == "projectile/fireball") {
    // A translucent tail that narrows to the left; the round head is drawn over its blunt end.
    c.Polygon({{w * 0.05f, h / 2}, {w * 0.6f, h * 0.1f}, {w * 0.6f, h * 0.9f}}, Hex(0xff8a1a, 0.8f));
    c.Circle({w * 0.65f, h / 2}, h * 0.38f, Hex(0xff6a1a), 2, Hex(0x9a2a0a));
    c.Circle({w * 0.68f, h / 2}, h * 0.22f, Hex(0xffe14a));
  } else if (kind == "projectile/ice") {
    c.Polygon({{w * 0.05f, h / 2}, {w * 0.7f, h * 0.15f}, {w * 0.98f, h / 2}, {w * 0.7f, h * 0.85f}}, Hex(0xbff0ff), 2, Hex(0x2a7aa8));
    c.Capsule({w * 0.3f, h * 0.45f}, {w * 0.8f, h * 0.45f}, 1.5f, Hex(0xffffff));
  } else if (kind == "projectile/rock") {
    c.Polygon({{w * 0.2f, h * 0.3f}, {w * 0.5f, h * 0.12f}, {w * 0.82f, h * 0.28f}, {w * 0.88f, h * 0.7f}, {w * 0.5f, h * 0.9f},
               {w * 0.14f, h * 0.7f}},
              Hex(0x8a8580), 2.5f, kInk);
    c.Circle({w * 0.42f, h * 0.4f}, w * 0.08f, Hex(0xb0aba6));
  } else if (kind == "projectile/spit") {
    c.Circle(m, w * 0.3f, Hex(0x8ae04a), 2, Hex(0x2a6a1a));
    c.Circle(m + glm::vec2(-w * 0.1f, -w * 0.1f), w * 0.08f, Hex(0xe0ffc0));
  } else if (kind == "projectile/laser") {
    // The distance depends on y alone, so the beam runs from edge to edge without end caps and
    // looks the same along its whole length. Its colour goes from white in the middle to a thin
    // pink at 0.4 h.
    c.FillShaded([&](glm::vec2 p) { return std::abs(p.y - h / 2) - h * 0.4f; }, {0, 0}, {w, h},
                 [&](glm::vec2 p) { return Mix(Hex(0xffffff), Hex(0xff3a6a, 0.2f), std::abs(p.y - h / 2) / (h * 0.4f)); });
  } else if (kind == "effect/explosion") {
    // The blast grows from 0.15 to 0.48 of the width while its opacity falls from 1 to 0.3.
    const float r = w * (0.15f + 0.33f * t);
    c.opacity = 1 - t * 0.7f;
    c.Circle(m, r, Hex(0xff6a1a));
    c.Circle(m, r * 0.72f, Hex(0xffb43a));
    c.Circle(m, r * 0.4f, Hex(0xfff3a0));
    for (int k = 0; k < 6; ++k) {
      const float a = k * kPi / 3 + t;
      c.Circle(m + glm::vec2(std::cos(a), std::sin(a)) * r * 1.05f, r * 0.25f, Hex(0x6a5a5a, 0.8f));
    }
    // Opacity belongs to the canvas and outlasts this call, so it returns to 1 here and in the
    // other fading effects; otherwise later drawings would be faded too.
    c.opacity = 1;
  } else if (kind == "effect/slash") {
    c.opacity = 1 - t * 0.6f;
    // The start of the arc swings from -144 to -72 degrees as t goes from 0 to 1.
    const float a0 = -kPi * 0.8f + t * kPi * 0.4f;
    for (int k = 0; k < 14; ++k) {
      const float a = a0 + k * 0.11f, r = w * 0.4f;
      // Fourteen overlapping dots make the stroke. They grow from 2 to 8.5 pixels and from 0.3 to
      // 0.95 in opacity, so the stroke is thin behind and heavy at its leading end.
      c.Circle(m + glm::vec2(std::cos(a), std::sin(a)) * r, 2.f + k * 0.5f, Hex(0xffffff, 0.3f + k * 0.05f));
    }
    c.opacity = 1;
  } else if (kind == "effect/hit") {
    c.opacity = 1 - t * 0.8f;
    Sparkle(c, m, w * (0.25f + 0.2f * t));
    // The core shrinks to nothing at t = 1 while the star around it grows.
    c.Circle(m, w * 0.1f * (1 - t), Hex(0xfff3a0));
    c.opacity = 1;
  } else if (kind == "effect/death") {
    c.opacity = 1 - t * 0.8f;
    for (int k = 0; k < 5; ++k) {
      const float a = k * 2 * kPi / 5;
      // Each puff drifts out from 0.12 w to 0.34 w and shrinks from 0.16 w to 0.11 w.
      c.Circle(m + glm::vec2(std::cos(a), std::sin(a)) * w * (0.12f + 0.22f * t), w * (0.16f - 0.05f * t), Hex(0xc8c4c0));
    }
    c.opacity = 1;
  } else if (kind == "effect/lightning") {
    std::vector<glm::vec2> pts;
    // The bolt's shape depends on t alone, so a frame can be drawn again identically. It changes
    // with each eighth of t: 0.30 and 0.36 both give 2 and share a shape, 0.40 gives 3.
    uint32_t seed = 12345 + static_cast<uint32_t>(t * 8);
    for (int k = 0; k <= 6; ++k) {
      seed = seed * 1664525u + 1013904223u;
      // Seven points evenly spaced across the width. The random part lies between -0.5 and 0.49,
      // so the bolt stays within 0.35 h of the middle.
      pts.push_back({w * k / 6.f, h / 2 + ((seed >> 16) % 100 / 100.f - 0.5f) * h * 0.7f});
    }
    // All of the wide blue glow goes down before any white core; drawn segment by segment, the
    // glow of one would stain the core of the one before it at the joints.
    for (int k = 0; k < 6; ++k) c.Capsule(pts[k], pts[k + 1], h * 0.12f, Hex(0x8ac8ff, 0.6f));
    for (int k = 0; k < 6; ++k) c.Capsule(pts[k], pts[k + 1], h * 0.05f, Hex(0xffffff));
  } else if (kind == "effect/heal") {
    c.opacity = 1 - t * 0.7f;
    // The cross rises by a fifth of the height while it fades.
    const glm::vec2 at = m + glm::vec2(0, -h * 0.2f * t);
    c.RoundRect(at - glm::vec2(w * 0.08f, w * 0.3f), at + glm::vec2(w * 0.08f, w * 0.3f), 3, Hex(0x5af07a), 2, Hex(0x1a6a2a));
    c.RoundRect(at - glm::vec2(w * 0.3f, w * 0.08f), at + glm::vec2(w * 0.3f, w * 0.08f), 3, Hex(0x5af07a), 2, Hex(0x1a6a2a));
    // Repeats the upright bar without an outline, which removes the lines that the crossbar drew
    // across the middle.
    c.RoundRect(at - glm::vec2(w * 0.08f, w * 0.3f), at + glm::vec2(w * 0.08f, w * 0.3f), 3, Hex(0x5af07a));
    c.opacity = 1;
  } else if (kind == "effect/levelup") {
    c.opacity = 1 - t * 0.6f;
    // The absolute distance to a circle, less 0.04 w, describes a ring 0.08 w thick. Its outer
    // edge ends at 0.45 w + 0.04 w = 0.49 w, still inside the canvas.
    c.Fill([&](glm::vec2 p) { return std::abs(SdCircle(p, m, w * (0.2f + 0.25f * t))) - w * 0.04f; }, {0, 0}, {w, h}, Hex(0xffe14a));
    c.Text("▲", m, w * 0.4f, Hex(0xffffff), 2, Hex(0xb07a0a));
    c.opacity = 1;
  } else if (kind == "effect/range") {
    // The ring is 4 pixels thick whatever the canvas size, with a very faint disc inside it.
    c.Fill([&](glm::vec2 p) { return std::abs(SdCircle(p, m, w * 0.46f)) - 2.f; }, {0, 0}, {w, h}, Hex(0xffffff, 0.6f));
    c.Circle(m, w * 0.45f, Hex(0xffffff, 0.08f));
  } else if (kind == "effect/warning") {
    c.RoundRect({0, h * 0.3f}, {w, h * 0.7f}, h * 0.2f, Hex(0xff3a2a, 0.45f));
    c.RoundRect({0, h * 0.45f}, {w, h * 0.55f}, h * 0.05f, Hex(0xff6a4a, 0.9f));
  } else if (kind == "effect/shadow") {
    c.Ellipse(m, {w * 0.45f, h * 0.4f}, Hex(0x000000, 0.3f));
  }
}

void DrawUi(Canvas& c, const std::string& kind, uint32_t fillHex, uint32_t edgeHex) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const glm::vec2 m(w / 2, h / 2);
  const Rgba fill = Hex(fillHex), edge = Hex(edgeHex);
  if (kind == "white") {
    c.RoundRect({0, 0}, {w, h}, 0, Hex(0xffffff));
  } else if (kind == "panel") {
    // The edge colour fills the whole shape and the panel's face lies on top with uneven margins,
    // leaving a rim of 6 pixels at the sides, 4 above and 8 below, which gives it weight at the
    // bottom.
    c.RoundRect({3, 3}, {w - 3, h - 3}, 22, edge);
    c.RoundRect({9, 7}, {w - 9, h - 11}, 16, fill);
    c.RoundRect({9, 7}, {w - 9, 16}, 8, Shade(fill, 1.25f));
  } else if (kind == "button") {
    // The dark base ends 6 pixels lower than the face drawn next, and the strip that shows looks
    // like the button's thickness.
    c.RoundRect({2, 6}, {w - 2, h - 2}, 20, Shade(fill, 0.55f), 2, Hex(0x2a1d1a));
    c.GradientRoundRect({2, 2}, {w - 2, h - 8}, 20, Shade(fill, 1.25f), fill, 2, Hex(0x2a1d1a));
    c.RoundRect({12, 7}, {w - 12, 16}, 5, Hex(0xffffff, 0.35f));
  } else if (kind == "bar_bg") {
    // A corner radius of half the height makes the ends fully round.
    c.RoundRect({1, 1}, {w - 1, h - 1}, h / 2, fill, 1.5f, edge);
  } else if (kind == "bar_fill") {
    // The radius loses the same 2 pixels as the inset, so the ends stay half circles: the shape is
    // h - 4 high and half of that is h / 2 - 2.
    c.GradientRoundRect({2, 2}, {w - 2, h - 2}, h / 2 - 2, Shade(fill, 1.3f), fill);
    // The shine runs from 4 pixels down to 0.4 h, so the bar must be more than 10 pixels high for
    // it to have any height.
    c.RoundRect({6, 4}, {w - 6, h * 0.4f}, 3, Hex(0xffffff, 0.35f));
  } else if (kind == "slot") {
    c.RoundRect({3, 3}, {w - 3, h - 3}, 14, edge);
    c.GradientRoundRect({8, 8}, {w - 8, h - 8}, 10, Shade(fill, 1.3f), fill);
  } else if (kind == "joystick_base") {
    c.Circle(m, w * 0.47f, Hex(0x000000, 0.25f));
    c.Fill([&](glm::vec2 p) { return std::abs(SdCircle(p, m, w * 0.44f)) - 3.f; }, {0, 0}, {w, h}, Hex(0xffffff, 0.6f));
    for (int k = 0; k < 4; ++k) {
      const float a = k * kPi / 2;
      // d points outward and n is at right angles to it, so one triangle formula serves all four
      // directions: 12 pixels long and 18 wide at its base.
      const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
      const glm::vec2 tip = m + d * (w * 0.38f);
      c.Polygon({tip, tip - d * 12.f + n * 9.f, tip - d * 12.f - n * 9.f}, Hex(0xffffff, 0.7f));
    }
  } else if (kind == "joystick_knob") {
    c.Circle(m, w * 0.46f, Hex(0xffffff, 0.85f), 2, Hex(0x000000, 0.3f));
    c.Circle(m + glm::vec2(0, 2), w * 0.34f, Hex(0xdde6f0));
  } else if (kind == "glow") {
    c.FillShaded([&](glm::vec2 p) { return SdCircle(p, m, w * 0.5f); }, {0, 0}, {w, h}, [&](glm::vec2 p) {
      const float d = glm::length(p - m) / (w * 0.5f);
      // Opacity falls with the square of the distance, to a quarter halfway out. The max matters
      // for points past the edge, where squaring a negative number would make the glow brighten
      // again.
      return Hex(0xffffff, std::pow(std::max(0.f, 1 - d), 2.f));
    });
  } else if (kind == "dot") {
    c.FillShaded([&](glm::vec2 p) { return SdCircle(p, m, w * 0.5f); }, {0, 0}, {w, h}, [&](glm::vec2 p) {
      const float d = glm::length(p - m) / (w * 0.5f);
      // Solid white out to a third of the radius, then an even fade to zero at the edge; halfway
      // out it is 0.75.
      return Hex(0xffffff, std::clamp(1.5f * (1 - d), 0.f, 1.f));
    });
  } else if (kind == "spark") {
    c.Capsule({w * 0.1f, h / 2}, {w * 0.9f, h / 2}, h * 0.3f, Hex(0xffffff, 0.9f));
  } else if (kind == "star") {
    std::vector<glm::vec2> pts;
    for (int k = 0; k < 10; ++k) {
      // Ten corners 36 degrees apart, starting at the top. Even ones are tips at 0.46 w and odd
      // ones are notches at 0.2 w.
      const float a = -kPi / 2 + k * kPi / 5, r = (k % 2 ? 0.2f : 0.46f) * w;
      pts.push_back(m + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    c.Polygon(pts, fill, 2.5f, edge);
  } else if (kind == "icon") {
    // A round button with a symbol (fill colour; the symbol is the edge parameter's meaning below).
    c.Circle(m, w * 0.44f, Shade(fill, 0.55f));
    c.Circle(m + glm::vec2(0, -2), w * 0.4f, fill);
  } else if (kind == "badge") {
    // The badge has fixed colours and ignores the two passed in.
    c.Circle(m, w * 0.42f, Hex(0xf03a3a), 2.5f, Hex(0xffffff));
  }
}

void DrawGround(Canvas& c, const std::string& map) {
  const float w = static_cast<float>(c.width());
  // The green set is the default and stays for any name that the two tests below do not match.
  Rgba base = Hex(0x6cbf4a), dark = Hex(0x4fa338), accent = Hex(0xffe06a);
  if (Has(map, "SaMac")) base = Hex(0xe8c98a), dark = Hex(0xd2ad6a), accent = Hex(0x6a9a4a);
  if (Has(map, "ThanhPho")) base = Hex(0x7d8590), dark = Hex(0x6a727c), accent = Hex(0xf5e27a);
  c.RoundRect({0, 0}, {w, w}, 0, base);
  // Seeding from the map's name makes its tile come out the same on each run.
  uint32_t seed = KeyHash(map);
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^24 give a number from 0 up to but not including 1.
    return (seed >> 8) / 16777216.f;
  };
  // Decorations drawn at every wrap so the tile repeats without seams.
  auto wrapped = [&](auto&& draw, glm::vec2 at) {
    // Nine copies, one tile apart. A tuft at x = w - 1 is also drawn at x = -1, so the part cut
    // off on the right appears on the left. One ring of copies is enough as long as a decoration
    // is smaller than the tile.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) draw(at + glm::vec2(dx * w, dy * w));
  };
  if (Has(map, "ThanhPho")) {
    // Paving lines at the start and the middle of the tile. The next tile supplies the line at the
    // far edge, so the spacing stays w / 2 across the join.
    for (float k : {0.f, 0.5f}) {
      c.RoundRect({0, w * k}, {w, w * k + 3}, 0, dark);
      c.RoundRect({w * k, 0}, {w * k + 3, w}, 0, dark);
    }
  }
  for (int i = 0; i < 26; ++i) {
    // Position and kind are drawn once, outside the wrapped call, because all nine copies must
    // match. A call to next() inside the lambda would make them differ and show a seam.
    const glm::vec2 at(next() * w, next() * w);
    const float kind = next();
    wrapped(
        [&](glm::vec2 p) {
          if (Has(map, "Rung")) {
            if (kind < 0.75f) {
              // Three blades that share a foot and spread to 4 pixels left, straight up and 4
              // right.
              for (int k = -1; k <= 1; ++k) c.Capsule(p, p + glm::vec2(k * 4.f, -9), 1.6f, dark);
            } else {
              for (int k = 0; k < 5; ++k) {
                const float a = k * 2 * kPi / 5;
                c.Circle(p + glm::vec2(std::cos(a), std::sin(a)) * 3.5f, 2.6f, Hex(0xffffff));
              }
              c.Circle(p, 2.2f, accent);
            }
          } else if (Has(map, "SaMac")) {
            // About four in five are pebbles and the rest are cactuses, a trunk with one arm.
            if (kind < 0.8f) {
              c.Ellipse(p, {4, 2.5f}, dark);
            } else {
              c.Capsule(p, p + glm::vec2(0, -16), 4, accent, 1.5f, Shade(accent, 0.5f));
              c.Capsule(p + glm::vec2(0, -8), p + glm::vec2(7, -12), 2.5f, accent);
            }
          } else {
            // This branch serves "ThanhPho" and any other name without "Rung" or "SaMac": mostly
            // specks, and now and then a painted mark.
            if (kind < 0.85f) c.Ellipse(p, {3, 2}, dark);
            else c.RoundRect(p, p + glm::vec2(14, 4), 1, accent);
          }
        },
        at);
  }
}

}  // namespace artgen
