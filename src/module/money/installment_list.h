#pragma once

#include "module/quote/detail_list.h"

namespace qev::module {

// The installments of the payment terms (cdsPrazoPgto on tshFormaPgto). The
// record buttons act on the quote on their page.
class InstallmentList : public DetailList {
 public:
  explicit InstallmentList(TfrmOrcaFesta& screen);

  fw::TabSheet* Page() const override;
  bool TakesRecordButtons() const override { return false; }
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kInstallmentSet; }
  void StampKeys(const DetailKey& key) override;
  Variant ChangeSet(const DetailKey& key) override;
};

}  // namespace qev::module
