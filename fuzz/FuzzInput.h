#pragma once
// Fuzz input reaches the readers the way a user's file does: through a file on disk.
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

inline void WriteFuzzBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view FuzzBytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file of this process's own in the temporary folder ($TMPDIR), rewritten for every input.
inline std::string WriteFuzzFile(const char* extension, const uint8_t* data, size_t size) {
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("velm_fuzz_" + std::to_string(::getpid()))).string();
    const std::string name = base + extension;
    WriteFuzzBytes(name, FuzzBytes(data, size));
    return name;
}

// For targets whose readers and savers leave files beside the input (the backup of a refused
// settings file, saved copies): a folder of this process's own, emptied when the input is done, so
// that every save, which lists its folder for crashed saves' temporaries, sees it as the first
// input did. Saves skip the disk flush: nothing a fuzzer checks depends on it, and on a busy disk
// it alone would set the pace.
class TFuzzScratch {
public:
    TFuzzScratch() : Folder(MakeFolder()) { Clear(); }
    ~TFuzzScratch() { Clear(); }
    TFuzzScratch(const TFuzzScratch&) = delete;
    TFuzzScratch& operator=(const TFuzzScratch&) = delete;

    std::string Path(std::string_view name) const { return Folder + "/" + std::string(name); }
    std::string Write(std::string_view name, const uint8_t* data, size_t size) const {
        const std::string path = Path(name);
        WriteFuzzBytes(path, FuzzBytes(data, size));
        return path;
    }

private:
    static std::string MakeFolder() {
        static const std::string folder = [] {
            const std::string f =
                (std::filesystem::temp_directory_path() / ("velm_fuzz_scratch_" + std::to_string(::getpid())))
                    .string();
            std::filesystem::create_directories(f);
            SaveSysCalls().Fsync = [](int) { return 0; };
            return f;
        }();
        return folder;
    }
    void Clear() const {
        std::vector<std::filesystem::path> left;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec))
            left.push_back(it->path());
        for (const std::filesystem::path& p : left) std::filesystem::remove_all(p, ec);
    }

    const std::string Folder;
};

// The parts of an input that stands for several files, split at FuzzPartMark (scripts/fuzz.sh joins
// the seed files so); missing parts are empty.
inline constexpr std::string_view FuzzPartMark = "\n--VELM-FUZZ-PART--\n";
inline std::vector<std::string_view> SplitFuzzParts(const uint8_t* data, size_t size, size_t parts) {
    std::string_view rest = FuzzBytes(data, size);
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        const size_t at = rest.find(FuzzPartMark);
        if (at == std::string_view::npos) break;
        out.push_back(rest.substr(0, at));
        rest.remove_prefix(at + FuzzPartMark.size());
    }
    out.push_back(rest);
    out.resize(parts);
    return out;
}

// A file with the given name in this process's temporary folder, holding bytes (removed when
// bytes is empty, so a missing part is a missing file).
inline std::string WriteFuzzSibling(const std::string& name, std::string_view bytes) {
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("velm_fuzz_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(base);
    const std::string path = base + "/" + name;
    std::error_code ec;
    if (bytes.empty()) {
        std::filesystem::remove(path, ec);
        return path;
    }
    WriteFuzzBytes(path, bytes);
    return path;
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
