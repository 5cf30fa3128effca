#include "raster/uRasterCache.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {
int64_t FileTimeOf(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
    const auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return -1;
    return static_cast<int64_t>(t.time_since_epoch().count());
}
} // namespace

int32_t TRasterImage::GetState() const {
    if (!Cache) return State;
    std::lock_guard<std::mutex> guard(Cache->Lock);
    return State;
}

bool TRasterImage::WaitReady(int32_t timeoutMs) const {
    const auto start = std::chrono::steady_clock::now();
    while (GetState() == rsLoading) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (timeoutMs <= 0 || waited > std::chrono::milliseconds(timeoutMs)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return GetState() == rsReady;
}

bool TRasterImage::AcquireView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double scale,
                               TRasterView& view) {
    view = TRasterView{};
    if (GetState() != rsReady || Levels.empty()) return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, Width);
    y2 = std::min(y2, Height);
    if (x2 <= x1 || y2 <= y1) return false;
    if (Cache) UseStamp = Cache->Stamp;
    size_t chosen = 0;
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Factor <= scale) chosen = i;
    const TRasterLevel& level = Levels[chosen];
    if (level.Pixels.empty() || level.Width <= 0 || level.Height <= 0) return false;
    view = {level.Pixels.data(), level.Width, level.Height, level.Width, 0, 0, level.Factor};
    return true;
}

TRasterImage* TRasterCache::RequestImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const int64_t fileTime = FileTimeOf(path);
    if (auto it = Images.find(path); it != Images.end()) {
        TRasterImage* img = it->second.get();
        img->UseStamp = Stamp;
        if (img->FileTime == fileTime || img->GetState() == rsLoading) return img;
        std::lock_guard<std::mutex> guard(Lock);
        Images.erase(it);
    }
    auto img = std::make_unique<TRasterImage>();
    img->Path = path;
    img->FileTime = fileTime;
    img->UseStamp = Stamp;
    img->Cache = this;
    img->State = rsFailed;
    img->ErrorText =
        fileTime < 0 ? "A fájl nem található: " + path : "A raszterkép nem olvasható be: " + path;
    std::lock_guard<std::mutex> guard(Lock);
    return Images.emplace(path, std::move(img)).first->second.get();
}

void TRasterCache::Clear() {
    std::lock_guard<std::mutex> guard(Lock);
    Images.clear();
}

TRasterCache& RasterCache() {
    static TRasterCache cache;
    return cache;
}
