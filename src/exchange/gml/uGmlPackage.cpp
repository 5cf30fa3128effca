/*
 * Reads GML text, member names, the case number and land-register data out of a zip package, or
 * the GML out of a plain file, with the result held in memory. TGmlPackage looks at the first
 * bytes once when made, and that answer steers most later calls. Archive() opens the zip on first
 * need and fills the member list, so it must run before FArchive or FMembers is used. A chosen
 * member then goes through TGmlUnzip::Unpack, which applies the byte and tag limits while
 * inflating. The free functions at the end do the same through a temporary package object.
 */
#include "exchange/gml/uGmlPackage.h"
#include "model/uErrors.h"

#include "model/uCadastre.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <zip.h>

namespace {
// Large enough for any delivery of a settlement, small enough that a forged size cannot exhaust memory.
constexpr uint64_t DefaultMemberLimit = 1ull << 30;
// A packed member expands to at most MaxPackRatio times its packed size (deflate reaches about
// 1000:1 only on bombs; real GML and land-register XML stay far below 20:1), or MinPackedLimit
// bytes, whichever is more; and it holds at most four tags per packed byte (or MinNodeLimit): real
// packages hold under one. Both keep a small package from building a parse tree of gigabytes.
constexpr uint64_t MaxPackRatio = 64;
constexpr uint64_t MinPackedLimit = 16ull << 20;
constexpr uint64_t MinNodeLimit = 1ull << 20;

std::string BaseName(std::string_view name) {
    return std::string(BaseNameOf(name));
}

// Works on the base name, so a dot in a folder name does not count. The dot stays in the result
// and letters are lowered: "x/Map.GML" gives ".gml", "x.y/map" gives an empty string.
std::string ExtensionOf(std::string_view name) {
    const std::string base = BaseName(name);
    const size_t dot = base.rfind('.');
    return dot == std::string::npos ? std::string() : LowerAscii(std::string_view(base).substr(dot));
}

std::string ReadFileHead(const std::string& fileName, uint64_t maxBytes) {
    // UINT64_MAX means the whole file. It must be handled before the buffer below is made, because
    // that buffer is allocated at the full maxBytes.
    if (maxBytes == UINT64_MAX) {
        std::string content;
        if (!ReadFileBytes(fileName, content))
            throw EGmlPackage(fmt::format("A GML állomány nem olvasható: {}", fileName));
        return content;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!f) throw EGmlPackage(fmt::format("A GML állomány nem olvasható: {}", fileName));
    std::string content(static_cast<size_t>(maxBytes), '\0');
    // Cuts the buffer to what was really read; otherwise a file shorter than maxBytes would end in
    // zero bytes.
    content.resize(std::fread(content.data(), 1, content.size(), f.get()));
    return content;
}

// "FADATSZOLG" and three "-digits" groups at the start of the name; empty when any is missing.
std::string CaseNumberFromName(const std::string& base) {
    if (base.size() < 10 || !SameTextAscii(std::string_view(base).substr(0, 10), "FADATSZOLG")) return {};
    // The prefix is written in capitals whatever case the file uses, and text after the third
    // group is ignored: "fadatszolg-12-2024-7_x.zip" gives "FADATSZOLG/12/2024/7".
    std::string out = "FADATSZOLG";
    size_t i = 10;
    for (int group = 0; group < 3; ++group) {
        if (i >= base.size() || base[i] != '-') return {};
        size_t j = ++i;
        while (j < base.size() && base[j] >= '0' && base[j] <= '9') ++j;
        if (j == i) return {};
        out += '/';
        out.append(base, i, j - i);
        i = j;
    }
    return out;
}

std::string CaseNumberFromJson(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // With exceptions switched off, bad JSON comes back as a discarded value. The type checks that
    // follow matter for the same reason: get<std::string>() throws on a value that is not a
    // string, so a numeric case number gives an empty result instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    const auto ugy = j.find("UGY");
    if (ugy == j.end() || !ugy->is_object()) return {};
    const auto no = ugy->find("ugyIktatoszam");
    if (no == ugy->end() || !no->is_string()) return {};
    return Trim(no->get<std::string>());
}
} // namespace

