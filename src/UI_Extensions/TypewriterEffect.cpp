/*
 * Reveals a label's text character by character by raising its visible character limit from a
 * coroutine. StartTyping opens the ready flag and calls PrepareForNewText, which resets the state
 * and starts Reveal. Skip either shortens the waits of the running reveal or ends it at once, and
 * completion is announced through an event.
 */
#include "UI_Extensions/TypewriterEffect.h"

#include "Engine/UI/UiText.h"

// The delays are worked out once, so later changes to the settings have no effect. For example, 20
// characters a second wait 0.05 s each, and a speedup of 5 makes that 0.01 s.
void TypewriterEffect::Awake() {
  textBox_ = engine::WeakRef<engine::UiText>(gameObject().GetComponent<engine::UiText>());
  // No speed would wait for ever on the first character.
  showAtOnce_ = !(charactersPerSecond > 0);
  simpleDelay_ = showAtOnce_ ? 0 : 1.0 / charactersPerSecond;
  const double hurried = static_cast<double>(charactersPerSecond) * skipSpeedup;
  skipDelay_ = hurried > 0 ? 1.0 / hurried : 0;
  interpunctuationWait_ = interpunctuationDelay;
  doneDelay_ = sendDoneDelay;
}

bool TypewriterEffect::IsPunctuation(char32_t c) {
  switch (c) {
    case U'!':
    case U',':
    case U'-':
    case U'.':
    case U':':
    case U';':
    case U'?':
      return true;
    default:
      return false;
  }
}

void TypewriterEffect::StartTyping() {
  readyForNewText_ = true;
  engine::UiText* text = textBox_.get();
  if (!text) return;
  text->SetMaxVisibleCharacters(0);
  PrepareForNewText(&text->gameObject());
}

void TypewriterEffect::PrepareForNewText(const engine::GameObject* object) {
  engine::UiText* text = textBox_.get();
  // While a reveal runs the ready flag is down, so further notices are ignored; StartTyping raises
  // it first and thereby forces a restart.
  if (!text || object != &text->gameObject() || !readyForNewText_) return;
  CurrentlySkipping = false;
  readyForNewText_ = false;
  if (typewriterRoutine_.running()) StopCoroutine(typewriterRoutine_);
  text->SetMaxVisibleCharacters(0);
  currentVisibleCharacterIndex_ = 0;
  typewriterRoutine_ = StartCoroutine(Reveal());
}

// The caller must have checked that the label still exists.
void TypewriterEffect::ShowOneMore() {
  engine::UiText* text = textBox_.get();
  text->SetMaxVisibleCharacters(text->maxVisibleCharacters() + 1);
}

engine::Routine TypewriterEffect::Reveal() {
  // The label lays its new text out first.
  co_await engine::NextFrame{};
  if (showAtOnce_) {
    if (engine::UiText* text = textBox_.get()) text->SetMaxVisibleCharacters(text->characterCount());
    co_await engine::WaitForSeconds{doneDelay_};
    CompleteTextRevealed.Invoke();
    readyForNewText_ = true;
    co_return;
  }
  for (;;) {
    engine::UiText* text = textBox_.get();
    if (!text) co_return;
    const int count = text->characterCount();
    if (currentVisibleCharacterIndex_ >= count + 1) co_return;
    // With 5 characters, indices 0 to 3 take the normal path and 4 ends the text without a
    // CharacterRevealed. An empty text also ends here, before any glyph is read.
    if (currentVisibleCharacterIndex_ >= count - 1) {
      ShowOneMore();
      co_await engine::WaitForSeconds{doneDelay_};
      CompleteTextRevealed.Invoke();
      readyForNewText_ = true;
      co_return;
    }
    const char32_t c = text->layout().glyphs[currentVisibleCharacterIndex_].codepoint;
    ShowOneMore();
    const double wait = !CurrentlySkipping && IsPunctuation(c) ? interpunctuationWait_
                        : CurrentlySkipping                   ? skipDelay_
                                                              : simpleDelay_;
    co_await engine::WaitForSeconds{wait};
    // Raised after the wait, so listeners hear of a character only when its delay is over.
    CharacterRevealed.Invoke(c);
    ++currentVisibleCharacterIndex_;
  }
}

engine::Routine TypewriterEffect::EndHurryBeforeTheLast() {
  co_await engine::WaitUntil{[this] {
    engine::UiText* text = textBox_.get();
    return !text || text->characterCount() == text->maxVisibleCharacters() + 1;
  }};
  CurrentlySkipping = false;
}

void TypewriterEffect::Skip(bool quickSkipNeeded) {
  if (CurrentlySkipping) return;
  CurrentlySkipping = true;
  // The instant finish needs both the setting and the argument; otherwise the text only hurries.
  if (!quickSkip || !quickSkipNeeded) {
    StartCoroutine(EndHurryBeforeTheLast());
    return;
  }
  if (typewriterRoutine_.running()) StopCoroutine(typewriterRoutine_);
  if (engine::UiText* text = textBox_.get()) text->SetMaxVisibleCharacters(text->characterCount());
  // Raised before the event, so a listener can bring the next text from its handler.
  readyForNewText_ = true;
  CompleteTextRevealed.Invoke();
}
