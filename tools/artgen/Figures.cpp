/*
 * Draws cats, zombies and pets as layered canvas shapes, back to front. MotionOf turns the clip
 * and time into a few motion values, which become the canvas placement, the opacity and small
 * shifts of limbs. The key settles the looks: words found in it choose colours and body parts, and
 * its hash supplies colours where no word applies. Each draw function replaces the canvas's
 * placement and opacity at the start and resets both to their defaults at the end, so values set
 * by the caller neither affect the figure nor survive the call.
 */
#include "Figures.h"

#include <cmath>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = Hex(0x2b1d1a);

// A case-sensitive substring test, so a short word also matches inside a longer one: "Ca" is found
// in "Cam".
bool Has(const std::string& key, const char* word) { return key.find(word) != std::string::npos; }

// Shared pose motion: bob, lean, leg swing, and how far a death has fallen.
struct Motion {
  // Neutral defaults: a clip sets only what it moves. Bob is in drawing units with positive down,
  // lean is in radians, step swings between -1 and 1, and reach and fall run from 0 to 1. Fade
  // becomes the canvas opacity.
  float bob = 0, lean = 0, step = 0, reach = 0, fall = 0, fade = 1;
  bool blink = false;
};

// Expects t in [0, 1). Idle and Run use whole sine periods, so their last frame leads back into
// the first.
Motion MotionOf(Pose p) {
  Motion m;
  const float w = 2 * kPi * p.t;
  switch (p.clip) {
    case Clip::Idle:
      m.bob = 2.f * std::sin(w);
      // A short window late in the loop: with four evenly spaced frames, only t = 0.75 has closed
      // eyes.
      m.blink = p.t >= 0.74f && p.t < 0.99f;
      break;
    case Clip::Run:
      // The absolute value gives two hops per cycle, one for each leg swing, and the figure is
      // highest when the legs are furthest apart.
      m.bob = -3.f * std::abs(std::sin(w));
      m.lean = 0.12f;
      m.step = std::sin(w);
      break;
    case Clip::Attack:
      // The strike peaks at t = 1/3, is back at rest by t = 2/3 and then holds, because the
      // product is capped at 1.
      m.reach = std::sin(kPi * std::min(p.t * 1.5f, 1.f));
      m.lean = 0.18f * m.reach;
      break;
    case Clip::Die:
      // The fall ends at t = 0.625, and fading starts at about the same time, at 0.6. At t = 0.8
      // the opacity is 0.7, and it stays above 0.4 for t below 1.
      m.fall = std::min(p.t * 1.6f, 1.f);
      m.fade = 1.f - std::max(0.f, p.t - 0.6f) * 1.5f;
      break;
  }
  return m;
}

// Death takes priority over a blink: crossed strokes for dead, one flat stroke for closed. The
// iris colour matters only for an open eye.
void Eye(Canvas& c, glm::vec2 at, float r, bool closed, bool dead, Rgba iris) {
  if (dead) {
    c.Capsule(at + glm::vec2(-r * 0.7f, -r * 0.7f), at + glm::vec2(r * 0.7f, r * 0.7f), r * 0.22f, kInk);
    c.Capsule(at + glm::vec2(-r * 0.7f, r * 0.7f), at + glm::vec2(r * 0.7f, -r * 0.7f), r * 0.22f, kInk);
    return;
  }
  if (closed) {
    c.Capsule(at + glm::vec2(-r * 0.8f, 0), at + glm::vec2(r * 0.8f, 0), r * 0.2f, kInk);
    return;
  }
  c.Ellipse(at, {r * 0.85f, r}, Hex(0xffffff), 1.2f, kInk);
  // Iris and pupil sit right of centre so the figure looks the way it faces. The glint comes last
  // because it must lie on top of both.
  c.Circle(at + glm::vec2(r * 0.2f, r * 0.05f), r * 0.62f, iris);
  c.Circle(at + glm::vec2(r * 0.28f, r * 0.1f), r * 0.34f, kInk);
  c.Circle(at + glm::vec2(r * 0.05f, -r * 0.3f), r * 0.22f, Hex(0xffffff));
}

}  // namespace

// Reading bytes as unsigned gives the same result whether or not plain char is signed, and the
// multiplication relies on 32-bit wraparound. Changing this recolours every figure whose colours
// come from the hash.
uint32_t KeyHash(const std::string& key) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : key) {
    h ^= ch;
    h *= 16777619u;
  }
  return h;
}

