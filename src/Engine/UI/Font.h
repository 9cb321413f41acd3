#pragma once
// Font metrics and glyph pictures, behind an interface so that text layout
// lives in the engine core: the SDL_ttf provider (engine_sdl) answers with
// the real font, headless as well; without one installed a fixed-width
// stand-in answers (core tests).
//
// Sizes are whole pixels; metrics are pixels with y up from the baseline.
// The game uses one font family in a regular and a bold face.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

struct GlyphMetrics {
  float advance = 0;
  // The glyph's box around the pen position on the baseline.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool provided = false;  // the font has this glyph
  bool empty() const { return maxX <= minX || maxY <= minY; }
};

struct FaceMetrics {
  float ascent = 0;    // above the baseline
  float descent = 0;   // below it, negative
  float lineSkip = 0;  // from one baseline to the next
};

// A glyph's coverage, rows from the top; left and top place its upper left
// corner from the pen position on the baseline (top is y up).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> alpha;
};

class FontProvider {
 public:
  virtual ~FontProvider() = default;
  virtual GlyphMetrics Glyph(char32_t codepoint, int size, bool bold) = 0;
  virtual float Kerning(char32_t left, char32_t right, int size, bool bold) = 0;
  virtual FaceMetrics Face(int size, bool bold) = 0;
  // False when the glyph has nothing to draw.
  virtual bool Rasterize(char32_t codepoint, int size, bool bold, GlyphBitmap& out) = 0;
};

// Every glyph is a box of half the size wide, 0.7 high; lines are 1.2 high.
class FixedFontProvider : public FontProvider {
 public:
  GlyphMetrics Glyph(char32_t codepoint, int size, bool bold) override;
  float Kerning(char32_t, char32_t, int, bool) override { return 0; }
  FaceMetrics Face(int size, bool bold) override;
  bool Rasterize(char32_t codepoint, int size, bool bold, GlyphBitmap& out) override;
};

// The installed provider, with its answers cached.
class Fonts {
 public:
  // Replaces the provider (null: back to the fixed stand-in) and forgets
  // cached answers.
  static void Install(std::shared_ptr<FontProvider> provider);
  static FontProvider& Provider();
  static const GlyphMetrics& Glyph(char32_t codepoint, int size, bool bold);
  static float Kerning(char32_t left, char32_t right, int size, bool bold);
  static const FaceMetrics& Face(int size, bool bold);
  // Changes whenever the provider does (glyph caches check it).
  static uint64_t generation();
};

}  // namespace engine
