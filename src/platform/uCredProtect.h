#pragma once
// Protection of stored passwords: AES-256-GCM under a random key of this user, kept in a file
// readable by its owner only (mode 0600) beside the settings file and made once on first use.
// Stored form: "2:" followed by the Base64 of the 12-byte nonce, the ciphertext and the 16-byte tag.
// Nothing here logs or reports a password or the key.
#include <string>

// The file holding the key, beside the settings file.
inline constexpr const char* SecretKeyFileName = "titkos_kulcs.bin";
std::string SecretKeyFile();

// The stored form of a password; '' for an empty text and when protection fails.
std::string ProtectSecretText(const std::string& plain);
// True with the password for a text made by this user's key, true with '' for ''; false with '' for
// anything else (another scheme such as "1:", damaged text, another user's key). Never throws.
bool UnprotectSecretText(const std::string& stored, std::string& plain);