// Uses the hash alone; colour words are handled in the draw functions. The result is below 1 in
// steps of 1/360: a hash of 725 leaves 5, or about 0.014.
float KeyHue(const std::string& key) { return (KeyHash(key) % 360) / 360.f; }

void DrawCat(Canvas& c, const std::string& key, Pose pose) {
  const Motion m = MotionOf(pose);
  // Fur colour: the colour word in the hero's name, else the key's hue.
  Rgba fur = Hsv(KeyHue(key), 0.45f, 0.85f);
  Rgba belly = Shade(fur, 1.5f);
  // These tests are not exclusive, so when several words match, the last one wins. Each replaces
  // fur and belly together to keep the pair matched.
  if (Has(key, "Cam")) fur = Hex(0xf29a3a), belly = Hex(0xffe2b8);
  if (Has(key, "Den")) fur = Hex(0x3a3540), belly = Hex(0x8d8597);
  if (Has(key, "Trang")) fur = Hex(0xf6f3ee), belly = Hex(0xffffff);
  if (Has(key, "Mun")) fur = Hex(0x9a8f86), belly = Hex(0xe9e1d8);
  if (Has(key, "MeoXam")) fur = Hex(0x8e949c), belly = Hex(0xd9dde2);
  if (Has(key, "MeoVang")) fur = Hex(0xf2c94c), belly = Hex(0xfff1c2);
  if (Has(key, "MeoMuop")) fur = Hex(0xa8825a), belly = Hex(0xe8d5bd);
  if (Has(key, "MeoDo")) fur = Hex(0xc8483c), belly = Hex(0xf4b8ae);
  // Derived only after the fur is final, so the outline always suits the chosen colour.
  const Rgba line = Shade(fur, 0.35f);
  const Rgba pink = Hex(0xff9fb0);
  // Half a turn from the hashed hue, even when a word has set the fur. The sum may pass 1, which
  // Hsv wraps.
  const Rgba scarf = Hsv(KeyHue(key) + 0.5f, 0.75f, 0.9f);

  const glm::vec2 feet(64, 120);
  c.place = {};
  // A fall turns the figure about its middle and lays it on the ground.
  c.place.pivot = m.fall > 0 ? glm::vec2(64, 84) : feet;
  c.place.offset = {m.fall * 14.f, m.bob + m.fall * 22.f};
  // A complete fall turns the figure 81 degrees clockwise, bringing the head down on the right.
  c.place.angle = m.lean + m.fall * (kPi * 0.45f);
  // Opacity applies to each shape separately, so overlapping parts show through one another during
  // the fade.
  c.opacity = m.fade;

  // Tail, back legs, body, front paws, head.
  const float sway = std::sin(2 * kPi * pose.t) * 4.f;
  c.Capsule({42, 100}, {28, 84}, 5.5f, fur, 2, line);
  c.Capsule({28, 84}, {26 + sway, 62}, 5.5f, fur, 2, line);
  c.Circle({26 + sway, 60}, 5.5f, Shade(fur, 0.8f));
  const float s = m.step * 7.f;
  // The feet move in opposition and only one lifts: at step 1 this one goes 7 left and 5 up while
  // the other goes 7 right on the ground. At step -1 the roles swap.
  c.Ellipse({50 - s, 112 - std::max(0.f, m.step) * 5}, {9, 7}, fur, 2, line);
  c.Ellipse({78 + s, 112 - std::max(0.f, -m.step) * 5}, {9, 7}, fur, 2, line);
  c.Ellipse({64, 94}, {25, 20}, fur, 2, line);
  c.Ellipse({66, 99}, {14, 11}, belly);
  c.Capsule({48, 78}, {80, 80}, 5, scarf, 1.5f, Shade(scarf, 0.5f));
  c.Polygon({{54, 80}, {62, 80}, {56, 94}}, scarf, 1.5f, Shade(scarf, 0.5f));
  // A paw reaching out in the attack, with a swipe.
  const glm::vec2 paw = glm::vec2(80, 100) + m.reach * glm::vec2(22, -22);
  c.Capsule({72, 94}, paw, 6, fur, 2, line);
  c.Circle(paw, 7, belly, 2, line);
  // The swipe marks wait until the paw is clearly out, then brighten with the reach.
  if (m.reach > 0.3f) {
    for (int k = 0; k < 3; ++k) {
      const float a0 = -1.1f + k * 0.25f;
      c.Capsule(paw + glm::vec2(14, -4 + k * 7), paw + glm::vec2(26, -14 + k * 9) + glm::vec2(std::cos(a0), 0), 2.f,
                Hex(0xffffff, 0.9f * m.reach));
    }
  }
  c.Ellipse({50 - s * 0.3f, 104}, {7, 6}, belly, 2, line);

  const glm::vec2 head(64, 54);
  // Ears are drawn before the head so that its circle hides their lower edges.
  c.Polygon({{36, 44}, {40, 10}, {62, 30}}, fur, 2.5f, line);
  c.Polygon({{92, 44}, {88, 10}, {66, 30}}, fur, 2.5f, line);
  c.Polygon({{42, 38}, {44, 19}, {56, 31}}, pink);
  c.Polygon({{86, 38}, {84, 19}, {72, 31}}, pink);
  c.Circle(head, 30, fur, 2.5f, line);
  if (Has(key, "Cam") || Has(key, "Mun")) {
    // Tabby stripes on the forehead.
    for (int k = -1; k <= 1; ++k) c.Capsule({64 + k * 8.f, 26}, {64 + k * 6.f, 36}, 2.2f, Shade(fur, 0.7f));
  }
  c.Ellipse({64, 67}, {14, 9}, belly);
  // The eyes turn to crosses about a third of the way into the fall, since fall is 0.32 at t =
  // 0.2.
  const bool dead = pose.clip == Clip::Die && pose.t > 0.2f;
  const Rgba iris = Has(key, "Den") ? Hex(0xf5d33a) : Hex(0x58b84a);
  Eye(c, {52, 52}, 7.5f, m.blink, dead, iris);
  Eye(c, {77, 52}, 7.5f, m.blink, dead, iris);
  c.Ellipse({44, 62}, {5, 3}, Hex(0xff8fa3, 0.6f));
  c.Ellipse({85, 62}, {5, 3}, Hex(0xff8fa3, 0.6f));
  c.Polygon({{60, 61}, {68, 61}, {64, 66}}, pink, 1, line);
  if (pose.clip == Clip::Attack) {
    c.Ellipse({64, 71}, {4, 3.5f}, Hex(0x7a2630), 1, line);
  } else {
    c.Capsule({64, 66}, {60, 70}, 1.2f, line);
    c.Capsule({64, 66}, {68, 70}, 1.2f, line);
  }
  for (int side : {-1, 1})
    for (int k = 0; k < 2; ++k)
      c.Capsule({64 + side * 14.f, 64.f + k * 4}, {64 + side * 32.f, 60.f + k * 8}, 0.8f, Shade(line, 1.2f));
  c.place = {};
  c.opacity = 1;
}

