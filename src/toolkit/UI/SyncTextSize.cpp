/*
 * Measures the labels' best-fit sizes and caps them at the smallest. A coroutine makes a check
 * after the start delay, and Update repeats it on a countdown; both go through RecalculateSize,
 * which calls ApplySize only when the size from GetMinSize has changed.
 */
#include "toolkit/UI/SyncTextSize.h"

#include <algorithm>
#include <cmath>

#include "Engine/Runtime.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiText.h"

namespace {

bool Usable(const engine::UiText* label) { return label && label->isActiveAndEnabled(); }

}  // namespace

void SyncTextSize::Start() {
  // Begins with a full interval, so the periodic check does not fire on the first frame.
  cycleCheck_ = cycleResizeOnUpdate;
  StartCoroutine(SyncAfterDelay());
}

engine::Routine SyncTextSize::SyncAfterDelay() {
  co_await engine::WaitForSecondsRealtime{timeDelaySync};
  RecalculateSize();
}

void SyncTextSize::Update() {
  if (cycleCheck_ <= 0 && cycleResizeOnUpdate > 0) {
    cycleCheck_ = cycleResizeOnUpdate;
    RecalculateSize();
  }
  if (cycleCheck_ > 0) cycleCheck_ -= static_cast<float>(gameObject().runtime().time().unscaledDeltaTime);
}

void SyncTextSize::RecalculateSize() {
  const int size = GetMinSize();
  if (size == curMinSize) return;
  curMinSize = size;
  ApplySize();
}

int SyncTextSize::GetMinSize() {
  int smallest = 10000;
  for (const auto& ref : texts) {
    engine::UiText* label = ref.get();
    // Inactive or empty labels must not pull the common size down.
    if (!Usable(label) || label->characterCount() == 0) continue;
    smallest = std::min(smallest, label->fontSizeUsedForBestFit());
  }
  engine::UiText* first = texts.empty() ? nullptr : texts.front().get();
  // The first label's canvas gives the scale for the whole group.
  const engine::UiCanvas* canvas = first ? first->canvas() : nullptr;
  // The sizes used are pixels; the labels' settings are canvas units.
  const float scale = canvas ? canvas->scaleFactor() : 0.f;
  if (!(scale > 0)) return curMinSize;
  // For example, 25 pixels at a scale of 1.5 is 16.67 units, so 17.
  return static_cast<int>(std::ceil(static_cast<float>(smallest) / scale));
}

void SyncTextSize::ApplySize() {
  for (const auto& ref : texts)
    if (engine::UiText* label = ref.get(); Usable(label)) label->SetMaxSize(std::max(curMinSize, label->minSize()));
}
