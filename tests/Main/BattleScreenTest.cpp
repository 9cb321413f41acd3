// The battle on screen, headless, as a player meets it: from the main
// screen's play button through the loading cover to the battle screen, its
// clock, joystick and damage numbers, the power-up choice and the pause
// menu, the revive offer, the end popups with their rewards, and back to
// the main screen. Screenshots of the battle go to the build folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GameClient.h"
#include "GUI/Popups/PopupChiSoInfo.h"
#include "Battle/BattleHooks.h"
#include "Battle/DonViChienDau.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/HeroSkills/TuyetKyNhanVat.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/Pets/PetCls.h"
#include "Battle/PlayerMovement.h"
#include "Battle/VariableJoystick.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BattleUI/BattleEndPopups.h"
#include "BattleUI/BattleStartPanel.h"
#include "BattleUI/BattleUi.h"
#include "BattleUI/BattleView.h"
#include "BattleUI/DMGIndicatorCtrl.h"
#include "BattleUI/HPBar.h"
#include "BattleUI/HeroRelaxVisual.h"
#include "BattleUI/PhanThuongItem.h"
#include "BattleUI/PopupBattleLoading.h"
#include "BattleUI/PopupBattlePause.h"
#include "BattleUI/PopupCheatBattle.h"
#include "BattleUI/PopupChonBuff.h"
#include "BattleUI/PopupDisplayReward.h"
#include "BattleUI/PopupHoiSinh.h"
#include "BattleUI/ScreenBattle.h"
#include "BattleUI/SkeVisual.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Input/RawInput.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "Engine/Sdl/SdlFontProvider.h"
#include "Engine/Templates/Templates.h"
#include "Engine/Time.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiRect.h"
#include "Main/GameRun.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "support/ScreenshotProbe.h"

namespace {

constexpr const char* kBattleScreen = "GameCanvas/Screens/ScreenBattle";
constexpr const char* kPopups = "GameCanvas/PopupContainer/";

class BattleScreenTest : public GameRoadTest {
 protected:
  BattleScreenTest() : GameRoadTest("battle-device", "en-US") {
    engine::Screen::SetSize(540, 960);
    engine::SdlFontProvider::InstallDefault(nullptr);
    // The main screen with the battle's start, as the game registers it.
    GUIManager::RegisterTemplate(std::string(GameClient::kMainScreen), [](engine::GameObject& root) {
      auto* rect = root.AddComponent<engine::UiRect>();
      rect->Stretch();
      root.AddComponent<ScreenMain>();
      BattleStartPanel::Create(*rect);
    });
    run.emplace(storePath);
    BattleUi::Install(run->runtime, *run->scene.gui, *run->scene.popups);
    ui.emplace(run->runtime);
  }
  ~BattleScreenTest() override {
    engine::Time::SetTimeScale(1);
    engine::Templates::Clear(HeadgearVisual::kTemplatePrefix);
    ui.reset();
    run.reset();
    BattleUi::Uninstall();
  }

  void ReachMain() { ASSERT_TRUE(run->StepUntil([&] { return run->OnScreen("Main"); })) << run->scene.gui->CurrentScreen; }

  QuanlyManchoi* Manager() const { return QuanlyManchoi::instance(); }
  DonViChienDau* Hero() const { return Manager() ? Manager()->GetHero() : nullptr; }
  QuanlyNguoichoi* Player() const { return QuanlyNguoichoi::instance(); }
  GameClient& Client() const { return *run->scene.client; }

  // Until the battle screen is up and the cover gone.
  void AwaitBattleScreen() {
    ASSERT_TRUE(ui->StepUntil(
        [&] { return run->OnScreen("Battle") && Hero() && !PopupBattleLoading::instance(); }, 5.0))
        << run->scene.gui->CurrentScreen;
  }

  // A campaign battle of our own (the local server does not know it).
  void StartLocal(int dayLength = 60, BattleMod mod = BattleMod::Normal, int revivesUsed = 0,
                  const char* hero = "HeroMeoCam", MapRef<std::string, int32_t> pets = nullptr,
                  const char* hat = nullptr) {
    auto battle = New<BattleData>();
    battle->ID = "screen-test";
    battle->Mod = mod;
    battle->ChapID = 1;
    battle->bTime = dayLength;
    battle->hero = hero;
    battle->luotHS = revivesUsed;
    battle->vuKhi = NewList<Text>({Text("KiemGo")});
    battle->pets = std::move(pets);
    if (hat) battle->hgear = hat;
    ClientBattleHooks::Get().startBattle(battle);
    AwaitBattleScreen();
  }

  // The first move of the stick, as a player drags it.
  void FirstMove() {
    ASSERT_TRUE(ui->Drag(std::string(kBattleScreen) + "/Joystick", {60, 0}, 4));
    ASSERT_EQ(Manager()->State(), BattleState::FirstAct);
  }

  void Shot(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine::RenderToPng(run->runtime, 540, 960, ScreenshotPath(name), &error)) << error;
  }

