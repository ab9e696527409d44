// The lookups of the screens (endpoint /rpc/lookup): only the statements
// registered in lookups/, by name, with bound parameters, read-only.
#include <set>

#include "server/auth/call_guard.h"
#include "server/lookups/lookup_registry.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

std::string TextUnknownLookup(const std::string& name) { return "Consulta não registrada no servidor: " + name + "."; }

bool IsScalar(const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::Array:
    case Variant::Kind::Packet:
    case Variant::Kind::Changes: return false;
    default: return true;
  }
}

// The parameters sent, checked against the lookup's declaration: each one
// [name, value] with a scalar value, declared once; undeclared ones are refused.
db::Params BindParams(const MethodContext& ctx, const LookupSpec& spec, const Variant& sent) {
  db::Params params;
  std::set<std::string> seen;
  const VariantArray empty;
  for (const Variant& pair : sent.IsNull() ? empty : sent.AsArray()) {
    if (!pair.IsArray() || pair.AsArray().size() != 2 || !IsScalar(pair.AsArray()[1])) {
      throw RpcFault(kInvalidParams, "Os parâmetros da consulta " + spec.name + " devem ser pares [nome, valor].");
    }
    const std::string name = pair.AsArray()[0].AsString();
    const LookupParam* declared = nullptr;
    for (const LookupParam& p : spec.params) {
      if (p.name == name) declared = &p;
    }
    if (declared == nullptr || !seen.insert(name).second) {
      throw BusinessError("A consulta " + spec.name + " não tem o parâmetro " + name + ".");
    }
    const Variant& value = pair.AsArray()[1];
    if (declared->branch) auth::RequireBranchOfSession(ctx.session(), value.AsString());
    params.emplace_back(name, value);
  }
  for (const LookupParam& p : spec.params) {
    if (!seen.count(p.name)) params.emplace_back(p.name, Variant());  // not sent: null
  }
  return params;
}

// Columns a lookup must never return are dropped, whatever its SQL.
DataPacket WithoutPasswords(const DataPacket& rows) {
  std::vector<size_t> kept;
  std::vector<FieldDef> fields;
  for (size_t i = 0; i < rows.Fields().size(); ++i) {
    if (IsPasswordColumn(rows.Fields()[i].name)) continue;
    kept.push_back(i);
    fields.push_back(rows.Fields()[i]);
  }
  if (kept.size() == rows.Fields().size()) return rows;
  DataPacket out(fields);
  for (const Row& row : rows.Rows()) {
    Row copy;
    for (size_t i : kept) copy.push_back(row[i]);
    out.AddRow(std::move(copy));
  }
  return out;
}

Variant Open(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string name = args[0].AsString();
  const LookupSpec* spec = ScreenLookups().Find(name);
  if (spec == nullptr) throw BusinessError(TextUnknownLookup(name));
  return WithoutPasswords(ctx.db().Query(spec->sql, BindParams(ctx, *spec, args[1])));
}

}  // namespace

void RegisterMethods_Lookup(MethodRegistry& registry) {
  MethodSpec open{kModuleLookup, "Open", {ArgString("name"), {"params", kArgArray | kArgNull}}, Open};
  open.read_only = true;
  registry.Register(std::move(open));
}

}  // namespace qev::server
