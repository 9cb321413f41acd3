/*
 * Builds the pause menu from the battle's state at the moment it opens and ties closing it to the
 * battle manager's pause. Awake makes the dialog frame, then Init fills it with stats, weapons,
 * taken power-ups and the two buttons. Closing by button goes through the override, which also
 * releases the manager's pause, while the static ClosePause closes the popup alone. The stats
 * strip is a separate component that reads the hero on Refresh and again when it is touched.
 */
#include "BattleUI/PopupBattlePause.h"

#include <string>
#include <vector>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/JsonEnum.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUI/Popups/PopupChiSoInfo.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"
#include "ShareClientServer/UserData/BattleData.h"

PopupBattlePause* PopupBattlePause::instance() { return ReplacingPopup<PopupBattlePause>::Instance(); }

PopupBattlePause* PopupBattlePause::ShowPause(Ref<BattleData> battle) {
  PopupBattlePause* popup = ReplacingPopup<PopupBattlePause>::Open();
  if (popup) popup->Init(std::move(battle));
  return popup;
}

void PopupBattlePause::ClosePause() {
  // The qualified call skips this class's override, which would call the manager's ClosePause
  // again, although the pause has already been closed on that side.
  if (PopupBattlePause* popup = instance(); popup && !popup->isClosed()) popup->PopupBase::OnCloseBtnClick();
}

void PopupBattlePause::Awake() {
  PopupBase::Awake();
  body_ = &battleui::DialogFrame(gameObject(), Localization::Get("txt_pause"), {940, 1200});
}

void PopupBattlePause::Init(Ref<BattleData> battle) {
  battle_ = std::move(battle);
  engine::UiRect* body = body_.get();
  // Everything below hangs under the frame made in Awake; without it the menu stays empty.
  if (!body) return;
  ChiSoTrongTranInfo::Create(*body)->Refresh();

  const std::vector<std::string> weapons = battleui::BattleWeapons(battle_.get(), false);
  engine::UiRect& row = battleui::Area(*body, "Weapons", {0, 1}, {1, 1}, {0, -330}, {0, -180});
  // The row takes at most six weapons; further ones are not drawn. Slots are 135 wide and 145
  // apart, so the third (i = 2) starts at x = 300 with a gap of 10 after its neighbor.
  for (std::size_t i = 0; i < weapons.size() && i < 6; ++i) {
    engine::UiRect& slot = battleui::Box(row, "Weapon" + std::to_string(i + 1), {0, 0.5f}, {10.f + 145.f * i, 0},
                                         {135, 135});
    battleui::Picture(slot, "ui/slot_2", engine::Color::White(), true);
    engine::UiRect& icon = battleui::Area(slot, "Icon", {0, 0}, {1, 1}, {8, 8}, {-8, -8});
    icon.transform().localScale = {0.9f, 0.9f, 1.f};
    battleui::WeaponIcon(icon, weapons[i]);
  }

  engine::UiRect& buffs = battleui::Area(*body, "PowerUps", {0, 1}, {1, 1}, {0, -520}, {0, -360});
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  const std::vector<BuffData> taken = player ? player->GetChosenBuffs() : std::vector<BuffData>{};
  for (std::size_t i = 0; i < taken.size() && i < 6; ++i) {
    // The button keeps the index, not the buff, so ShowPreview looks the buff up again in the
    // player's list. Button and list therefore have to count in the same order.
    const int index = static_cast<int>(i);
    engine::Button& cell = battleui::MakeButton(buffs, "PowerUp" + std::to_string(i + 1), {0, 0.5f},
                                                {10.f + 145.f * i, 0}, {135, 135}, "ui/slot_3", {},
                                                [this, index] { ShowPreview(index); });
    engine::UiRect& icon = battleui::Area(cell.rectTransform(), "Icon", {0, 0}, {1, 1}, {14, 14}, {-14, -14});
    battleui::Picture(icon, engine::art::PowerUp(engine::EnumName(taken[i].Buff)));
  }
  engine::UiRect& preview = battleui::Area(*body, "Preview", {0, 1}, {1, 1}, {0, -640}, {0, -540});
  previewTxt_ = &battleui::Label(preview, {}, 44, battleui::kInk);
  previewGrp_ = &preview.gameObject();
  // Hidden until a power-up is touched; ShowPreview turns it on and Update turns it off again.
  preview.gameObject().SetActive(false);

  battleui::MakeButton(*body, "BtnHome", {0.5f, 0.f}, {-200, 30}, {360, 140}, "ui/button_red",
                       Localization::Get("txt_leave_battle"), [this] { OnBtnHomeClick(); });
  battleui::MakeButton(*body, "BtnContinue", {0.5f, 0.f}, {200, 30}, {360, 140}, "ui/button_green",
                       Localization::Get("txt_continue"), [this] { OnBtnTiepTuc(); });
}

