/*
 * Keeps the display facts in one static record that the getters read and the setters change in
 * place, so a new value shows at the next read and is shared by all runtimes. Without a stored
 * safe area, safeArea() is worked out from the current size.
 */
#include "Engine/Screen.h"

#include <optional>

namespace engine {
namespace {

struct ScreenFacts {
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  float dpi = 160.f;
  std::optional<Rect> safeArea;
  bool mobile = false;
};

ScreenFacts& Facts() {
  static ScreenFacts facts;
  return facts;
}

}  // namespace

int Screen::width() { return Facts().width; }
int Screen::height() { return Facts().height; }
float Screen::dpi() { return Facts().dpi; }

Rect Screen::safeArea() {
  const auto& f = Facts();
  if (f.safeArea) return *f.safeArea;
  return {0, 0, static_cast<float>(f.width), static_cast<float>(f.height)};
}

ScreenOrientation Screen::orientation() {
  // A square screen counts as portrait.
  return Facts().height >= Facts().width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

bool Screen::isMobile() { return Facts().mobile; }

void Screen::SetSize(int width, int height) {
  auto& f = Facts();
  f.width = std::max(width, 1);
  f.height = std::max(height, 1);
  // An area reaching x 1080 is dropped when the width becomes 720, but kept as it is when the
  // screen grows.
  if (f.safeArea && (f.safeArea->xMax() > f.width || f.safeArea->yMax() > f.height)) f.safeArea.reset();
}

void Screen::SetDpi(float dpi) { Facts().dpi = dpi > 0 ? dpi : 160.f; }
void Screen::SetSafeArea(const Rect& area) { Facts().safeArea = area; }
void Screen::SetMobile(bool mobile) { Facts().mobile = mobile; }
void Screen::Reset() { Facts() = ScreenFacts{}; }

}  // namespace engine
