/*
 * Shows short notices on one reused popup. ShowMessage finds or creates it, and Show sets the
 * text, activates the object and starts the routine that deactivates it later.
 */
#include "BaseGame/GUI/Popups/PopupMessage.h"

#include <string>

#include "Engine/Log.h"
#include "GUIManager/PopupManager.h"

namespace {
engine::WeakRef<PopupMessage> g_instance;
}  // namespace

PopupMessage* PopupMessage::instance() {
  PopupMessage* popup = g_instance.get();
  return popup && !popup->isDestroyed() ? popup : nullptr;
}

void PopupMessage::ShowMessage(MessageType type, const std::string& text) {
  PopupMessage* popup = instance();
  if (!popup) {
    PopupManager* manager = PopupManager::instance();
    // Without a popup manager the message is dropped before Show, so it is not logged either.
    if (!manager) return;
    // Its row keeps it when hidden, out of the back key and of the queue.
    PopupManager::RegisterDefaultTemplate(
        kPopupName, [](engine::TemplateBuild& b) { b.root().AddComponent<PopupMessage>()->ReadFlags(b.params()); },
        std::string(PopupManager::kTemplateRows));
    engine::GameObject* object = manager->GetPopupObj(std::string(kPopupName));
    popup = object ? object->GetComponent<PopupMessage>() : nullptr;
    if (!popup) return;
    g_instance = popup;
  }
  popup->Show(type, text);
}

void PopupMessage::Show(MessageType type, const std::string& text) {
  type_ = type;
  message_ = text;
  engine::Log::Info(std::string(type == MessageType::ERROR ? "message (error): " : "message: ") + text);
  // The earlier timer has to stop: with messages at 0 s and 1 s, the second would otherwise vanish
  // at 1.8 s instead of 2.8 s.
  if (toast_.running()) StopCoroutine(toast_);
  gameObject().SetActive(true);
  toast_ = StartCoroutine(ToastRoutine());
}

engine::Routine PopupMessage::ToastRoutine() {
  co_await engine::WaitForSecondsRealtime{kShowSeconds};
  gameObject().SetActive(false);
}
