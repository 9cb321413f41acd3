#pragma once
// The font provider over SDL2_ttf: metrics, kerning and glyph pictures of a
// regular and a bold face, at any pixel size. It needs no display, so the
// game installs it headless too and UI tests measure with the real font.

#include <memory>
#include <string>

#include "Engine/UI/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontProvider : public FontProvider {
 public:
  // DejaVu Sans from the system's fonts (fonts-dejavu-core).
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null, with error set, when a face cannot be opened.
  static std::shared_ptr<SdlFontProvider> Open(const std::string& regular, const std::string& bold,
                                               std::string* error);
  // Opens DejaVu Sans and installs it as the engine's font.
  static bool InstallDefault(std::string* error);

  ~SdlFontProvider() override;
  SdlFontProvider(const SdlFontProvider&) = delete;
  SdlFontProvider& operator=(const SdlFontProvider&) = delete;

  GlyphMetrics Glyph(char32_t codepoint, int size, bool bold) override;
  float Kerning(char32_t left, char32_t right, int size, bool bold) override;
  FaceMetrics Face(int size, bool bold) override;
  bool Rasterize(char32_t codepoint, int size, bool bold, GlyphBitmap& out) override;

 private:
  SdlFontProvider() = default;
  TTF_Font* At(int size, bool bold);

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  int regularSize_ = 0, boldSize_ = 0;
};

}  // namespace engine