// All coordinates are laid out for a 128-unit cell; a boss uses the same numbers, doubled by the
// placement.
void DrawZombie(Canvas& c, const std::string& key, Pose pose, bool boss) {
  const Motion m = MotionOf(pose);
  const uint32_t h = KeyHash(key);
  // Zombie skin: greens to teals, or icy blue for the ice boss.
  Rgba skin = Hsv(0.22f + (h % 90) / 600.f, 0.45f, 0.72f);
  if (Has(key, "Bang")) skin = Hex(0x9fd8f0);
  if (Has(key, "Vua")) skin = Hex(0x8fae6e);
  const Rgba line = Hex(0x1f2a1c);
  // Shirt and trousers use different parts of the hash, so their hues vary separately from each
  // other and from the skin.
  const Rgba shirt = Hsv(((h >> 8) % 360) / 360.f, 0.55f, 0.6f);
  const Rgba pants = Hsv(((h >> 16) % 360) / 360.f, 0.35f, 0.35f);
  const bool fat = Has(key, "Beo") || Has(key, "KhongLo");
  const bool fast = Has(key, "Nhanh");
  // A boss always counts as strong, which gives it horns and brighter pupils whatever its key
  // says.
  const bool strong = Has(key, "Manh") || boss;
  // Heavy build wins if a key matches both kinds of word. The factor widens the torso and thickens
  // the legs but does not move the legs apart.
  const float wide = fat ? 1.3f : fast ? 0.85f : 1.f;

  const float cell = boss ? 256.f : 128.f;
  const glm::vec2 feet(64, 122);
  c.place = {};
  const glm::vec2 pivot = m.fall > 0 ? glm::vec2(64, 80) : feet;
  c.place.pivot = pivot;
  c.place.scale = glm::vec2(cell / 128.f);
  // Placement scales about the pivot, which would leave the pivot where it is. Adding pivot *
  // scale - pivot makes the scaling start from the cell's corner: at double size the feet at (64,
  // 122) land on (128, 244). Motion is scaled as well, so a boss moves in proportion.
  c.place.offset = pivot * (cell / 128.f) - pivot + glm::vec2(m.fall * 10.f, m.bob + m.fall * 26.f) * (cell / 128.f);
  // Fast zombies lean forward in every clip, and running adds to it, for 0.24 radians in total.
  c.place.angle = m.lean + (fast ? 0.12f : 0) + m.fall * (kPi * 0.45f);
  c.opacity = m.fade;

  if (Has(key, "Vua")) c.Polygon({{40, 60}, {88, 60}, {98, 118}, {30, 118}}, Hex(0xb3202a), 2, line);  // cape
  if (Has(key, "Bang")) {
    // Ice crystals growing from the back.
    for (int k = 0; k < 3; ++k)
      c.Polygon({{48.f, 70.f + k * 8}, {24.f - k * 2, 52.f + k * 12}, {50.f, 80.f + k * 8}}, Hex(0xe6f7ff), 1.5f, Hex(0x3f7fa8));
  }
  const float s = m.step * 6.f;
  c.Capsule({56, 100}, {54 - s, 117}, 6.5f * wide, pants, 2, line);
  c.Capsule({72, 100}, {74 + s, 117}, 6.5f * wide, pants, 2, line);
  c.Ellipse({52 - s, 119}, {8, 4}, Hex(0x4a3b30), 1.5f, line);
  c.Ellipse({76 + s, 119}, {8, 4}, Hex(0x4a3b30), 1.5f, line);
  // Torso with a torn hem and a patch.
  const float half = 18 * wide;
  c.RoundRect({64 - half, 68}, {64 + half, 104}, 9, shirt, 2, line);
  for (int k = 0; k < 4; ++k) {
    // Spaces four tears evenly, 6 units in from each side: a half width of 18 puts them at 52, 60,
    // 68 and 76. They are skin-coloured triangles laid over the shirt.
    const float x = 64 - half + 6 + k * (2 * half - 12) / 3;
    c.Polygon({{x - 4, 105}, {x + 4, 105}, {x, 98}}, skin);
  }
  c.RoundRect({64 - half * 0.6f, 78}, {64 - half * 0.6f + 9, 87}, 2, Shade(shirt, 1.4f), 1, line);
  if (Has(key, "No")) {
    c.Circle({70, 88}, 11, Hex(0x2a2a2a), 2, line);  // the bomb strapped on
    c.Capsule({74, 78}, {80, 70}, 1.6f, Hex(0x9a7b4f));
    c.Circle({80, 69}, 3.5f, Hex(0xffd23a));
    c.Circle({80, 69}, 1.8f, Hex(0xff6a1a));
  }
  // Arms held out toward the hero (a throw lifts one high).
  const float reach = m.reach * 10;
  const bool thrower = Has(key, "Nem");
  // A thrower's hand starts above the shoulder at (74, 40), any other at (102, 80); both travel up
  // to 10 units right in an attack.
  const glm::vec2 hand1 = thrower ? glm::vec2(74, 40) + glm::vec2(reach, 0) : glm::vec2(102 + reach, 80);
  c.Capsule({76, 76}, hand1, 5.5f * (fat ? 1.3f : 1.f), skin, 2, line);
  c.Circle(hand1, 6.5f, skin, 2, line);
  if (thrower) c.Circle(hand1 + glm::vec2(2, -8), 8, Hex(0x8a8580), 2, line);
  c.Capsule({70, 86}, {98 + reach, 92}, 5.5f * (fat ? 1.3f : 1.f), Shade(skin, 0.9f), 2, line);
  c.Circle({98 + reach, 92}, 6, Shade(skin, 0.9f), 2, line);

  // Head, a little tilted, with tufts, a bandage, mismatched eyes and stitched mouth.
  const glm::vec2 head(62, 48);
  // The tufts go down before the head, which covers their roots.
  for (int k = 0; k < 3; ++k) c.Polygon({{52.f + k * 8, 30}, {58.f + k * 8, 30}, {53.f + k * 9, 18}}, Hex(0x3b3a2a), 1.5f, line);
  c.Circle(head, 24, skin, 2.5f, line);
  c.Ellipse({54, 38}, {9, 3.5f}, Hex(0xe8dcc0), 1, line, -0.5f);
  const bool dead = pose.clip == Clip::Die && pose.t > 0.2f;
  const Rgba pupil = strong ? Hex(0xff2a2a) : Hex(0xd8202a);
  // Only dead zombies share Eye with the other figures. Living ones get plain uneven discs without
  // a glint, and the blink flag is not used.
  if (dead) {
    Eye(c, {56, 48}, 7, false, true, pupil);
    Eye(c, {74, 50}, 5, false, true, pupil);
  } else {
    c.Circle({56, 48}, 7.5f, Hex(0xfff7d6), 1.5f, line);
    c.Circle({58, 49}, 3.2f, pupil);
    c.Circle({74, 50}, 4.8f, Hex(0xfff7d6), 1.5f, line);
    c.Circle({75, 50}, 2.2f, pupil);
  }
  c.RoundRect({54, 58}, {76, 66}, 3, Hex(0x3a1418), 1.5f, line);
  for (int k = 0; k < 3; ++k) c.RoundRect({57.f + k * 6, 58}, {61.f + k * 6, 62}, 1, Hex(0xf3eccd));
  // Stitches start above the mouth and end below it, so they must follow the mouth and teeth to
  // cross both.
  for (int k = 0; k < 4; ++k) c.Capsule({56.f + k * 6, 56}, {56.f + k * 6, 68}, 0.9f, line);
  if (strong) {
    // Horns for the strong and the bosses.
    c.Polygon({{46, 32}, {40, 14}, {54, 28}}, Hex(0xe8e0c8), 1.5f, line);
    c.Polygon({{78, 32}, {84, 14}, {70, 28}}, Hex(0xe8e0c8), 1.5f, line);
  }
  if (Has(key, "Vua")) {
    // Painted after the horns, so the crown stays in front when a figure has both.
    c.Polygon({{46, 28}, {48, 12}, {56, 20}, {62, 8}, {68, 20}, {76, 12}, {78, 28}}, Hex(0xf5c431), 2, line);
    c.Circle({62, 22}, 2.5f, Hex(0xe2324a));
  }
  if (Has(key, "KhongLo")) c.Capsule({44, 72}, {84, 72}, 4, Hex(0x6b4a2b), 1.5f, line);  // a strap
  c.place = {};
  c.opacity = 1;
}

