#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/variant.h"

namespace qev::fw {

class ClientDataSet;
class DataSource;

// One parameter handed to a sibling module: a value, or a reference to a list
// of the calling screen (the sibling runs in the same process and works on it).
class BplArg {
 public:
  template <class T>
    requires std::constructible_from<Variant, T> &&
             (!std::is_pointer_v<std::decay_t<T>> || std::is_same_v<std::decay_t<T>, const char*> ||
              std::is_same_v<std::decay_t<T>, char*>)
  BplArg(T&& value) : value_(std::forward<T>(value)) {}  // NOLINT: implicit on purpose
  BplArg(DataSource* source) : source_(source) {}        // NOLINT
  BplArg(ClientDataSet* dataSet) : dataSet_(dataSet) {}  // NOLINT

  bool IsObject() const { return source_ || dataSet_; }
  const Variant& Value() const { return value_; }
  DataSource* AsDataSource() const { return source_; }
  ClientDataSet* AsDataSet() const { return dataSet_; }

 private:
  Variant value_;
  DataSource* source_ = nullptr;
  ClientDataSet* dataSet_ = nullptr;
};

using BplParams = std::vector<BplArg>;

}  // namespace qev::fw