void PopupBattlePause::ShowPreview(int buffIndex) {
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  // The list is read afresh on each touch, so the index is checked against its present size and
  // not the size it had when the row was built.
  if (!player || buffIndex < 0 || buffIndex >= static_cast<int>(player->GetChosenBuffs().size())) return;
  const BuffType type = player->GetChosenBuffs()[static_cast<std::size_t>(buffIndex)].Buff;
  if (engine::UiText* text = previewTxt_.get()) {
    const std::string key = "buff_" + engine::EnumName(type);
    const std::string name = Localization::Get(key, false);
    // An empty result, or one equal to the key, counts as no translation; the enum's own name is
    // shown instead.
    text->SetText("<b>" + (name.empty() || name == key ? engine::EnumName(type) : name) + "</b>");
  }
  if (engine::GameObject* grp = previewGrp_.get()) grp->SetActive(true);
  // Touching another power-up during a preview replaces the text and starts the full 2.5 s again.
  previewTimer_ = kPreviewSeconds;
}

void PopupBattlePause::Update() {
  // A timer at or below zero means no preview is running, so the group is hidden just once, on the
  // frame in which the countdown crosses zero.
  if (previewTimer_ <= 0) return;
  previewTimer_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
  if (previewTimer_ <= 0)
    if (engine::GameObject* grp = previewGrp_.get()) grp->SetActive(false);
}

void PopupBattlePause::OnBtnHomeClick() {
  // The question can be answered after this menu is gone. The callback holds a weak reference
  // instead of this, and a late yes then does nothing.
  engine::WeakRef<PopupBattlePause> self(this);
  PopupConfirm::Ask(Localization::Get("txt_leave_battle_ask"), [self] {
        if (PopupBattlePause* popup = self.get()) popup->ConfirmLeave();
      },
      true, Localization::Get("txt_leave_battle"), Localization::Get("txt_pause"));
}

// Closes the menu first, which also releases the pause, and then quits the battle. If the menu is
// already closed, the first step does nothing and the battle is still quit.
void PopupBattlePause::ConfirmLeave() {
  OnCloseBtnClick();
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->QuitBattle();
}

void PopupBattlePause::OnCloseBtnClick() {
  // Without this check a second close would release the manager's pause a second time.
  if (isClosed()) return;
  PopupBase::OnCloseBtnClick();
  // The pause holder lets go; the battle resumes only when no other holds it.
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ClosePause();
}

ChiSoTrongTranInfo* ChiSoTrongTranInfo::Create(engine::UiRect& parent) {
  engine::UiRect& area = battleui::Area(parent, "Stats", {0, 1}, {1, 1}, {0, -160}, {0, 0});
  auto* info = area.gameObject().AddComponent<ChiSoTrongTranInfo>();
  const char* names[] = {"Atk", "Def", "Hp"};
  const char* pictures[] = {"ui/icon_plus", "ui/icon_lock", "ui/bar_hp"};
  // The three arrays run in parallel: index 0 is attack in each, 1 defence, 2 HP. Pointers to the
  // members let the loop store each label where Refresh looks for it, so a change of order has to
  // be made in all three.
  engine::WeakRef<engine::UiText>* labels[] = {&info->lbCong_, &info->lbThu_, &info->lbMau_};
  for (int i = 0; i < 3; ++i) {
    // Each cell takes a third of the width: i = 1 spans 1/3 to 2/3, less 8 on either side.
    engine::UiRect& cell = battleui::Area(area, names[i], {i / 3.f, 0}, {(i + 1) / 3.f, 1}, {8, 20}, {-8, -20});
    battleui::Picture(cell, "ui/panel_dark", engine::Color::White(), true);
    engine::UiRect& icon = battleui::Box(cell, "Icon", {0, 0.5f}, {14, 0}, {70, 70});
    battleui::Picture(icon, pictures[i]);
    engine::UiRect& value = battleui::Area(cell, "Value", {0, 0}, {1, 1}, {90, 0}, {-10, 0});
    *labels[i] = &battleui::Label(value, "0", 44, engine::Color::White());
  }
  auto* button = area.gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([info] { info->OnBtnInfo(); });
  return info;
}

void ChiSoTrongTranInfo::Refresh() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  // Without a manager or a hero the default stats are used for attack and defence. HP is the
  // hero's current HP and not a value from the stats, and shows 0 when there is no hero.
  const UnitStat stats = hero ? hero->CurrentStats() : UnitStat{};
  if (engine::UiText* t = lbCong_.get()) t->SetText("<b>" + std::to_string(stats.ATK) + "</b>");
  if (engine::UiText* t = lbThu_.get()) t->SetText("<b>" + std::to_string(stats.DEF) + "</b>");
  if (engine::UiText* t = lbMau_.get()) t->SetText("<b>" + std::to_string(hero ? hero->CurrentHP : 0) + "</b>");
}

void ChiSoTrongTranInfo::OnBtnInfo() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  const UnitStat& base = hero->BaseStats();
  // The base values enter the list as ADD modifiers, so the hero's own modifiers can be merged
  // with them and the popup gets base and bonuses in one form.
  std::vector<StatMod> mods{{StatKind::HP, ModKind::ADD, base.HP},
                            {StatKind::ATK, ModKind::ADD, base.ATK},
                            {StatKind::DEF, ModKind::ADD, base.DEF}};
  UnitStatUtils::MergeMods(hero->StatMods(), mods);
  PopupChiSoInfo::ShowStats(mods, 0);
}
