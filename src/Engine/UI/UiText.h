#pragma once
// A text label: its text laid out over its rectangle with markup, wrapping,
// alignment and best fit (see TextLayout), drawn from the glyph atlas.
//
// layout() answers the current layout, laid out again first when the text,
// a setting, the rectangle or the canvas scale changed. Only the first
// maxVisibleCharacters characters (code points after the markup, blanks
// and line breaks included) are drawn.

#include <climits>
#include <string>

#include "Engine/UI/Layout.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/UiGraphic.h"

namespace engine {

class UiText : public UiGraphic, public ContentLayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return settings_.fontSize; }
  void SetFontSize(int size) { Set(settings_.fontSize, std::max(1, size)); }
  bool bold() const { return settings_.bold; }
  void SetBold(bool value) { Set(settings_.bold, value); }
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor value) { Set(settings_.alignment, value); }
  bool richText() const { return settings_.richText; }
  void SetRichText(bool value) { Set(settings_.richText, value); }
  bool wrap() const { return settings_.wrap; }
  void SetWrap(bool value) { Set(settings_.wrap, value); }
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float value) { Set(settings_.lineSpacing, value); }
  bool bestFit() const { return settings_.bestFit; }
  void SetBestFit(bool value) { Set(settings_.bestFit, value); }
  int minSize() const { return settings_.minSize; }
  void SetMinSize(int size) { Set(settings_.minSize, std::max(1, size)); }
  int maxSize() const { return settings_.maxSize; }
  void SetMaxSize(int size) { Set(settings_.maxSize, std::max(1, size)); }
  // Characters drawn; INT_MAX (all) by default.
  int maxVisibleCharacters() const { return maxVisible_; }
  void SetMaxVisibleCharacters(int count);

  const TextLayout& layout();
  int characterCount() { return layout().characterCount; }
  // In pixels: the size in canvas units times the canvas scale.
  int fontSizeUsedForBestFit() { return layout().fontSizeUsed; }

  void Rebuild(CanvasUpdate phase) override;

  // The text on one line at its font size, and wrapped at the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;
  bool GeometryStale() const override;
  void OnRectSizeChanged() override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  void Changed();
  TextSettings CurrentSettings() const;
  // A layout size for the settings, kept until they change.
  struct Measure {
    bool valid = false;
    TextSettings settings;
    uint64_t fontGeneration = 0;
    float value = 0;
  };
  float Measured(Measure& cache, const TextSettings& settings, bool height) const;

  std::string text_;
  TextSettings settings_;
  int maxVisible_ = INT_MAX;
  bool layoutValid_ = false;
  TextSettings laidOutWith_;
  uint64_t fontGeneration_ = 0;
  TextLayout layout_;
  mutable Measure preferredWidth_, preferredHeight_;
};

}  // namespace engine
