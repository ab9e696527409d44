/*
 * Declares the labour detail list: its page, grid editor, cancel question and confirm slot, with
 * Include recomputing totals before adding a line.
 */
#pragma once

#include "module/quote/detail_list.h"

namespace qev::module {

// The quote's labour lines (cdsMaoObra on tshMaoObra).
class LabourList : public DetailList {
 public:
  explicit LabourList(TfrmOrcaFesta& screen);

  fw::TabSheet* Page() const override;
  fw::Control* Editor() const override;
  bool Include() override;
  const char* CancelQuestion() const override { return "CANC_MOBRA"; }
  std::optional<protocol::ConfirmSlot> Slot() const override { return protocol::kLabourSet; }
};

}  // namespace qev::module
