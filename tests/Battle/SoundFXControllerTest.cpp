/*
 * Checks when a sound request is accepted, with the two sound hooks replaced by a switchable flag
 * and a list of clip names. PlaySFX's return value shows the decision, and the list shows what
 * reached the hook.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleFixture.h"

namespace {

class SoundFXControllerTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    FirstMove();
    // Reads the flag at each call, so a test can mute the sound halfway by setting soundOn.
    BattleHooks::Get().soundEnabled = [this] { return soundOn; };
    BattleHooks::Get().playSound = [this](const engine::AudioClipRef& clip, float) { played.push_back(clip->name()); };
  }
  static engine::AudioClipRef Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, name + ".wav", 0.2, false);
  }
  bool soundOn = true;
  std::vector<std::string> played;
};

TEST_F(SoundFXControllerTest, AClipCoolsDownAndAtMostFiveCoolAtOnce) {
  const engine::AudioClipRef shot = Clip("shot");
  EXPECT_TRUE(sounds->PlaySFX(shot, 0.1f, 1));
  StepSeconds(0.05);
  EXPECT_FALSE(sounds->PlaySFX(shot, 0.1f, 1)) << "still cooling";
  StepSeconds(0.07);
  EXPECT_TRUE(sounds->PlaySFX(shot, 0.1f, 1)) << "cooled down";
  std::vector<engine::AudioClipRef> others;
  for (int i = 0; i < 5; ++i) others.push_back(Clip("other" + std::to_string(i)));
  // No time passes after the second shot, so it still holds one of the five cooling places and
  // four more clips fill the rest.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(sounds->PlaySFX(others[i], 1, 1));
  EXPECT_FALSE(sounds->PlaySFX(others[4], 1, 1)) << "a sixth clip while five cool down";
  EXPECT_EQ(played, (std::vector<std::string>{"shot", "shot", "other0", "other1", "other2", "other3"}));
}

TEST_F(SoundFXControllerTest, NothingPlaysWithoutAClipOrSound) {
  EXPECT_FALSE(sounds->PlaySFX(nullptr, 0.1f, 1));
  soundOn = false;
  EXPECT_FALSE(sounds->PlaySFX(Clip("shot"), 0.1f, 1));
  BattleHooks::Get().soundEnabled = nullptr;  // no sound manager
  EXPECT_FALSE(sounds->PlaySFX(Clip("shot"), 0.1f, 1));
  EXPECT_TRUE(played.empty());
  // Refused requests must not start a cooldown.
  EXPECT_EQ(sounds->CoolingCount(), 0);
}

}  // namespace
