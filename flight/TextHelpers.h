#pragma once
// Small text helpers every layer shares: blanks trimmed, ASCII letters
// compared without their case, and outside text quoted for a message.

#include <string>
#include <string_view>

// The blanks of the settings' texts and the ini files' lines.
inline constexpr std::string_view kBlanks = " \t";

bool IsBlank(char c);

// The text without the characters of `blanks` at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);

// A..Z as a..z; every other byte (UTF-8 ones too) as it is.
char FoldAscii(char c);
// The same text but for the case of ASCII letters.
bool SameAsciiWord(std::string_view a, std::string_view b);

// Outside text (an argument, a value read from a file, a parser's words) as
// it may stand in a message on one line: line breaks, tabs and other control
// characters are written as \n, \r, \t and \xNN.
std::string OneLine(std::string_view text);
// The same in single quotes.
std::string QuotedText(std::string_view text);
