/*
 * Answers font metric queries from caches that sit in front of one replaceable provider, and
 * supplies a simple computed provider as the default. A query missing from its cache is asked of
 * the provider once and kept until another provider is installed. Installing empties the caches
 * and raises a generation number, by which other caches notice the change.
 */
#include "Engine/UI/Font.h"

#include <cmath>

namespace engine {
namespace {

// Blank characters advance the pen but get no box, so there is nothing to draw for them.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0; }

struct FontState {
  std::shared_ptr<FontProvider> provider = std::make_shared<FixedFontProvider>();
  std::map<std::tuple<int, bool, char32_t>, GlyphMetrics> glyphs;
  std::map<std::tuple<int, bool, char32_t, char32_t>, float> kerning;
  std::map<std::tuple<int, bool>, FaceMetrics> faces;
  // Starts at 1, so a cache that begins at 0 takes its first look as a change.
  uint64_t generation = 1;
};

FontState& State() {
  static FontState state;
  return state;
}

}  // namespace

GlyphMetrics FixedFontProvider::Glyph(char32_t codepoint, int size, bool /*bold*/) {
  const float s = static_cast<float>(size);
  GlyphMetrics m;
  // At size 40 the advance is 20 and the box 20 wide and 28 high, standing on the baseline.
  m.advance = std::round(s * 0.5f);
  m.provided = true;
  if (!IsBlank(codepoint)) {
    m.minX = 0;
    m.maxX = m.advance;
    m.minY = 0;
    m.maxY = std::round(s * 0.7f);
  }
  return m;
}

FaceMetrics FixedFontProvider::Face(int size, bool /*bold*/) {
  const float s = static_cast<float>(size);
  // Size 40 gives an ascent of 36, a descent of -12 and a line skip of 48.
  return {std::round(s * 0.9f), -std::round(s * 0.3f), std::round(s * 1.2f)};
}

bool FixedFontProvider::Rasterize(char32_t codepoint, int size, bool bold, GlyphBitmap& out) {
  const GlyphMetrics m = Glyph(codepoint, size, bold);
  // A blank leaves the output bitmap untouched.
  if (m.empty()) return false;
  out.width = static_cast<int>(m.maxX - m.minX);
  out.height = static_cast<int>(m.maxY - m.minY);
  out.left = static_cast<int>(m.minX);
  out.top = static_cast<int>(m.maxY);
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 255);
  return true;
}

// References handed out earlier by Glyph() and Face() dangle after this, since their cache entries
// are erased.
void Fonts::Install(std::shared_ptr<FontProvider> provider) {
  FontState& s = State();
  s.provider = provider ? std::move(provider) : std::make_shared<FixedFontProvider>();
  s.glyphs.clear();
  s.kerning.clear();
  s.faces.clear();
  ++s.generation;
}

FontProvider& Fonts::Provider() { return *State().provider; }

uint64_t Fonts::generation() { return State().generation; }

const GlyphMetrics& Fonts::Glyph(char32_t codepoint, int size, bool bold) {
  FontState& s = State();
  const auto key = std::make_tuple(size, bold, codepoint);
  auto it = s.glyphs.find(key);
  // Map entries do not move when others are added, so the returned reference lasts until the next
  // Install().
  if (it == s.glyphs.end()) it = s.glyphs.emplace(key, s.provider->Glyph(codepoint, size, bold)).first;
  return it->second;
}

float Fonts::Kerning(char32_t left, char32_t right, int size, bool bold) {
  FontState& s = State();
  const auto key = std::make_tuple(size, bold, left, right);
  auto it = s.kerning.find(key);
  if (it == s.kerning.end()) it = s.kerning.emplace(key, s.provider->Kerning(left, right, size, bold)).first;
  return it->second;
}

const FaceMetrics& Fonts::Face(int size, bool bold) {
  FontState& s = State();
  const auto key = std::make_tuple(size, bold);
  auto it = s.faces.find(key);
  if (it == s.faces.end()) it = s.faces.emplace(key, s.provider->Face(size, bold)).first;
  return it->second;
}

}  // namespace engine