  // The choice shows the player's hero on the interface's layer, moving on
  // real time in the paused battle, wearing its hat; the figure is kept
  // while the hero stays the same. A picture of the choice with a hat on.
  void ShowsTheHeroPreview(PopupChonBuff& choice) {
    const SkeVisual* preview = choice.heroPreview.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->gameObject().name(), Client().UserInfo->Equipment->Hero.value_or(""));
    EXPECT_EQ(preview->gameObject().layer, LayersMan::UILayer());
    EXPECT_EQ(preview->meshRenderer->gameObject().layer, LayersMan::UILayer());
    EXPECT_EQ(preview->meshRenderer->sortingOrder, PopupChonBuff::kPreviewSorting);
    EXPECT_EQ(preview->meshRenderer->sortingLayer, engine::SortingLayers::IdOf("UI"));
    const auto* relax = preview->gameObject().GetComponent<HeroRelaxVisual>();
    ASSERT_TRUE(relax);
    EXPECT_FLOAT_EQ(relax->relaxInterval, PopupChonBuff::kRelaxInterval);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    const float before = preview->animator->normalizedTime();
    ui->Step(6);
    EXPECT_GT(preview->animator->normalizedTime(), before) << "it moves while the battle is paused";
    choice.ShowHeroPreview();
    EXPECT_EQ(choice.heroPreview.get(), preview) << "the same hero: the same figure";
    // Another hero: another figure.
    UserInfo& user = *Client().UserInfo;
    user.Equipment->Hero = "HeroMeoCam";
    choice.ShowHeroPreview();
    ui->Step();
    preview = choice.heroPreview.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->gameObject().name(), "HeroMeoCam");
    ASSERT_EQ(choice.VisualParent->children().size(), 1u) << "the other hero's figure went";

    // A hat: the equipped item's headgear on the head bone, above the figure.
    auto hat = New<ItemData>();
    hat->ID = "hat-in-test";
    hat->Name = "MuVai";
    if (!user.ListItems) user.ListItems = NewList<Ref<ItemData>>();
    user.ListItems->push_back(hat);
    user.Equipment->Mu = hat->ID;
    choice.ShowHeroPreview();
    const engine::GameObject* bone = preview->headgearBones.at(0).get();
    ASSERT_EQ(bone->children().size(), 1u);
    const engine::GameObject* worn = bone->children()[0];
    EXPECT_EQ(worn->name(), "MuVai");
    EXPECT_EQ(worn->layer, LayersMan::UILayer());
    ASSERT_TRUE(worn->GetComponent<engine::Sprite2D>()) << "the shipped hat has its picture";
    EXPECT_EQ(worn->GetComponent<engine::Sprite2D>()->sortingOrder, PopupChonBuff::kHeadgearSorting);
    EXPECT_EQ(worn->GetComponent<engine::Sprite2D>()->sortingLayer, engine::SortingLayers::IdOf("UI"));
    choice.ShowHeroPreview();
    EXPECT_EQ(bone->children().at(0), worn) << "a hat already worn stays";
    Shot("battle_power_up_choice.png");
    // Taken off: the head is bare again.
    user.Equipment->Mu = std::nullopt;
    choice.ShowHeroPreview();
    ui->Step();
    EXPECT_TRUE(bone->children().empty());
  }

  // Steps until the hero is down and the offer of a revive (or the end) is up.
  void Fall() {
    Hero()->InvulnerableTime = 0;
    SatThuongDT hit;
    hit.ATK = Hero()->MaxHP() * 100;
    Manager()->ApplyDamage(hit);
    ASSERT_FALSE(Hero()->IsAlive());
  }

  std::optional<GameRun> run;
  std::optional<engine::UiDriver> ui;
};