// Hands out a reference to one value shared by the whole process. An assignment through it counts
// for every later Unpack, also in packages already open.
uint64_t& PackageMemberLimit() {
    static uint64_t limit = DefaultMemberLimit;
    return limit;
}

namespace {
// The ratio takes over from the floor at 256 KiB packed: 100 KiB may grow to 16 MiB, 1 MiB to 64
// MiB. The general limit is applied last, so it wins even when set below the floor. The overflow
// test keeps a huge packed size from wrapping round to a small limit.
uint64_t PackedMemberLimit(uint64_t packedBytes) {
    const uint64_t byRatio =
        packedBytes > UINT64_MAX / MaxPackRatio ? UINT64_MAX : packedBytes * MaxPackRatio;
    return std::min(PackageMemberLimit(), std::max(MinPackedLimit, byRatio));
}

// The floor of 1048576 tags holds up to 256 KiB packed; 1 MiB packed allows 4194304.
uint64_t PackedNodeLimit(uint64_t packedBytes) {
    return std::max(MinNodeLimit, packedBytes > UINT64_MAX / 4 ? UINT64_MAX : packedBytes * 4);
}
} // namespace

bool TGmlUnzip::Unpack(zip_t* archive, uint64_t index, const std::string& memberName,
                       const std::string& packageName, uint64_t keepBytes) {
    Stream.clear();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0) return false;
    // A stored member does not expand, so the ratio has no meaning for it. It gets the general
    // byte limit and no tag limit, as does a member whose packed size or method the archive does
    // not give.
    const bool packed = (st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD) &&
                        st.comp_method != ZIP_CM_STORE;
    const uint64_t limit = packed ? PackedMemberLimit(st.comp_size) : PackageMemberLimit();
    const uint64_t nodeLimit = packed ? PackedNodeLimit(st.comp_size) : UINT64_MAX;
    const auto tooLarge = [&] {
        return EGmlPackage(fmt::format("A csomag állománya túl nagy (legfeljebb {} bájt lehet): {} ({})",
                                       limit, memberName, BaseName(packageName)));
    };
    // Refuses by the declared size before anything is inflated. A caller keeping no more than the
    // limit passes here, since the loop below stops at keepBytes.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit && keepBytes > limit) throw tooLarge();
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!f) return false;
    // Reserving the smallest of the three keeps a false declared size from claiming memory beyond
    // the limit.
    if (st.valid & ZIP_STAT_SIZE) Stream.reserve(static_cast<size_t>(std::min({st.size, limit, keepBytes})));
    char buf[1 << 16];
    uint64_t tags = 0;
    // The declared size may lie: the inflated bytes are counted as they come, and so are the tags,
    // each of which costs the XML reader a node.
    while (Stream.size() < keepBytes) {
        const zip_int64_t n = zip_fread(f.get(), buf, sizeof buf);
        // On a read error Stream still holds the part inflated so far, so callers must not use it
        // after false.
        if (n < 0) return false;
        if (n == 0) break;
        const uint64_t take = std::min<uint64_t>(static_cast<uint64_t>(n), keepBytes - Stream.size());
        if (Stream.size() + take > limit) throw tooLarge();
        // Every "<" counts, closing tags included: "<a>x</a>" adds two. Only the bytes that are
        // kept are searched.
        tags += static_cast<uint64_t>(std::count(buf, buf + take, '<'));
        if (tags > nodeLimit)
            throw EGmlPackage(
                fmt::format("A csomag állományában túl sok az XML elem (legfeljebb {} lehet): {} ({})",
                            nodeLimit, memberName, BaseName(packageName)));
        Stream.append(buf, static_cast<size_t>(take));
    }
    return true;
}

bool IsGmlPackage(const std::string& fileName) {
    const std::string ext = ExtensionOf(fileName);
    return ext == ".gml" || ext == ".zip" || ext == ".asice";
}

