#include "BattleUI/PopupChonBuff.h"

#include <string>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/JsonEnum.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

const std::vector<BuffStat> kNoRows;

const std::vector<BuffStat>& Rows() {
  return ConfigManager::Game && ConfigManager::Game->Buffs ? *ConfigManager::Game->Buffs : kNoRows;
}

int Held(BuffType type) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  return hero ? hero->CountBuff(type) : 0;
}

int RandomBelow(int n) {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  return player && n > 0 ? player->RandomInt(n) : 0;
}

std::string NameOf(BuffType type) {
  const std::string key = "buff_" + engine::EnumName(type);
  std::string text = Localization::Get(key, false);
  return text == key || text.empty() ? engine::EnumName(type) : text;
}

}  // namespace

PopupChonBuff* PopupChonBuff::instance() { return ReplacingPopup<PopupChonBuff>::Instance(); }

PopupChonBuff* PopupChonBuff::ShowChoice(Ref<BattleData> battle) {
  PopupChonBuff* popup = ReplacingPopup<PopupChonBuff>::Open();
  if (popup) popup->Init(std::move(battle));
  return popup;
}

void PopupChonBuff::CloseChoice() {
  if (PopupChonBuff* popup = instance(); popup && !popup->isClosed()) popup->OnCloseBtnClick();
}

std::vector<BuffData> PopupChonBuff::DrawOffers(int count) {
  std::vector<const BuffStat*> open;
  const BuffStat* statsUp = nullptr;
  for (const BuffStat& row : Rows()) {
    if (row.Type == BuffType::STATS_UP) {
      if (!statsUp) statsUp = &row;
      continue;
    }
    if (row.RandomRate <= 0 || (row.MaxCount > 0 && Held(row.Type) >= row.MaxCount)) continue;
    bool seen = false;
    for (const BuffStat* o : open) seen = seen || o->Type == row.Type;
    if (!seen) open.push_back(&row);
  }
  std::vector<BuffData> out;
  while (static_cast<int>(out.size()) < count && !open.empty()) {
    int total = 0;
    for (const BuffStat* o : open) total += o->RandomRate;
    int draw = RandomBelow(total);
    std::size_t i = 0;
    while (i + 1 < open.size() && draw >= open[i]->RandomRate) draw -= open[i++]->RandomRate;
    out.push_back(BuffData{open[i]->Type});
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
  }
  while (statsUp && static_cast<int>(out.size()) < count) {
    BuffData up{BuffType::STATS_UP};
    up.P1 = statsUp->Param(0);
    up.P2 = statsUp->Param(3);
    out.push_back(up);
  }
  return out;
}

void PopupChonBuff::Awake() {
  PopupBase::Awake();
  isModal = true;
  body_ = &battleui::DialogFrame(gameObject(), Localization::Get("txt_choose_power_up"), {960, 1180});
}

void PopupChonBuff::Init(Ref<BattleData> battle) {
  battle_ = std::move(battle);
  offers_ = DrawOffers(kOffers);
  picked_ = false;
  engine::UiRect* body = body_.get();
  if (!body) return;
  for (int i = 0; i < static_cast<int>(offers_.size()); ++i) {
    const BuffType type = offers_[static_cast<std::size_t>(i)].Buff;
    engine::Button& card =
        battleui::MakeButton(*body, "Offer" + std::to_string(i + 1), {0.5f, 1.f}, {0, -40.f - i * 250.f},
                             {860, 220}, "ui/slot_" + std::to_string(i % 3 + 2), {}, [this, i] { PickBuff(i); });
    engine::UiRect& cardRect = card.rectTransform();
    cards_.emplace_back(&card.gameObject());
    if (i > 0) card.gameObject().SetActive(false);
    engine::UiRect& icon = battleui::Box(cardRect, "Icon", {0.f, 0.5f}, {30, 0}, {170, 170});
    battleui::Picture(icon, engine::art::PowerUp(engine::EnumName(type)));
    engine::UiRect& name = battleui::Area(cardRect, "Name", {0, 0}, {1, 1}, {230, 20}, {-30, -20});
    battleui::Label(name, "<b>" + NameOf(type) + "</b>", 52, engine::Color::White(), engine::TextAnchor::MiddleLeft);
  }
  engine::UiRect& weapons = battleui::Area(*body, "Weapons", {0, 0}, {1, 0}, {0, 10}, {0, 170});
  ShowWeapons(weapons);
}

void PopupChonBuff::ShowWeapons(engine::UiRect& row) {
  std::vector<std::string> ids;
  if (battle_ && battle_->vuKhi)
    for (const Text& id : *battle_->vuKhi)
      if (!IsNullOrEmpty(id)) ids.emplace_back(TextOf(id));
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  const int chests = player ? player->GetChestCount() : 0;
  if (battle_ && battle_->ruongVuKhi)
    for (int k = 0; k < chests && k < static_cast<int>(battle_->ruongVuKhi->size()); ++k)
      ids.emplace_back(TextOf((*battle_->ruongVuKhi)[static_cast<std::size_t>(k)]));
  for (std::size_t i = 0; i < ids.size() && i < 6; ++i) {
    engine::UiRect& slot =
        battleui::Box(row, "Slot" + std::to_string(i + 1), {0.f, 0.5f}, {20.f + 150.f * i, 0}, {140, 140});
    battleui::Picture(slot, "ui/slot_1", engine::Color::White(), true);
    if (ids[i].empty()) continue;
    engine::UiRect& icon = battleui::Area(slot, "Icon", {0, 0}, {1, 1}, {14, 14}, {-14, -14});
    battleui::Picture(icon, engine::art::Item(ids[i]));
  }
}

void PopupChonBuff::Update() {
  shownFor_ += static_cast<float>(engine::Time::unscaledDeltaTime());
  for (std::size_t i = 1; i < cards_.size(); ++i)
    if (engine::GameObject* card = cards_[i].get(); card && !card->activeSelf() && shownFor_ >= kCardStep * i)
      card->SetActive(true);
}

bool PopupChonBuff::PickBuff(int index) {
  if (picked_ || index < 0 || index >= static_cast<int>(offers_.size())) return false;
  picked_ = true;
  const BuffData buff = offers_[static_cast<std::size_t>(index)];
  OnCloseBtnClick();
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->PickPowerUp(buff);
  return true;
}