void DrawPet(Canvas& c, const std::string& key, Pose pose) {
  const Motion m = MotionOf(pose);
  Rgba fur = Hsv(KeyHue(key), 0.5f, 0.85f);
  // For colour the last matching word wins, but the body chain below takes the first match. A key
  // with both "Ca" and "Rong" would get the dragon's colour on the fish's body.
  if (Has(key, "Chuot")) fur = Hex(0xb8b0a8);
  if (Has(key, "Ca")) fur = Hex(0x4aa8e8);
  if (Has(key, "Chim")) fur = Hex(0xf2c84b);
  if (Has(key, "Ech")) fur = Hex(0x6cc24a);
  if (Has(key, "Soi")) fur = Hex(0x7d8794);
  if (Has(key, "Ho")) fur = Hex(0xf08a24);
  if (Has(key, "Rong")) fur = Hex(0x47b27a);
  const Rgba line = Shade(fur, 0.35f), light = Shade(fur, 1.5f);
  const glm::vec2 feet(48, 90);
  c.place = {};
  c.place.pivot = m.fall > 0 ? glm::vec2(48, 64) : feet;
  // Pets hop higher than the other figures: the extra 4 joins the shared 3, lifting them 7 units
  // at the peak of a run. An attack moves the whole body up to 8 units right.
  c.place.offset = {m.reach * 8, m.fall * 16 + m.bob - (pose.clip == Clip::Run ? 4 * std::abs(std::sin(2 * kPi * pose.t)) : 0)};
  c.place.angle = m.lean + m.fall * kPi * 0.5f;
  c.opacity = m.fade;
  const bool dead = pose.clip == Clip::Die && pose.t > 0.2f;

  if (Has(key, "Ca")) {
    c.Polygon({{18, 58}, {6, 44}, {6, 72}}, Shade(fur, 0.8f), 2, line);  // tail fin
    c.Ellipse({46, 58}, {30, 20}, fur, 2.5f, line);
    c.Ellipse({50, 64}, {18, 9}, light);
    c.Polygon({{40, 40}, {56, 30}, {58, 42}}, Shade(fur, 0.8f), 2, line);
    Eye(c, {62, 52}, 7, m.blink, dead, Hex(0x3060c0));
    c.Capsule({72, 62}, {76, 60}, 1.5f, line);
  } else if (Has(key, "Chim")) {
    c.Ellipse({46, 62}, {22, 20}, fur, 2.5f, line);
    // The wing's angle goes from 0.4 at rest to -0.6 at full reach, so an attack flaps it.
    c.Ellipse({38, 64}, {12, 9}, Shade(fur, 0.85f), 2, line, 0.4f - m.reach);  // wing
    c.Ellipse({50, 68}, {11, 9}, light);
    c.Polygon({{64, 54}, {78, 58}, {64, 62}}, Hex(0xf08a24), 1.5f, line);
    Eye(c, {56, 52}, 6, m.blink, dead, Hex(0x3a2a1a));
    c.Capsule({42, 82}, {40, 90}, 1.5f, Hex(0xf08a24));
    c.Capsule({52, 82}, {54, 90}, 1.5f, Hex(0xf08a24));
  } else if (Has(key, "Ech")) {
    c.Ellipse({48, 70}, {28, 18}, fur, 2.5f, line);
    c.Ellipse({48, 76}, {18, 9}, light);
    // These fur-coloured bumps form the eye sockets and must come before the eyes set on the same
    // centres.
    c.Circle({36, 48}, 10, fur, 2.5f, line);
    c.Circle({60, 48}, 10, fur, 2.5f, line);
    Eye(c, {36, 48}, 6.5f, m.blink, dead, Hex(0x1a1a1a));
    Eye(c, {60, 48}, 6.5f, m.blink, dead, Hex(0x1a1a1a));
    c.Capsule({36, 70}, {60, 70}, 1.5f, line);
  } else {
    // Four-legged: mouse, wolf, tiger, dragon.
    if (Has(key, "Rong")) c.Polygon({{30, 50}, {14, 26}, {44, 44}}, Shade(fur, 0.8f), 2, line);  // wing
    // Also the fallback body: a key without a known word gets this shape with pointed ears and
    // hashed fur.
    c.Capsule({22, 72}, {8, 56}, 4, fur, 2, line);
    c.Ellipse({40, 72}, {22, 14}, fur, 2.5f, line);
    const float s = m.step * 5;
    // Both ends of each leg shift together, so the pair slides up to 5 units back and forth under
    // the body.
    for (float x : {28.f, 50.f}) c.Capsule({x - s, 80}, {x - s, 88}, 4.5f, fur, 2, line);
    if (Has(key, "Ho"))
      for (int k = 0; k < 3; ++k) c.Capsule({30.f + k * 8, 62}, {28.f + k * 8, 72}, 2, Hex(0x2a1a10));
    const glm::vec2 head(62, 52);
    if (Has(key, "Chuot")) {
      c.Circle({52, 34}, 10, fur, 2, line);
      c.Circle({74, 34}, 10, fur, 2, line);
      c.Circle({52, 34}, 6, Hex(0xffb0c0));
      c.Circle({74, 34}, 6, Hex(0xffb0c0));
    } else {
      c.Polygon({{50, 42}, {50, 20}, {62, 36}}, fur, 2, line);
      c.Polygon({{74, 42}, {76, 20}, {64, 36}}, fur, 2, line);
    }
    if (Has(key, "Rong")) {
      c.Polygon({{54, 34}, {50, 22}, {58, 30}}, Hex(0xf5e6b0), 1.5f, line);
      c.Polygon({{70, 34}, {74, 22}, {66, 30}}, Hex(0xf5e6b0), 1.5f, line);
    }
    c.Circle(head, 17, fur, 2.5f, line);
    c.Ellipse({70, 58}, {9, 7}, light);
    Eye(c, {58, 48}, 5.5f, m.blink, dead, Has(key, "Soi") ? Hex(0x4ab0e0) : Hex(0x5a3a1a));
    Eye(c, {71, 48}, 5, m.blink, dead, Has(key, "Soi") ? Hex(0x4ab0e0) : Hex(0x5a3a1a));
    c.Circle({77, 56}, 2.5f, Hex(0x2a1a1a));
  }
  c.place = {};
  c.opacity = 1;
}

}  // namespace artgen
