#pragma once

#include <string_view>

namespace tolvane::adopt {

// Whether old is now but for lines outside areas that Maximus's compiler
// passes over and tolvane never writes (a comment between divisions, say):
// then no tolvane.cfg gives old's bytes.
bool differ_in_unwritten_lines_alone(std::string_view old, std::string_view now);

}  // namespace tolvane::adopt
