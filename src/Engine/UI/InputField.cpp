/*
 * Keeps the text of a field as UTF-8 and edits it as code points, in which the caret and the
 * character limit are counted too. Selection by the event system starts and ends the focus, and
 * text, composition and keys are ignored without it. Each change of state ends in Show, which
 * fills the label, switches the placeholder and places the caret, except on disabling, which only
 * hides the caret. Text still being composed is held apart and joins the stored text only when it
 * arrives as typed text.
 */
#include "Engine/UI/InputField.h"

#include <cmath>

#include "Engine/Input/TextInput.h"
#include "Engine/Runtime.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"
#include "Engine/Utf8.h"

namespace engine {
namespace {

constexpr double kBlink = 0.5;  // seconds on, seconds off

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

void InputField::SetTextComponent(UiText* text) {
  // The label shows the text as plain characters, because PlaceCaret uses a code point index to
  // look up a glyph and markup taken out of the text would shift it.
  textComponent_ = WeakRef<UiText>(text);
  if (text) text->SetRichText(false);
  Show();
}

void InputField::SetPlaceholder(UiGraphic* graphic) {
  placeholder_ = WeakRef<UiGraphic>(graphic);
  Show();
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  // Filtered and limited as if typed.
  std::u32string kept;
  for (char32_t c : DecodeUtf8Lenient(text))
    if (Accepts(kept, kept.size(), c)) kept.push_back(c);
  std::string value = EncodeUtf8(kept);
  // An unchanged value raises no event, so a handler that sets the same text again does not loop.
  if (value == text_) return;
  text_ = std::move(value);
  // The caret stays where it was unless the new text is shorter.
  caret_ = std::min(caret_, static_cast<int>(kept.size()));
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

// Judges one code point for insertion at one place, given the text so far. Only what can never fit
// is refused: a lone minus or point passes, because typing a number goes through such states, so
// readers of the text must expect incomplete numbers.
bool InputField::Accepts(const std::u32string& current, size_t at, char32_t c) const {
  // Control characters, line breaks and tabs among them, would break the single line.
  if (c < 0x20 || c == 0x7f) return false;
  if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::Alphanumeric:
      return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case ContentType::IntegerNumber:
      // Nothing may go in front of a leading minus: in "-5" with the caret at 0, a 3 would make
      // "3-5".
      if (IsDigit(c)) return !(at == 0 && !current.empty() && current[0] == U'-');
      return c == U'-' && at == 0 && (current.empty() || current[0] != U'-');
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return !(at == 0 && !current.empty() && current[0] == U'-');
      if (c == U'-') return at == 0 && (current.empty() || current[0] != U'-');
      return c == U'.' && current.find(U'.') == std::u32string::npos &&
             !(at == 0 && !current.empty() && current[0] == U'-');
  }
  return false;
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  // Only asks to be selected; OnSelect takes the focus.
  if (!focused_) EventSystem::Of(gameObject().runtime()).SetSelected(&gameObject());
}

void InputField::OnSelect() {
  if (!IsActive() || !IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(DecodeUtf8Lenient(text_).size());
  composition_.clear();
  blinkStart_ = gameObject().runtime().time().unscaledTime;
  TextInput::Start(rectTransform().WorldRect());
  Show();
}

void InputField::OnDeselect() {
  // After OnDisable has dropped the focus this returns here, so onEndEdit is not raised for a
  // disabled field.
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  TextInput::Stop();
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::Insert(std::string_view utf8) {
  std::u32string current = DecodeUtf8Lenient(text_);
  size_t at = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(current.size())));
  bool changed = false;
  for (char32_t c : DecodeUtf8Lenient(utf8)) {
    // Refused characters are skipped one by one and the rest still go in: "1a2" enters an integer
    // field as "12".
    if (!Accepts(current, at, c)) continue;
    current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), c);
    ++at;
    changed = true;
  }
  caret_ = static_cast<int>(at);
  if (!changed) return;
  text_ = EncodeUtf8(current);
  onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  // The finished text takes the place of what was being composed, which would otherwise be shown
  // beside it.
  composition_.clear();
  Insert(utf8);
  blinkStart_ = gameObject().runtime().time().unscaledTime;
  Show();
}

void InputField::OnTextComposition(std::string_view utf8, int /*cursor*/) {
  if (!focused_) return;
  // Neither filtered nor reported through onValueChanged, as it is not part of the text yet.
  composition_ = std::string(utf8);
  Show();
}

void InputField::OnKey(Key key) {
  if (!focused_) return;
  std::u32string current = DecodeUtf8Lenient(text_);
  const int length = static_cast<int>(current.size());
  caret_ = std::clamp(caret_, 0, length);
  bool changed = false;
  switch (key) {
    case Key::Backspace:
      // While text is being composed, Backspace belongs to the input method and must not eat
      // stored text.
      if (!composition_.empty()) return;
      if (caret_ > 0) {
        current.erase(static_cast<size_t>(caret_ - 1), 1);
        --caret_;
        changed = true;
      }
      break;
    case Key::Delete:
      if (caret_ < length) {
        current.erase(static_cast<size_t>(caret_), 1);
        changed = true;
      }
      break;
    case Key::Left: caret_ = std::max(0, caret_ - 1); break;
    case Key::Right: caret_ = std::min(length, caret_ + 1); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = length; break;
    case Key::Enter:
      // Giving up the selection leads to OnDeselect, which ends the edit and refreshes the field.
      EventSystem::Of(gameObject().runtime()).SetSelected(nullptr);
      return;
    default: return;
  }
  // Restarts the blink in its visible half, so the caret can be seen while it moves.
  blinkStart_ = gameObject().runtime().time().unscaledTime;
  if (changed) {
    text_ = EncodeUtf8(current);
    onValueChanged.Invoke(text_);
  }
  Show();
}

