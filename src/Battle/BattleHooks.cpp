/*
 * One table shared by all callers, built on the first Get.
 */
#include "Battle/BattleHooks.h"

BattleHooks& BattleHooks::Get() {
  static BattleHooks hooks;
  return hooks;
}
