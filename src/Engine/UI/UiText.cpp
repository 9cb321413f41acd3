/*
 * Lays a label's text out on demand and turns its glyphs into textured quads. A changed text or
 * setting marks the cached layout stale and the graphic dirty, and the next call of layout() does
 * the work. Rebuild and OnPopulateMesh both go through layout(), so whichever runs first pays for
 * it and the other reuses the result. The preferred sizes run layouts of their own, with altered
 * settings, and leave the drawn layout alone.
 */
#include "Engine/UI/UiText.h"

#include "Engine/UI/Font.h"
#include "Engine/UI/GlyphAtlas.h"

namespace engine {

void UiText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

// The limit plays no part in the layout, so showing a text character by character only makes new
// vertices.
void UiText::SetMaxVisibleCharacters(int count) {
  if (count == maxVisible_) return;
  maxVisible_ = count;
  SetVerticesDirty();
}

void UiText::Changed() {
  layoutValid_ = false;
  SetAllDirty();
}

void UiText::OnRectSizeChanged() {
  layoutValid_ = false;
  SetVerticesDirty();
}

// Colour, scale and rectangle live outside settings_ and are read afresh here, so a change in them
// shows up as a difference from laidOutWith_ without a setter having run.
TextSettings UiText::CurrentSettings() const {
  TextSettings s = settings_;
  s.color = color();
  s.pixelsPerUnit = pixelsPerUnit();
  s.rect = rectTransform().rect();
  return s;
}

const TextLayout& UiText::layout() {
  const TextSettings s = CurrentSettings();
  if (!layoutValid_ || !(s == laidOutWith_) || fontGeneration_ != Fonts::generation()) {
    layout_ = LayoutText(text_, s);
    laidOutWith_ = s;
    fontGeneration_ = Fonts::generation();
    layoutValid_ = true;
  }
  return layout_;
}

// The same test as in layout(), without doing the work. The two must stay alike: a reason for a
// new layout that is missing here would not be reported as stale.
bool UiText::GeometryStale() const {
  return !layoutValid_ || !(CurrentSettings() == laidOutWith_) || fontGeneration_ != Fonts::generation();
}

void UiText::Rebuild(CanvasUpdate phase) {
  // The layout is kept up to date headless too; the geometry is made when drawn.
  if (phase == CanvasUpdate::PreRender) layout();
}

float UiText::Measured(Measure& cache, const TextSettings& s, bool height) const {
  if (!cache.valid || !(cache.settings == s) || cache.fontGeneration != Fonts::generation()) {
    const TextLayout l = LayoutText(text_, s);
    cache = {true, s, Fonts::generation(), height ? l.size.y : l.size.x};
  }
  return cache.value;
}

float UiText::preferredWidth() const {
  TextSettings s = CurrentSettings();
  s.wrap = false;
  s.bestFit = false;
  // Blanking the rectangle and the colour keeps a change in either from missing the cache.
  s.rect = {};
  s.color = {};
  return Measured(preferredWidth_, s, false);
}

float UiText::preferredHeight() const {
  TextSettings s = CurrentSettings();
  s.bestFit = false;
  // The width stays, because wrapping depends on it.
  s.rect.height = 0;
  s.color = {};
  return Measured(preferredHeight_, s, true);
}

void UiText::OnPopulateMesh(UiMesh& mesh) {
  const TextLayout& l = layout();
  // Atlas offsets and sizes are divided by k to reach canvas units: at 2 pixels per unit an entry
  // 32 wide gives a quad 16 wide. Read laidOutWith_ only after layout(), which may replace it.
  const float k = laidOutWith_.pixelsPerUnit > 0 ? laidOutWith_.pixelsPerUnit : 1.f;
  const int visible = std::min(maxVisible_, static_cast<int>(l.glyphs.size()));
  for (int i = 0; i < visible; ++i) {
    const TextGlyph& g = l.glyphs[i];
    // A glyph without a quad is skipped but has already used up one of the visible characters.
    if (!g.hasQuad) continue;
    const GlyphAtlas::Entry& e = GlyphAtlas::Get(g.codepoint, g.pixelSize, g.bold);
    if (!e.texture) continue;
    const glm::vec2 lo = g.origin + e.offset / k;
    mesh.AddQuad(e.texture, lo, lo + e.size / k, e.uv0, e.uv1, g.color);
  }
}

}  // namespace engine