TEST_F(BattleScreenTest, FromTheMainScreenThroughTheBattleAndBack) {
  ReachMain();
  // A new player's first battle is the tutorial, started from the play button.
  ASSERT_TRUE(ui->Click("GameCanvas/Screens/ScreenMain/BattleStart/BtnPlay"));
  EXPECT_TRUE(PopupBattleLoading::instance()) << "the cover hides the loading";
  AwaitBattleScreen();
  ASSERT_TRUE(QuanlyNguoichoi::IsHalfExpBattle(*Manager()->GetBattleData()));
  EXPECT_EQ(Manager()->State(), BattleState::Started) << "nothing runs before the first move";
  ScreenBattle* screen = ScreenBattle::instance();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->playerHpBar()->target(), Hero());
  EXPECT_FLOAT_EQ(screen->expValue(), 0.f);
  EXPECT_EQ(screen->levelText(), "<b>Lv. 1</b>");

  FirstMove();
  const glm::vec2 from = Hero()->Position();
  // Held to the right for a second: the hero walks right.
  ASSERT_TRUE(ui->Drag(std::string(kBattleScreen) + "/Joystick", {100, 0}, 60));
  EXPECT_GT(Hero()->Position().x, from.x + 1.f);
  // Ten seconds in, the offers taken as they come.
  // The player walks to the experience lying nearest and takes the offers
  // as they come; ten seconds in, a picture (the first offer may take a
  // little longer: where the monsters come from follows the battle's seed).
  bool choiceShot = false, tenSeconds = false;
  while (Manager()->dayElapsed() < 40 && !(choiceShot && tenSeconds)) {
    if (PopupChonBuff* choice = PopupChonBuff::instance(); choice && !choice->isClosed()) {
      if (!choiceShot) {
        // The cards come in one after another.
        const std::string offer3 = std::string(kPopups) + "PopupChonBuff/Panel/Body/Offer3";
        EXPECT_FALSE(ui->Find(offer3));
        ASSERT_TRUE(ui->StepUntil([&] { return ui->Find(offer3); }, 1));
        ShowsTheHeroPreview(*choice);  // and its picture
      }
      choiceShot = true;
      ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupChonBuff/Panel/Body/Offer1"));
      continue;
    }
    if (!tenSeconds && Manager()->dayElapsed() >= 10) {
      tenSeconds = true;
      EXPECT_TRUE(screen->dayShown());
      EXPECT_FALSE(screen->nightShown());
      Shot("battle_10s.png");
    }
    glm::vec2 to{0.f};
    float best = 1e9f;
    for (const auto& drop : Player()->GroundDrops())
      if (engine::GameObject* look = drop && !drop->Visuals.empty() ? drop->Visuals[0].get() : nullptr) {
        const glm::vec2 d = glm::vec2(look->transform().position()) - Hero()->Position();
        if (glm::length(d) < best) best = glm::length(d), to = d;
      }
    if (best < 1e9f) {
      ui->Drag(std::string(kBattleScreen) + "/Joystick", glm::normalize(to) * 100.f, 10);
    } else {
      ui->Step(10);
    }
  }
  EXPECT_TRUE(choiceShot) << "experience was picked up and a level reached";
  ASSERT_TRUE(tenSeconds);
  Picture shot(ScreenshotPath("battle_10s.png"));
  ASSERT_TRUE(shot.ok());

  // Won: the victory popup shows the tutorial's reward, continue goes home.
  Manager()->Victory();
  ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current() && BattleEndPopup::Current()->answered(); }, 5));
  BattleEndPopup* end = BattleEndPopup::Current();
  ASSERT_TRUE(dynamic_cast<PopupThangTran*>(end));
  ASSERT_TRUE(end->finishOk()) << "the local server granted the tutorial's reward";
  const std::string toContinue = std::string(kPopups) + "PopupThangTran/Panel/Body/BtnContinue";
  ASSERT_TRUE(ui->StepUntil([&] { return ui->Find(toContinue); }, 1));
  EXPECT_TRUE(ui->Find(std::string(kPopups) + "PopupThangTran/Panel/Body/Rewards/Reward1"));
  Shot("battle_victory.png");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the end keeps the battle paused";
  ASSERT_TRUE(ui->Click(toContinue));
  ASSERT_TRUE(ui->StepUntil([&] { return run->OnScreen("Main") && !Manager() && !PopupBattleLoading::instance(); }, 5));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  // Home, the reward is shown: what the local server granted.
  ASSERT_TRUE(PopupDisplayReward::instance());
  EXPECT_TRUE(PopupDisplayReward::instance()->slots()[0]->gameObject().activeSelf());
  Shot("battle_reward_at_home.png");
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupDisplayReward/Panel/Body/BtnOk"));
  EXPECT_GT(Client().UserInfo->Progress->Chap, 0) << "the tutorial won, the campaign opens";
}

TEST_F(BattleScreenTest, TheEquippedPetsShowOnTheirSheetsWhileTheyAreOut) {
  ReachMain();
  auto pets = NewMap<std::string, int32_t>();
  for (const char* name : {"Pet_Chim", "Pet_Ho", "Pet_Soi", "Pet_Rong"}) pets->insert_or_assign(name, 1);
  StartLocal(60, BattleMod::Normal, 0, "HeroMeoCam", pets);
  const BattlePetController* controller = BattlePetController::instance();
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->pets.size(), 4u);
  FirstMove();
  // Each pet's first cooldown (8 s), then all four are out at once.
  ASSERT_TRUE(ui->StepUntil([&] { return Manager()->dayElapsed() > 8.3; }, 12));
  for (const auto& ref : controller->pets) {
    const PetCls* pet = ref.get();
    ASSERT_TRUE(pet->isShown) << pet->gameObject().name();
    const engine::GameObject* look = pet->visualObj.get();
    ASSERT_TRUE(look && look->activeInHierarchy() && look->GetComponent<SpriteVisual>()) << pet->gameObject().name();
  }
  Shot("battle_pets.png");
}

// The equipped hat sits on the hero's head, in the hero's own sorting layer
// just above its body (a layer that exists: not the default one, under the
// ground), and shows in the picture where the head is.
TEST_F(BattleScreenTest, TheHeroWearsItsHatOnItsHeadAboveItsBody) {
  ReachMain();
  StartLocal(60, BattleMod::Normal, 0, "HeroMeoCam", nullptr, "MuVang");
  FirstMove();
  ASSERT_TRUE(ui->StepUntil([&] { return Manager()->dayElapsed() > 2; }, 4));
  const auto* figure = Hero()->unitVisual->GetComponent<SkeVisual>();
  ASSERT_TRUE(figure);
  const engine::GameObject* head = figure->headgearBones.at(0).get();
  ASSERT_EQ(head->children().size(), 1u);
  const engine::GameObject* hat = head->children()[0];
  EXPECT_EQ(hat->name(), "MuVang");
  const auto* picture = hat->GetComponent<engine::Sprite2D>();
  ASSERT_TRUE(picture && picture->sprite);
  const engine::Sprite2D* body = figure->meshRenderer.get();
  EXPECT_EQ(picture->sortingLayer, body->sortingLayer);
  EXPECT_EQ(engine::SortingLayers::NameOf(picture->sortingLayer), "Units");
  EXPECT_GT(picture->sortingOrder, body->sortingOrder);
  // The crown's gold, a little above the top of the head.
  ui->Step();
  Shot("battle_hat.png");
  Picture shot(ScreenshotPath("battle_hat.png"));
  ASSERT_TRUE(shot.ok());
  const glm::vec3 at = BattleView::instance()->camera()->WorldToScreenPoint(head->transform().position() +
                                                                             glm::vec3(0, 0.2f, 0));
  const Pixel gold = shot.At(static_cast<int>(at.x), shot.height() - 1 - static_cast<int>(at.y));
  EXPECT_GT(gold.r, 180);
  EXPECT_GT(gold.g, 130);
  EXPECT_LT(gold.b, 110);
}

