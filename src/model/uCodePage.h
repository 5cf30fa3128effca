#pragma once
// Foreign text encodings to UTF-8 through ICU: UTF-16 of either byte order and the code pages an
// outside file names.
#include <cstdint>
#include <string>
#include <string_view>

// UTF-16 code units (two bytes each, an odd last byte ignored) as UTF-8; unpaired surrogates
// become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// How ICU knows an encoding name: not at all; as UTF-8, a UTF-16 or UTF-32 form or their kin, whose
// bytes need no code page but may need a byte-order decision; or as a code page that CodePageToUtf8
// decodes.
enum TEncodingKind : int32_t { enUnknown, enUnicode, enCodePage };
TEncodingKind EncodingKind(const std::string& name);
// Bytes of a single-byte or multi-byte code page named as ICU knows it (windows-1250,
// iso-8859-2, ibm-852 ...) as UTF-8, converted piecewise so that the text is not held a third
// time as UTF-16. False, out untouched, for a name that EncodingKind does not give enCodePage.
// Without unfit a byte the code page does not define becomes U+FFFD; with it the conversion stops
// there and answers false, unfit its offset (npos for a name that is no code page).
bool CodePageToUtf8(std::string_view bytes, const std::string& codePage, std::string& out,
                    size_t* unfit = nullptr);
// Whether the code page writes the 128 ASCII characters as their own bytes, one each (so that a
// declaration naming it reads alike in it and in UTF-8).
bool IsAsciiCompatible(const std::string& codePage);
// Whether the bytes are well-formed UTF-8 (pure ASCII is).
bool IsWellFormedUtf8(std::string_view bytes);
// A code point (up to 0x10FFFF) appended as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);
