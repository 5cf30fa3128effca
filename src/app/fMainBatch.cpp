// TMainForm: the command line of the first show: files to open, the script job, the start-up
// notices and the unattended output jobs.
#include "app/fMain.h"
#include "app/selftest/uSelfTestRun.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uDiskCall.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "platform/uToolbarPlaces.h"
#include "raster/uWebMapRender.h"
#include "raster/uWebMapRequest.h"
#include "raster/uWmtsCaps.h"
#include "render/uPngFile.h"
#include "render/uPrintOut.h"
#include "script/uScriptFiles.h"
#include "ui/uDialogs.h"

#include <QPainter>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

namespace {
constexpr int32_t BatchWidth = 1400, BatchHeight = 1000;
constexpr int32_t BatchPpm = 3780; // 96 dpi in pixels per metre

// The number of a field, or its default when the field is no number.
double FieldOr(const std::vector<std::string>& fields, size_t i, double def) {
    double v = 0;
    return i < fields.size() && TryStrToFloatInv(fields[i], v) ? v : def;
}

// A whole number, or 0 when the text is none.
int32_t IntOrZero(const std::string& s) {
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}

// Comma-separated fields; a value in double quotes may hold commas.
std::vector<std::string> SplitCommaFields(const std::string& s) {
    std::vector<std::string> r(1);
    bool quoted = false;
    for (char c : s) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool HasFlag(const std::vector<std::string>& params, const char* flag) {
    return std::find(params.begin(), params.end(), flag) != params.end();
}

// The value of the last argument with the prefix; empty when none.
std::string LastValue(const std::vector<std::string>& params, const char* prefix) {
    std::string v;
    for (const std::string& p : params)
        if (StartsWith(p, prefix)) v = p.substr(std::char_traits<char>::length(prefix));
    return v;
}

// Tells the job's outcome: an incomplete picture is written but does not count as done.
// What a command-line argument names, asked within a deadline: a file on a disk that does not
// answer now (a file server that stopped) is taken as there, and its opening waits for the disk
// and asks; an option is what it was.
TFileProbe ProbeCommandLineFile(const std::string& p, std::string& reason) {
    struct TProbe {
        TFileProbe Probe = fpMissing;
        std::string Reason;
    };
    auto probe = std::make_shared<TProbe>();
    if (!CallWithin(p, DiskLookMs, [probe, p] { probe->Probe = ProbeFileToRead(p, probe->Reason); }))
        return StartsWith(p, "--") ? fpMissing : fpFile;
    reason = probe->Reason;
    return probe->Probe;
}

int32_t OutputExitCode(const std::string& missingText) {
    if (missingText.empty()) return 0;
    std::cerr << missingText << std::flush;
    return 1;
}
} // namespace

bool TMainForm::OpensByKind(const std::string& file) {
    const std::string ext = LowerAscii(std::filesystem::path(file).extension().string());
    for (const char* e : {".velm", ".velmproj", ".dat", ".ibn", ".dxf", ".dwg", ".shp", ".gpkg"})
        if (ext == e) return true;
    return IsGmlPackage(file);
}

void ParseCommandLineWebMap(const std::string& value, TWebMapDef& def) {
    if (value.find("://") == std::string::npos) {
        if (!FindWebMapDef(value, AppSettings.WebMaps.Sources, def)) ResetWebMapDef(def);
        return;
    }
    ResetWebMapDef(def);
    def.Id = "cli";
    def.Name = "parancssor";
    def.Url = value;
    def.ZMax = 24;
    const std::string lower = LowerAscii(value);
    if (StartsWith(lower, "wms:")) {
        def.Kind = wmkWms;
        def.Url = value.substr(4);
        def.Layers = ParamValue("--wmslayers=");
        const int32_t crs = IntOrZero(ParamValue("--wmscrs="));
        def.Crs = crs != 0 ? crs : 3857;
    } else if (StartsWith(lower, "wmts:")) {
        def.Kind = wmkWmts;
        def.Url = value.substr(5);
        TWmtsCaps caps;
        std::string error;
        // A service that cannot be read or applied renders without background.
        if (!FetchWmtsCapabilities(def, WebMapUserAgent(), 20, caps, error) ||
            !ApplyWmtsCapabilities(def, caps, ParamValue("--wmtslayer="), ParamValue("--wmtsset="), "", "",
                                   error))
            ResetWebMapDef(def);
    } else {
        def.Kind = wmkXyz;
    }
}

void TMainForm::RunCommandLine() {
    const std::vector<std::string>& params = CommandLineParams();
    std::string png = ParamValue("--png="), dxf = ParamValue("--dxf="), selftest = ParamValue("--selftest=");
    const std::string emf = ParamValue("--emf=");
    if (!selftest.empty()) {
        // The self-test runs with the factory toolbar layout and leaves the user's in the file.
        SettingsWriteSuppressed = true;
        SavedToolbarPlaces = AppSettings.ToolbarPlaces;
        SavedToolbarCaptions = AppSettings.Toolbar.captions;
        KeepToolbarLayout = true;
        DefaultToolbarPlaces(AppSettings.ToolbarPlaces);
        AppSettings.Toolbar.captions = false;
        ApplyToolbarLayout();
    }
    int32_t scale = 0;
    std::vector<std::string> files, refused;
    bool missing = false;
    for (const std::string& p : params) {
        std::string reason;
        if (StartsWith(p, "--png="))
            png = p.substr(6);
        else if (StartsWith(p, "--dxf="))
            dxf = p.substr(6);
        else if (StartsWith(p, "--selftest="))
            selftest = p.substr(11);
        else if (StartsWith(p, "--scale="))
            scale = std::max(0, IntOrZero(p.substr(8)));
        else if (const TFileProbe probe = ProbeCommandLineFile(p, reason); probe == fpFile)
            files.push_back(p);
        else if (StartsWith(p, "--"))
            continue;
        else if (probe != fpMissing)
            // A folder closed to the user, a loop of links, a folder or a device at the name: no
            // reader is given it, and the user hears why.
            refused.push_back("Megnyitási hiba: A fájl nem nyitható meg: " + p + " (" + reason + ")");
        else if (!png.empty() || !dxf.empty() || !emf.empty() || !selftest.empty()) {
            // An unattended job must not report an empty picture as done.
            std::cerr << "A fájl nem található: " << p << std::endl;
            missing = true;
        }
    }
    FBatchPng = !png.empty();
    FBatchJob = !png.empty() || !dxf.empty() || !emf.empty() || !selftest.empty();
    // Nobody answers a box in an output job; the self-test answers its own.
    SetUnattended(FBatchJob && selftest.empty());
    for (const std::string& text : refused) ReportFileError(text);
    for (const std::string& f : files) OpenCommandLineFile(f);
    if (!FMaps.empty()) AfterMapsOpened();
    RunScriptJob();
    if (!FBatchJob) {
        if (emf.empty()) {
            ShowUpdateResult();
            ShowTemplateMergeNotice();
            StartUpdateCheck();
        }
        QueueAsyncCall(this, [this] { AfterFirstShow(); });
        return;
    }
    int32_t code = 0;
    if (!selftest.empty()) {
        std::error_code ec;
        if (!std::filesystem::path(selftest).has_parent_path() && std::filesystem::is_directory("tests", ec))
            selftest = "tests/" + selftest;
        FSelfTestRunName = selftest;
        // The sections meet the program as a user does, not as an unattended job.
        FBatchJob = false;
        code = RunSelfTest(*this, selftest) ? 0 : 1;
    } else if (!dxf.empty()) {
        code = 2;
        if (FActiveMap) try {
                TDxfExportResult stats;
                ExportDrawing(stats, FActiveMap, dxf);
                code = 0;
            } catch (const std::exception& e) {
                std::cerr << ExceptionText(e) << std::endl;
                code = 1;
            }
    } else if (!emf.empty()) {
        code = RunEmfJob(emf, scale);
    } else {
        code = RunPngJob(png, scale);
    }
    // An error told instead of a box's showing fails the job as one told on standard error does;
    // a file that is missing or does not read is a failure also when it left nothing to output.
    if (code != 1 && (missing || FBatchFailed || UnattendedErrorBoxes() > 0)) code = 1;
    if (code == 0 && FBatchTookNothing) code = 2;
    FBatchExitCode = code;
    SetUnattended(false);
}

void TMainForm::OpenCommandLineFile(const std::string& file) {
    if (OpensByKind(file))
        OpenFiles({file});
    else
        OpenAsMapFile(file);
}

bool TMainForm::OpenAsMapFile(const std::string& file) {
    auto map = LoadMapFile(file);
    if (!map) return false;
    RegisterOpenedMap(std::move(map));
    RememberRecentFile(file);
    return true;
}

void TMainForm::RunScriptJob() {
    const std::string value = ParamValue("--run=");
    const size_t dot = value.find('.');
    if (value.empty()) return;
    const std::string save = ParamValue("--save=");
    // The asked file is missing whatever kept it from being written: a caller that checks the
    // exit code must not take it for done.
    const auto saveMissed = [this, &save](bool told) {
        if (save.empty()) return;
        if (!told) std::cerr << "A térkép nincs mentve: " << save << std::endl;
        FBatchFailed = true;
    };
    if (!FActiveMap || dot == std::string::npos) return saveMissed(false);
    FBatchScript = true;
    bool ok = false;
    std::string error;
    try {
        const std::string text = LoadScriptText(
            (std::filesystem::path(FactoryScriptsFolder()) / (value.substr(0, dot) + ".pas")).string());
        int32_t line = 0;
        ok = RunScript(value, text, value.substr(dot + 1), error, line);
    } catch (const std::exception& e) {
        error = ExceptionText(e);
    }
    FBatchScript = false;
    if (!ok) std::cout << value << ": " << error << std::endl;
    // A script that failed may have left the map half changed: that is not written over a file.
    if (save.empty()) return;
    if (!ok || !FActiveMap) return saveMissed(false);
    // The window's save road: what another program saved meanwhile is not written over unasked.
    if (!SaveMapToFile(FActiveMap, save)) saveMissed(true);
}

int32_t TMainForm::RunEmfJob(const std::string& path, int32_t scale) {
    if (!FActiveMap || FActiveMap->PrintAreas.empty()) return 2;
    TPrintArea area = *FActiveMap->PrintAreas.front();
    if (scale > 0) {
        // The same ground at the new scale.
        area.Width *= area.Scale / scale;
        area.Height *= area.Scale / scale;
        area.Scale = scale;
    }
    try {
        return OutputExitCode(
            SaveFrameAsEmf(VisibleMapsInPaintOrder(), area, DefaultOutputOptions(), path).MissingText());
    } catch (const std::exception& e) {
        std::cerr << ExceptionText(e) << std::endl;
        return 1;
    }
}

int32_t TMainForm::RunPngJob(const std::string& path, int32_t scale) {
    const std::vector<std::string>& params = CommandLineParams();
    if (scale > 0)
        for (auto& m : FMaps)
            if (m->Template) m->Template->mapScale = scale;
    if (FMaps.size() > 1 && HasFlag(params, "--active0")) SetActiveMap(FMaps.front().get());
    FMapControl->setGeometry(0, 0, BatchWidth, BatchHeight);
    FViewport->ClientWidth = BatchWidth;
    FViewport->ClientHeight = BatchHeight;
    ZoomAll();
    if (HasFlag(params, "--zoom2")) FViewport->ZoomAt(4, BatchWidth * 0.5, BatchHeight * 0.25);
    const std::string center = LastValue(params, "--center=");
    if (!center.empty()) {
        const std::vector<std::string> f = SplitCommaFields(center);
        FViewport->Center = TPt{FieldOr(f, 0, 0), FieldOr(f, 1, 0)};
        FViewport->SetScale(FieldOr(f, 2, 500));
    }
    if (HasFlag(params, "--selall")) MiSelectAll(this);
    if (HasFlag(params, "--changes")) FShowChanges = true;
    if (HasFlag(params, "--baseline")) FShowBaseline = true;
    if (HasFlag(params, "--lwscale")) FLineWidthByScale = true;
    if (HasFlag(params, "--nochangearea"))
        AppSettings.Labels.changeArea = false;
    else if (HasFlag(params, "--changearea"))
        AppSettings.Labels.changeArea = true;
    if (HasFlag(params, "--ceased")) MiCeasedLabels(this);
    const std::string mode = LowerAscii(ParamValue("--colormode="));
    if (!mode.empty()) {
        const char* modes[] = {"screen", "print", "gray", "mono"};
        FBatchColorMode = 0;
        for (int32_t i = 0; i < 4; ++i)
            if (mode == modes[i]) FBatchColorMode = i;
        FPrintColors = true;
    }
    if (const std::string angle = LastValue(params, "--pageangle="); !angle.empty()) {
        double a = 0;
        FBatchPageAngle = TryStrToFloatInv(angle, a) ? a : 0;
    }
    if (const std::string web = ParamValue("--webmap="); !web.empty()) {
        ParseCommandLineWebMap(web, FCmdLineWebMapDef);
        FCmdLineWebMap = true;
    }
    for (TMapDoc* m : VisibleMapsInPaintOrder())
        for (const auto& obj : m->Objects)
            if (obj->GetKind() == okRaster) FBatchHasRasters = true;
    try {
        RefreshView(false);
        // A web background still loading gets up to five minutes, a minute at a time.
        for (int32_t i = 0; i < 5 && FWebMapLayer && FWebMapShown && !FWebMapLayer->Complete; ++i) {
            FWebMapLayer->Prefetch(BatchWidth, BatchHeight, *FViewport, 60000);
            InvalidateMap();
            RefreshView(false);
        }
        // The view's painter waits for nothing; what the background still lacks is told here.
        if (FWebMapLayer && FWebMapShown && FWebMapLayer->Drawn && !FWebMapLayer->Complete)
            FViewMissingText += IncompleteWebMapSource(FWebMapLayer->Def).Text + "\n";
        {
            QPainter canvas(&FViewBuffer);
            PaintWebMapBackground(canvas, FViewBuffer.width(), FViewBuffer.height());
        }
        const QImage image = FViewBuffer.convertToFormat(QImage::Format_RGBA8888);
        WritePngFile(path, image.width(), image.height(), BatchPpm, BatchPpm,
                     [&image](int32_t row, uint8_t* rgba) {
                         std::copy_n(image.constScanLine(row), 4 * image.width(), rgba);
                     });
    } catch (const std::exception& e) {
        std::cerr << ExceptionText(e) << std::endl;
        return 1;
    }
    return OutputExitCode(FViewMissingText);
}
