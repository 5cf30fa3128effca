// The release signer: packs an install tree into velm_<version>.zip and writes the signed
// manifest velm_update.txt beside it. The private key stays outside the repository.
//   velm_sign_update <install tree> <version> <private key PEM> <output folder>
#include "app/uUpdateRelease.h"
#include "app/uUpdateCheck.h"
#include "model/uFiles.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <install tree> <version> <private key PEM> <output folder>\n", argv[0]);
        return 2;
    }
    const std::string tree = argv[1], version = argv[2], key = argv[3], out = argv[4];
    if (!IsValidVersion(version)) {
        std::fprintf(stderr, "not a version: %s\n", version.c_str());
        return 2;
    }
    const std::string zip = out + "/velm_" + version + ".zip";
    std::string error, manifest;
    if (!ZipInstallTree(tree, zip, error) || !MakeSignedManifest(zip, version, key, manifest, error) ||
        !WriteFileAtomic(out + "/velm_update.txt", manifest, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n%s/velm_update.txt\n", zip.c_str(), out.c_str());
    return 0;
}
