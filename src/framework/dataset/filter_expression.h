#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data_packet.h"

namespace qev::fw {

// A dataset filter text: comparisons of a field with a literal joined by AND,
// OR, NOT and parentheses:
//   CDFILIAL = '0001' AND (VRITEM >= 10,5 OR VRITEM IS NULL) AND NOT IDCHECK = 'S'
// Operators = <> != < > <= >=, IS [NOT] NULL. Strings are quoted ('' inside is
// a quote); numbers may use the decimal point or comma; dates are quoted
// DD/MM/YYYY or ISO. A null string field equals ''; a null of any other type
// fails every comparison but IS NULL.
class FilterExpression {
 public:
  struct Column {
    int index;
    FieldType type;
  };
  // Finds a stored field by name; nullopt when there is none.
  using Resolver = std::function<std::optional<Column>(const std::string& name)>;

  virtual ~FilterExpression() = default;
  virtual bool Matches(const Row& row) const = 0;

  // Throws DataSetError naming the problem and its position.
  static std::unique_ptr<FilterExpression> Parse(const std::string& text, const Resolver& resolve);
};

}  // namespace qev::fw
