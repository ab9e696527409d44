/*
 * Links a named source to at most one ClientDataSet and passes dataset events on to listeners
 * registered by integer id. The source attaches itself to a dataset in SetDataSet and detaches
 * when the dataset is replaced or the source is destroyed. After the listeners, each event goes to
 * OnStateChange or OnDataChange.
 */
#include <vector>

#include "framework/dataset/client_data_set.h"

namespace qev::fw {

DataSource::DataSource(std::string name, ClientDataSet* dataSet) : name_(std::move(name)) { SetDataSet(dataSet); }

DataSource::~DataSource() {
  if (dataSet_ != nullptr) dataSet_->DetachSource(this);
}

void DataSource::SetDataSet(ClientDataSet* dataSet) {
  // Setting the same dataset again sends no notifications.
  if (dataSet == dataSet_) return;
  if (dataSet_ != nullptr) dataSet_->DetachSource(this);
  dataSet_ = dataSet;
  if (dataSet_ != nullptr) dataSet_->AttachSource(this);
  // Both events fire after the switch, so handlers already see the new dataset's State().
  Notify(DataEvent::StateChange, nullptr);
  Notify(DataEvent::DataSetChange, nullptr);
}

DataSetState DataSource::State() const { return dataSet_ == nullptr ? DataSetState::Inactive : dataSet_->State(); }

int DataSource::AddListener(Listener listener) {
  // Ids come from an increasing counter and are not reused after removal.
  int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void DataSource::RemoveListener(int id) { listeners_.erase(id); }

void DataSource::Notify(DataEvent event, Field* field) {
  // A listener may remove itself or others while being notified.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    // The listener is copied, so the call still runs if the listener removes itself.
    Listener listener = it->second;
    listener(event, field);
  }
  if (event == DataEvent::StateChange) {
    if (OnStateChange) OnStateChange(*this);
  } else if (OnDataChange) {
    OnDataChange(*this, field);
  }
}

}  // namespace qev::fw
