/*
 * Loads one WMS picture at a time on a worker thread and hands it to the thread that draws.
 * Request stores the wanted box, the worker waits for a pause, downloads and decodes without
 * holding Lock, then leaves the picture in Fresh, from where TakePicture moves it to Current.
 * State runs from 0 (nothing to do) through 1 (waiting) and 2 (downloading) to 3 (loaded) or 4
 * (failed). Generation changes with the source and RequestCounter with each accepted request,
 * which lets the worker recognise an outdated result. Lock guards the shared fields but not
 * Current, so the methods that touch it must be called from one thread.
 */
#include "raster/uWmsImage.h"
#include "model/uErrors.h"

#include "platform/uAsyncCalls.h"
#include "platform/uTickClock.h"
#include "platform/uWorkerThread.h"
#include "raster/uWebMapRequest.h"

#include <algorithm>
#include <chrono>

namespace {
// 64 MiB.
constexpr int32_t MaxPictureBytes = 67108864;
}

// Allows one hundredth of a view pixel at the edges for rounding, and a resolution within a factor
// of 1.5: for vRes = 3, r may be 2 to 4.5.
bool WmsPictureCovers(const TWmsExtent& e, double r, const TWmsExtent& v, double vRes) {
    const double t = vRes * 0.01;
    return e.MinX <= v.MinX + t && e.MinY <= v.MinY + t && e.MaxX >= v.MaxX - t && e.MaxY >= v.MaxY - t &&
           vRes / 1.5 <= r && r <= vRes * 1.5;
}

TWmsLoader::TWmsLoader() {
    AddTickListener(this, [this] {
        std::lock_guard guard(Lock);
        WakeEvent.notify_all();
    });
    Worker = std::make_unique<TWorkerThread>([this] { WorkerLoop(); });
}

TWmsLoader::~TWmsLoader() {
    {
        std::lock_guard guard(Lock);
        ShuttingDown = true;
        Worker->Terminated = true;
        // Set under Lock, so the worker cannot miss it between testing its condition and going to
        // sleep.
        WakeSet = true;
    }
    WakeEvent.notify_all();
    // The worker goes before the two removals, because while running it could still queue another
    // call on this object.
    Worker.reset();
    RemoveTickListener(this);
    RemoveAsyncCalls(this);
}

// The caller holds Lock. The new Generation makes the worker drop a download already under way,
// and waiters are woken because State 0 counts as idle.
void TWmsLoader::ClearLocked(bool hasSource) {
    HasSource = hasSource;
    ++Generation;
    ++Changes;
    Fresh.reset();
    State = 0;
    Error.clear();
    AuthRefused = false;
    IdleEvent.notify_all();
}

void TWmsLoader::SetSource(const TWebMapDef& def) {
    const std::string key = WebMapSourceKey(def);
    {
        std::lock_guard guard(Lock);
        // An unchanged source keeps its picture and any running download. The password is compared
        // on its own, so correcting it alone starts afresh and clears AuthRefused.
        if (HasSource && key == SourceKey && def.Password == Source.Password) {
            Source = def;
            return;
        }
        ClearLocked(true);
        Source = def;
        SourceKey = key;
    }
    Current.reset();
}

void TWmsLoader::Reset() {
    {
        std::lock_guard guard(Lock);
        ClearLocked(false);
        Source = TWebMapDef();
        SourceKey.clear();
    }
    Current.reset();
}

// The pointer stays valid until a later call takes a newer picture or the source is changed or
// reset. CheckImage calls this too and can therefore replace the picture.
const TWmsPicture* TWmsLoader::TakePicture() {
    std::unique_ptr<TWmsPicture> taken;
    {
        std::lock_guard guard(Lock);
        taken = std::move(Fresh);
    }
    if (taken) Current = std::move(taken);
    return Current.get();
}

