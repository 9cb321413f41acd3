#pragma once
// A one-line text field. Pressing it gives it the keyboard focus: typed
// text (and the text an input method is still composing, shown at the
// caret) goes in at the caret; Backspace, Delete, Left, Right, Home and End
// edit and move; Enter or a press elsewhere ends the edit (onEndEdit).
// Numbers-only fields drop what does not belong in a number; a character
// limit above 0 caps the length in code points. The placeholder shows while
// the field is empty.

#include <string>

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class UiImage;
class UiText;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public ITextInputHandler {
 public:
  enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  UiText* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(UiText* text);
  UiGraphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(UiGraphic* graphic);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  Color caretColor = Color::FromHex(0x323232);

  bool isFocused() const { return focused_; }
  // In code points from the start.
  int caretPosition() const { return caret_; }
  const std::string& composition() const { return composition_; }

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnTextComposition(std::string_view utf8, int cursor) override;
  void OnKey(Key key) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(const std::u32string& current, size_t at, char32_t c) const;
  void Insert(std::string_view utf8);
  void Show();
  void PlaceCaret();

  WeakRef<UiText> textComponent_;
  WeakRef<UiGraphic> placeholder_;
  WeakRef<UiImage> caretImage_;
  std::string text_;
  std::string composition_;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace engine
