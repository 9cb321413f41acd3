#pragma once
// Base of every screen part that shows some of the player's cached data and
// is redrawn when it changes. An instance is a listener exactly while it is
// enabled; after every answer folded into the cache GameClient calls
// OnDataChanged of every listener, the most recently enabled first. The
// notification carries no data: a listener reads GameClient::instance().
//
// Derived classes: an OnEnable override calls the base first, then its own
// OnDataChanged once; an OnDisable override calls the base first; an
// OnDataChanged override tolerates a missing client or empty parts.
//
// Main thread only.

#include <vector>

#include "Engine/GameObject.h"

class NetworkDataSync : public engine::Component {
 public:
  // The refresh hook; nothing in the base class.
  virtual void OnDataChanged() {}

  // Every enabled instance, each once, in the order of registration. Entries
  // read null once their component is gone.
  static const std::vector<engine::WeakRef<NetworkDataSync>>& ListNetworkData();

 protected:
  // Adds this instance to the registry unless it is there.
  void OnEnable() override;
  // Removes it (nothing when absent); also runs when it is destroyed.
  void OnDisable() override;
};
