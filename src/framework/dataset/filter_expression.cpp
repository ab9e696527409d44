/*
 * Turns filter text into a tree of FilterExpression nodes that test a stored row. Parser first
 * splits the whole text into tokens. Recursive descent then builds Logical, Negation and Compare
 * nodes, with OR binding loosest, then AND, then NOT. Field names are resolved to a column index
 * and type through the caller's Resolver at parse time, and each literal is converted to that
 * column's type at the same point, so Matches only compares values. Syntax and conversion errors
 * throw DataSetError with the 1-based position of the offending token.
 */
#include "framework/dataset/filter_expression.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "framework/dataset/client_data_set.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {
namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, IsNull, NotNull };

class Compare : public FilterExpression {
 public:
  Compare(Column column, Op op, Variant literal) : column_(column), op_(op), literal_(std::move(literal)) {}

  bool Matches(const Row& row) const override {
    const Variant& v = row[column_.index];
    bool isString = detail::IsStringType(column_.type);
    // For string fields an empty string is treated like null, so IS NULL matches both.
    bool null = v.IsNull() || (isString && v.AsString().empty());
    if (op_ == Op::IsNull) return null;
    if (op_ == Op::NotNull) return !null;
    // A null non-string value fails every comparison, including <>; a null string falls through
    // and compares as the empty string.
    if (v.IsNull() && !isString) return false;
    int c = detail::CompareValues(v, literal_, column_.type);
    switch (op_) {
      case Op::Eq:
        return c == 0;
      case Op::Ne:
        return c != 0;
      case Op::Lt:
        return c < 0;
      case Op::Gt:
        return c > 0;
      case Op::Le:
        return c <= 0;
      case Op::Ge:
        return c >= 0;
      default:
        return false;
    }
  }

 private:
  Column column_;
  Op op_;
  Variant literal_;
};

class Logical : public FilterExpression {
 public:
  Logical(bool isAnd, std::unique_ptr<FilterExpression> a, std::unique_ptr<FilterExpression> b)
      : isAnd_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
  bool Matches(const Row& row) const override {
    // Short-circuits: the right side is not evaluated once the left side decides the result.
    return isAnd_ ? (a_->Matches(row) && b_->Matches(row)) : (a_->Matches(row) || b_->Matches(row));
  }

 private:
  bool isAnd_;
  std::unique_ptr<FilterExpression> a_, b_;
};

class Negation : public FilterExpression {
 public:
  explicit Negation(std::unique_ptr<FilterExpression> a) : a_(std::move(a)) {}
  bool Matches(const Row& row) const override { return !a_->Matches(row); }

 private:
  std::unique_ptr<FilterExpression> a_;
};

// pos is the byte offset of the token's start in the filter text and is used for error positions.
struct Token {
  enum Kind { Name, String, Number, Symbol, End } kind;
  std::string text;
  size_t pos;
};

class Parser {
 public:
  // Holds references to the text and the resolver, so both must outlive the parser; Parse uses it
  // within a single call.
  Parser(const std::string& text, const FilterExpression::Resolver& resolve) : text_(text), resolve_(resolve) {
    Tokenize();
  }

  std::unique_ptr<FilterExpression> Run() {
    auto e = ParseOr();
    if (Peek().kind != Token::End) Fail("texto inesperado '" + Peek().text + "'");
    return e;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // Past the last token, the error position points just after the text.
    FailAt(index_ < tokens_.size() ? tokens_[index_].pos : text_.size(), what);
  }

