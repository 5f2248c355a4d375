// The scene table: every row where its index says, every file it names there, and the README's
// build list the same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "game/SceneTable.h"

namespace {

// The words must match the last column of the README's list letter for letter. A kind without a
// case here comes out as "?", which makes the comparison with the README fail.
const char* KindText(game::SceneKind k) {
  switch (k) {
    case game::SceneKind::Shell:
      return "shell";
    case game::SceneKind::Activity:
      return "activity";
    case game::SceneKind::MiniGame:
      return "mini game";
    case game::SceneKind::Demo:
      return "demo";
  }
  return "?";
}

}  // namespace

TEST(SceneTable, RowsStandAtTheirIndexAndNameFilesThatExist) {
  const std::string assets = engine::SceneLoader::AssetDir() + "/";
  // Declared outside the loop, so a leg name must be unique across the whole table and not just
  // within its scene.
  std::set<std::string> legNames;
  const auto& table = game::SceneTable();
  for (size_t i = 0; i < table.size(); ++i) {
    const game::SceneRow& row = table[i];
    EXPECT_EQ(row.index, int(i)) << row.name;
    EXPECT_TRUE(std::filesystem::exists(assets + row.file)) << row.file;
    for (const game::TourLegRow& leg : row.tour) {
      EXPECT_TRUE(std::filesystem::exists(assets + leg.script)) << leg.script;
      EXPECT_TRUE(legNames.insert(leg.name).second) << "two legs named " << leg.name;
      EXPECT_NE(game::FindScene(leg.startScene), nullptr) << leg.name;
    }
  }
  // The table's size is the first index past its end; together with -1 this checks both edges.
  EXPECT_EQ(game::FindScene(int(table.size())), nullptr);
  EXPECT_EQ(game::FindScene(-1), nullptr);
}

TEST(SceneTable, TheReadmesBuildListIsTheTable) {
  std::ifstream in(std::string(PELLOWIN_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in);
  std::string line;
  // Skips ahead to the heading, which must match exactly. If it is missing the file runs out, rows
  // stays empty and the final comparison fails.
  while (std::getline(in, line) && line != "## Build list") {
  }
  std::vector<std::string> rows;
  // Ends at the next second-level heading or the end of the file. Only lines starting with "| "
  // count, so a separator row written as "|---" drops out, as does the header.
  while (std::getline(in, line) && line.rfind("## ", 0) != 0)
    if (line.rfind("| ", 0) == 0 && line.rfind("| Index", 0) != 0) rows.push_back(line);
  std::vector<std::string> want;
  for (const game::SceneRow& row : game::SceneTable())
    want.push_back("| " + std::to_string(row.index) + " | " + row.title + " | " +
                   KindText(row.kind) + " |");
  // Comparing whole vectors makes order and number of rows count too.
  EXPECT_EQ(rows, want);
}
