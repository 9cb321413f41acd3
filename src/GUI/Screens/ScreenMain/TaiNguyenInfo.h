#pragma once
// The resource bar at the top of the main screen, in its least form: its
// counters (gold, gems, stamina, pet tickets, the three farm produces) read
// the cached player data whenever it changes, and ShowChange advances the
// shown values by hand as flying icons land. The first bar enabled is the
// instance.
//
// Main thread only.

#include <cstdint>

#include "BaseGame/NetworkDataSync.h"

class ResourceInfo;
class GiaTriThoiGianInfo;

class TaiNguyenInfo : public NetworkDataSync {
 public:
  // The counters ShowChange selects.
  enum Flag : int32_t { GOLD = 1, GEM = 2, THELUC = 4, TICKET = 8, CU = 16, QUA = 32, HOA = 64 };

  static TaiNguyenInfo* instance();

  ResourceInfo* goldInfo = nullptr;
  ResourceInfo* gemInfo = nullptr;
  GiaTriThoiGianInfo* theLucInfo = nullptr;
  ResourceInfo* ticketInfo = nullptr;
  ResourceInfo* cuInfo = nullptr;
  ResourceInfo* quaInfo = nullptr;
  ResourceInfo* hoaInfo = nullptr;

  // A bar with its counters as children of the object.
  static TaiNguyenInfo* Create(engine::GameObject* parent);

  // Adds the amount to the shown value of each counter of the flags.
  void ShowChange(int32_t flags, int64_t amount);
  void OnDataChanged() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};
