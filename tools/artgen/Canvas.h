#pragma once
// A picture painted from anti-aliased shapes. Every shape is a signed
// distance (negative inside), so edges get one pixel of smooth coverage and
// outlines are the same shape grown by the outline width. Coordinates are
// pixels with y down; a transform places whole figures (a frame's bob,
// lean or fall).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace artgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(uint32_t rgb, float a = 1.f);
Rgba Mix(Rgba x, Rgba y, float t);
Rgba Shade(Rgba c, float factor);  // below 1 darker, above 1 lighter
Rgba Hsv(float hue, float saturation, float value);

// Rotation (radians), scale and offset applied to shape coordinates.
struct Placement {
  glm::vec2 offset{0.f};
  float angle = 0.f;
  glm::vec2 scale{1.f};
  glm::vec2 pivot{0.f};  // rotation and scale happen about this point
  glm::vec2 Apply(glm::vec2 p) const;
  glm::vec2 Inverse(glm::vec2 p) const;
  float linearScale() const { return std::max(std::abs(scale.x), std::abs(scale.y)); }
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<uint8_t>& pixels() const;  // RGBA8, straight alpha

  Placement place;  // applies to every shape drawn
  float opacity = 1.f;

  // A shape by its signed distance in its own coordinates, bounded by a box.
  void Fill(const std::function<float(glm::vec2)>& distance, glm::vec2 lo, glm::vec2 hi, Rgba color);
  // Fill with a colour that varies over the shape (shading).
  void FillShaded(const std::function<float(glm::vec2)>& distance, glm::vec2 lo, glm::vec2 hi,
                  const std::function<Rgba(glm::vec2)>& color);

  // Convenience shapes; outline > 0 paints an outline of that width first.
  void Circle(glm::vec2 c, float r, Rgba color, float outline = 0, Rgba line = {});
  void Ellipse(glm::vec2 c, glm::vec2 radii, Rgba color, float outline = 0, Rgba line = {}, float angle = 0);
  void RoundRect(glm::vec2 lo, glm::vec2 hi, float radius, Rgba color, float outline = 0, Rgba line = {});
  void Capsule(glm::vec2 a, glm::vec2 b, float r, Rgba color, float outline = 0, Rgba line = {});
  void Polygon(const std::vector<glm::vec2>& points, Rgba color, float outline = 0, Rgba line = {});
  // A vertical gradient inside a rounded rectangle.
  void GradientRoundRect(glm::vec2 lo, glm::vec2 hi, float radius, Rgba top, Rgba bottom, float outline = 0,
                         Rgba line = {});
  // Text in DejaVu Sans Bold centred at c, height in pixels (cap height about 0.7 of it).
  void Text(const std::string& utf8, glm::vec2 c, float height, Rgba color, float outline = 0, Rgba line = {});

  // Copies transparent pixels' colour from their opaque neighbours so that
  // filtered edges do not darken.
  void BleedEdges();
  // Draws another canvas at (x, y) (no placement).
  void Blit(const Canvas& other, int x, int y);

  static bool LoadFont(const std::string& path, std::string* error);

 private:
  void Blend(int x, int y, Rgba c, float coverage);
  int w_, h_;
  std::vector<Rgba> px_;  // straight alpha
  mutable std::vector<uint8_t> bytes_;
};

// Distances of basic shapes at point p.
float SdCircle(glm::vec2 p, glm::vec2 c, float r);
float SdEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii, float angle);
float SdRoundRect(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius);
float SdCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& points);

}  // namespace artgen
