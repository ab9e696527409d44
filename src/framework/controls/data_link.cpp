/*
 * Subscribes one handler to a DataSource and forwards its events. The token captured by the
 * listener lets Source() report nullptr once the source has dropped its listeners, so Unbind only
 * calls RemoveListener on a source that still holds the listener.
 */
#include "framework/controls/data_link.h"

namespace qev::fw {

void DataLink::SetDataSource(DataSource* source) {
  // The same live source keeps its current listener; any other value first drops the old one.
  if (source == Source() && source) return;
  Unbind();
  if (!source) return;
  // The token lives in the listener: when the source destroys its listeners,
  // the weak pointer expires.
  auto token = std::make_shared<int>(0);
  alive_ = token;
  source_ = source;
  listenerId_ = source->AddListener([this, token](DataEvent event, Field* field) {
    if (handler_) handler_(event, field);
  });
}

DataSource* DataLink::Source() const { return alive_.expired() ? nullptr : source_; }

ClientDataSet* DataLink::DataSet() const {
  DataSource* source = Source();
  return source ? source->DataSet() : nullptr;
}

bool DataLink::Active() const {
  ClientDataSet* dataSet = DataSet();
  return dataSet && dataSet->Active();
}

void DataLink::Unbind() {
  if (DataSource* source = Source()) source->RemoveListener(listenerId_);
  source_ = nullptr;
  listenerId_ = 0;
  alive_.reset();
}

}  // namespace qev::fw
