#pragma once

#include "framework/controls/control.h"
#include "module/quote/detail_list.h"

namespace qev::module {

// An observation list on its tab of tshObservacao. A new observation gets
// the quote number on saving; one without text is not sent.
class ObservationList : public DetailList {
 public:
  ObservationList(TfrmOrcaFesta& screen, fw::ClientDataSet& dataSet, fw::TabSheet& tab, const char* textField);

  fw::TabSheet* Page() const override;
  bool Shown() const override;
  void StampKeys(const DetailKey& key) override;
  Variant ChangeSet(const DetailKey& key) override;

 protected:
  // The one line of a list that keeps a single observation: edited, or inserted while there is none.
  void EditOrInsert();

 private:
  fw::TabSheet& tab_;
  const char* textField_;
};

// The internal observations (cdsObsInt on tshObsInt).
class InternalObsList : public ObservationList {
 public:
  explicit InternalObsList(TfrmOrcaFesta& screen);

  fw::Control* Editor() const override;
  bool IncludeAllowed(const QuoteConditions& quote) const override { return quote.actionable; }
  bool AlterAllowed() const override;
  bool Alter() override;
  const char* CancelQuestion() const override { return "CANC_OBSINT"; }
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kInternalObsSet; }
};

// The one external observation of the quote (cdsObsExt on tshObsExt);
// Cancel on its tab acts on the whole quote.
class ExternalObsList : public ObservationList {
 public:
  explicit ExternalObsList(TfrmOrcaFesta& screen);

  fw::Control* Editor() const override;
  // While the quote has no external observation.
  bool IncludeAllowed(const QuoteConditions& quote) const override;
  bool AlterAllowed() const override;
  bool Include() override;
  bool Alter() override;
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kExternalObsSet; }

 private:
  // The editor shows a text.
  bool HasText() const { return !Editor()->Text().empty(); }
};

}  // namespace qev::module
