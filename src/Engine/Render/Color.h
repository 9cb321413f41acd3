/*
 * Colours stay in floats while they are tinted, faded and blended, and become bytes in ToRgba8.
 * Neither the product nor Lerp clamps, so channels may leave 0..1 until that last step.
 */
#pragma once
// Colours: float channels in [0, 1], straight (not premultiplied) alpha.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  // From 0xRRGGBB or 0xRRGGBBAA written as text digits ("#ffcc00").
  static Color FromHex(uint32_t rgb, float alpha = 1.f) {
    // Alpha comes from the argument alone, and the low 24 bits give the rest: 0xffcc00 yields 1,
    // 204 / 255 = 0.8 and 0.
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }

  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  Rgba8 ToRgba8() const {
    // Clamping first keeps the cast within a byte; adding 0.5 rounds to nearest, so 0.5 becomes
    // 128 and 1 stays 255.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {q(r), q(g), q(b), q(a)};
  }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
