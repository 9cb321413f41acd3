/*
 * Serves glyph metrics, kerning and bitmaps from two SDL_ttf faces that are opened once and
 * resized on demand. Every query gets its face through At, which changes the size of the shared
 * font object, so the current sizes are state common to all calls. Rasterize crops a rendered
 * glyph to its visible pixels and gives its offsets from the pen and the baseline.
 */
#include "Engine/Sdl/SdlFontProvider.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
namespace {

constexpr int kOpenSize = 32;

}  // namespace

std::shared_ptr<SdlFontProvider> SdlFontProvider::Open(const std::string& regular, const std::string& bold,
                                                       std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf does not start: ") + TTF_GetError();
    return nullptr;
  }
  std::shared_ptr<SdlFontProvider> p(new SdlFontProvider);
  p->regular_ = TTF_OpenFont(regular.c_str(), kOpenSize);
  p->bold_ = TTF_OpenFont(bold.c_str(), kOpenSize);
  // If just one face opened, the destructor of p closes it on return.
  if (!p->regular_ || !p->bold_) {
    if (error) *error = "cannot open the font " + (p->regular_ ? bold : regular) + ": " + TTF_GetError();
    return nullptr;
  }
  p->regularSize_ = p->boldSize_ = kOpenSize;
  TTF_SetFontKerning(p->regular_, 1);
  TTF_SetFontKerning(p->bold_, 1);
  TTF_SetFontHinting(p->regular_, TTF_HINTING_LIGHT);
  TTF_SetFontHinting(p->bold_, TTF_HINTING_LIGHT);
  return p;
}

bool SdlFontProvider::InstallDefault(std::string* error) {
  auto provider = Open(kRegularPath, kBoldPath, error);
  if (!provider) return false;
  Fonts::Install(provider);
  return true;
}

SdlFontProvider::~SdlFontProvider() {
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
}

// The returned font keeps this size only until the next At call for the same weight, so callers
// use it at once. Sizes below 1 become 1. An unchanged size is not set again, because SDL_ttf
// drops its cached glyphs when the size is set.
TTF_Font* SdlFontProvider::At(int size, bool bold) {
  size = std::max(1, size);
  TTF_Font* font = bold ? bold_ : regular_;
  int& current = bold ? boldSize_ : regularSize_;
  if (current != size) {
    TTF_SetFontSize(font, size);
    current = size;
  }
  return font;
}

GlyphMetrics SdlFontProvider::Glyph(char32_t codepoint, int size, bool bold) {
  TTF_Font* font = At(size, bold);
  GlyphMetrics m;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  m.provided = TTF_GlyphIsProvided32(font, codepoint) != 0;
  // On failure the caller still learns whether the face has the glyph; the other metrics keep
  // their defaults.
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return m;
  m.advance = static_cast<float>(advance);
  // Blanks advance the pen but get no box, since they have nothing to draw.
  if (codepoint != U' ' && codepoint != U'\t') {
    m.minX = static_cast<float>(minx);
    m.maxX = static_cast<float>(maxx);
    m.minY = static_cast<float>(miny);
    m.maxY = static_cast<float>(maxy);
  }
  return m;
}

float SdlFontProvider::Kerning(char32_t left, char32_t right, int size, bool bold) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(At(size, bold), left, right));
}

FaceMetrics SdlFontProvider::Face(int size, bool bold) {
  TTF_Font* font = At(size, bold);
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

bool SdlFontProvider::Rasterize(char32_t codepoint, int size, bool bold, GlyphBitmap& out) {
  TTF_Font* font = At(size, bold);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  // After the conversion alpha is the fourth byte of each pixel, which alphaAt relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return false;
  // The glyph is drawn as a one-character line: the baseline at the ascent,
  // the pen where the glyph's left edge is not cut off.
  int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  auto alphaAt = [&](int x, int y) { return pixels[y * rgba->pitch + x * 4 + 3]; };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // The bounds start inverted (x0 at the width, x1 at -1), so a glyph without visible pixels
  // leaves them so. The result is then false and out is untouched.
  const bool any = x1 >= x0 && y1 >= y0;
  if (any) {
    // SDL_ttf shifts a glyph that reaches left of the pen. With minx -2 the pen is at column 2, so
    // ink from column 0 gives left -2; with minx 3 the pen is at 0 and ink from column 3 gives
    // left 3.
    const int penX = std::max(0, -minx);
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.left = x0 - penX;
    // Rows count down but top counts up from the baseline: ascent 30 and first ink row 8 give 22.
    out.top = TTF_FontAscent(font) - y0;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
  }
  SDL_FreeSurface(rgba);
  return any;
}

}  // namespace engine
