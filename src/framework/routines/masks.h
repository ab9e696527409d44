#pragma once

#include <string>

namespace qev::fw {

// Tax-number mask by kind of person: "F" (natural person, CPF)
// "999.999.999-99", "J" (company, CNPJ) "99.999.999/9999-99"; any other kind
// has no mask (empty text). Case and blanks around the kind are ignored.
std::string PictPess(const std::string& kind);

// The value laid into the mask ("12345678901" with the CPF mask gives
// "123.456.789-01"). The mask's own literals in the value are ignored, so a
// value that is already formatted comes out the same. A value that does not
// fill the mask's positions exactly (too short, too long, a letter where a
// digit goes) is returned unchanged, never cut or padded; so is every value
// under an empty mask.
std::string FormatMaskText(const std::string& mask, const std::string& value);

// Kinds of coded fields that have a picture.
enum class PictType {
  Produto,  // product-tree code CDARVPROD
};

// The edit mask of a coded field. Products: "9.99.99.99.999;0;_", five
// levels of the product tree (1, 2, 2, 2 and 3 digits, ten in all, as the
// product register stores them); the code is stored as its digits, the dots
// are only shown.
std::string DBPict(PictType type);

// Number of levels of a picture: the groups of input positions between its
// literals ("9.99.99.99.999" has 5).
int PictLevels(const std::string& mask);

}  // namespace qev::fw
