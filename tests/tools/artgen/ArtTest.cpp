/*
 * Checks the generated art in three ways. The generator is run again and a few of its files are
 * compared byte for byte with the art already built. The atlas rectangles are tested for overlaps.
 * Finally the game's configuration files and the art manifest are read to collect the picture keys
 * they call for, and each key is looked up in the atlas. The atlas is loaded once and shared by
 * the tests, which only read it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <boost/json.hpp>

#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using engine::SpriteAtlas;

// Binary mode keeps the bytes as they are, which the comparison of images and sounds relies on. A
// file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parsing throws on empty or malformed text, so a missing configuration file fails the test that
// asks for it.
json::value ReadJson(const fs::path& p) { return json::parse(Read(p)); }

class ArtTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The raw static pointer takes over ownership from
  // the loader, and TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    std::string error;
    atlas = SpriteAtlas::Load((fs::path(PELKO_ART_DIR) / "atlas.json").string(), &error).release();
    ASSERT_NE(atlas, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete atlas;
    atlas = nullptr;
  }
  static fs::path Config() { return fs::path(PELKO_DATA_DIR) / "Configs"; }
  static SpriteAtlas* atlas;
};
SpriteAtlas* ArtTest::atlas = nullptr;

TEST_F(ArtTest, TwoRunsGiveTheSameBytes) {
  TempDir out("artgen");
  std::ostringstream command;
  // Streaming a filesystem path puts quotes around it, so folders with spaces still reach the
  // shell as one argument.
  command << PELKO_ARTGEN << " --config " << Config() << " --manifest "
          << fs::path(PELKO_DATA_DIR) / "art" / "manifest.json" << " --out " << out.path() << " > /dev/null";
  // Fatal, because comparing files makes no sense after a failed run.
  ASSERT_EQ(std::system(command.str().c_str()), 0);
  for (const char* file : {"atlas.png", "atlas.json", "sfx/hit.wav", "music/battle.wav"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Read(out.path() / file), Read(fs::path(PELKO_ART_DIR) / file));
  }
}

TEST_F(ArtTest, PicturesLieInsideTheAtlasWithoutOverlapping) {
  struct Box {
    int x, y, w, h;
    std::string key;
  };
  // Keyed by rectangle, so keys that share a picture collapse into one entry under the first key
  // met. Left apart, such aliases would be reported as overlapping each other.
  std::map<std::tuple<int, int, int, int>, std::string> distinct;  // aliases share a rectangle
  for (const auto& key : atlas->Keys()) {
    const auto* s = atlas->Find(key);
    distinct.emplace(std::make_tuple(s->rect.x, s->rect.y, s->rect.width, s->rect.height), key);
  }
  std::vector<Box> boxes;
  for (const auto& [r, key] : distinct) boxes.push_back({std::get<0>(r), std::get<1>(r), std::get<2>(r), std::get<3>(r), key});
  // The order by x lets the inner loop stop early: once a box starts at or beyond the right edge
  // of the current one, the later ones do too. For a box at x = 0 and 32 wide, the search ends at
  // the first box with x of 32 or more.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  int overlaps = 0;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size() && boxes[j].x < boxes[i].x + boxes[i].w; ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      // Strict comparisons let boxes touch: one at y = 0 with height 32 and one at y = 32 do not
      // overlap.
      if (a.y < b.y + b.h && b.y < a.y + a.h) {
        ADD_FAILURE() << a.key << " overlaps " << b.key;
        // Gives up at the sixth overlap, so a badly packed atlas does not flood the output.
        if (++overlaps > 5) return;
      }
    }
  // Keeps an almost empty atlas from passing just because it has nothing to overlap.
  EXPECT_GT(boxes.size(), 300u);
}

TEST_F(ArtTest, EveryKeyTheConfigurationNamesIsInTheAtlas) {
  // Keys are gathered here from all the sources and looked up together at the end, so one run
  // lists all the missing ones. A key named twice is simply looked up twice.
  std::vector<std::string> wanted;
  std::set<std::string> bosses;
  const json::value zomdex = ReadJson(Config() / "ZomDex.json");
  for (const auto& [name, kind] : zomdex.at("zomCodeNames").as_object()) {
    wanted.push_back(engine::art::ZomDex(name));
    // Kind 2 marks the names whose unit sheets are compared in width with an ordinary monster
    // further down.
    if (kind.to_number<int64_t>() == 2) bosses.insert(std::string(name));
  }
  for (const auto& [name, real] : zomdex.at("realCodename").as_object()) wanted.push_back(engine::art::ZomDex(name));
  const json::value units = ReadJson(Config() / "UnitStats.json");
  for (const auto& [id, stats] : units.as_object()) {
    const std::string sheet = engine::art::Unit(id);
    wanted.push_back(sheet);
    for (const char* clip : {"idle", "run", "attack", "die"}) {
      const auto* frames = atlas->FindClip(sheet, clip);
      // Fatal, since the next line reads the clip through this pointer.
      ASSERT_NE(frames, nullptr) << sheet << " " << clip;
      EXPECT_GE(frames->frames.size(), 3u) << sheet << " " << clip;
    }
  }
  // Bosses are drawn larger than the monsters they lead.
  for (const auto& boss : bosses)
    EXPECT_GT(atlas->Find(engine::art::Unit(boss))->rect.width, atlas->Find(engine::art::Unit("ZomThuong"))->rect.width) << boss;
  const json::value heroes = ReadJson(Config() / "Heroes.json");
  for (const auto& [id, hero] : heroes.as_object()) wanted.push_back(engine::art::Hero(id));
  const json::value items = ReadJson(Config() / "Items.json");
  for (const auto& [id, item] : items.as_object()) {
    wanted.push_back(engine::art::Item(id));
    // An item needs its icon in any case; type 0 needs a weapon picture as well, and type 2 a
    // headgear picture.
    if (item.at("Loai").to_number<int64_t>() == 0) wanted.push_back(engine::art::Weapon(id));
    if (item.at("Loai").to_number<int64_t>() == 2) wanted.push_back(engine::art::Headgear(id));  // a hat as worn
  }
  const json::value pets = ReadJson(Config() / "Pets.json");
  for (const auto& [id, pet] : pets.as_object()) {
    wanted.push_back(engine::art::Pet(id));
    EXPECT_NE(atlas->FindClip(engine::art::Pet(id), "idle"), nullptr) << id;
  }
  const json::value game = ReadJson(Config() / "GameConfig.json");
  for (const auto& buff : game.at("Buffs").as_array()) wanted.push_back(engine::art::PowerUp(buff.at("Type").as_string()));
  // Only entries whose name starts with "Skill" need a picture; other keys in the file are passed
  // over.
  const json::value skills = ReadJson(Config() / "HeroSkills.json");
  for (const auto& [id, skill] : skills.as_object())
    if (std::string_view(id).starts_with("Skill")) wanted.push_back(engine::art::Skill(id));
  // Whatever lies in this folder is parsed as a level, so a file that is not JSON would make the
  // test throw. A level asks for its map and for the units of its waves.
  for (const auto& entry : fs::directory_iterator(Config() / "Levels")) {
    const json::value level = ReadJson(entry.path());
    wanted.push_back(engine::art::Map(level.at("mapEnv").as_string()));
    for (const auto& wave : level.at("waves").as_array())
      for (const auto& unit : wave.at("Units").as_array()) wanted.push_back(engine::art::Unit(unit.at("Unit").as_string()));
  }
  // Every reward in the configuration shows its resource's icon.
  for (const char* r : {"Gold", "Gem", "TheLuc", "Exp", "M_TicketThanDen", "M_TicketPet"}) wanted.push_back(engine::art::Resource(r));
  const json::value rewards = ReadJson(Config() / "RewardSets.json");
  // A reward set is a list of days, and a day maps resource names to amounts. Only the names
  // matter here.
  for (const auto& [set, days] : rewards.as_object())
    for (const auto& day : days.as_array())
      for (const auto& [resource, amount] : day.as_object()) wanted.push_back(engine::art::Resource(resource));
  // The interface pieces the manifest lists.
  const json::value manifest = ReadJson(fs::path(PELKO_DATA_DIR) / "art" / "manifest.json");
  for (const char* group : {"ui", "icons", "things", "animated", "texts"})
    for (const auto& piece : manifest.at(group).as_array()) wanted.push_back(std::string(piece.at("key").as_string()));

  // Not fatal, so the loop goes on after a missing key.
  for (const auto& key : wanted) EXPECT_NE(atlas->Find(key), nullptr) << key;
  EXPECT_NE(atlas->white(), nullptr);
  EXPECT_TRUE(atlas->Find("ui/panel")->sliced());
}

}  // namespace