  void Tokenize() {
    size_t i = 0;
    while (i < text_.size()) {
      unsigned char c = text_[i];
      if (std::isspace(c)) {
        ++i;
      } else if (std::isalpha(c) || c == '_') {
        size_t b = i;
        while (i < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[i])) || text_[i] == '_')) ++i;
        tokens_.push_back({Token::Name, text_.substr(b, i - b), b});
      } else if (c == '[') {
        size_t e = text_.find(']', i);
        if (e == std::string::npos) FailAt(i, "']' faltando");
        tokens_.push_back({Token::Name, text_.substr(i + 1, e - i - 1), i});
        i = e + 1;
      } else if (c == '\'') {
        size_t b = i++;
        std::string s;
        for (;;) {
          if (i >= text_.size()) FailAt(b, "aspas não fechadas");
          if (text_[i] == '\'') {
            // A doubled quote inside a string adds one quote: 'D''Ávila' becomes D'Ávila.
            if (i + 1 < text_.size() && text_[i + 1] == '\'') {
              s += '\'';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          s += text_[i++];
        }
        tokens_.push_back({Token::String, s, b});
      } else if (std::isdigit(c) || ((c == '-' || c == '+') && i + 1 < text_.size() &&
                                     std::isdigit(static_cast<unsigned char>(text_[i + 1])))) {
        // A sign is part of a number only when a digit follows it. The number runs over digits,
        // dots and commas, and checking its form is left to ParseText.
        size_t b = i++;
        while (i < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[i])) || text_[i] == '.' || text_[i] == ','))
          ++i;
        tokens_.push_back({Token::Number, text_.substr(b, i - b), b});
      } else {
        // Two-character symbols are tried first so that '<=' is not split into '<' and '='.
        static const char* kSymbols[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")"};
        bool found = false;
        for (const char* s : kSymbols) {
          std::string_view sym(s);
          if (text_.compare(i, sym.size(), sym) == 0) {
            tokens_.push_back({Token::Symbol, std::string(sym), i});
            i += sym.size();
            found = true;
            break;
          }
        }
        if (!found) FailAt(i, std::string("caractere inesperado '") + text_[i] + "'");
      }
    }
    // The End token marks the end of input for Run's trailing-text check and for error positions.
    tokens_.push_back({Token::End, "", text_.size()});
  }

  [[noreturn]] void FailAt(size_t pos, const std::string& what) const {
    std::string where = "\"" + text_ + "\", posição " + std::to_string(pos + 1);
    throw DataSetError("Filtro inválido (" + where + "): " + what + ".");
  }

  const Token& Peek() const { return tokens_[index_]; }
  Token Take() { return tokens_[index_++]; }
  bool IsWord(const Token& t, const char* word) const {
    // Keywords are case-insensitive: 'And', 'AND' and 'and' all match.
    return t.kind == Token::Name && detail::FoldCase(t.text) == word;
  }
  bool AcceptWord(const char* word) {
    if (!IsWord(Peek(), word)) return false;
    ++index_;
    return true;
  }

  std::unique_ptr<FilterExpression> ParseOr() {
    auto left = ParseAnd();
    while (AcceptWord("or")) left = std::make_unique<Logical>(false, std::move(left), ParseAnd());
    return left;
  }

  std::unique_ptr<FilterExpression> ParseAnd() {
    auto left = ParseUnary();
    while (AcceptWord("and")) left = std::make_unique<Logical>(true, std::move(left), ParseUnary());
    return left;
  }

  std::unique_ptr<FilterExpression> ParseUnary() {
    // NOT applies only to the next unary term, so NOT A = 1 AND B = 2 means (NOT A = 1) AND B = 2.
    if (AcceptWord("not")) return std::make_unique<Negation>(ParseUnary());
    if (Peek().kind == Token::Symbol && Peek().text == "(") {
      ++index_;
      auto e = ParseOr();
      if (!(Peek().kind == Token::Symbol && Peek().text == ")")) Fail("')' esperado");
      ++index_;
      return e;
    }
    return ParseComparison();
  }

  static std::optional<Op> OperatorOf(const Token& t) {
    static const std::pair<std::string_view, Op> kOperators[] = {
        {"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
    if (t.kind != Token::Symbol) return std::nullopt;
    for (const auto& [text, op] : kOperators) {
      if (t.text == text) return op;
    }
    return std::nullopt;
  }

  std::unique_ptr<FilterExpression> ParseComparison() {
    if (Peek().kind != Token::Name) Fail("nome de campo esperado");
    Token name = Take();
    auto column = resolve_(name.text);
    if (!column) {
      // Steps back so the error points at the unknown name rather than at the token after it.
      --index_;
      Fail("campo '" + name.text + "' não encontrado");
    }
    if (AcceptWord("is")) {
      bool negate = AcceptWord("not");
      if (!AcceptWord("null")) Fail("NULL esperado");
      return std::make_unique<Compare>(*column, negate ? Op::NotNull : Op::IsNull, Variant());
    }
    auto op = OperatorOf(Peek());
    if (!op) Fail("operador esperado");
    ++index_;
    Token value = Peek();
    // A NULL literal turns = into IS NULL, and <> or != into IS NOT NULL.
    if (IsWord(value, "null")) {
      ++index_;
      if (*op != Op::Eq && *op != Op::Ne) Fail("NULL só se compara com = ou <>");
      return std::make_unique<Compare>(*column, *op == Op::Eq ? Op::IsNull : Op::NotNull, Variant());
    }
    if (value.kind != Token::String && value.kind != Token::Number) Fail("valor esperado");
    ++index_;
    std::string literal = value.text;
    bool numeric = column->type == FieldType::Float || column->type == FieldType::Integer;
    // For numeric fields, a text without commas has its dots turned into commas, so 10.5 parses as
    // 10,5; a text that already has a comma, such as 1.000,5, is left as written.
    if (numeric && literal.find(',') == std::string::npos) {
      for (char& c : literal) {
        if (c == '.') c = ',';
      }
    }
    // String fields keep the literal's text as typed, so CDFILIAL = 10 compares against the text
    // '10'.
    auto converted = detail::IsStringType(column->type) ? std::optional<Variant>(Variant(value.text))
                                                        : detail::ParseText(literal, column->type);
    // A literal that converts to null, such as a blank quoted date, is rejected as well.
    if (!converted || converted->IsNull()) {
      --index_;
      Fail("valor '" + value.text + "' inválido para o campo " + name.text);
    }
    return std::make_unique<Compare>(*column, *op, std::move(*converted));
  }

  const std::string& text_;
  const FilterExpression::Resolver& resolve_;
  std::vector<Token> tokens_;
  size_t index_ = 0;
};

}  // namespace

std::unique_ptr<FilterExpression> FilterExpression::Parse(const std::string& text, const Resolver& resolve) {
  return Parser(text, resolve).Run();
}

}  // namespace qev::fw
