#pragma once
// The small text formats found inside configuration fields: line lists, '|' and ','
// lists, and numbers read from the start of a piece.
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// Pieces between the separators, empty ones included; the text "" gives one empty piece.
std::vector<std::string> splitAll(std::string_view text, char sep);
// As splitAll, but an empty last piece is dropped (so "" gives nothing and "a|" gives a).
std::vector<std::string> splitDropLast(std::string_view text, char sep);
// Lines of a text split at "\n"; a "\r" ending a line is not kept; empty lines at the end
// are removed.
void splitLines(std::string_view text, std::vector<std::string>& lines);

// The decimal number at the start of the text (leading blanks skipped, the rest ignored).
// False and out untouched when the text does not begin with a number.
bool leadingInt(std::string_view text, int& out);
bool leadingFloat(std::string_view text, float& out);
// As above, 0 when the text does not begin with a number.
int textInt(std::string_view text);
float textFloat(std::string_view text);

// Every piece of splitAll / splitDropLast read with textInt.
std::vector<int> intsAll(std::string_view text, char sep);
std::vector<int> intsDropLast(std::string_view text, char sep);

}  // namespace zel
