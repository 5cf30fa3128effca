#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);
// Strict: any character outside the alphabet, a misplaced "=" or a length that is not a multiple of
// four gives false and an empty result.
bool DecodeBase64(std::string_view text, std::string& bytes);
