/*
 * Offers the battle's drawn power-ups as cards and shows the player's hero and weapons beneath
 * them. ShowChoice opens the popup, and Init then asks the power-up group for its offers, builds
 * one card per offer and fills the weapon row and the hero's stage that Awake has prepared. Update
 * reveals the later cards on unscaled time. A touched card hands its index to PickBuff, which
 * passes it on to the group, so offers_ must keep the group's order.
 */
#include "BattleUI/PopupChonBuff.h"

#include <string>
#include <utility>

#include "BaseGame/GameClient.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/LayersMan.h"
#include "Battle/PowerUpGroup.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BattleUI/BattleWidgets.h"
#include "BattleUI/HeroRelaxVisual.h"
#include "BattleUI/SkeVisual.h"
#include "Engine/JsonEnum.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Templates/Templates.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "Utils/PelkoUtils.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

std::string NameOf(BuffType type) {
  const std::string key = "buff_" + engine::EnumName(type);
  std::string text = Localization::Get(key, false);
  // A missing text falls back to the enum's name, whether the lookup answers with the key itself
  // or with nothing.
  return text == key || text.empty() ? engine::EnumName(type) : text;
}

// The figure's size in the popup: the hero stands about 340 units tall.
constexpr float kFigureScale = 210.f;

// The player's hero (the default without one) and the name of its hat (empty without one).
std::pair<std::string, std::string> HeroAndHat() {
  std::pair<std::string, std::string> out{std::string(consts::StartingHeroName), {}};
  const GameClient* client = GameClient::instance();
  const UserInfo* user = client ? client->UserInfo.get() : nullptr;
  const EquipmentData* equipment = user ? user->Equipment.get() : nullptr;
  if (!equipment) return out;
  if (equipment->Hero && !equipment->Hero->empty()) out.first = *equipment->Hero;
  // The equipment holds only the hat's item ID, while the figure needs the item's name, so the
  // player's items are searched. An ID found nowhere leaves the name empty.
  if (equipment->Mu && !equipment->Mu->empty() && user->ListItems)
    for (const Ref<ItemData>& item : *user->ListItems)
      if (item && item->ID == equipment->Mu) {
        out.second = item->Name.value_or("");
        break;
      }
  return out;
}

