/*
 * Checks the two stages that turn the boss catalogue's JSON into templates. Parse reads the rows
 * and reports those that are malformed, then Register adds the bosses whose weapon templates
 * exist. Both append their faults to the caller's error list, and a fault in one boss does not
 * keep another out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BossCatalog.h"
#include "Engine/Templates/Templates.h"

namespace {

TEST(BossCatalogTest, ARowThatCannotBeBuiltIsAFaultNamingIt) {
  struct Case {
    // The inside of a JSON object; the loop adds the outer braces.
    const char* rows;
    const char* fault;  // "" when it reads
  } cases[] = {
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "hitBox": [2, 2.5], "bodyRadius": 1,
                             "weapons": {"Gun": {"weapon": "Weapons/BossX", "at": [0, 1]}}})",
       ""},
      {R"("Effects/Line": {"lineStart": [-8, 0]})", ""},
      {R"("Monsters/BossX": {"hitBox": [2, 2]})", "Monsters/BossX: no tree"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "bodyRadus": 1})", "Monsters/BossX: unknown field 'bodyRadus'"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "hitBox": [2]})", "Monsters/BossX: hitBox must be [x, y]"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "bodyRadius": "big"})",
       "Monsters/BossX: bodyRadius must be a number"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "bodyRadius": 0})", "Monsters/BossX: sizes must be above 0"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "weapons": {"Gun": {"at": [0, 1]}}})",
       "Monsters/BossX: weapon 'Gun' names no weapon template"},
      {R"("Monsters/BossX": {"tree": "Behavior/BossX", "weapons": {"Gun": {"weapon": "Weapons/BossX", "aim": 1}}})",
       "Monsters/BossX: unknown field 'aim'"},
      {R"("Effects/Line": {"lineStart": "left"})", "Effects/Line: lineStart must be [x, y]"},
      {R"("Monsters/": {"tree": "Behavior/BossX"})",
       "Monsters/: neither a boss (Monsters/...) nor an effect (Effects/...)"},
      {R"("Bosses/BossX": {"tree": "Behavior/BossX"})",
       "Bosses/BossX: neither a boss (Monsters/...) nor an effect (Effects/...)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const BossRows rows = BossCatalog::Parse(std::string("{") + c.rows + "}", errors);
    if (*c.fault) {
      ASSERT_EQ(errors.size(), 1u) << c.rows;
      EXPECT_EQ(errors[0], c.fault);
      // A row with a fault is dropped whole, so nothing half-read reaches Register.
      EXPECT_TRUE(rows.bosses.empty() && rows.warnings.empty()) << c.rows;
    } else {
      // The streamed message is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
      // A good row lands in exactly one of the two lists: Monsters rows in bosses, Effects rows in
      // warnings.
      EXPECT_EQ(rows.bosses.size() + rows.warnings.size(), 1u) << c.rows;
    }
  }
  std::vector<std::string> errors;
  // Valid JSON of the wrong shape gives one error for the whole text, with no row name to put in
  // front.
  BossCatalog::Parse("[1, 2]", errors);
  EXPECT_EQ(errors, std::vector<std::string>{"templates/bosses: not a JSON object of rows"});
}

TEST(BossCatalogTest, ABossWhoseWeaponHasNoTemplateIsLeftOut) {
  // The template registry is shared by the whole process. Clearing it first makes sure
  // Weapons/Missing is absent, and clearing it at the end keeps BossY out of later tests.
  engine::Templates::Clear();
  std::vector<std::string> errors;
  const BossRows rows = BossCatalog::Parse(R"({
      "Monsters/BossX": {"tree": "Behavior/BossX", "weapons": {"Gun": {"weapon": "Weapons/Missing"}}},
      "Monsters/BossY": {"tree": "Behavior/BossY"}})",
                                           errors);
  // Parse accepts a weapon name without looking it up; the missing template only comes out in
  // Register.
  ASSERT_TRUE(errors.empty());
  // Register returns the names it added, so the boss left out is absent from this list and named
  // in errors.
  EXPECT_EQ(BossCatalog::Register(rows, errors), std::vector<std::string>{"Monsters/BossY"});
  EXPECT_EQ(errors, std::vector<std::string>{"Monsters/BossX: no weapon template 'Weapons/Missing'"});
  EXPECT_FALSE(engine::Templates::Get("Monsters/BossX"));
  EXPECT_TRUE(engine::Templates::Get("Monsters/BossY"));
  engine::Templates::Clear();
}

}  // namespace
