#pragma once
// The player's combat power.

struct UserInfo;

// Gamer.BattlePoint from the player's equipment, items, pets, heroes and
// titles (parts the UserInfo lacks are loaded for it), in the answer and
// stored.
void RefreshBattlePoint(UserInfo& info);
