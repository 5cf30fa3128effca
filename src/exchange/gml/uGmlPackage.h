#pragma once
// E-ING data-service packages: zip archives (".zip", or the signed ".asice" container) holding
// exactly one GML member, optionally a "data.json" describing the case and land-register XML
// members. A plain GML file passes through every operation unchanged, so every GML reader works
// on both. Members are unpacked into memory, never onto disk; a member larger than
// PackageMemberLimit (declared or actually inflated) is refused.
// Errors are EGmlPackage with the Hungarian message the user sees; archives are closed in any case.
#include "model/uErrors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCadastre;
struct zip;

class EGmlPackage : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// The largest member unpacked into memory, in bytes (tests lower it).
uint64_t& PackageMemberLimit();

// A package or plain GML file opened once for a reader that asks it several things (the import asks
// for the GML, the case number and the land register): the file is sniffed when the object is made,
// and a package's archive is opened at the first question that needs it and kept, with its member
// list, until the object dies. Each operation answers and throws as its file-name twin below, which
// opens the file anew for every call. One object serves one thread at a time.
class TGmlPackage {
public:
    // Never throws: an archive that cannot be opened throws at the first operation that reads it.
    explicit TGmlPackage(std::string fileName);
    ~TGmlPackage();
    TGmlPackage(const TGmlPackage&) = delete;
    TGmlPackage& operator=(const TGmlPackage&) = delete;

    const std::string& FileName() const { return FFileName; }
    // IsZipPackage of the file as it was when the object was made.
    bool IsZip() const { return FIsZip; }
    std::string Gml(uint64_t maxBytes = UINT64_MAX) const;
    std::string GmlMemberName() const;
    std::vector<std::string> MemberNames() const;
    // Opens the archive whether or not the sniff saw one, as ExtractPackageMember does.
    std::string Member(const std::string& memberName) const;
    std::string CaseNumber() const;
    int32_t ReadLandRegister(TCadastre& cadastre, std::string& warnings) const;

private:
    struct TMember {
        uint64_t Index;
        std::string Name;
    };
    // The open archive; throws the package's open message when it cannot be opened.
    zip* Archive() const;
    const TMember& GmlMember() const;

    std::string FFileName;
    bool FIsZip = false;
    mutable zip* FArchive = nullptr;
    mutable bool FOpenFailed = false;
    mutable std::vector<TMember> FMembers; // non-folder members in archive order, read with the archive
};

// One TGmlPackage per file, in order.
std::vector<std::unique_ptr<TGmlPackage>> OpenGmlPackages(const std::vector<std::string>& files);

// A name test only, for sorting opened files: the extension is ".gml", ".zip" or ".asice" (ASCII
// case ignored).
bool IsGmlPackage(const std::string& fileName);
// The file exists and begins with the zip local-header signature "PK" 03 04; the extension plays
// no part.
bool IsZipPackage(const std::string& fileName);
// The GML text: a package's single ".gml" member unpacked, or a plain file's bytes. maxBytes cuts
// a plain file's read short (a package member is still checked whole against the limit but only
// its first maxBytes bytes are kept).
std::string ExtractPackageGml(const std::string& fileName, uint64_t maxBytes = UINT64_MAX);
// A package's GML member's base name; a plain file's path unchanged. Throws as ExtractPackageGml
// when the package has no or several GML members.
std::string PackageGmlMemberName(const std::string& fileName);
// The names (UTF-8) of every non-folder member in archive order; empty for a plain file.
std::vector<std::string> ListPackageMembers(const std::string& fileName);
// The member whose whole name equals memberName without regard to Unicode case (the first such).
std::string ExtractPackageMember(const std::string& packageName, const std::string& memberName);
// "FADATSZOLG/…/…/…" from the package's name, else the trimmed "UGY.ugyIktatoszam" string of its
// first "data.json"; empty for a plain file or when neither gives one.
std::string ReadPackageCaseNumber(const std::string& fileName);
// Hands every land-register member to the land-register reader and returns the total it reports;
// 0 for a plain file. A member that cannot be unpacked or read adds the line "Földkönyv: %s nem
// olvasható be (%s)" to warnings (lines separated by CR LF) and the other members are still read.
int32_t ReadPackageLandRegister(TCadastre& cadastre, const std::string& fileName, std::string& warnings);

// Unpacks one member of an open archive into memory, with the size limit checked on the size the
// archive declares and on the bytes actually inflated. Stream is handed to the caller afterwards.
class TGmlUnzip {
public:
    // False when the member cannot be opened or read; throws EGmlPackage (naming it and the
    // package) when it is above the limit.
    bool Unpack(zip* archive, uint64_t index, const std::string& memberName, const std::string& packageName,
                uint64_t keepBytes = UINT64_MAX);
    std::string Stream;
};
