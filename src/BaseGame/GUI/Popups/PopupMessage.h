#pragma once
// The toast that reports refusals, failures and short notices: one instance,
// made at the first message and kept; each message restarts it and it hides
// itself 1.8 s of real time later. Messages are not queued. Every message is
// also written to the platform log, so that a headless run shows it.
//
//   PopupMessage::ShowMessage(MessageType::ERROR, Localization::Get("msg_not_enough_gems"));
//
// This is the least form: the bars, colours and tweens of the toast come
// with its template.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Routine.h"
#include "GUIManager/PopupBase.h"

enum class MessageType : int32_t { TEXT = 0, ERROR = 1 };

class PopupMessage : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupMessage";
  // From Show to deactivation.
  static constexpr double kShowSeconds = 1.8;

  static void ShowMessage(MessageType type, const std::string& text);
  // The toast, or null before the first message.
  static PopupMessage* instance();

  void Show(MessageType type, const std::string& text);

  MessageType type() const { return type_; }
  const std::string& message() const { return message_; }

 private:
  engine::Routine ToastRoutine();

  MessageType type_ = MessageType::TEXT;
  std::string message_;
  engine::RoutineHandle toast_;
};
