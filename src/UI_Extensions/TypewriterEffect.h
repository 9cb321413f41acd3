#pragma once
// Reveals the text of the label on the same object one character (code
// point) at a time: 1 / charactersPerSecond seconds after each, a longer
// pause after punctuation, on scaled game time, so the reveal stands still
// while the game is paused. Skip hurries the rest (skipSpeedup times as
// fast, no punctuation pauses) or, with quickSkip, shows it all at once.
//
// CharacterRevealed carries each revealed character except the last one;
// CompleteTextRevealed follows the last one after sendDoneDelay seconds.
// The waits are fixed when the component wakes, from the settings then.

#include "Engine/Event.h"
#include "Engine/GameObject.h"

namespace engine {
class UiText;
}

class TypewriterEffect : public engine::Component {
 public:
  float charactersPerSecond = 20;
  float interpunctuationDelay = 0.5f;
  bool CurrentlySkipping = false;
  bool quickSkip = false;
  int skipSpeedup = 5;
  float sendDoneDelay = 0.25f;
  engine::Event<> CompleteTextRevealed;
  engine::Event<char32_t> CharacterRevealed;

  // Reveals the label's current text from its start; a running reveal is
  // abandoned.
  void StartTyping();
  void Skip(bool quickSkipNeeded);
  // Starts the reveal when the object is the label and a new text may start.
  void PrepareForNewText(const engine::GameObject* object);

  // ! , - . : ; ?
  static bool IsPunctuation(char32_t c);
  bool readyForNewText() const { return readyForNewText_; }
  int currentVisibleCharacterIndex() const { return currentVisibleCharacterIndex_; }

 protected:
  void Awake() override;

 private:
  engine::Routine Reveal();
  engine::Routine EndHurryBeforeTheLast();
  void ShowOneMore();

  engine::WeakRef<engine::UiText> textBox_;
  int currentVisibleCharacterIndex_ = 0;
  engine::RoutineHandle typewriterRoutine_;
  bool readyForNewText_ = true;
  // The waits, in seconds; a speed of 0 shows a text at once.
  double simpleDelay_ = 0.05, interpunctuationWait_ = 0.5, skipDelay_ = 0.01, doneDelay_ = 0.25;
  bool showAtOnce_ = false;
};
