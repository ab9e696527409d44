#pragma once

#include "module/quote/detail_list.h"

namespace qev::module {

// The new client's addresses and interlocutors of a main quote. They have no
// page of their own, are posted by the new client's check of the
// confirmation and travel only while the quote is for a new client.
class NewClientList : public DetailList {
 public:
  using DetailList::DetailList;

  bool PostPending() override { return false; }
  Variant ChangeSet(const DetailKey& key) override;
};

// cdsEndeNovoClie: a new address gets the quote number.
class NewClientAddressList : public NewClientList {
 public:
  explicit NewClientAddressList(TfrmOrcaFesta& screen);

  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kAddressSet; }
  void StampKeys(const DetailKey& key) override;
};

// cdsInteclieOrev: every row gets the parts of the quote key it lacks.
class InterlocutorList : public NewClientList {
 public:
  explicit InterlocutorList(TfrmOrcaFesta& screen);

  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kInterlocutorSet; }
  void StampKeys(const DetailKey& key) override;
};

}  // namespace qev::module
