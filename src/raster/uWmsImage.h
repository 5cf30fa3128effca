#pragma once
// The program-wide loader of WMS pictures: one GetMap image per view, fetched on one worker thread
// once the view has been still for a moment, kept in memory only. The composer asks on every
// composition whether the picture covers the view, requests a new one when it does not, and keeps
// drawing the old one meanwhile.
#include "platform/uWebMap.h"
#include "raster/uRasterFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TWorkerThread;

class TWmsPicture {
public:
    TPixelArray Pixels;
    int32_t Width = 0, Height = 0;                 // decoded
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0; // requested, in the source's Crs
    int32_t RequestWidth = 0, RequestHeight = 0;
    double Resolution() const { return RequestWidth > 0 ? (MaxX - MinX) / RequestWidth : 0; }
};

struct TWmsExtent {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// E with resolution r covers V with resolution v within a hundredth of a view pixel and a factor
// of 1.5 of the resolution.
bool WmsPictureCovers(const TWmsExtent& e, double r, const TWmsExtent& v, double vRes);

class TWmsLoader {
public:
    TWmsLoader();
    ~TWmsLoader();
    TWmsLoader(const TWmsLoader&) = delete;
    TWmsLoader& operator=(const TWmsLoader&) = delete;

    // GUI thread.
    void SetSource(const TWebMapDef& def);
    void Reset();
    // 0 = the current picture covers the view; 1 = a covering request waits or loads; 2 = do not
    // ask now (refused credentials, or a covering request failed less than the retry delay ago);
    // 3 = a new request is needed.
    int32_t CheckImage(const TWmsExtent& view, double viewRes);
    void Request(double minX, double minY, double maxX, double maxY, int32_t width, int32_t height);
    // The newest finished picture, owned by the loader (valid until the next call of the GUI thread).
    const TWmsPicture* TakePicture();
    void CancelRequest();
    bool WaitIdle(int32_t timeoutMs);
    bool Shutdown(int32_t timeoutMs);

    std::string ErrorText() const;
    int32_t ChangeCounter() const;
    int32_t DownloadCount() const { return Downloads.load(); }

    void SetOnChange(std::function<void(TWmsLoader*)> onChange);
    void SetUserAgent(const std::string& userAgent);
    void SetRetryDelay(int32_t ms);

private:
    void WorkerLoop();
    void ClearLocked(bool hasSource);
    void NotifyChange();

    mutable std::mutex Lock;
    std::condition_variable WakeEvent;
    bool WakeSet = false;
    std::condition_variable IdleEvent;
    std::unique_ptr<TWorkerThread> Worker;
    TWebMapDef Source;
    bool HasSource = false;
    std::string SourceKey;
    int32_t Generation = 0;
    std::unique_ptr<TWmsPicture> Current; // GUI thread only
    std::unique_ptr<TWmsPicture> Fresh;   // handed over under the lock
    TWmsExtent Req;
    int32_t ReqWidth = 0, ReqHeight = 0;
    int32_t RequestCounter = 0;
    int32_t State = 0; // 0 idle, 1 requested, 2 loading, 3 done, 4 failed
    int64_t StateTime = 0;
    std::string Error;
    bool AuthRefused = false;
    int32_t Changes = 0;
    std::atomic<int32_t> Downloads{0};
    bool NotifyQueued = false;
    std::function<void(TWmsLoader*)> OnChange;
    std::string UserAgent = "VELM";
    int32_t TimeOut = 20;
    int32_t RequestPause = 300;
    std::atomic<bool> ShuttingDown{false};
    int32_t RetryDelay = 30000;
    bool RetryNotified = false;
};

// Created on first use; at program end it gets 300 ms and stays allocated when still busy.
TWmsLoader* GetWmsLoader();