// Returns 0 when the current picture serves the view, 1 when a fitting one is on its way, 2 when
// access was refused or a fitting request failed less than RetryDelay ago, and 3 when the caller
// should request one.
int32_t TWmsLoader::CheckImage(const TWmsExtent& view, double viewRes) {
    if (const TWmsPicture* p = TakePicture();
        p && p->RequestWidth > 0 &&
        WmsPictureCovers({p->MinX, p->MinY, p->MaxX, p->MaxY}, p->Resolution(), view, viewRes))
        return 0;
    std::lock_guard guard(Lock);
    if (AuthRefused) return 2;
    if (State != 0 && ReqWidth > 0 &&
        WmsPictureCovers(Req, (Req.MaxX - Req.MinX) / ReqWidth, view, viewRes)) {
        if (State == 1 || State == 2) return 1;
        if (State == 4 && TickMs() < StateTime + RetryDelay) return 2;
    }
    return 3;
}

// Replaces a request still waiting and restarts the pause, so a quick series of calls ends in one
// download. During a download it sets State back to 1, and the worker serves the new box
// afterwards.
void TWmsLoader::Request(double minX, double minY, double maxX, double maxY, int32_t width, int32_t height) {
    {
        std::lock_guard guard(Lock);
        if (!HasSource || AuthRefused) return;
        Req = {minX, minY, maxX, maxY};
        ReqWidth = width;
        ReqHeight = height;
        ++RequestCounter;
        State = 1;
        StateTime = TickMs();
        WakeSet = true;
    }
    WakeEvent.notify_all();
}

void TWmsLoader::CancelRequest() {
    std::lock_guard guard(Lock);
    // A download already running is not stopped; its picture still arrives.
    if (State == 1) State = 0;
    IdleEvent.notify_all();
}

void TWmsLoader::WorkerLoop() {
    while (!ShuttingDown) {
        const TTickMark looked = MarkTicks();
        int64_t wait = 1000;
        TWebMapDef src;
        TWmsExtent ext;
        int32_t w = 0, h = 0, counter = 0, generation = 0;
        bool took = false;
        std::string agent;
        int32_t timeOut = 20;
        {
            std::lock_guard guard(Lock);
            if (ShuttingDown) break;
            WakeSet = false;
            if (State == 1) {
                // With a pause of 300 ms and 100 ms gone, left is 200 and becomes the time to
                // sleep.
                const int64_t left = StateTime + RequestPause - TickMs();
                if (left > 0) {
                    wait = left;
                } else {
                    // Copied under Lock, so the long download can run without it while the setters
                    // stay usable.
                    src = Source;
                    ext = Req;
                    w = ReqWidth;
                    h = ReqHeight;
                    counter = RequestCounter;
                    generation = Generation;
                    agent = UserAgent;
                    timeOut = TimeOut;
                    State = 2;
                    ++Downloads;
                    took = true;
                }
            }
        }
        if (!took) {
            bool notify = false;
            {
                std::lock_guard guard(Lock);
                // Once the retry delay is over, one change notice goes out so that the owner can
                // look again and get 3 from CheckImage. RetryNotified keeps it from repeating.
                if (State == 4 && !RetryNotified && !AuthRefused && !ShuttingDown &&
                    TickMs() >= StateTime + RetryDelay) {
                    RetryNotified = true;
                    ++Changes;
                    notify = true;
                }
            }
            if (notify) NotifyChange();
            std::unique_lock lock(Lock);
            WaitTicks(lock, WakeEvent, looked, wait, [&] { return WakeSet || ShuttingDown.load(); });
            continue;
        }

        std::unique_ptr<TWmsPicture> pic;
        std::string errorText;
        int32_t status = 0;
        try {
            const std::string url = WmsGetMapUrl(src, ext.MinX, ext.MinY, ext.MaxX, ext.MaxY, w, h);
            std::string body;
            if (!FetchWebMapUrl(src, url, agent, timeOut, body, status, MaxPictureBytes)) status = 0;
            if (ShuttingDown) break;
            if (status == 200 && !body.empty()) {
                auto p = std::make_unique<TWmsPicture>();
                bool decoded = true;
                try {
                    DecodeImageBytes(body, p->Pixels, p->Width, p->Height);
                } catch (...) {
                    decoded = false;
                }
                if (!decoded || p->Width < 2 || p->Height < 2) {
                    errorText = NotImageText(body);
                } else {
                    p->MinX = ext.MinX;
                    p->MinY = ext.MinY;
                    p->MaxX = ext.MaxX;
                    p->MaxY = ext.MaxY;
                    p->RequestWidth = w;
                    p->RequestHeight = h;
                    pic = std::move(p);
                }
            } else {
                errorText = HttpStatusText(status);
            }
        } catch (const std::exception& e) {
            // Nothing may escape the thread function, as that would end the program; the exception
            // becomes the error text instead.
            pic.reset();
            errorText = ExceptionText(e);
        }
        {
            std::lock_guard guard(Lock);
            // Waiters wake up but need Lock to test their condition, so they see the State set
            // further down.
            IdleEvent.notify_all();
            // The source changed meanwhile, so the result belongs to the old one. A newer request
            // with State 1 is left for the next round.
            if (generation != Generation) {
                if (State == 2) State = 0;
                continue;
            }
            const bool got = pic != nullptr;
            if (got) {
                Fresh = std::move(pic);
                Error.clear();
            } else {
                Error = errorText;
                // Blocks further requests until the source or its password changes, so a wrong
                // password is not sent again and again.
                if (status == 401 || status == 403) AuthRefused = true;
            }
            ++Changes;
            // If a newer request came in during the download, the picture is still offered, but
            // State stays with that request.
            if (counter == RequestCounter) {
                State = got ? 3 : 4;
                StateTime = TickMs();
                RetryNotified = false;
            }
        }
        NotifyChange();
    }
}

