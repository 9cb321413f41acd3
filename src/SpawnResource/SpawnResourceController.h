#pragma once
// The single spawner of the flying reward icons and the receiver of their
// arrival: a flight spawns icons of one template at the spawner's point,
// each carrying a share of the amount (the shares add up to the amount);
// each icon that reaches its counter adds its share to it.
//
//   SpawnResourceController::instance()->FlyGold(25);   // 10 icons: 7, then nine of 2
//
// The counters belong to the main screen, above this library: it installs
// the receivers (Receivers) at start-up. Without them an arrival changes
// nothing. Icons come from and go back to the object pool and run on real
// time.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "SpawnResource/FlyResource.h"

class SpawnResourceController : public engine::Component {
 public:
  // The resource bar's counter flags (TaiNguyenInfo::ShowChange).
  enum Counter : int32_t { GOLD = 1, GEM = 2, THELUC = 4, TICKET = 8, CU = 16, QUA = 32, HOA = 64 };
  // The stamina counter refreshes from the player's data this long after
  // hearts start to fly (real time).
  static constexpr float kHeartRefreshDelay = 1.5f;

  // What the arrivals and the material icons reach, installed by the main
  // screen.
  struct Receivers {
    // Adds the amount to the shown value of each counter of the flags.
    std::function<void(int32_t flags, int64_t amount)> showChange{};
    // Adds to the home panel's lamp-ticket counter, when it exists.
    std::function<void(int64_t amount)> addLampTickets{};
    // The stamina counter re-reads the player's data after the delay.
    std::function<void(float delay)> refreshStamina{};
    // Every data listener is told (GameClient::NotifyDataChanged).
    std::function<void()> notifyDataChanged{};
    // The material's avatar under the icon (or null: none), then filled with
    // the id, the share and whether its quantity shows.
    std::function<engine::GameObject*(std::string_view materialId, engine::GameObject& parent)> createMaterialAvatar{};
    std::function<void(engine::GameObject& avatar, std::string_view materialId, int64_t quantity, bool showQuantity)>
        setMaterial{};
  };
  // Each receiver given replaces that one; answers all as they were.
  static Receivers Install(Receivers receivers);
  static void Uninstall();

  // The first spawner created (it stays the instance while it lives).
  static SpawnResourceController* instance();

  // The templates (set up in the layout; each binds its arrival).
  FlyTemplate flyGold, flyGem, flyHeart, flyEXP, flyVIP, flyTicketPet, flyTicketThanDen, flyMat;
  // Where new icons appear, in the spawner's own space.
  glm::vec2 spawnRange{0.f, 0.f};
  // Least and most starting scale of an icon.
  glm::vec2 startScale{0.3f, 0.6f};

  // ---- Flights ---------------------------------------------------------------
  void FlyGold(int64_t amount);
  void FlyGems(int64_t amount);
  void FlyPetTickets(int64_t amount);
  void FlyThanDenTickets(int64_t amount);
  // Asks the stamina counter to refresh 1.5 s later, then flies.
  void FlyHearts(int64_t amount);
  // Each icon shows the material's own avatar with its share.
  void FlyMaterial(std::string_view materialId, int64_t amount);
  // min(amount, FlyItemMaxCount) icons without amounts.
  void FlyExp(int64_t amount);
  void FlyVip();
  // One icon of the template at the source's point (the spawn point without
  // one), flying to the target when one is given; scale 1 with unitScale.
  engine::GameObject* SpawnIcon(const FlyTemplate& tmpl, engine::GameObject* source, engine::GameObject* target,
                                bool unitScale);

  // ---- Arrivals --------------------------------------------------------------
  void PlusGold(int64_t amount);
  void PlusGem(int64_t amount);
  void PlusHeart(int64_t amount);
  void PlusTicketPet(int64_t amount);
  void PlusTicketThanDen(int64_t amount);
  void PlusEXP();

  // The shares of a split flight: n = max icons; amount > n: n icons of
  // amount / n, the first one also carrying amount % n (none when n < 1);
  // else `amount` icons of 1 (none for 0 or less).
  static std::vector<int64_t> Split(int64_t amount, int32_t maxCount);
  // Where an icon aims for the target: its point on the screen, in the
  // plane of the spawner.
  glm::vec3 TargetPoint(const engine::GameObject& target) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Spawns the icons of the shares; each one's share set before it shows.
  std::vector<FlyResource*> FlyShares(const FlyTemplate& tmpl, const std::vector<int64_t>& shares);
  FlyResource* SpawnAt(const FlyTemplate& tmpl, const glm::vec3& local, float scale, int64_t share,
                       engine::GameObject* target = nullptr);
};
