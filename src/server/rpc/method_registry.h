#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/variant.h"

namespace qev::server {

class MethodContext;

// Value kinds an argument accepts, as a bit set.
enum ArgKind : unsigned {
  kArgNull = 1u << 0,
  kArgBoolean = 1u << 1,
  kArgNumber = 1u << 2,  // integer or double
  kArgString = 1u << 3,
  kArgDate = 1u << 4,
  kArgArray = 1u << 5,
  kArgPacket = 1u << 6,
  kArgChanges = 1u << 7,
  kArgAny = 0xffu,
};

unsigned ArgKindOf(const Variant& v);
// "texto", "número ou nulo", ...: how an argument's kinds read in an error text.
std::string ArgKindsText(unsigned kinds);

struct ArgSpec {
  std::string name;
  unsigned kinds = kArgAny;
  bool branch = false;  // names the branch the call works on (checked against the session)
};

// The usual argument forms; each also accepts null, which the screen sends for
// an empty value or a change set that is not sent.
inline ArgSpec ArgString(std::string name) { return {std::move(name), kArgString | kArgNull}; }
// A branch code: an operator bound to the login branch may name only that one.
inline ArgSpec ArgBranch(std::string name) { return {std::move(name), kArgString | kArgNull, true}; }
inline ArgSpec ArgNumber(std::string name) { return {std::move(name), kArgNumber | kArgNull}; }
inline ArgSpec ArgDate(std::string name) { return {std::move(name), kArgDate | kArgNull}; }
inline ArgSpec ArgBoolean(std::string name) { return {std::move(name), kArgBoolean | kArgNull}; }
inline ArgSpec ArgPacket(std::string name) { return {std::move(name), kArgPacket | kArgNull}; }
inline ArgSpec ArgChanges(std::string name) { return {std::move(name), kArgChanges | kArgNull}; }
inline ArgSpec ArgAny(std::string name) { return {std::move(name), kArgAny}; }

// A method body. Arguments may be written back: every argument after the call
// travels back to the caller, which reads its by-reference ones.
using MethodHandler = std::function<Variant(MethodContext&, std::vector<Variant>& args)>;

struct MethodSpec {
  std::string module;
  std::string name;  // case-sensitive
  std::vector<ArgSpec> args;
  MethodHandler handler;
  bool needs_session = true;  // false only for the login
  bool read_only = false;     // runs in a read-only transaction
};

// Every remote method by module and name. Filled once at start-up, then read
// by many threads.
class MethodRegistry {
 public:
  void DeclareModule(const std::string& module);
  // Throws std::logic_error on an undeclared module or a duplicate name.
  void Register(MethodSpec spec);

  bool HasModule(const std::string& module) const;
  const MethodSpec* Find(const std::string& module, const std::string& name) const;
  std::vector<std::string> Modules() const;
  size_t MethodCount() const;

 private:
  std::set<std::string> modules_;
  std::map<std::pair<std::string, std::string>, MethodSpec> methods_;
};

}  // namespace qev::server