void TWmsLoader::NotifyChange() {
    {
        std::lock_guard guard(Lock);
        // Changes that come before the queued call has run share that one call.
        if (NotifyQueued || ShuttingDown) return;
        NotifyQueued = true;
    }
    QueueAsyncCall(this, [this] {
        std::function<void(TWmsLoader*)> onChange;
        {
            std::lock_guard guard(Lock);
            // Cleared before the handler runs, so a change made meanwhile queues a new call. The
            // handler is copied and called without Lock, which lets it use the loader's own
            // methods.
            NotifyQueued = false;
            onChange = OnChange;
        }
        if (onChange) onChange(this);
    });
}

// Loaded and failed both count as idle, so the caller still has to check which it was.
bool TWmsLoader::WaitIdle(int32_t timeoutMs) {
    return WaitUntilDone(
        Lock, IdleEvent, timeoutMs, [this] { return State != 1 && State != 2; }, true);
}

// Drops the handler and the queued calls first, so the owner is not called back during the wait.
// False means the worker is still running and the object must stay alive.
bool TWmsLoader::Shutdown(int32_t timeoutMs) {
    {
        std::lock_guard guard(Lock);
        ShuttingDown = true;
        OnChange = nullptr;
        Worker->Terminated = true;
        WakeSet = true;
    }
    WakeEvent.notify_all();
    RemoveAsyncCalls(this);
    return WaitUntilDone(
        Lock, IdleEvent, timeoutMs, [this] { return Worker->Finished.load(); }, false);
}

std::string TWmsLoader::ErrorText() const {
    std::lock_guard guard(Lock);
    return Error;
}
// Grows with a change of source, a finished download and an expired retry delay, so a caller can
// poll it instead of using the handler.
int32_t TWmsLoader::ChangeCounter() const {
    std::lock_guard guard(Lock);
    return Changes;
}
// A call already queued uses the handler set at the time it runs; an empty function turns the
// notices off.
void TWmsLoader::SetOnChange(std::function<void(TWmsLoader*)> onChange) {
    std::lock_guard guard(Lock);
    OnChange = std::move(onChange);
}
void TWmsLoader::SetUserAgent(const std::string& userAgent) {
    std::lock_guard guard(Lock);
    UserAgent = userAgent;
}
// Also applies to a failure already recorded, because the delay is added at each check.
void TWmsLoader::SetRetryDelay(int32_t ms) {
    std::lock_guard guard(Lock);
    RetryDelay = ms;
}

TWmsLoader* GetWmsLoader() {
    // The call queue and the clock's listeners must outlive the holder below, which uses them at exit.
    RemoveAsyncCalls(nullptr);
    RemoveTickListener(nullptr);
    struct THolder {
        TWmsLoader* Loader = new TWmsLoader();
        ~THolder() {
            // A worker stuck in a download after 300 ms still uses the object, so it is then left
            // allocated and the program can exit without waiting.
            if (Loader->Shutdown(300)) delete Loader;
        }
    };
    static THolder holder;
    return holder.Loader;
}
