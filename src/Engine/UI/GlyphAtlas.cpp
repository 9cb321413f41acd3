/*
 * Draws glyphs on demand into shared texture pages and remembers where each one went. A first
 * request rasterizes the glyph, finds it a place on a page of its size and weight, writes the
 * pixels and stores the entry; later requests just look it up. All access goes through one state
 * that empties itself when the font generation has changed.
 */
#include "Engine/UI/GlyphAtlas.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "Engine/Render/Texture.h"
#include "Engine/UI/Font.h"

namespace engine {
namespace {

// The empty pixel between glyphs keeps a neighbour out of filtered samples at a glyph's edge.
constexpr int kPadding = 1;

// Glyphs fill a page in rows: x and y are the next free corner, and shelf is the height of the
// tallest glyph in the current row.
struct Page {
  std::shared_ptr<Texture> texture;
  int x = kPadding, y = kPadding, shelf = 0;
};

struct Atlas {
  uint64_t generation = 0;
  std::map<std::tuple<int, bool>, std::vector<Page>> pages;
  std::map<std::tuple<int, bool, char32_t>, GlyphAtlas::Entry> entries;
};

Atlas& State() {
  static Atlas atlas;
  // Entries point to textures that the pages own, so both are dropped together.
  if (atlas.generation != Fonts::generation()) {
    atlas.pages.clear();
    atlas.entries.clear();
    atlas.generation = Fonts::generation();
  }
  return atlas;
}

int PageSide(int pixelSize) {
  // Doubles until about twelve glyphs fit side by side: size 40 needs 480 and gets 512, while size
  // 100 stops at 1024.
  int side = 128;
  while (side < pixelSize * 12 && side < 1024) side *= 2;
  return side;
}

// A free place of w x h on the size's pages, a new page when none has room.
Page& Place(std::vector<Page>& pages, int pixelSize, bool bold, int w, int h, int& x, int& y) {
  // A glyph too big for the usual side gets a page just large enough for it and its padding.
  const int side = std::max(PageSide(pixelSize), std::max(w, h) + 2 * kPadding);
  if (!pages.empty()) {
    // Only the newest page is tried; room left on earlier ones stays unused.
    Page& p = pages.back();
    const int pw = p.texture->width(), ph = p.texture->height();
    // Starts a new row below the tallest glyph of this one: on a 128 page with x at 120, a glyph
    // 10 wide would need 131.
    if (p.x + w + kPadding > pw) {
      p.x = kPadding;
      p.y += p.shelf + kPadding;
      p.shelf = 0;
    }
    if (p.y + h + kPadding <= ph && p.x + w + kPadding <= pw) {
      x = p.x;
      y = p.y;
      p.x += w + kPadding;
      p.shelf = std::max(p.shelf, h);
      return p;
    }
  }
  Page page;
  page.texture = std::make_shared<Texture>("glyphs-" + std::to_string(pixelSize) + (bold ? "b-" : "-") +
                                               std::to_string(pages.size()),
                                           side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0));
  pages.push_back(std::move(page));
  Page& p = pages.back();
  x = p.x;
  y = p.y;
  p.x += w + kPadding;
  p.shelf = h;
  return p;
}

}  // namespace

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t codepoint, int pixelSize, bool bold) {
  Atlas& atlas = State();
  const auto key = std::make_tuple(pixelSize, bold, codepoint);
  if (auto it = atlas.entries.find(key); it != atlas.entries.end()) return it->second;
  Entry entry;
  GlyphBitmap bitmap;
  if (Fonts::Provider().Rasterize(codepoint, pixelSize, bold, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    Page& page = Place(atlas.pages[{pixelSize, bold}], pixelSize, bold, bitmap.width, bitmap.height, x, y);
    // White pixels whose alpha is the glyph's coverage.
    std::vector<uint8_t> rgba(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 255);
    for (size_t i = 0; i < bitmap.alpha.size() && i * 4 + 3 < rgba.size(); ++i) rgba[i * 4 + 3] = bitmap.alpha[i];
    page.texture->Write({x, y, bitmap.width, bitmap.height}, rgba.data());
    const float tw = static_cast<float>(page.texture->width()), th = static_cast<float>(page.texture->height());
    entry.texture = page.texture.get();
    // Bitmap rows run downwards, so uv0, the lower left corner, takes the larger v. A 20 x 28
    // glyph at (1, 1) on a 512 page gets uv0 (1/512, 29/512) and uv1 (21/512, 1/512).
    entry.uv0 = {static_cast<float>(x) / tw, static_cast<float>(y + bitmap.height) / th};
    entry.uv1 = {static_cast<float>(x + bitmap.width) / tw, static_cast<float>(y) / th};
    // Lower left corner from the pen: top 20 with height 28 gives -8, below the baseline.
    entry.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height)};
    entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
  }
  // Glyphs with nothing to draw are stored too, with no texture set here, so they are not
  // rasterized again.
  return atlas.entries.emplace(key, entry).first->second;
}

size_t GlyphAtlas::pageCount() {
  size_t n = 0;
  // Going through State() drops outdated pages first, so the count is 0 right after a font change.
  for (const auto& [key, pages] : State().pages) n += pages.size();
  return n;
}

}  // namespace engine