bool IsZipPackage(const std::string& fileName) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    // A missing or unreadable file counts as plain here, so the error surfaces later, when its
    // content is read.
    if (!f) return false;
    char head[4];
    return std::fread(head, 1, 4, f.get()) == 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 &&
           head[3] == 4;
}

// FFileName is declared before FIsZip in the class, so it is already filled when the test reads
// it. Swapping the two declarations would test an empty name.
TGmlPackage::TGmlPackage(std::string fileName)
    : FFileName(std::move(fileName)), FIsZip(IsZipPackage(FFileName)) {}

TGmlPackage::~TGmlPackage() {
    // Nothing is ever changed in the archive, so it is dropped without writing. The pointer is
    // null when no question needed the archive.
    if (FArchive) zip_discard(FArchive);
}

zip_t* TGmlPackage::Archive() const {
    if (FArchive) return FArchive;
    const auto refused = [&] {
        return EGmlPackage(
            fmt::format("A csomag nem nyitható meg (sérült zip-állomány?): {}", BaseName(FFileName)));
    };
    // A failed open is not retried: the answer would only differ if the file changed meanwhile.
    if (FOpenFailed) throw refused();
    int err = 0;
    FArchive = zip_open(FFileName.c_str(), ZIP_RDONLY, &err);
    if (!FArchive) {
        FOpenFailed = true;
        throw refused();
    }
    const zip_int64_t n = zip_get_num_entries(FArchive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(FArchive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) continue;
        std::string s = name;
        if (s.empty() || s.back() == '/' || s.back() == '\\') continue;
        // The archive's own index is stored because skipped folders shift positions: with "a/" and
        // "a/b.gml", the GML is first in the list but has index 1.
        FMembers.push_back({static_cast<uint64_t>(i), std::move(s)});
    }
    return FArchive;
}

const TGmlPackage::TMember& TGmlPackage::GmlMember() const {
    Archive();
    // Counts on past the first match so that the message can give the number found. The returned
    // reference stays valid for the object's life, because the list is filled only once.
    int count = 0;
    const TMember* first = nullptr;
    for (const TMember& m : FMembers)
        if (ExtensionOf(m.Name) == ".gml" && count++ == 0) first = &m;
    if (count == 0) throw EGmlPackage(fmt::format("A csomagban nincs GML állomány: {}", BaseName(FFileName)));
    if (count > 1)
        throw EGmlPackage(
            fmt::format("A csomagban {} GML állomány van (csak egy lehet): {}", count, BaseName(FFileName)));
    return *first;
}

std::string TGmlPackage::Gml(uint64_t maxBytes) const {
    if (!FIsZip) return ReadFileHead(FFileName, maxBytes);
    // This call also opens the archive, which is why FArchive can be used directly below.
    const TMember& m = GmlMember();
    TGmlUnzip unzip;
    if (!unzip.Unpack(FArchive, m.Index, m.Name, FFileName, maxBytes))
        throw EGmlPackage(fmt::format("A csomag GML állománya nem bontható ki: {}", BaseName(FFileName)));
    // The move is needed: a member of a local object is not moved by a plain return, and the whole
    // text would be copied.
    return std::move(unzip.Stream);
}

std::string TGmlPackage::GmlMemberName() const {
    if (!FIsZip) return FFileName;
    return BaseName(GmlMember().Name);
}

std::vector<std::string> TGmlPackage::MemberNames() const {
    std::vector<std::string> out;
    if (!FIsZip) return out;
    Archive();
    for (const TMember& m : FMembers) out.push_back(m.Name);
    return out;
}

std::string TGmlPackage::Member(const std::string& memberName) const {
    Archive();
    for (const TMember& m : FMembers) {
        // Compares the full stored name with its folders, so "data.json" does not find
        // "docs/data.json"; CaseNumber compares base names instead.
        if (!SameTextUnicode(m.Name, memberName)) continue;
        TGmlUnzip unzip;
        if (!unzip.Unpack(FArchive, m.Index, memberName, FFileName))
            throw EGmlPackage(
                fmt::format("A csomag állománya nem bontható ki: {} ({})", memberName, BaseName(FFileName)));
        return std::move(unzip.Stream);
    }
    throw EGmlPackage(
        fmt::format("A csomagban nincs ilyen állomány: {} ({})", memberName, BaseName(FFileName)));
}

