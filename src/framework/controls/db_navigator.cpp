/*
 * Maps navigator buttons to calls on the linked dataset. ButtonEnabled decides, for each button,
 * whether the dataset's state and position make it meaningful. BtnClick makes the call and then
 * runs OnBtnClick. The link is built with no handler, so it only tracks the source.
 */
#include "framework/controls/db_navigator.h"

#include "framework/messages/framework_messages.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"

namespace qev::fw {

bool DBNavigator::ButtonEnabled(NavigateBtn button) const {
  ClientDataSet* dataSet = link_.DataSet();
  if (!dataSet || !dataSet->Active() || !EnabledInTree()) return false;
  const bool browsing = dataSet->State() == DataSetState::Browse;
  const bool editing = dataSet->State() == DataSetState::Edit || dataSet->State() == DataSetState::Insert;
  switch (button) {
    case NavigateBtn::First:
    case NavigateBtn::Prior:
      // First and Prior need a browsing, non-empty dataset not already at Bof; Next and Last
      // mirror this with Eof.
      return browsing && !dataSet->IsEmpty() && !dataSet->Bof();
    case NavigateBtn::Next:
    case NavigateBtn::Last:
      return browsing && !dataSet->IsEmpty() && !dataSet->Eof();
    case NavigateBtn::Insert:
      return browsing;
    case NavigateBtn::Delete:
    case NavigateBtn::Edit:
      return browsing && !dataSet->IsEmpty();
    case NavigateBtn::Post:
    case NavigateBtn::Cancel:
      return editing;
    case NavigateBtn::Refresh:
      return browsing;
  }
  return false;
}

void DBNavigator::BtnClick(NavigateBtn button) {
  // Without an active dataset nothing is called, but OnBtnClick still runs.
  if (ClientDataSet* dataSet = link_.DataSet(); dataSet && dataSet->Active()) {
    switch (button) {
      case NavigateBtn::First: dataSet->First(); break;
      case NavigateBtn::Prior: dataSet->Prior(); break;
      case NavigateBtn::Next: dataSet->Next(); break;
      case NavigateBtn::Last: dataSet->Last(); break;
      case NavigateBtn::Insert: dataSet->Insert(); break;
      case NavigateBtn::Edit: dataSet->Edit(); break;
      case NavigateBtn::Post: dataSet->Post(); break;
      case NavigateBtn::Cancel: dataSet->Cancel(); break;
      case NavigateBtn::Refresh: break;
      case NavigateBtn::Delete:
        if (dataSet->IsEmpty()) break;
        // Declining returns before OnBtnClick. An empty dataset skips the question and still
        // reaches the handler.
        if (MensagensPadroes().ShowMsg("Excl", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
        dataSet->Delete();
        break;
    }
  }
  if (OnBtnClick) OnBtnClick(*this, button);
}

}  // namespace qev::fw