TEST_F(BattleScreenTest, TheBackKeyOpensThePauseOnlyWhileTheBattleRuns) {
  ReachMain();
  ConfigManager::Game->ThoiGianBanDem = 5;  // a short night
  // Before the start (the battle's scene is there, nothing began): the pause opens.
  BattleUi::BuildBattleScene();
  run->scene.gui->SetScreen(std::string(ScreenBattle::kScreenName));
  ui->Step();
  ASSERT_EQ(Manager()->State(), BattleState::None);
  ui->Back();
  ASSERT_TRUE(PopupBattlePause::instance() && !PopupBattlePause::instance()->isClosed());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupBattlePause/Panel/Body/BtnContinue"));
  ui->Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  engine::GameObject::Destroy(&Manager()->gameObject().root());
  run->scene.gui->SetScreen(std::string(GameClient::kMainScreen));
  ui->Step(2);
  StartLocal(1);
  ScreenBattle* screen = ScreenBattle::instance();
  // Started: the pause opens (the back key reaches the screen).
  ui->Back();
  ASSERT_TRUE(PopupBattlePause::instance());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  ui->Step(2);
  Shot("battle_pause.png");
  // The stat panel opens the breakdown of the hero's stats, without the combat power.
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupBattlePause/Panel/Body/Stats"));
  ASSERT_TRUE(PopupChiSoInfo::instance());
  const auto& rows = PopupChiSoInfo::instance()->rows();
  ASSERT_GE(rows.size(), PopupChiSoInfo::kLeastRows);
  EXPECT_EQ(rows[1].mod.Stat, StatKind::ATK);
  EXPECT_EQ(rows[1].mod.Val, Hero()->BaseStats().ATK);
  EXPECT_FALSE(PopupChiSoInfo::instance()->powerShown());
  ui->Step(2);
  Shot("battle_stats.png");
  ui->Back();  // closes the breakdown
  ui->Step(2);
  ui->Back();  // the back key closes the pause again
  ui->Step(2);
  EXPECT_FALSE(PopupBattlePause::instance() && !PopupBattlePause::instance()->isClosed());
  FirstMove();
  ui->Back();
  ASSERT_TRUE(PopupBattlePause::instance() && !PopupBattlePause::instance()->isClosed());
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupBattlePause/Panel/Body/BtnContinue"));
  ui->Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  // The night's last part and the end: nothing opens, the key is still handled.
  for (BattleState late : {BattleState::NightTimeOver, BattleState::Ended}) {
    ASSERT_TRUE(ui->StepUntil([&] { return Manager()->State() == late; }, 6));
    const bool pauseBefore = PopupBattlePause::instance() != nullptr;
    EXPECT_TRUE(screen->OnBackBtnClick());
    ui->Step();
    EXPECT_EQ(PopupBattlePause::instance() != nullptr, pauseBefore);
  }
}

TEST_F(BattleScreenTest, TheClockSwitchesToNightOnce) {
  ReachMain();
  StartLocal(2);
  ScreenBattle* screen = ScreenBattle::instance();
  FirstMove();
  ui->Step(30);
  EXPECT_TRUE(screen->dayShown());
  EXPECT_FALSE(screen->nightShown());
  const int before = screen->clockSwitches();
  ASSERT_TRUE(ui->StepUntil([&] { return screen->nightShown(); }, 4));
  EXPECT_FALSE(screen->dayShown());
  ui->Step(120);
  EXPECT_EQ(screen->clockSwitches(), before + 1) << "the badge turns to night once";
  // Refreshed every half second: the label is at most a second behind.
  const int left = Manager()->GetNightTimeLeft();
  EXPECT_TRUE(screen->nightText() == "<b>" + battleui::FormatMinSec(left) + "</b>" ||
              screen->nightText() == "<b>" + battleui::FormatMinSec(left + 1) + "</b>")
      << screen->nightText();
  // The night has fallen around the hero by now.
  EXPECT_GT(BattleView::instance()->nightAmount(), 0.5f);
  Shot("battle_night.png");
  // The corners are dark, the hero stands in the light.
  Picture night(ScreenshotPath("battle_night.png"));
  ASSERT_TRUE(night.ok());
  EXPECT_LT(night.At(10, 950).sum() * 2, night.At(270 + 60, 480).sum()) << "a dark ring around the hero";
}

TEST_F(BattleScreenTest, TheHundredAndFirstDamageNumberPushesTheOldestOut) {
  ReachMain();
  StartLocal();
  DMGIndicatorCtrl* numbers = DMGIndicatorCtrl::instance();
  ASSERT_TRUE(numbers);
  const glm::vec3 at = Hero()->transform().position();
  numbers->ShowDamage(at, "first", false, false);
  engine::GameObject* first = numbers->activeNumbers().front().get();
  for (int i = 0; i < 99; ++i) numbers->ShowDamage(at, std::to_string(i), true, false);
  ASSERT_EQ(numbers->activeNumbers().size(), 100u);
  numbers->ShowDamage(at, "red and critical", true, true);
  ASSERT_EQ(numbers->activeNumbers().size(), 100u);
  EXPECT_NE(numbers->activeNumbers().front().get(), first) << "the oldest went first";
  // The number pushed out is reused: it lives its own full time, not what
  // was left of its first use.
  FirstMove();
  ui->Step(20);
  for (int i = 0; i < 200; ++i) numbers->ShowDamage(at, "again", false, false);
  engine::GameObject* last = numbers->activeNumbers().back().get();
  auto* text = last->GetComponent<DMGText>();
  ui->Step(static_cast<int>(text->lifeTime * 60) - 6);
  EXPECT_TRUE(last->activeSelf()) << "still shown until its own lifetime ends";
  EXPECT_GT(text->lifeLeft(), 0.f);
}

