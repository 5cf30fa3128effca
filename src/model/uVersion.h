#pragma once
// The program's name and version as shown to the user and written into files.
inline constexpr const char* AppName = "VELM";
inline constexpr const char* AppVersion = "0.1.0";
// The product's web site, named in the documents the program writes and the root of the update
// addresses. A reserved name that resolves nowhere until the product has an address of its own.
inline constexpr const char* AppWebSite = "https://velm.invalid";
