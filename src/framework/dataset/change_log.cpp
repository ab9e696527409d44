// Loading packets, Data and Delta, merging and cancelling the change log.

#include <algorithm>
#include <numeric>

#include "framework/dataset/client_data_set.h"
#include "framework/dataset/data_set_impl.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {
namespace {

// The count must match, and position by position the case-folded name and the type; order matters,
// so reordered columns count as a different shape.
bool SameShape(const std::vector<FieldDef>& defs, const std::vector<Field*>& fields) {
  if (defs.size() != fields.size()) return false;
  for (size_t i = 0; i < defs.size(); ++i) {
    if (detail::FoldCase(defs[i].name) != detail::FoldCase(fields[i]->FieldName()) ||
        defs[i].type != fields[i]->DataType())
      return false;
  }
  return true;
}

}  // namespace

void ClientDataSet::Impl::CheckPacket(const DataPacket& packet) const {
  const auto& defs = packet.Fields();
  // A packet without fields is accepted only when the dataset already defines data fields.
  if (defs.empty() && dataFields.empty()) Fail("o pacote de dados não tem campos.");
  // Fields are taken from the packet when none exist, or when the existing ones came from an
  // earlier packet and this one has another shape; fields declared with AddField are kept and
  // matched by name.
  bool adopting = dataFields.empty() || (adoptedFields && !SameShape(defs, dataFields));
  if (adopting) {
    std::vector<std::string> names;
    for (const FieldDef& def : defs) {
      if (def.name.empty()) Fail("o pacote de dados tem um campo sem nome.");
      names.push_back(detail::FoldCase(def.name));
      // A packet field may not take the name of a calculated field, since calculated fields are
      // kept across adoption.
      auto clash = byName.find(names.back());
      if (clash != byName.end() && clash->second->Calculated())
        Fail("o campo " + def.name + " do pacote tem o nome de um campo calculado.");
    }
    std::sort(names.begin(), names.end());
    auto dup = std::adjacent_find(names.begin(), names.end());
    // Names are folded before sorting, so "Cod" and "COD" are reported as a repeat.
    if (dup != names.end()) Fail("o pacote de dados repete o campo " + *dup + ".");
  }
  const auto& rows = packet.Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Every row must hold one value per packet field; SetData runs this before Close, so a bad
    // packet leaves the open data untouched.
    if (rows[i].size() != defs.size()) {
      Fail("a linha " + std::to_string(i + 1) + " do pacote tem " + std::to_string(rows[i].size()) + " valores para " +
           std::to_string(defs.size()) + " campos.");
    }
  }
}

void ClientDataSet::Impl::LoadPacket(DataPacket&& packet) {
  const auto& defs = packet.Fields();
  bool adopt = dataFields.empty();
  // A changed shape drops the adopted data fields, keeps the calculated ones, and rebuilds the
  // fields from the packet.
  if (!adopt && adoptedFields && !SameShape(defs, dataFields)) {
    DropDataFields();
    adopt = true;
  }
  // columns[i] is the record slot of packet field i, or -1 when no data field matches and that
  // column's values are dropped.
  std::vector<int> columns(defs.size(), -1);
  if (adopt) {
    for (const FieldDef& def : defs) RegisterField(std::make_unique<Field>(self, def, false));
    adoptedFields = true;
    std::iota(columns.begin(), columns.end(), 0);
  } else {
    for (size_t i = 0; i < defs.size(); ++i) {
      Field* f = self.FindField(defs[i].name);
      // Packet fields unknown to the dataset, and names of calculated fields, are skipped.
      if (f == nullptr || f->Calculated()) continue;
      columns[i] = SlotOf(*f);
      FieldDef& def = MutableDef(*f);
      if (adoptedFields) {
        // Adopted fields take the packet's definition whole, including its required flag.
        def = defs[i];
        f->Required = (def.flags & kFieldRequired) != 0;
      } else {
        // Declared fields keep their own definition and only pick up the packet's key flag.
        def.flags |= defs[i].flags & kFieldKey;  // the server applies the delta by these
      }
    }
  }
  // When packet columns line up with the slots one to one, rows are moved whole; otherwise each
  // row is rebuilt, and unmatched slots keep default Variants. E.g. a packet of (B, A) for fields
  // (A, B) gives columns {1, 0}.
  bool identity = columns.size() == dataFields.size();
  for (size_t i = 0; identity && i < columns.size(); ++i) identity = columns[i] == static_cast<int>(i);

  ResetRows();
  auto& rows = packet.Rows();
  records.resize(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    if (identity) {
      records[r].cur = std::move(rows[r]);
    } else {
      Row row(dataFields.size());
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] >= 0) row[columns[c]] = std::move(rows[r][c]);
      }
      records[r].cur = std::move(row);
    }
  }
  // A fresh load has no change log: the loaded order is both the base order and the current one.
  baseOrder.resize(rows.size());
  std::iota(baseOrder.begin(), baseOrder.end(), 0u);
  order = baseOrder;
}