TEST_F(BattleScreenTest, TheReviveCountsDownAndWaitsForThePlayer) {
  ReachMain();
  struct Row {
    int seconds;
    std::vector<int> shown;
  };
  for (const Row& row : {Row{5, {4, 3, 2, 1, 0}}, Row{8, {8, 7, 6, 5, 4, 3, 2, 1, 0}}}) {
    SCOPED_TRACE(row.seconds);
    auto settings = ConfigManager::GeneralSettings;
    ConfigManager::GeneralSettings.as_object()["ReviveSeconds"] = row.seconds;
    StartLocal();
    FirstMove();
    Fall();
    ASSERT_TRUE(ui->StepUntil([&] { return PopupHoiSinh::instance(); }, 3));
    PopupHoiSinh* revive = PopupHoiSinh::instance();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    if (row.seconds == 5) {
      // The fallen hero stays in sight above the offer, not lit white by the last hit.
      const engine::GameObject* panel = ui->Find(std::string(kPopups) + "PopupHoiSinh/Panel");
      ASSERT_TRUE(panel);
      const engine::Camera* camera = BattleView::instance()->camera();
      const float head = camera->WorldToScreenPoint(Hero()->transform().position() + glm::vec3(0, 1.5f, 0)).y;
      EXPECT_GT(camera->WorldToScreenPoint(Hero()->transform().position()).y,
                panel->GetComponent<engine::UiRect>()->WorldRect().yMax());
      EXPECT_LT(head, static_cast<float>(engine::Screen::height()));
      ui->Step(30);
      const engine::GameObject* look = Hero()->unitVisual.get();
      EXPECT_FLOAT_EQ(look->GetComponent<SkeVisual>()->meshRenderer->tintAmount, 0.f);
      Shot("battle_revive.png");
    }
    ui->StepUntil([&] { return revive->timeLeft() <= 0 && revive->declineShown(); }, row.seconds + 1.0);
    ui->Step(30);
    EXPECT_EQ(revive->shownHistory(), row.shown);
    EXPECT_TRUE(revive->declineShown());
    EXPECT_TRUE(PopupHoiSinh::instance()) << "the count decides nothing by itself";
    ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupHoiSinh/Panel/Body/BtnNoThanks"));
    ASSERT_TRUE(ui->StepUntil([&] { return dynamic_cast<PopupThuaTran*>(BattleEndPopup::Current()); }, 2));
    ConfigManager::GeneralSettings = settings;
    // Leave the battle (its finish fails: the server never started it).
    ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current()->answered(); }, 2));
    BattleEndPopup::Current()->OnBtnTiepTuc();
    ASSERT_TRUE(ui->StepUntil([&] { return run->OnScreen("Main") && !Manager(); }, 5));
  }
}

TEST_F(BattleScreenTest, GemsExactlyAtTheCostRevive) {
  ReachMain();
  int asked = 0;
  BattleHooks::Get().requestRevive = [&](const BattleData&, std::function<void(bool)> done) {
    ++asked;
    done(true);
  };
  const int32_t cost = ConfigManager::GetReviveGemCost();
  StartLocal();
  FirstMove();
  Fall();
  ASSERT_TRUE(ui->StepUntil([&] { return PopupHoiSinh::instance(); }, 3));
  Client().UserInfo->Gamer->Gem = cost - 1;
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupHoiSinh/Panel/Body/BtnGem"));
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(PopupMessage::instance());
  EXPECT_EQ(PopupMessage::instance()->message(), "Not enough gems.");
  EXPECT_TRUE(PopupHoiSinh::instance()->counting()) << "the count goes on";
  Client().UserInfo->Gamer->Gem = cost;
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupHoiSinh/Panel/Body/BtnGem"));
  EXPECT_EQ(asked, 1);
  ui->Step(2);
  EXPECT_FALSE(PopupHoiSinh::instance() && !PopupHoiSinh::instance()->isClosed()) << "revived: the popup closes";
  EXPECT_EQ(Manager()->State(), BattleState::FirstAct);
  // The hero stands up three seconds later, counted over it.
  EXPECT_EQ(ScreenBattle::instance()->reviveCountText(), "<b>3</b>");
  ASSERT_TRUE(ui->StepUntil([&] { return Hero()->IsAlive(); }, 4));
  ui->Step();
  EXPECT_EQ(ScreenBattle::instance()->reviveCountText(), "");
}

