#pragma once
// Writes small zip archives for tests: entries with their content and Unix mode.
#include <zip.h>

#include <string>
#include <vector>

struct TestZipEntry {
    std::string Name; // a trailing "/" makes a folder entry
    std::string Content;
    unsigned Mode = 0100644; // the Unix type and permission bits stored with the entry
};

inline bool WriteTestZip(const std::string& path, const std::vector<TestZipEntry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const TestZipEntry& e : entries) {
        zip_int64_t i = -1;
        if (!e.Name.empty() && e.Name.back() == '/') {
            i = zip_dir_add(z, e.Name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* s = zip_source_buffer(z, e.Content.data(), e.Content.size(), 0);
            i = zip_file_add(z, e.Name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (i < 0) zip_source_free(s);
        }
        if (i < 0) {
            zip_discard(z);
            return false;
        }
        const unsigned mode = e.Name.back() == '/' ? 040755 : e.Mode;
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(mode) << 16);
    }
    return zip_close(z) == 0;
}
