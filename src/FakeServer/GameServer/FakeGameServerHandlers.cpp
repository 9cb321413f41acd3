#include "FakeServer/GameServer/HandlerSupport.h"

// The command table: every group registers its own handlers.
void FakeGameServer::RegisterHandlers(HandlerRegistry& registry) {
  RegisterLoginHandlers(registry);
  RegisterBattleHandlers(registry);
  RegisterItemHandlers(registry);
  RegisterActivityHandlers(registry);
  RegisterLampHandlers(registry);
  RegisterIdleHeroHandlers(registry);
  RegisterMerchantHandlers(registry);
  RegisterPetHandlers(registry);
  RegisterShopHandlers(registry);
  RegisterFarmHandlers(registry);
  RegisterKitchenHandlers(registry);
}