void ClientDataSet::SetData(const DataPacket& packet) { SetData(DataPacket(packet)); }

void ClientDataSet::SetData(DataPacket&& packet) {
  Impl& d = *impl_;
  // A reload is refused during field calculation or filtering.
  if (Active()) d.RequireIdle();
  // The packet is checked before Close, so a rejected packet leaves the dataset as it was.
  d.CheckPacket(packet);
  Close();
  d.LoadPacket(std::move(packet));
  d.ResolveIndex();
  d.CompileFilter();
  d.Fire(BeforeOpen);
  d.OpenLoaded();
}

void ClientDataSet::SetData(const Variant& v) {
  Impl& d = *impl_;
  if (v.IsPacket()) {
    SetData(v.AsPacket());
  } else if (v.IsNull()) {
    if (Active()) d.RequireIdle();
    Close();
    // A null Variant empties the data; with fields defined, the dataset reopens with no rows.
    if (!d.dataFields.empty()) Open();
  } else {
    d.Fail("Data recebe um pacote de dados, não " + v.KindName() + ".");
  }
}

DataPacket ClientDataSet::DataPacketValue() const {
  const Impl& d = *impl_;
  DataPacket packet(DataFieldDefs());
  auto& rows = packet.Rows();
  rows.reserve(d.order.size());
  // Rows follow order, not the view, and carry the current values.
  for (uint32_t id : d.order) rows.push_back(d.records[id].cur);
  return packet;
}

ChangeSet ClientDataSet::DeltaSet() const {
  const Impl& d = *impl_;
  ChangeSet changes(DataFieldDefs());
  // Each live record lands in at most one list: an inserted record only as inserted, with its
  // current row; a deleted one with its original row; an edited one as an original/current pair.
  for (const DataRecord& r : d.records) {
    if (r.dead) continue;
    if (r.inserted) {
      changes.Inserted().push_back(r.cur);
    } else if (r.deleted) {
      changes.Deleted().push_back(r.Original());
    } else if (r.orig) {
      changes.Modified().push_back({*r.orig, r.cur});
    }
  }
  return changes;
}

void ClientDataSet::MergeChangeLog() {
  Impl& d = *impl_;
  for (DataRecord& r : d.records) {
    if (r.dead) continue;
    // Deleted records become dead and their row is freed; they stay in the vector, so record ids,
    // which bookmarks hold, still point at the same records.
    if (r.deleted) {
      r.dead = true;
      r.deleted = false;
      r.cur = Row();
    }
    r.inserted = false;
    r.orig.reset();
  }
  // The current order becomes the base that CancelUpdates returns to.
  d.baseOrder = d.order;
  d.changeCount = 0;
}

void ClientDataSet::CancelUpdates() {
  Impl& d = *impl_;
  if (!Active()) return;
  d.RequireIdle();
  // An open edit is cancelled first, so its buffer is not posted over the restored rows.
  if (d.Editing()) Cancel();
  for (DataRecord& r : d.records) {
    if (r.dead) continue;
    // Records inserted since the last merge are killed rather than removed, keeping the other
    // record ids stable.
    if (r.inserted) {
      r.dead = true;
      r.visible = false;
      r.cur = Row();
      continue;
    }
    if (r.orig) {
      r.cur = std::move(*r.orig);
      r.orig.reset();
    }
    r.deleted = false;
  }
  // Restoring baseOrder brings deleted records back in their earlier places; Refresh then rebuilds
  // what is shown.
  d.order = d.baseOrder;
  d.changeCount = 0;
  d.Refresh();
}

}  // namespace qev::fw
