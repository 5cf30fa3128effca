// The TIFF reader on hostile files: header, directory, layout, georeference and the blocks of both
// corners decoded. The input lives in an anonymous in-memory file that the reader opens by path.
#include "raster/uRasterFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("velm_fuzz_tiff", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    try {
        TTiffSource src(path);
        // Blocks up to the reader's 32 Mpx budget are sound but take seconds each under the
        // sanitizers; the tests cover the large ones. At most 512 x 512 pixels from each corner.
        if (int64_t(src.BlockWidth) * src.BlockHeight > 4 << 20) return 0;
        const int32_t w = std::min(src.Width, 512), h = std::min(src.Height, 512);
        std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
        src.ReadRegion(0, 0, w, h, px.data(), w);
        src.ReleaseCache();
        src.ReadRegion(src.Width - w, src.Height - h, w, h, px.data(), w);
    } catch (const std::exception&) {
        // Refusals are expected; crashes, leaks and hangs are what the fuzzer looks for.
    }
    return 0;
}