std::string TGmlPackage::CaseNumber() const {
    if (!FIsZip) return {};
    // The file name is tried first, which spares opening the archive when it holds the number.
    std::string no = CaseNumberFromName(BaseName(FFileName));
    if (!no.empty()) return no;
    Archive();
    for (const TMember& m : FMembers) {
        if (!SameTextAscii(BaseName(m.Name), "data.json")) continue;
        TGmlUnzip unzip;
        // The first match decides, even if it yields nothing; later ones are not tried. A failed
        // unpack gives an empty number, but a member above a limit still throws.
        return unzip.Unpack(FArchive, m.Index, m.Name, FFileName)
                   ? CaseNumberFromJson(std::move(unzip.Stream))
                   : std::string();
    }
    return {};
}

int32_t TGmlPackage::ReadLandRegister(TCadastre& cadastre, std::string& warnings) const {
    warnings.clear();
    if (!FIsZip) return 0;
    std::string source = CaseNumber();
    if (source.empty()) source = BaseName(FFileName);
    int32_t total = 0;
    // Needed although CaseNumber ran above: it returns without opening the archive when the file
    // name gave the number, and the list would then be empty.
    Archive();
    for (const TMember& m : FMembers) {
        const std::string base = BaseName(m.Name);
        if (!IsCadastreFileName(base)) continue;
        try {
            TGmlUnzip unzip;
            if (!unzip.Unpack(FArchive, m.Index, m.Name, FFileName))
                throw EGmlPackage(
                    fmt::format("A csomag állománya nem bontható ki: {} ({})", m.Name, BaseName(FFileName)));
            total += ReadCadastreXml(cadastre, unzip.Stream,
                                     IsNeighbourCadastreFile(base) ? fszSzomszed : fszValtozasi, source);
        } catch (const EVelmError& e) {
            // Problems with one member end here as a warning line, limit errors included, as
            // EGmlPackage derives from EVelmError. Failure to open the archive happens outside the
            // try and reaches the caller.
            if (!warnings.empty()) warnings += "\r\n";
            warnings += fmt::format("Földkönyv: {} nem olvasható be ({})", base, ExceptionText(e));
        }
    }
    return total;
}

std::string ExtractPackageGml(const std::string& fileName, uint64_t maxBytes) {
    // The temporary lives until the result is made, then closes its archive. Several questions
    // about one file are cheaper on a single TGmlPackage.
    return TGmlPackage(fileName).Gml(maxBytes);
}

std::string PackageGmlMemberName(const std::string& fileName) {
    return TGmlPackage(fileName).GmlMemberName();
}

std::vector<std::string> ListPackageMembers(const std::string& fileName) {
    return TGmlPackage(fileName).MemberNames();
}

std::string ExtractPackageMember(const std::string& packageName, const std::string& memberName) {
    return TGmlPackage(packageName).Member(memberName);
}

std::string ReadPackageCaseNumber(const std::string& fileName) {
    return TGmlPackage(fileName).CaseNumber();
}

int32_t ReadPackageLandRegister(TCadastre& cadastre, const std::string& fileName, std::string& warnings) {
    return TGmlPackage(fileName).ReadLandRegister(cadastre, warnings);
}

std::vector<std::unique_ptr<TGmlPackage>> OpenGmlPackages(const std::vector<std::string>& files) {
    std::vector<std::unique_ptr<TGmlPackage>> packages;
    packages.reserve(files.size());
    // Held by pointer because a TGmlPackage can be neither copied nor moved. A file that cannot be
    // opened still gets its entry, so positions match those in files.
    for (const std::string& f : files) packages.push_back(std::make_unique<TGmlPackage>(f));
    return packages;
}