TEST_F(BattleScreenTest, ARefusedAdReviveKeepsThePopupAndTheEndStillComes) {
  ReachMain();
  Client().UserInfo->Gamer->PremiumPass = 1;  // the ad revive goes without an ad
  StartLocal();
  FirstMove();
  Fall();
  ASSERT_TRUE(ui->StepUntil([&] { return PopupHoiSinh::instance(); }, 3));
  PopupHoiSinh* revive = PopupHoiSinh::instance();
  // The local server refuses the revive of a battle it does not know.
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupHoiSinh/Panel/Body/BtnAds"));
  ASSERT_TRUE(ui->StepUntil([&] { return !revive->counting(); }, 1));
  ui->Step(30);
  ASSERT_EQ(PopupHoiSinh::instance(), revive) << "the popup stays";
  EXPECT_FALSE(revive->counting());
  ASSERT_TRUE(ui->StepUntil([&] { return revive->counting(); }, 2)) << "the count resumes a second later";
  ui->StepUntil([&] { return revive->declineShown(); }, 8);
  ASSERT_TRUE(ui->Click(std::string(kPopups) + "PopupHoiSinh/Panel/Body/BtnNoThanks"));
  ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current(); }, 2)) << "the end popup opens";
}

TEST_F(BattleScreenTest, AFailedFinishShowsNoRewardAndStillLetsThePlayerLeave) {
  ReachMain();
  for (int result : {1, 2}) {
    SCOPED_TRACE(result);
    StartLocal();
    Manager()->GetBattleData()->reward = New<CardReward>(CardReward{{"Gold", 100}});
    FirstMove();
    result == 1 ? Manager()->Victory() : Manager()->QuitBattle();
    ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current() && BattleEndPopup::Current()->answered(); }, 5));
    BattleEndPopup* end = BattleEndPopup::Current();
    EXPECT_FALSE(end->finishOk());
    EXPECT_FALSE(end->handedReward()) << "nothing was granted, nothing is handed over";
    ui->Step(20);
    for (PhanThuongItem* slot : end->slots()) EXPECT_FALSE(slot->gameObject().activeSelf());
    const std::string path = std::string(kPopups) + end->gameObject().name() + "/Panel/Body/";
    EXPECT_EQ(ui->Find(path + "BtnRetry") != nullptr, result == 1) << "a victory may send its finish again";
    ASSERT_TRUE(ui->Click(path + "BtnContinue"));
    ASSERT_TRUE(ui->StepUntil([&] { return run->OnScreen("Main") && !Manager(); }, 5));
  }
}

TEST_F(BattleScreenTest, TheEndPopupFollowsTheModeAndTheOutcome) {
  ReachMain();
  struct Row {
    BattleMod mod;
    int result;
    const char* popup;
  };
  for (const Row& row : {Row{BattleMod::Normal, 1, "PopupThangTran"}, Row{BattleMod::Normal, 2, "PopupThuaTran"},
                         Row{BattleMod::ThoRen, 1, "PopupEndThoRen"}, Row{BattleMod::ThoRen, 2, "PopupEndThoRen"},
                         Row{BattleMod::TheGioi, 1, "PopupEndTheGioi"}, Row{BattleMod::TheGioi, 2, "PopupEndTheGioi"}}) {
    SCOPED_TRACE(row.popup + std::to_string(row.result));
    StartLocal(60, row.mod);
    FirstMove();
    row.result == 1 ? Manager()->Victory() : Manager()->QuitBattle();
    ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current() && BattleEndPopup::Current()->answered(); }, 5));
    BattleEndPopup* end = BattleEndPopup::Current();
    EXPECT_EQ(end->gameObject().name(), row.popup);
    EXPECT_EQ(end->result(), row.result);
    if (row.mod == BattleMod::TheGioi) {
      EXPECT_EQ(static_cast<PopupEndTheGioi*>(end)->damageText(), "Damage dealt: 0") << "no damage counted yet";
    }
    if (row.mod == BattleMod::Normal && row.result == 2) {
      EXPECT_EQ(static_cast<PopupThuaTran*>(end)->gameOverText(), "The cat has fallen.");
    }
    end->OnBtnTiepTuc();
    ASSERT_TRUE(ui->StepUntil([&] { return run->OnScreen("Main") && !Manager(); }, 5));
  }
}

TEST_F(BattleScreenTest, RewardsFillTheSlotsInOrderAtTheirRate) {
  ReachMain();
  StartLocal();
  FirstMove();
  Manager()->Victory();
  ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current(); }, 3));
  BattleEndPopup* end = BattleEndPopup::Current();
  auto battle = New<BattleData>();
  battle->reward = New<CardReward>(CardReward{{"Gold", 101}, {"Gem", 3}, {"Exp", 7}, {"TheLuc", 1}, {"Coin", 9}});
  end->ShowReward(battle, 200);
  ASSERT_EQ(end->slots().size(), 4u);
  const std::pair<const char*, int64_t> want[] = {{"Gold", 202}, {"Gem", 6}, {"Exp", 14}, {"TheLuc", 2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(end->slots()[i]->gameObject().activeSelf());
    EXPECT_EQ(end->slots()[i]->key(), want[i].first);
    EXPECT_EQ(end->slots()[i]->amount(), want[i].second);
  }
  battle->reward = New<CardReward>(CardReward{{"Gold", 5}});
  end->ShowReward(battle, 100);
  EXPECT_EQ(end->slots()[0]->amount(), 5);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(end->slots()[i]->gameObject().activeSelf());
}

