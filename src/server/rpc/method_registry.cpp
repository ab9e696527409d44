/*
 * Maps a Variant to its ArgKind bit and renders a set of kinds as words for error texts. It also
 * stores the declared modules and the methods, keyed by module and name pair. Register enforces
 * declaration first and no duplicates. Find returns a pointer into the std::map, and that pointer
 * stays valid as later entries are inserted.
 */
#include "server/rpc/method_registry.h"

#include <stdexcept>

namespace qev::server {

unsigned ArgKindOf(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null:
      return kArgNull;
    case Variant::Kind::Boolean:
      return kArgBoolean;
    case Variant::Kind::Integer:
    // Integers and doubles share one bit, so an argument cannot accept one without the other.
    case Variant::Kind::Double:
      return kArgNumber;
    case Variant::Kind::String:
      return kArgString;
    case Variant::Kind::DateTime:
      return kArgDate;
    case Variant::Kind::Array:
      return kArgArray;
    case Variant::Kind::Packet:
      return kArgPacket;
    case Variant::Kind::Changes:
      return kArgChanges;
  }
  // A kind outside the switch gives 0, which matches no spec's bit set, so such an argument is
  // refused even by kArgAny.
  return 0;
}

std::string ArgKindsText(unsigned kinds) {
  static const std::pair<unsigned, const char*> kNames[] = {
      {kArgString, "texto"},      {kArgNumber, "número"},
      {kArgDate, "data"},         {kArgBoolean, "lógico"},
      {kArgArray, "lista"},       {kArgPacket, "pacote de dados"},
      {kArgChanges, "conjunto de alterações"}, {kArgNull, "nulo"},
  };
  std::string text;
  // Names follow the table's order, not bit order: kArgNumber | kArgNull gives "número ou nulo",
  // and an empty set gives an empty text.
  for (const auto& [bit, name] : kNames) {
    if ((kinds & bit) == 0) continue;
    if (!text.empty()) text += " ou ";
    text += name;
  }
  return text;
}

void MethodRegistry::DeclareModule(const std::string& module) { modules_.insert(module); }

void MethodRegistry::Register(MethodSpec spec) {
  if (!HasModule(spec.module)) throw std::logic_error("method registered on an undeclared module: " + spec.module);
  if (!spec.handler) throw std::logic_error("method without a handler: " + spec.name);
  auto key = std::make_pair(spec.module, spec.name);
  if (methods_.count(key) != 0) throw std::logic_error("method registered twice: " + spec.module + "." + spec.name);
  methods_.emplace(std::move(key), std::move(spec));
}

bool MethodRegistry::HasModule(const std::string& module) const { return modules_.count(module) != 0; }

const MethodSpec* MethodRegistry::Find(const std::string& module, const std::string& name) const {
  auto it = methods_.find(std::make_pair(module, name));
  return it == methods_.end() ? nullptr : &it->second;
}

std::vector<std::string> MethodRegistry::Modules() const { return {modules_.begin(), modules_.end()}; }

size_t MethodRegistry::MethodCount() const { return methods_.size(); }

}  // namespace qev::server
