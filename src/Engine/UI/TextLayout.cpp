/*
 * Places styled characters in a rectangle as lines of glyphs with positions and quads. LayoutText
 * parses the markup once, then calls LayoutAt for one pixel size, or for several when best fit
 * searches for the largest that fits. LayoutAt measures the characters, splits them into ranges,
 * sizes each line and then places the glyphs, since alignment needs the line widths and total
 * height first. It works in pixels and divides by the scale on output.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/Font.h"
#include "Engine/UI/TextMarkup.h"

namespace engine {
namespace {

constexpr float kSlack = 0.5f;  // pixels of rounding a fit allows

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
bool IsBreak(char32_t c) { return c == U'\n'; }

struct Measured {
  int size;
  bool bold;
  float advance;
};

// The layout of the characters at one base size in pixels.
TextLayout LayoutAt(const std::vector<StyledChar>& chars, const TextSettings& s, int basePixels) {
  const float k = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.f;
  const float ownPixels = static_cast<float>(s.bestFit ? s.maxSize : s.fontSize) * k;
  // Sizes set by markup shrink along with the base size during best fit. With maxSize 40 at scale
  // 1, a trial at 20 pixels has ratio 0.5, so a size of 30 is laid out at 15.
  const float ratio = ownPixels > 0 ? static_cast<float>(basePixels) / ownPixels : 1.f;
  const float widthPx = s.rect.width * k;
  const float heightPx = s.rect.height * k;

  TextLayout out;
  out.fontSizeUsed = basePixels;
  out.characterCount = static_cast<int>(chars.size());
  out.glyphs.resize(chars.size());
  std::vector<Measured> m(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    const int size = c.size > 0 ? std::max(1, static_cast<int>(std::lround(c.size * k * ratio))) : basePixels;
    m[i] = {size, c.bold, IsBreak(c.codepoint) ? 0.f : Fonts::Glyph(c.codepoint, size, c.bold).advance};
  }
  auto kern = [&](size_t i) {
    // Kerning applies to a pair from the same face and size, so a change of style or a line break
    // before the character gives none.
    if (i == 0 || m[i - 1].size != m[i].size || m[i - 1].bold != m[i].bold || IsBreak(chars[i - 1].codepoint))
      return 0.f;
    return Fonts::Kerning(chars[i - 1].codepoint, chars[i].codepoint, m[i].size, m[i].bold);
  };

  // Lines as [first, end) ranges.
  std::vector<std::pair<int, int>> ranges;
  {
    const int n = static_cast<int>(chars.size());
    int start = 0, lastBlank = -1;
    float pen = 0;
    for (int i = 0; i < n; ++i) {
      const char32_t c = chars[i].codepoint;
      if (IsBreak(c)) {
        // The break character belongs to the line it ends, so the ranges cover all characters
        // without gaps.
        ranges.push_back({start, i + 1});
        start = i + 1;
        lastBlank = -1;
        pen = 0;
        continue;
      }
      const float advance = m[i].advance + (i > start ? kern(i) : 0.f);
      // A blank never starts a wrap; it hangs past the edge. The test i > start keeps at least one
      // character on a line, so a glyph wider than the rectangle cannot stall the loop.
      if (s.wrap && widthPx > 0 && !IsBlank(c) && i > start && pen + advance > widthPx + kSlack) {
        // Break after the last blank of the line, or before this character
        // when the word alone is too long.
        const int next = lastBlank >= start ? lastBlank + 1 : i;
        ranges.push_back({start, next});
        start = next;
        lastBlank = -1;
        pen = 0;
        // Characters after the blank move down with the word, so the pen is measured again from
        // the new start. With advances of 10 and a width of 35, "ab cd" breaks at c: the first
        // range is [0, 3), and c leaves the pen at 10.
        for (int j = start; j < i; ++j) pen += m[j].advance + (j > start ? kern(j) : 0.f);
        pen += m[i].advance + (i > start ? kern(i) : 0.f);
        continue;
      }
      if (IsBlank(c)) lastBlank = i;
      pen += advance;
    }
    // Text that ends in a break gets an empty last line: "a" plus a break gives [0, 2) and [2, 2).
    // Empty text gets no line.
    if (start < n || (n > 0 && IsBreak(chars[n - 1].codepoint))) ranges.push_back({start, n});
  }

  // Measure lines, then place them.
  const FaceMetrics& baseFace = Fonts::Face(basePixels, s.bold);
  struct LineBox {
    float width, ascent, height;
  };
  std::vector<LineBox> boxes;
  float total = 0, widest = 0;
  for (const auto& [first, end] : ranges) {
    float ascent = 0, skip = 0, pen = 0, width = 0;
    for (int i = first; i < end; ++i) {
      const FaceMetrics& f = Fonts::Face(m[i].size, m[i].bold);
      ascent = std::max(ascent, f.ascent);
      skip = std::max(skip, f.lineSkip);
      if (IsBreak(chars[i].codepoint)) continue;
      pen += m[i].advance + (i > first ? kern(i) : 0.f);
      // The pen passes blanks but the width stops at the last visible character, so trailing
      // blanks do not shift centred or right-aligned lines. Leading blanks do count.
      if (!IsBlank(chars[i].codepoint)) width = pen;
    }
    // An empty range has no character to take metrics from, so the base face gives its height.
    if (skip == 0) {
      ascent = baseFace.ascent;
      skip = baseFace.lineSkip;
    }
    const float height = skip * s.lineSpacing;
    boxes.push_back({width, ascent, height});
    total += height;
    widest = std::max(widest, width);
  }

  const float alignX = AlignmentOnAxis(s.alignment, 0);
  const float alignY = AlignmentOnAxis(s.alignment, 1);
  // The y axis points up, and top moves down from the upper edge by the aligned share of the free
  // height. For height 100, a block of 40 and alignY 0.5, it starts 30 below the edge.
  float top = s.rect.yMax() * k - (heightPx - total) * alignY;
  for (size_t l = 0; l < ranges.size(); ++l) {
    const auto [first, end] = ranges[l];
    const LineBox& box = boxes[l];
    const float baseline = top - box.ascent;
    float pen = s.rect.x * k + (widthPx - box.width) * alignX;
    for (int i = first; i < end; ++i) {
      TextGlyph& g = out.glyphs[i];
      g.codepoint = chars[i].codepoint;
      g.color = chars[i].color;
      g.pixelSize = m[i].size;
      g.bold = m[i].bold;
      g.line = static_cast<int>(l);
      if (i > first) pen += kern(i);
      g.origin = glm::vec2(pen, baseline) / k;
      if (!IsBreak(g.codepoint) && !IsBlank(g.codepoint)) {
        const GlyphMetrics& gm = Fonts::Glyph(g.codepoint, m[i].size, m[i].bold);
        if (!gm.empty()) {
          g.hasQuad = true;
          g.quad = Rect::MinMax(glm::vec2(pen + gm.minX, baseline + gm.minY) / k,
                                glm::vec2(pen + gm.maxX, baseline + gm.maxY) / k);
        }
      }
      pen += m[i].advance;
    }
    out.lines.push_back({first, end - first, box.width / k, top / k, box.height / k});
    top -= box.height;
  }
  out.size = glm::vec2(widest, total) / k;
  bool fits = total <= heightPx + kSlack;
  // Widths are checked with wrapping on as well, since a single character can be wider than the
  // rectangle.
  if (fits)
    for (const LineBox& box : boxes)
      if (box.width > widthPx + kSlack) fits = false;
  out.fits = fits;
  return out;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s) {
  const std::vector<StyledChar> chars = ParseMarkup(text, s.richText, s.color, s.bold);
  const float k = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.f;
  if (!s.bestFit) return LayoutAt(chars, s, std::max(1, static_cast<int>(std::lround(s.fontSize * k))));

  const int lo = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.minSize) * k)));
  // Never below lo, even when maxSize is smaller than minSize.
  const int hi = std::max(lo, static_cast<int>(std::lround(static_cast<float>(s.maxSize) * k)));
  TextLayout best = LayoutAt(chars, s, hi);
  if (best.fits) return best;
  TextLayout smallest = LayoutAt(chars, s, lo);
  // Nothing in the range fits, so the smallest size is returned with fits still false.
  if (!smallest.fits) return smallest;
  // lo fits, hi does not: find the boundary, then make sure one larger
  // does not fit either (wrapping need not shrink steadily with the size).
  int good = lo, bad = hi;
  best = std::move(smallest);
  // Each trial lays out the whole text; good fits and bad does not throughout. From 10 and 40 with
  // 17 the largest that fits, the trials are 25, 17, 21, 19 and 18.
  while (bad - good > 1) {
    const int mid = good + (bad - good) / 2;
    TextLayout trial = LayoutAt(chars, s, mid);
    if (trial.fits) {
      good = mid;
      best = std::move(trial);
    } else {
      bad = mid;
    }
  }
  while (good + 1 < hi) {
    TextLayout trial = LayoutAt(chars, s, good + 1);
    if (!trial.fits) break;
    ++good;
    best = std::move(trial);
  }
  return best;
}

}  // namespace engine