TEST_F(BattleScreenTest, ThePauseAndTheChoiceResumeOnlyWhenBothAreClosed) {
  ReachMain();
  StartLocal();
  FirstMove();
  struct Row {
    bool pauseFirst;
    bool closePauseFirst;
  };
  for (const Row& row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
    SCOPED_TRACE(std::to_string(row.pauseFirst) + std::to_string(row.closePauseFirst));
    // The pause button's call (the choice's backdrop covers the button itself).
    auto openPause = [&] { ScreenBattle::instance()->OnBtnLeaveBattle(); };
    auto openChoice = [&] {
      Player()->AddPendingLevelUps(1);
      Player()->GetExp(0);
    };
    row.pauseFirst ? openPause() : openChoice();
    ui->Step(3);
    row.pauseFirst ? openChoice() : openPause();
    ui->Step(3);
    ASSERT_TRUE(PopupBattlePause::instance() && !PopupBattlePause::instance()->isClosed());
    ASSERT_TRUE(PopupChonBuff::instance() && !PopupChonBuff::instance()->isClosed());
    auto closePause = [&] { PopupBattlePause::instance()->OnBtnTiepTuc(); };
    auto pick = [&] { PopupChonBuff::instance()->PickBuff(0); };
    row.closePauseFirst ? closePause() : pick();
    ui->Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the other still holds the pause";
    row.closePauseFirst ? pick() : closePause();
    ui->Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
}

}  // namespace