void InputField::Show() {
  UiText* label = textComponent_.get();
  if (label) {
    std::u32string shown = DecodeUtf8Lenient(text_);
    if (!composition_.empty()) {
      const size_t at = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(shown.size())));
      const std::u32string composing = DecodeUtf8Lenient(composition_);
      // Goes into the copy for display only; the stored text is untouched.
      shown.insert(at, composing);
    }
    label->SetText(EncodeUtf8(shown));
  }
  // Focus alone hides the placeholder, even while the field is empty.
  if (UiGraphic* p = placeholder_.get())
    p->gameObject().SetActive(text_.empty() && composition_.empty() && !focused_);
  PlaceCaret();
}

void InputField::PlaceCaret() {
  UiText* label = textComponent_.get();
  UiImage* caret = caretImage_.get();
  if (!label || !focused_) {
    if (caret) caret->gameObject().SetActive(false);
    return;
  }
  // Made on the first focus as a child of the label, and made again if it has been destroyed
  // since. It takes no raycasts, so presses reach what lies beneath.
  if (!caret) {
    UiRect& r = UiRect::Create("Caret", &label->gameObject());
    caret = r.gameObject().AddComponent<UiImage>();
    caret->SetRaycastTarget(false);
    caretImage_ = WeakRef<UiImage>(caret);
  }
  caret->SetColor(caretColor);
  caret->gameObject().SetActive(true);
  // After the composed text too: the input method's own cursor is not shown.
  const int index = caret_ + static_cast<int>(DecodeUtf8Lenient(composition_).size());
  const TextLayout& layout = label->layout();
  const Rect area = label->rectTransform().rect();
  const float k = label->pixelsPerUnit() > 0 ? label->pixelsPerUnit() : 1.f;
  glm::vec2 at(area.x, area.yMax() - static_cast<float>(label->fontSize()));
  float height = static_cast<float>(label->fontSize());
  if (!layout.glyphs.empty()) {
    // An index past the last glyph means the end of the text: with 3 glyphs, index 3 uses the
    // origin of glyph 2 plus its advance. Font metrics are in pixels, so they are divided by k.
    const int i = std::clamp(index, 0, static_cast<int>(layout.glyphs.size()));
    const TextGlyph& g = layout.glyphs[std::min(i, static_cast<int>(layout.glyphs.size()) - 1)];
    at = g.origin;
    if (i == static_cast<int>(layout.glyphs.size())) at.x += Fonts::Glyph(g.codepoint, g.pixelSize, g.bold).advance / k;
    const FaceMetrics& face = Fonts::Face(g.pixelSize, g.bold);
    // From the baseline down to the bottom of the line; the descent is negative.
    at.y += face.descent / k;
    height = (face.ascent - face.descent) / k;
  } else {
    // No glyph gives a pixel size here, so it comes from the label: font size 16 at 1.5 pixels per
    // unit is 24.
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(label->fontSize()) * k)));
    const FaceMetrics& face = Fonts::Face(px, label->bold());
    height = (face.ascent - face.descent) / k;
    const float alignX = AlignmentOnAxis(label->alignment(), 0), alignY = AlignmentOnAxis(label->alignment(), 1);
    // Where a line would stand under the label's alignment: in an area 40 high, a caret of 20
    // aligned at 0.5 has its bottom 30 below the top edge.
    at = {area.x + area.width * alignX, area.yMax() - height - (area.height - height) * alignY};
  }
  UiRect& cr = caret->rectTransform();
  // Anchored at the label's centre with the pivot at its own lower left, so the position below is
  // that corner measured from the centre.
  cr.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cr.SetPivot({0, 0});
  cr.SetSizeDelta({std::max(2.f, height * 0.08f), height});
  // The caret's rectangle hangs in the label's space.
  cr.SetAnchoredPosition(at - label->rectTransform().rect().center());
}

void InputField::LateUpdate() {
  UiImage* caret = caretImage_.get();
  if (!focused_ || !caret) return;
  const double t = gameObject().runtime().time().unscaledTime - blinkStart_;
  // On for the first half of each second: 1.2 s after the start is on, 0.7 s is off. Only the
  // alpha changes, as PlaceCaret decides whether the object is active.
  const bool on = std::fmod(t, 2 * kBlink) < kBlink;
  caret->CrossFadeAlpha(on ? 1.f : 0.f, 0.f, true);
}

void InputField::OnDisable() {
  if (focused_) {
    focused_ = false;
    composition_.clear();
    TextInput::Stop();
  }
  if (UiImage* caret = caretImage_.get()) caret->gameObject().SetActive(false);
  Selectable::OnDisable();
}

}  // namespace engine
