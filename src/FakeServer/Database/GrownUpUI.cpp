/*
 * Creates, lists and updates rows of milestone flags whose first lengths come from the
 * configuration. Create sizes the flags from the targets configured at that moment. Update later
 * replaces the lists whole, so the lengths the caller passes become the stored ones.
 */
#include "FakeServer/Database/GrownUpUI.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/ConfigManager.h"

namespace {
using Table = TableBase<GrownUpData, TableId::GrownUpData>;
}

RowCopies<GrownUpData> GrownUpUI::GetAll(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowCopy<GrownUpData> GrownUpUI::Create(int64_t gid, std::string_view passName) {
  auto table = Table::Open();
  if (!table) return nullptr;
  const auto& passes = ConfigManager::GrownUps;
  if (!passes || !passes->contains(passName))
    throw std::invalid_argument("GrownUpUI::Create: no grow-up configuration named '" + std::string(passName) + "'");
  const Ref<GrownUpConfig>& config = passes->at(passName);
  if (!config) return nullptr;
  // With 3 targets, status and each tier's claimed list start as three false values; an entry
  // without a target list gives empty ones.
  const std::size_t milestones = config->target ? config->target->size() : 0;

  auto row = New<GrownUpData>();
  row->Name = std::string(passName);
  row->status.emplace(milestones, false);
  row->claimeds.emplace();
  for (std::string_view tier : GrownUpData::Tier)
    row->claimeds->insert_or_assign(std::string(tier), std::vector<bool>(milestones, false));
  return TypedTable<GrownUpData>::Copy(table->InsertRow(gid, std::move(row)));
}

void GrownUpUI::CreateAll(int64_t gid) {
  // An exception from Create ends the loop and leaves the rows of the earlier passes in the table.
  for (std::string_view pass : GrownUpData::GrownUpType) Create(gid, pass);
}

void GrownUpUI::Update(const Ref<GrownUpData>& row) {
  if (!row) return;
  auto table = Table::Open();
  if (!table) return;
  Ref<GrownUpData> stored = row->ID ? table->GetStored(*row->ID) : nullptr;
  if (!stored) {
    // Without this check a null Name would compare equal to another null Name and could select an
    // unrelated row.
    if (!row->Name)
      throw std::invalid_argument("GrownUpUI::Update: a grow-up row without a known ID needs a Name");
    stored = table->FindStored(row->GID, [&](const GrownUpData& r) { return r.Name == row->Name; });
  }
  if (!stored) {
    auto fresh = New<GrownUpData>();
    fresh->Name = row->Name;
    stored = table->InsertRow(row->GID, std::move(fresh));
  }
  // When the caller passes the stored row itself, its changes are already in the table.
  if (stored == row) return;
  stored->VIP = row->VIP;
  stored->SUPER = row->SUPER;
  stored->status = row->status;
  stored->claimeds = row->claimeds;
  stored->allDone = row->allDone;
  stored->allDoneTime = row->allDoneTime;
}