namespace {

TEST_F(BattleScreenTest, TheDeveloperMenuStartsFromItsDefaultsAndSpawnsAtItsDistances) {
  ReachMain();
  StartLocal();
  FirstMove();
  PopupCheatBattle* menu = PopupCheatBattle::ShowCheat();
  ASSERT_TRUE(menu);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the menu pauses the battle";
  const int fresh[] = {menu->zomMinRange, menu->zomMaxRange, menu->chestCount, menu->chestMinRange,
                       menu->chestMaxRange};
  EXPECT_THAT(fresh, ::testing::ElementsAre(8, 14, 1, 8, 14)) << "a fresh install";
  for (BuffType type : menu->buffCells()) EXPECT_NE(type, BuffType::STATS_UP);
  EXPECT_EQ(menu->buffCells().size(), ConfigManager::Game->Buffs->size() - 1) << "every row but STATS_UP";
  // A field's text: a number is kept and saved, anything else is 0.
  struct Row {
    const char* text;
    int value;
  };
  for (const Row& row : {Row{"12", 12}, Row{"x", 0}, Row{"", 0}, Row{"3.5", 0}})
    EXPECT_EQ(PopupCheatBattle::ParseField(row.text), row.value) << row.text;
  // At the same least and greatest distance, exactly that far (or held to the bounds).
  const glm::vec2 hero = Hero()->Position();
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 at = menu->RandomPointNearHero(6, 7);
    EXPECT_LE(glm::length(glm::vec2(at) - hero), 6.0001f);
  }
  const bool god = Manager()->batTu;
  menu->CheatBatTu();
  EXPECT_NE(Manager()->batTu, god);
  menu->OnBuffClick(BuffData{BuffType::BERSERK});
  EXPECT_EQ(Hero()->CountBuff(BuffType::BERSERK), 1);
  menu->OnCloseBtnClick();
  ui->Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace

namespace {

TEST_F(BattleScreenTest, TheJoystickFollowsOneFingerAndLetsGoToZero) {
  ReachMain();
  StartLocal();
  VariableJoystick* stick = ScreenBattle::instance()->joystick();
  ASSERT_TRUE(stick);
  const glm::vec2 at = ui->ScreenCenterOf(stick->gameObject());
  // The base's radius in screen pixels: the reference portrait at half size.
  const float r = stick->background.get()->sizeDelta().x / 2 * 0.5f;
  auto control = [] { return engine::Input::ReadControl(Joystick::kDefaultControlPath); };
  engine::RawInput::PointerDown(1, at);
  ui->Step();
  struct Row {
    float reach;     // in radii
    float expected;  // the value's length
  };
  for (const Row& row : {Row{0.05f, 0.f}, Row{0.5f, 0.5f}, Row{3.f, 1.f}}) {
    engine::RawInput::PointerMove(1, at + glm::vec2(row.reach * r, 0));
    ui->Step();
    EXPECT_NEAR(glm::length(stick->StickValue()), row.expected, 0.02f) << row.reach;
    if (row.expected > 0) {
      EXPECT_NEAR(stick->StickValue().x, row.expected, 0.02f);
    }
  }
  EXPECT_EQ(Manager()->State(), BattleState::FirstAct) << "the first push starts the clock";
  // A second finger elsewhere on the stick is not followed.
  engine::RawInput::PointerDown(2, at + glm::vec2(0, -2 * r));
  engine::RawInput::PointerMove(2, at + glm::vec2(0, -3 * r));
  ui->Step();
  EXPECT_EQ(stick->CapturedPointer(), 1);
  EXPECT_NEAR(stick->StickValue().x, 1.f, 0.02f);
  engine::RawInput::PointerUp(2, at + glm::vec2(0, -3 * r));
  ui->Step();
  EXPECT_NEAR(stick->StickValue().x, 1.f, 0.02f) << "lifting the second finger changes nothing";
  engine::RawInput::PointerUp(1, at + glm::vec2(3 * r, 0));
  ui->Step();
  EXPECT_EQ(stick->StickValue(), glm::vec2(0.f));
  const glm::vec2 stopped = Hero()->Position();
  ui->Step(30);
  EXPECT_NEAR(glm::length(Hero()->Position() - stopped), 0.f, 0.05f) << "let go, the hero stops";
  // In a window the keys push it as well: up and right together go diagonally.
  engine::Input::WriteControl(engine::Input::KeyPath(engine::Key::W), 1.f);
  engine::Input::WriteControl(engine::Input::KeyPath(engine::Key::Right), 1.f);
  ui->Step(30);
  EXPECT_NEAR(control().x, 0.7071f, 0.001f);
  EXPECT_NEAR(control().y, 0.7071f, 0.001f);
  EXPECT_GT(Hero()->Position().y, stopped.y + 0.5f);
  engine::Input::WriteControl(engine::Input::KeyPath(engine::Key::W), 0.f);
  engine::Input::WriteControl(engine::Input::KeyPath(engine::Key::Right), 0.f);
  ui->Step();
  EXPECT_EQ(control(), glm::vec2(0.f));
  // The settings' switch changes the placement at once while the battle shows.
  EXPECT_EQ(stick->joystickType, JoystickType::Floating);
  ScreenBattle::SetDynamicJoystick(1);
  EXPECT_EQ(stick->joystickType, JoystickType::Dynamic);
  ScreenBattle::SetDynamicJoystick(0);
  EXPECT_EQ(stick->joystickType, JoystickType::Floating);
}

}  // namespace

namespace {

TEST_F(BattleScreenTest, TheSkillButtonFollowsTheHerosActiveSkill) {
  ReachMain();
  // A hero without an active skill has no button.
  StartLocal();
  FirstMove();
  ui->Step(2);
  ScreenBattle* screen = ScreenBattle::instance();
  EXPECT_FALSE(screen->skillBarShown());
  Manager()->QuitBattle();
  ASSERT_TRUE(ui->StepUntil([&] { return BattleEndPopup::Current() && BattleEndPopup::Current()->answered(); }, 5));
  BattleEndPopup::Current()->OnBtnTiepTuc();
  ASSERT_TRUE(ui->StepUntil([&] { return run->OnScreen("Main") && !Manager(); }, 5));

  // The dashing hero's skill: ready at the start, used by the button, refilling.
  StartLocal(60, BattleMod::Normal, 0, "HeroMeoTrang");
  FirstMove();
  ui->Step(2);
  auto* skills = Hero()->gameObject().GetComponent<TuyetKyNhanVat>();
  ASSERT_TRUE(skills && skills->HasActiveSkill());
  EXPECT_TRUE(screen->skillBarShown());
  EXPECT_FLOAT_EQ(screen->skillBarValue(), 1.f);
  EXPECT_TRUE(screen->skillReady());
  Shot("battle_skill_button.png");
  ASSERT_TRUE(ui->Click(std::string(kBattleScreen) + "/BtnSkill"));
  ui->Step();
  EXPECT_GT(skills->GetCooldownLeft(0), 0.f) << "the button used the skill";
  EXPECT_LT(screen->skillBarValue(), 0.1f);
  EXPECT_FALSE(screen->skillReady());
  struct Row {
    int charges;
    bool flag;
    float cooldownLeft;
    float value;  // what the bar shows afterwards
  };
  const float cooldown = skills->GetCooldown(0);
  // Without a charge the bar is empty; without the configuration's flag it is left as it was.
  for (const Row& row : {Row{1, true, 0.f, 1.f}, Row{0, true, 0.f, 0.f}, Row{-1, true, 0.f, 0.f},
                         Row{1, false, cooldown / 2, 0.f}, Row{1, true, cooldown / 2, 0.5f}}) {
    SCOPED_TRACE(std::to_string(row.charges) + (row.flag ? " flagged " : " unflagged ") +
                 std::to_string(row.cooldownLeft));
    ConfigManager::HeroSkillTable.as_object()["HeroMeoTrang"].as_object()["flag"] = row.flag;
    skills->GetSkill(0)->SetCharges(row.charges);
    skills->GetSkill(0)->SetCooldownLeft(row.cooldownLeft);
    screen->RefreshSkillBar();
    EXPECT_NEAR(screen->skillBarValue(), row.value, 0.02f);
  }
  ConfigManager::HeroSkillTable.as_object()["HeroMeoTrang"].as_object()["flag"] = true;

  // The flick: the skill again, and the walk stops.
  skills->GetSkill(0)->SetCooldownLeft(0);
  auto* movement = Hero()->gameObject().GetComponent<PlayerMovement>();
  VariableJoystick* stick = screen->joystick();
  const glm::vec2 at = ui->ScreenCenterOf(stick->gameObject());
  const float r = stick->background.get()->sizeDelta().x / 2 * 0.5f;
  engine::RawInput::PointerDown(1, at);
  ui->Step();
  engine::RawInput::PointerMove(1, at + glm::vec2(1.6f * r, 0));
  ui->Step(3);
  engine::RawInput::PointerUp(1, at + glm::vec2(1.6f * r, 0));
  ui->Step();
  EXPECT_GT(skills->GetCooldownLeft(0), 0.f) << "the swipe-out used the skill";
  EXPECT_EQ(movement->MoveInput, glm::vec2(0.f));
  // A swipe-out while the hero is down does nothing, not even stopping the walk.
  skills->GetSkill(0)->SetCooldownLeft(0);
  Fall();
  movement->MoveInput = {1, 0};
  screen->OnJoystickSwipeOut({2, 0});
  EXPECT_EQ(movement->MoveInput, glm::vec2(1, 0));
  EXPECT_FLOAT_EQ(skills->GetCooldownLeft(0), 0.f);
}

}  // namespace
