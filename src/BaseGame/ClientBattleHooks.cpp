/*
 * Keeps the process's single set of hooks, created empty on first use.
 */
#include "BaseGame/ClientBattleHooks.h"

ClientBattleHooks& ClientBattleHooks::Get() {
  static ClientBattleHooks hooks;
  return hooks;
}
