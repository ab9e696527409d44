// The detail lists of the quote, in the order the confirmation posts them,
// sends them and the whole-quote cancel discards them.
#include "module/halls/hall_list.h"
#include "module/header/new_client_lists.h"
#include "module/items/item_list.h"
#include "module/money/installment_list.h"
#include "module/money/labour_list.h"
#include "module/observations/observation_lists.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void TfrmOrcaFesta::RegisterDetailLists() {
  details_->Add(std::make_unique<ItemList>(*this));
  details_->Add(std::make_unique<LabourList>(*this));
  details_->Add(std::make_unique<ExternalObsList>(*this));
  details_->Add(std::make_unique<InternalObsList>(*this));
  details_->Add(std::make_unique<InstallmentList>(*this));
  details_->Add(std::make_unique<HallList>(*this));
  details_->Add(std::make_unique<NewClientAddressList>(*this));
  details_->Add(std::make_unique<InterlocutorList>(*this));
}

}  // namespace qev::module
