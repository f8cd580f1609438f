#pragma once

#include "TypeCode.h"

#include <vector>

namespace generateur {

// The kinds of code in the order they are tried: the first that accepts a code evaluates it.
// Order matters where prefixes overlap: a table code holding a dash is a table, not a data code.
const std::vector<const TypeCode*>& TypesCodes();

// The kind that evaluates `code`: the first of TypesCodes() that accepts it, else the kind of
// unknown codes.
const TypeCode& TypeCodePour(const QString& code);

} // namespace generateur
