#pragma once

#include <functional>
#include <memory>

#include "framework/dataset/client_data_set.h"

namespace qev::fw {

// A control's subscription to a DataSource. It unsubscribes when it goes, and
// notices when the source went first (a screen's data sources usually die
// before its controls), so it never touches a source that no longer exists.
class DataLink {
 public:
  using Handler = std::function<void(DataEvent event, Field* field)>;

  explicit DataLink(Handler handler) : handler_(std::move(handler)) {}
  ~DataLink() { Unbind(); }
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;

  void SetDataSource(DataSource* source);
  // The source, or nullptr when none is set or it was destroyed.
  DataSource* Source() const;
  ClientDataSet* DataSet() const;
  // A dataset is attached and open.
  bool Active() const;

 private:
  void Unbind();

  Handler handler_;
  DataSource* source_ = nullptr;
  int listenerId_ = 0;
  std::weak_ptr<int> alive_;
};

}  // namespace qev::fw
