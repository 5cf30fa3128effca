/*
 * Puts together small OpenDocument packages from XML fragments and opens finished packages to look
 * inside. A test wraps its fragments with OdtContent and OdtStyles and passes the results to
 * WriteOdt, which adds the manifest and a thumbnail and hands the list to WriteTestZip. ZipMember
 * and ZipEntries then read a package back through libzip, one for a member's bytes, the other for
 * the order and compression of the entries.
 */
#pragma once
// Small OpenDocument templates for tests: a text or spreadsheet package with the given body,
// automatic styles and styles member, and reading members back from a written package.
#include "support/TestZip.h"

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

// Both root elements take their namespaces from here, so a fragment may use these prefixes in
// content and styles alike; another prefix has to be declared here first.
inline const char* OdtRootAttrs() {
    return "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\"";
}

// content.xml of a text document: body holds the paragraphs of office:text.
inline std::string OdtContent(const std::string& body, const std::string& autoStyles = "") {
    // Fragments go in unescaped, so the caller must escape "&" and "<" in texts.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") +
           OdtRootAttrs() + "><office:automatic-styles>" + autoStyles +
           "</office:automatic-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document-content>";
}

inline std::string OdtStyles(const std::string& inner) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles ") +
           OdtRootAttrs() + ">" + inner + "</office:document-styles>";
}

// Fixed text: it names the text media type even when WriteOdt is given another mimetype.
inline const char* OdtManifest() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"/\" "
           "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
           "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
           "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
           "<manifest:file-entry manifest:full-path=\"Thumbnails/thumbnail.png\" "
           "manifest:media-type=\"image/png\"/>"
           "</manifest:manifest>";
}

// A text template with content, styles, manifest and a thumbnail.
inline bool WriteOdt(const std::string& path, const std::string& content, const std::string& styles = "",
                     const std::string& mimetype = "application/vnd.oasis.opendocument.text") {
    std::vector<TestZipEntry> e;
    // OpenDocument expects this member first in the package, so it is pushed before the rest. An
    // empty mimetype leaves it out.
    if (!mimetype.empty()) e.push_back({"mimetype", mimetype});
    e.push_back({"content.xml", content});
    // The member is present even without styles given, then as a bare root element.
    e.push_back({"styles.xml", styles.empty() ? OdtStyles("") : styles});
    e.push_back({"META-INF/", ""});
    e.push_back({"META-INF/manifest.xml", OdtManifest()});
    // Three letters stand in for the picture; they do not decode as an image.
    e.push_back({"Thumbnails/thumbnail.png", "png"});
    return WriteTestZip(path, e);
}

// One member of a zip file; "" when absent.
inline std::string ZipMember(const std::string& path, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    // A package that cannot be opened gives the same "" as an absent or an empty member.
    if (!z) return {};
    std::string out;
    zip_stat_t st;
    // The name must match in full and in case, folder included, as in "META-INF/manifest.xml". The
    // size is the uncompressed one.
    if (zip_stat(z, name.c_str(), 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, name.c_str(), 0);
        out.resize(st.size);
        if (f) {
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    // Closes the archive without writing anything back, so reading leaves the package untouched.
    zip_discard(z);
    return out;
}

// Method is the zip compression number: 0 for stored, 8 for deflated.
struct ZipEntryInfo {
    std::string Name;
    uint16_t Method;
};
inline std::vector<ZipEntryInfo> ZipEntries(const std::string& path) {
    std::vector<ZipEntryInfo> out;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return out;
    // Runs in archive order, so a test can check that mimetype comes first; folder entries such as
    // "META-INF/" are listed too.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // The name belongs to the archive, so it is copied into the string before zip_discard
        // frees it.
        out.push_back({st.name, st.comp_method});
    }
    zip_discard(z);
    return out;
}
