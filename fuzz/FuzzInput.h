#pragma once
// Fuzz input reaches the readers the way a user's file does: through a file on disk.
#include "model/uErrors.h"
#include "model/uMapDoc.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A file of this process's own in the temporary folder ($TMPDIR), rewritten for every input.
inline std::string WriteFuzzFile(const char* extension, const uint8_t* data, size_t size) {
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("velm_fuzz_" + std::to_string(::getpid()))).string();
    const std::string name = base + extension;
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

// The input read as a map file; false when the reader refuses it (as it may).
inline bool LoadFuzzMap(TMapDoc& doc, const uint8_t* data, size_t size, std::string& file) {
    file = WriteFuzzFile(".velm", data, size);
    try {
        doc.LoadMapXml(file);
        return true;
    } catch (const EVelmError&) {
        return false;
    }
}

// The bundled sample map, read once: the setting expressions and smart texts are tried in.
inline TMapDoc& SampleDoc() {
    static TMapDoc doc;
    static const bool loaded = (doc.LoadMapXml(VELM_FUZZ_SAMPLE_MAP), true);
    (void)loaded;
    return doc;
}
