/*
 * Reads a hero's base combat power from the first chienLucStats entry, taken at level 1.
 */
#include "ShareClientServer/Config/HeroConfig.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(HeroConfig, chienLucStats, statSoHuu, offer, cost)
ENGINE_JSON_DEFINE(CauHinhTrangBi, Loai, Pham)

int64_t HeroConfig::GetBasePower() const {
  if (!chienLucStats || chienLucStats->empty()) return 0;
  return chienLucStats->front().ValueAt(1);
}
