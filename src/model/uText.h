#pragma once
// Text forms shared by every file, report and message: the invariant number format, rounding,
// Roman numerals, colours, Pascal-style trimming and case rules, line breaks and XML escaping.
// Nothing here depends on the user's locale and nothing throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Pascal's Round: to nearest, halves to even. Every "round" of the system goes through it.
int64_t RoundHalfEven(double v);

// Invariant numbers: "." as separator, no thousands separator.
std::string FormatFloatInv(double v, int32_t decimals);
// The same text written into buf (FloatInvBufSize bytes at least), for writers of large files;
// returns its length.
constexpr size_t FloatInvBufSize = 400;
size_t FormatFloatInvTo(char* buf, double v, int32_t decimals);
// Decimal integers separated by single blanks, written at p (IntListBufSize bytes per value at
// least); returns the end of the text.
constexpr size_t IntListBufSize = 12;
char* FormatIntListTo(char* p, const std::vector<int32_t>& values);
// The same appended to out.
void AppendIntList(std::string& out, const std::vector<int32_t>& values);
std::string FormatFixedInv(double v, int32_t decimals);
std::string FormatSignedInv(double v, int32_t decimals);
bool TryStrToFloatInv(std::string_view s, double& v);
double StrToFloatInvDef(std::string_view s, double def);
// A number as a user types it: surrounding blanks trimmed, "," or "." as the decimal separator,
// and the integer part's digits optionally grouped by threes with blanks or no-break spaces
// (U+00A0, U+202F): "10 000", "1 234,5", "650 123,45". Anything else, such as "1 2 3", "12,5.1"
// or "1.234,5", does not read. Every field that takes a number as text reads it here.
bool TryReadTypedFloat(std::string_view s, double& v);
// The typed number written in the invariant file form ("1 234" -> "1234", "12,5" -> "12.5"),
// digits kept as typed; false when the text does not read.
bool TypedNumberToInv(std::string_view s, std::string& inv);
// A 32-bit integer: optional sign and decimal digits, or hexadecimal digits after "$".
bool TryStrToInt(std::string_view s, int32_t& v);
int32_t StrToIntDef(std::string_view s, int32_t def);
// The same for 64 bits; hexadecimal up to 64 bits, read as two's complement as Pascal's Val does.
bool TryStrToInt64(std::string_view s, int64_t& v);
std::string IntToStr(int64_t v);

std::string IntToRoman(int32_t n);
int32_t RomanToInt(std::string_view s);

// Colours hold red in the low byte (0x00BBGGRR); texts name them as #RRGGBB.
using TColor = uint32_t;
TColor HexToColor(std::string_view s, TColor def);
std::string ColorToHex(TColor c);

// Pascal's Trim: every byte up to 0x20 is stripped at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);
// Equal under Unicode case folding ("Á" matches "á"); plain ASCII takes a fast path.
bool SameTextUnicode(std::string_view a, std::string_view b);
// Unicode case folding: two texts are SameTextUnicode exactly when their folds are equal, so the
// fold serves as a key of case-insensitive maps and orders.
std::string FoldCaseUnicode(std::string_view s);
bool StartsTextAscii(std::string_view prefix, std::string_view s);

// Pascal's DelimitedText read without a strict delimiter: items are separated by the delimiter
// or by blanks and control characters; a double-quoted item may hold both ("" inside for a quote).
std::vector<std::string> SplitDelimitedText(std::string_view s, char delimiter);
// A double-quoted part beginning at s[open] (a '"'): its text, "" standing for one quote, is appended
// to out; returns the index after the closing quote (s.size() when there is none).
size_t ReadQuotedPart(std::string_view s, size_t open, std::string& out);

// Multi-line texts stored in one attribute or line: line breaks become the pilcrow.
std::string EscapeNewlines(std::string_view s);
std::string UnescapeNewlines(std::string_view s);
std::string XmlEscape(std::string_view s);
// & < > and " as entities; with dropControls the control characters XML 1.0 refuses go too. The
// text is taken as it is (XmlEscape cleans it first).
std::string EscapeMarkupChars(std::string_view s, bool dropControls = false);

// The character at p (n > 0 bytes left) and its length. An ill-formed sequence gives U+FFFD, ok
// false and the length of its longest start that could still have become a character, so each
// ill-formed sequence turns into one replacement character.
size_t DecodeUtf8(const unsigned char* p, size_t n, uint32_t& cp, bool& ok);
// XML 1.0 text. Invalid UTF-8 is read as U+FFFD (one per ill-formed sequence); of the characters
// XML forbids, a vertical tab (a pasted soft line break) becomes a line feed and the others (other
// control characters, U+FFFE, U+FFFF) are dropped. Every XML reader and writer passes its texts
// through here, so no file the system writes holds what other XML tools refuse.
// XmlCleanLength is the length of the leading part that needs no change (s.size() for a clean text).
size_t XmlCleanLength(std::string_view s);
std::string XmlCleanText(std::string_view s);
// Foreign bytes quoted in a message: valid UTF-8 characters stay, control characters and bytes of
// ill-formed sequences become \xNN; only the first maxBytes bytes of s are shown.
std::string PrintableBytes(std::string_view s, size_t maxBytes);
// At most maxBytes bytes of text, cut before a UTF-8 continuation byte so that no character is split.
std::string Utf8Prefix(std::string_view text, size_t maxBytes);
