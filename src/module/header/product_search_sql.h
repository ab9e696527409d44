#pragma once

#include <string>

#include "framework/query/query.h"

namespace qev::module {

// Prepares a product list for a branch (SQL_Pesquisa_Produto): points the
// query at the server's product lookup, the quotable products (the leaves of
// the product tree, level :P_CDNVPRODUTO, the number of levels of the
// product-code picture) ordered by CDARVPROD, with the fields CDARVPROD and
// NMPRODUTO. Products of a hall of another branch are left out (:P_CDFILIAL);
// `kind`, when not empty, keeps only that kind of product (IDTIPOPRODOREV "P"
// products, "S" services); `onlyActive` leaves out the products marked
// inactive. Every choice travels as a parameter; the query is left closed.
//
// Gives what the list holds, for its title: the branch's code and name
// ("0001 - São Paulo - Moema"), or the code alone when the branch is not
// registered. `text` receives the same.
std::string SQL_Pesquisa_Produto(const std::string& branch, const std::string& kind, fw::Query& query,
                                 std::string& text, bool onlyActive);

}  // namespace qev::module
