/*
 * Registers builders under paths and checks the objects made from them: their names, parameters,
 * wiring, waking and error reports. SetUp writes a small parameter file to a temporary directory
 * and points Resources at it before registering templates that read rows from it. The template
 * registry and the Resources root are global, so TearDown clears the one and restores the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Covers three kinds of wiring: a number from the parameter row, a pointer to another template and
// a pointer to a child object. The static counter records wake-ups across all instances and must
// be set to 0 before a test.
struct Gun : Component {
  int damage = 0;
  const Template* bullet = nullptr;
  GameObject* muzzle = nullptr;
  static inline int awakened = 0;
  void Awake() override { ++awakened; }
};
struct Flash : Component {};

class TemplatesTest : public ::testing::Test {
 protected:
  TempDir dir{"templates"};
  // Read while the fixture is constructed, before SetUp changes the root.
  std::string oldRoot = Resources::root();
  Runtime runtime;

  void SetUp() override {
    Templates::Clear();
    Gun::awakened = 0;
    std::filesystem::create_directories(dir.path() / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. Each row's key is the full path of its template.
    std::ofstream(dir.path() / "templates" / "weapons.json")
        << R"({"Weapons/Gun": {"damage": 7}, "Weapons/Bullet": {"damage": 1}})";
    Resources::SetRoot(dir.path().string());
    // The last argument names the row file relative to the Resources root, without its .json
    // ending.
    Templates::Register("Weapons/Bullet", [](TemplateBuild&) {}, "templates/weapons");
    Templates::Register(
        "Weapons/Gun",
        [](TemplateBuild& b) {
          auto* gun = b.root().AddComponent<Gun>();
          gun->damage = static_cast<int>(b.params().at("damage").to_number<int64_t>());
          gun->bullet = b.Find("Weapons/Bullet");
          gun->muzzle = GameObject::Create("Muzzle", &b.root());
          GameObject::Create("Flash", gun->muzzle)->AddComponent<Flash>();
          // Records a problem if the component is absent. The line above adds it, so the strict
          // check finds this template whole.
          b.Require<Flash>(*gun->muzzle->FindChild("Flash"), "Flash");
        },
        "templates/weapons");
  }
  void TearDown() override {
    Templates::Clear();
    Resources::SetRoot(oldRoot);
  }
};

TEST_F(TemplatesTest, InstancesAreBuiltWiredAndWakeOnlyWhenActive) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform().localPosition = {3, 0, 0};
  // The last argument creates the instance inactive. It is built and wired in full, but Awake
  // waits for SetActive(true).
  GameObject* sleeping = Instantiate(*Templates::Find("Weapons/Gun"), hand, false);
  ASSERT_NE(sleeping, nullptr);
  EXPECT_EQ(sleeping->name(), "Gun");
  EXPECT_EQ(sleeping->parent(), hand);
  EXPECT_EQ(Gun::awakened, 0) << "an inactive instance wakes nothing";
  auto* gun = sleeping->GetComponent<Gun>();
  EXPECT_EQ(gun->damage, 7) << "from its parameter row";
  EXPECT_EQ(gun->bullet, Templates::Find("Weapons/Bullet"));
  EXPECT_EQ(gun->muzzle, sleeping->FindChild("Muzzle")) << "references wired while building";
  sleeping->SetActive(true);
  EXPECT_EQ(Gun::awakened, 1);

  GameObject* placed = Instantiate(*Templates::Find("Weapons/Gun"), glm::vec3(5, 6, 0), glm::quat(1, 0, 0, 0), hand);
  EXPECT_EQ(Gun::awakened, 2);
  EXPECT_EQ(placed->transform().position(), glm::vec3(5, 6, 0));
  // The position passed in is a world position. The parent stands at x = 3, so the local x is 5 -
  // 3 = 2.
  EXPECT_EQ(placed->transform().localPosition, glm::vec3(2, 6, 0));
  EXPECT_EQ(Templates::CheckAll(), std::vector<std::string>{}) << "every template whole";
}

TEST_F(TemplatesTest, TheStrictCheckNamesEveryMissingPath) {
  // No call stops the build when something is missing, so one pass reports all four problems.
  Templates::Register("Weapons/Broken", [](TemplateBuild& b) {
    b.Sprite("weapons/no_such_sprite");
    b.Clip("monster/none", "run");
    b.Find("Effects/Missing");
    auto* child = GameObject::Create("Barrel", &b.root());
    b.Require<Flash>(*child, "Flash");
  });
  Templates::Register("Weapons/NoRow", [](TemplateBuild&) {}, "templates/weapons");
  Templates::Register("Weapons/Holder", [](TemplateBuild& b) { b.Instantiate("Weapons/Broken"); });
  Templates::Register("Weapons/Loop", [](TemplateBuild& b) { b.Instantiate("Weapons/Loop"); });
  // An exception from a builder becomes one line of the report instead of ending the check.
  Templates::Register("Weapons/Throws", [](TemplateBuild&) { throw std::runtime_error("bad row"); });
  // The report follows the order of the paths, not of registration: NoRow is registered before
  // Holder and Loop but comes after Loop. Holder has no line of its own, since the problems found
  // inside it carry the name of the template that has them.
  const std::vector<std::string> expected = {
      "Weapons/Broken: missing sprite 'weapons/no_such_sprite'",
      "Weapons/Broken: missing clip 'monster/none/run'",
      "Weapons/Broken: missing template 'Effects/Missing'",
      "Weapons/Broken: missing component 'Barrel:Flash'",
      "Weapons/Broken: missing sprite 'weapons/no_such_sprite'",  // again, built inside the holder
      "Weapons/Broken: missing clip 'monster/none/run'",
      "Weapons/Broken: missing template 'Effects/Missing'",
      "Weapons/Broken: missing component 'Barrel:Flash'",
      "Weapons/Loop: builds itself",
      "Weapons/NoRow: missing parameter row 'templates/weapons#Weapons/NoRow'",
      "Weapons/Throws: the builder failed: bad row",
  };
  EXPECT_EQ(Templates::CheckAll(), expected);
  EXPECT_EQ(Runtime::Current().Objects().size(), 0u) << "the check builds in a runtime of its own";
  ScopedLogCapture log;
  EXPECT_EQ(Instantiate("No/Such/Template"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing template 'No/Such/Template'")) << "logged in play";
}

TEST_F(TemplatesTest, SharedTemplatesStayWhatTheyWereWhenTheirPathIsRegisteredAgain) {
  Templates::Register("Effects/Hit", [](GameObject& root) { root.AddComponent<Flash>(); });
  // Holding the shared pointer keeps this template and its builder alive after the registry has
  // let go of the path.
  const TemplatePtr held = Templates::Get("Effects/Hit");
  ASSERT_NE(held, nullptr);
  Templates::RegisterDefault("Effects/Hit", [](GameObject&) {});
  EXPECT_EQ(Templates::Get("Effects/Hit"), held) << "a default does not replace";
  Templates::Register("Effects/Hit", [](GameObject&) {});
  EXPECT_NE(Templates::Get("Effects/Hit"), held) << "registering again makes a new template";
  GameObject* old = Instantiate(*held);
  EXPECT_EQ(old->name(), "Hit");
  EXPECT_NE(old->GetComponent<Flash>(), nullptr) << "the held one builds as before";
  EXPECT_EQ(Instantiate("Effects/Hit")->GetComponent<Flash>(), nullptr);

  // Never enters the registry, so Find cannot see it. The instance is still named after the last
  // part of the path.
  const TemplatePtr loose = Templates::Make("Icons/Gold", [](GameObject& root) { root.AddComponent<Flash>(); });
  EXPECT_EQ(Templates::Find("Icons/Gold"), nullptr) << "made, not registered";
  EXPECT_EQ(Instantiate(*loose, nullptr, false)->name(), "Gold");

  // Clears by prefix: every path that begins with "Effects/" goes.
  Templates::Clear("Effects/");
  EXPECT_EQ(Templates::Find("Effects/Hit"), nullptr);
  EXPECT_NE(Templates::Find("Weapons/Gun"), nullptr) << "other paths stay";

  // A builder that registers its own path again while it builds (freed
  // only once the build is over: clean under ASan).
  int builds = 0;
  // The builder replaces its own registration while it runs and then goes on using its capture and
  // b. The running template must therefore stay alive until the build ends, although the registry
  // already holds its successor.
  Templates::Register("Effects/Again", [&builds](TemplateBuild& b) {
    ++builds;
    Templates::Register("Effects/Again", [](GameObject& root) { root.AddComponent<Flash>(); });
    Templates::Clear("Effects/Nothing");
    GameObject::Create("Spark", &b.root());
    // The build still reports the template it started from, not the one registered in the
    // meantime.
    EXPECT_EQ(b.source().path, "Effects/Again");
  });
  GameObject* first = Instantiate("Effects/Again");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->FindChild("Spark"), nullptr);
  EXPECT_NE(Instantiate("Effects/Again")->GetComponent<Flash>(), nullptr) << "the new builder serves next";
  // The second instance came from the replacement, so the first builder ran just once.
  EXPECT_EQ(builds, 1);
}

}  // namespace
