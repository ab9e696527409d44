#pragma once

#include "module/quote/detail_list.h"

namespace qev::module {

// The quote's halls (cdsSalaoEven on tshDadosAdic). A closed quote ("3")
// gets no new hall and no hall change.
class HallList : public DetailList {
 public:
  explicit HallList(TfrmOrcaFesta& screen);

  fw::TabSheet* Page() const override;
  fw::Control* Editor() const override;
  bool Include() override;
  // Off the hall grid Alter acts on the quote.
  bool AlterAllowed() const override;
  void AlterWithQuote() override;
  const char* CancelQuestion() const override { return "CANC_SALAO"; }
  bool CancelsLine() const override;
  void CancelLine() override;
  bool PostPending() override;
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kHallSet; }
  void BeforeChangeSets() override;
  Variant ChangeSet(const DetailKey& key) override;

 private:
  bool Closed() const;

  fw::ClientDataSet::Bookmark mark_ = -1;  // the hall current after the pending post
};

}  // namespace qev::module
