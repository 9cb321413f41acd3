// The replay tool's store commands: an entry's text out, a repaired table's
// text back in.

#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/TableBase.h"
#include "Replay.h"

namespace replay {

int ShowEntry(engine::PreferenceStore& store, const std::string& name, std::ostream& out, std::ostream& err) {
  if (!store.HasKey(name)) {
    err << "replay: the store holds no entry " << name << "\n";
    return 2;
  }
  // No line end is added, so redirected output holds exactly the entry's text and a table can be
  // edited and restored from it.
  out << store.GetString(name);
  return 0;
}

int RestoreTable(engine::PreferenceStore& store, const std::string& table, const std::string& text, std::ostream& out,
                 std::ostream& err) {
  std::optional<TableId> found;
  // The user gives the entry key; the store's full entry name is derived later from the id.
  for (TableId t : ServerTables::LoadOrder())
    if (ServerTables::EntryKey(t) == table) found = t;
  if (!found) {
    err << "replay: there is no local server table " << table << "\n";
    return 2;
  }
  const TableId id = *found;
  // A scratch set of tables, used only to test the text; nothing is loaded into it from the store.
  ServerTables tables;
  // The two tables their table classes bind.
  if (id == TableId::GamerCounter) tables[id].Bind(RowCodecOf<GamerCounter>());
  if (id == TableId::RewardAdsChest) tables[id].Bind(RowCodecOf<RewardAdsChest>());
  try {
    // Must come before SetString: a text that does not read throws here, while the old entry is
    // still untouched.
    tables[id].ReadJsonText(text);  // every row, strictly
  } catch (const std::exception& e) {
    err << "replay: the text is not a readable " << table << " table, nothing was written: " << e.what() << "\n";
    return 2;
  }
  const std::string entry = ServerTables::EntryName(id);
  // Stores the given text itself, not the parsed rows written out again, so its formatting is
  // kept.
  if (!store.SetString(entry, text)) {
    err << "replay: " << entry << " could not be written: " << store.LastError() << "\n";
    return 2;
  }
  out << "replay: " << entry << " restored (" << tables[id].size() << " rows)\n";
  return 0;
}

}  // namespace replay
