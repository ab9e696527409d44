#pragma once

#include <string>

#include "module/quote/detail_list.h"

namespace qev::module {

// The quote's items (cdsItemOrca on tshItens).
class ItemList : public DetailList {
 public:
  explicit ItemList(TfrmOrcaFesta& screen);

  fw::TabSheet* Page() const override;
  fw::Control* Editor() const override;
  // Items take new lines while the quote is changeable, also from its edit.
  bool IncludeAllowed(const QuoteConditions& quote) const override { return quote.browse && quote.changeable; }
  bool Alter() override;
  const char* CancelQuestion() const override { return "CANC_ITEM"; }
  void BeforeCancel() override;
  bool DiscardsBeforeQuote() const override { return true; }
  void AfterQuoteCancel() override;
  bool PostPending() override;
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kItemSet; }
  Variant ChangeSet(const DetailKey& key) override;

 private:
  // The item the user was on when the quote was cancelled.
  std::string itemQuote_, itemNumber_;
};

}  // namespace qev::module
