#pragma once
// One reader run in a process of its own, for bench/bench_memory_readers.sh: the script takes the
// peak resident size and the time from /usr/bin/time; the run prints the heap the finished map holds
// (every other allocation of the import freed), so that the peak can be set against the map's size.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

// Bytes the allocator hands out now: small blocks and mapped large ones.
inline double HeapInUse() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

inline double ResidentMiB(const char* field = "VmRSS:") {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string f = field;
    while (std::getline(in, line))
        if (line.rfind(f, 0) == 0) return std::stod(line.substr(f.size())) / 1024;
    return 0;
}

// The line the script reads: objects, the map's heap and the resident size grown by the import.
inline void PrintMapSize(size_t objects, double heapBefore, double rssBefore) {
    std::printf("objects %zu map-heap-MiB %.1f rss-growth-MiB %.1f\n", objects,
                (HeapInUse() - heapBefore) / 1048576, ResidentMiB() - rssBefore);
}
