/*
 * Checks a JSON-RPC request step by step. It parses the body with a nesting limit, then reads the
 * id without throwing so an error answer can still echo it. It then validates the envelope and
 * decodes the positional params into Variants, checking each one against the method's ArgSpecs.
 * Each refusal is an RpcFault carrying the JSON-RPC code that the error answer uses.
 */
#include "server/rpc/request_decoding.h"

#include <algorithm>

#include "core/json_codec.h"
#include "server/rpc/rpc_error.h"
#include "server/rpc/rpc_texts.h"

namespace qev::server {

namespace {

using nlohmann::json;

// Deeper requests are refused before any value is decoded.
constexpr int kMaxJsonDepth = 64;

// Declared ahead because HasNul and RowHasNul call each other through the rows of packets and
// change sets.
bool RowHasNul(const Row& row);

// True when a text anywhere in the value holds a NUL character, which no
// field of the screen can hold and the databases refuse or cut.
bool HasNul(const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::String: return value.AsString().find('\0') != std::string::npos;
    case Variant::Kind::Array: {
      const auto& items = value.AsArray();
      return std::any_of(items.begin(), items.end(), [](const Variant& v) { return HasNul(v); });
    }
    case Variant::Kind::Packet: {
      const DataPacket& p = value.AsPacket();
      // Field names are checked as well as the row values.
      for (const FieldDef& f : p.Fields()) {
        if (f.name.find('\0') != std::string::npos) return true;
      }
      return std::any_of(p.Rows().begin(), p.Rows().end(), RowHasNul);
    }
    case Variant::Kind::Changes: {
      const ChangeSet& c = value.AsChanges();
      for (const FieldDef& f : c.Fields()) {
        if (f.name.find('\0') != std::string::npos) return true;
      }
      if (std::any_of(c.Inserted().begin(), c.Inserted().end(), RowHasNul)) return true;
      if (std::any_of(c.Deleted().begin(), c.Deleted().end(), RowHasNul)) return true;
      // For modified rows, both the original and the current values are checked.
      return std::any_of(c.Modified().begin(), c.Modified().end(),
                         [](const auto& m) { return RowHasNul(m.original) || RowHasNul(m.current); });
    }
    default: return false;
  }
}

bool RowHasNul(const Row& row) { return std::any_of(row.begin(), row.end(), [](const Variant& v) { return HasNul(v); }); }

// A number in an argument that may be a date must be a day of the calendar:
// 1e300 is none.
bool ReadsAsDate(const Variant& value) {
  try {
    value.AsDateTime();
    return true;
  } catch (const VariantError&) {
    return false;
  }
}

void CheckValue(const std::string& method, size_t index, const ArgSpec& spec, const Variant& value) {
  if ((ArgKindOf(value) & spec.kinds) == 0) {
    throw RpcFault(kInvalidParams, texts::WrongArgKind(method, index, spec.name, ArgKindsText(spec.kinds),
                                                       ArgKindsText(ArgKindOf(value))));
  }
  if (HasNul(value)) throw RpcFault(kInvalidParams, texts::NulInText(method, index, spec.name));
  // Texts are read by the method, which names the date it cannot read.
  bool date_slot = (spec.kinds & kArgDate) != 0 && spec.kinds != kArgAny;
  if (date_slot && value.IsNumber() && !ReadsAsDate(value)) {
    throw RpcFault(kInvalidParams, texts::InvalidDate(method, index, spec.name));
  }
}

}  // namespace

json ParseRequest(const std::string& body) {
  auto limit_depth = [](int depth, json::parse_event_t, json&) {
    // A request nested past 64 levels is refused during parsing with kInvalidRequest rather than
    // kParseError, because this RpcFault is neither of the json exception types caught below.
    if (depth > kMaxJsonDepth) throw RpcFault(kInvalidRequest, texts::MalformedJson("aninhamento excessivo"));
    return true;
  };
  try {
    return json::parse(body, limit_depth);
  } catch (const json::parse_error& e) {
    throw RpcFault(kParseError, texts::MalformedJson(e.what()));
  } catch (const json::out_of_range& e) {
    // A number beyond the range of a double, such as 1e99999.
    throw RpcFault(kParseError, texts::MalformedJson(e.what()));
  }
}

json RequestId(const json& request) {
  if (request.is_array()) throw RpcFault(kInvalidRequest, texts::BatchNotAccepted());
  if (!request.is_object()) throw RpcFault(kInvalidRequest, texts::NotARequest());
  auto version = request.find("jsonrpc");
  auto method = request.find("method");
  if (version == request.end() || *version != "2.0" || method == request.end() || !method->is_string()) {
    throw RpcFault(kInvalidRequest, texts::NotARequest());
  }
  auto id = request.find("id");
  // The id must be a string or an integer. A missing, null or fractional id is refused, so
  // notifications are not accepted.
  if (id == request.end() || !(id->is_string() || id->is_number_integer())) {
    throw RpcFault(kInvalidRequest, texts::MissingId());
  }
  return *id;
}

json IdOrNull(const json& request) {
  if (!request.is_object()) return nullptr;
  auto id = request.find("id");
  // Never throws, so Handle can echo a valid id even when later checks fail.
  if (id == request.end() || !(id->is_string() || id->is_number_integer())) return nullptr;
  return *id;
}

std::vector<Variant> DecodeArgs(const std::string& method, const std::vector<ArgSpec>& specs, const json& request) {
  auto params = request.find("params");
  // A missing params member means zero arguments; an object of named params is refused.
  if (params != request.end() && !params->is_array()) throw RpcFault(kInvalidParams, texts::ParamsNotPositional());
  size_t count = params == request.end() ? 0 : params->size();
  // The count must match exactly, so no trailing argument may be left out.
  if (count != specs.size()) throw RpcFault(kInvalidParams, texts::WrongArity(method, specs.size(), count));
  std::vector<Variant> args;
  args.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    try {
      args.push_back(VariantFromJson((*params)[i]));
    } catch (const std::exception& e) {
      throw RpcFault(kInvalidParams, texts::MalformedArg(method, i, e.what()));
    }
    // Each argument is checked right after it decodes, so the first bad one by position is the one
    // reported.
    CheckValue(method, i, specs[i], args.back());
  }
  return args;
}

}  // namespace qev::server
