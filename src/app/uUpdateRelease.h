#pragma once
// The release side of updates: an install tree packed with its permission bits and the signed
// manifest that describes the package. Used by the release signer program, never by the program.
#include <string>

// Packs every file and folder under folder into a new zip at zipPath, names relative with "/",
// each file with its Unix mode. Symbolic links are refused. False with error on failure.
bool ZipInstallTree(const std::string& folder, const std::string& zipPath, std::string& error);
// The manifest of the package file (its name, size and SHA-512) for version, signed with the
// Ed25519 private key of the PEM file keyFile.
bool MakeSignedManifest(const std::string& packagePath, const std::string& version,
                        const std::string& keyFile, std::string& manifest, std::string& error);