// A hero's figure for the popups, made at first use from the hero's sheet.
engine::TemplatePtr PreviewTemplate(const std::string& hero) {
  const std::string path =
      std::string(PopupChonBuff::kPreviewPrefix) + hero + std::string(PopupChonBuff::kPreviewSuffix);
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  const std::string sheet = engine::art::Unit(hero);
  // A hero without a sheet in the main atlas registers nothing here, so the caller has to check
  // the result for null. The builder keeps its own copy of the sheet's name, since it may run
  // after this call has returned.
  if (atlas && atlas->HasSheet(sheet))
    engine::Templates::RegisterDefault(path, [sheet](engine::GameObject& root) { SkeVisual::Attach(root, sheet, 1.f); });
  return engine::Templates::Get(path);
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

void PopupChonBuff::Awake() {
  PopupBase::Awake();
  isModal = true;
  powerUpGroup_ = gameObject().AddComponent<PowerUpGroup>();
  engine::UiRect& body = battleui::DialogFrame(gameObject(), Localization::Get("txt_choose_power_up"), {960, 1560});
  body_ = &body;
  // The hero's stage, between the offers and the weapons.
  engine::UiRect& stage = battleui::Box(body, "Hero", {0.5f, 0.f}, {0, 190}, {420, 420});
  battleui::Picture(battleui::Box(stage, "Shadow", {0.5f, 0.f}, {0, 14}, {300, 80}), "effect/shadow");
  engine::GameObject* parent = engine::GameObject::Create("VisualParent", &stage.gameObject());
  parent->transform().localPosition = {0.f, 40.f, 0.f};
  // The whole figure is scaled here, on its parent, so the figure itself keeps a local scale of 1.
  parent->transform().localScale = {kFigureScale, kFigureScale, 1.f};
  VisualParent = parent;
}

void PopupChonBuff::Init(Ref<BattleData> battle) {
  battle_ = std::move(battle);
  offers_.clear();
  if (PowerUpGroup* group = powerUpGroup_.get()) {
    // Prepare comes first: the offers are read from the group right after it and copied, and a
    // card's index later refers to this copy and to the group alike.
    group->Prepare(kOffers);
    offers_ = group->offeredBuffs();
  }
  engine::UiRect* body = body_.get();
  if (!body) return;
  for (int i = 0; i < static_cast<int>(offers_.size()); ++i) {
    const BuffType type = offers_[static_cast<std::size_t>(i)].Buff;
    // Cards are 220 tall and 250 apart, so their offsets are -40, -290 and -540 with gaps of 30.
    // The frame art follows the position: slot_2, slot_3, slot_4.
    engine::Button& card =
        battleui::MakeButton(*body, "Offer" + std::to_string(i + 1), {0.5f, 1.f}, {0, -40.f - i * 250.f},
                             {860, 220}, "ui/slot_" + std::to_string(i % 3 + 2), {}, [this, i] { PickBuff(i); });
    engine::UiRect& cardRect = card.rectTransform();
    cards_.emplace_back(&card.gameObject());
    // The first card shows at once; the others wait for Update to switch them on.
    if (i > 0) card.gameObject().SetActive(false);
    engine::UiRect& icon = battleui::Box(cardRect, "Icon", {0.f, 0.5f}, {30, 0}, {170, 170});
    battleui::Picture(icon, engine::art::PowerUp(engine::EnumName(type)));
    engine::UiRect& name = battleui::Area(cardRect, "Name", {0, 0}, {1, 1}, {230, 20}, {-30, -20});
    battleui::Label(name, "<b>" + NameOf(type) + "</b>", 52, engine::Color::White(), engine::TextAnchor::MiddleLeft);
  }
  engine::UiRect& weapons = battleui::Area(*body, "Weapons", {0, 0}, {1, 0}, {0, 10}, {0, 170});
  ShowWeapons(weapons);
  ShowHeroPreview();
}

void PopupChonBuff::ShowHeroPreview() {
  const auto [hero, hat] = HeroAndHat();
  // The figure's object is named after its hero, and that name tells whether the kept figure still
  // fits. Clearing the reference lets the block below build the new one within the same call.
  if (SkeVisual* old = heroPreview.get(); old && old->gameObject().name() != hero) {
    engine::GameObject::Destroy(&old->gameObject());
    heroPreview = nullptr;
  }
  const int uiSorting = engine::SortingLayers::Define("UI");
  engine::GameObject* parent = VisualParent.get();
  if (!heroPreview && parent)
    if (const engine::TemplatePtr tmpl = PreviewTemplate(hero)) {
      engine::GameObject* figure = engine::Instantiate(*tmpl, parent);
      if (auto* visual = figure ? figure->GetComponent<SkeVisual>() : nullptr) {
        figure->SetName(hero);
        PelkoUtils::SetLayer(figure->transform(), LayersMan::UILayer(), true);
        figure->transform().localPosition = glm::vec3(0.f);
        figure->transform().localScale = glm::vec3(1.f);
        visual->SetSorting(kPreviewSorting, uiSorting);
        auto* relax = figure->AddComponent<HeroRelaxVisual>();
        relax->relaxInterval = kRelaxInterval;
        relax->ScheduleRelax(true);
        heroPreview = visual;
      } else if (figure) {
        engine::GameObject::Destroy(figure);
      }
    }
  SkeVisual* preview = heroPreview.get();
  if (!preview) return;
  // On real time, also when a kept figure comes back: the battle stays paused meanwhile.
  preview->SetAnimatorUnscaled();
  // This also runs for a kept figure, so a changed hat shows without rebuilding the hero. The hat
  // sorts at 12, one above the figure's 11, to draw over it.
  for (const auto& ref : preview->headgearBones)
    if (engine::GameObject* bone = ref.get())
      HeadgearVisual::Wear(*bone, hat, LayersMan::UILayer(), uiSorting, kHeadgearSorting);
}

void PopupChonBuff::ShowWeapons(engine::UiRect& row) {
  // An empty chest weapon keeps its slot, shown empty.
  const std::vector<std::string> ids = battleui::BattleWeapons(battle_.get(), true);
  // At most six slots are drawn, at x = 20, 170 and so on to 770; weapons past the sixth are left
  // out.
  for (std::size_t i = 0; i < ids.size() && i < kWeaponSlots; ++i) {
    engine::UiRect& slot =
        battleui::Box(row, "Slot" + std::to_string(i + 1), {0.f, 0.5f}, {20.f + 150.f * i, 0}, {140, 140});
    battleui::Picture(slot, "ui/slot_1", engine::Color::White(), true);
    if (ids[i].empty()) continue;
    battleui::WeaponIcon(battleui::Area(slot, "Icon", {0, 0}, {1, 1}, {6, 6}, {-6, -6}), ids[i]);
  }
}

void PopupChonBuff::Update() {
  // Unscaled time keeps running while the battle is paused. The card at index 1 is due at 0.3 s
  // and the one at index 2 at 0.6 s.
  shownFor_ += static_cast<float>(engine::Time::unscaledDeltaTime());
  for (std::size_t i = 1; i < cards_.size(); ++i)
    if (engine::GameObject* card = cards_[i].get(); card && !card->activeSelf() && shownFor_ >= kCardStep * i)
      card->SetActive(true);
}

bool PopupChonBuff::PickBuff(int index) {
  PowerUpGroup* group = powerUpGroup_.get();
  // A second touch, a missing group and an index outside the offers all stop here, before the
  // group hears of them.
  if (!group || group->picked() || index < 0 || index >= static_cast<int>(offers_.size())) return false;
  // The pick closes the battle's choice, and with it this popup.
  group->PickBuff(index);
  // Closes the popup itself when the pick has not already done so.
  if (!isClosed()) OnCloseBtnClick();
  return true;
}
