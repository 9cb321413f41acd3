#pragma once
// A dropdown: shows its chosen option in its caption; a click opens a list
// of the options below it, above everything else, with a full-screen
// blocker behind the list. Picking an item sets the value (onValueChanged
// when it changed) and closes the list; a press on the blocker closes it
// too. The list scrolls when the options do not fit in listHeight.
//
// The list's objects are built by the dropdown itself, "Dropdown List" under
// the dropdown, its items named "Item <index>: <text>" under
// "Dropdown List/Viewport/Content".

#include <string>
#include <vector>

#include "Engine/Event.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class UiText;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct Option {
    std::string text;
    SpriteRef image = nullptr;
  };
  // How the list looks.
  struct Style {
    float itemHeight = 80;
    float listHeight = 480;  // at most; less when the options take less
    int fontSize = 40;
    Color listColor = Color::White();
    Color itemColor = Color::White();
    Color checkColor = Color::FromHex(0x3c8dde);
    Color textColor = Color::FromHex(0x323232);
    SpriteRef listSprite = nullptr;  // 9-sliced when it has borders
    SpriteRef itemSprite = nullptr;
  };

  UiText* captionText() const { return caption_.get(); }
  void SetCaptionText(UiText* text);
  Style style;

  const std::vector<Option>& options() const { return options_; }
  void SetOptions(std::vector<Option> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return value_; }
  // Limited to the options (-1 without any).
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();

  Event<int> onValueChanged;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int v, bool notify);

  WeakRef<UiText> caption_;
  std::vector<Option> options_;
  int value_ = 0;
  WeakRef<GameObject> list_;
  WeakRef<GameObject> blocker_;
};

}  // namespace engine
