#pragma once
// The home panel of the main screen, in its least form: the lamp-ticket
// counter that lamp-ticket icons fill. One instance (the first created).
//
// Main thread only.

#include "Engine/GameObject.h"

class ResourceInfo;

class HomeGroup : public engine::Component {
 public:
  static HomeGroup* instance();
  // A panel with its lamp-ticket counter.
  static HomeGroup* Create(engine::GameObject* parent);

  ResourceInfo* thanDenTicket = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
