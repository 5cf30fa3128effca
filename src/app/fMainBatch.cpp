// TMainForm: the command line of the first show: files to open and the unattended output jobs.
#include "app/fMain.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uToolbarPlaces.h"
#include "render/uPrintOut.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {
constexpr int32_t BatchWidth = 1400, BatchHeight = 1000;
constexpr double BatchDpi = 96;

// The number of a field, or its default when the field is no number.
double FieldOr(const std::vector<std::string>& fields, size_t i, double def) {
    double v = 0;
    return i < fields.size() && TryStrToFloatInv(fields[i], v) ? v : def;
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

// Tells the job's outcome: an incomplete picture is written but does not count as done.
int32_t OutputExitCode(const TOutputResult& r) {
    if (r.Complete()) return 0;
    std::cerr << r.MissingText() << std::endl;
    return 1;
}
} // namespace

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
    double scale = 0;
    std::vector<std::string> files;
    bool missing = false;
    for (const std::string& p : params) {
        if (StartsWith(p, "--png="))
            png = p.substr(6);
        else if (StartsWith(p, "--dxf="))
            dxf = p.substr(6);
        else if (StartsWith(p, "--selftest="))
            selftest = p.substr(11);
        else if (StartsWith(p, "--scale="))
            scale = std::max(0.0, std::atof(p.substr(8).c_str()));
        else if (std::filesystem::is_regular_file(p))
            files.push_back(p);
        else if (!StartsWith(p, "--")) {
            // An unattended job must not report an empty picture as done.
            if (!png.empty() || !dxf.empty() || !emf.empty() || !selftest.empty()) {
                std::cerr << "A fájl nem található: " << p << std::endl;
                missing = true;
            }
        }
    }
    FBatchPng = !png.empty();
    FBatchJob = !png.empty() || !dxf.empty() || !emf.empty() || !selftest.empty();
    for (const std::string& f : files) OpenFiles({f});
    if (!FMaps.empty()) AfterMapsOpened();
    if (!FBatchJob) return;
    int32_t code = 0;
    if (!selftest.empty()) {
        std::cerr << "A beépített önteszt még nem készült el." << std::endl;
        code = 1;
    } else if (!dxf.empty()) {
        code = FActiveMap ? 1 : 2;
        if (FActiveMap) std::cerr << "A DXF / DWG export még nem készült el." << std::endl;
    } else if (!emf.empty()) {
        if (!FActiveMap || FActiveMap->PrintAreas.empty()) {
            code = 2;
        } else {
            TPrintArea area = *FActiveMap->PrintAreas.front();
            if (scale > 0) {
                area.Width *= area.Scale / scale;
                area.Height *= area.Scale / scale;
                area.Scale = scale;
            }
            TMapDocArray docs;
            for (auto& m : FMaps)
                if (m->Visible && m.get() != FActiveMap) docs.push_back(m.get());
            docs.push_back(FActiveMap);
            try {
                code = OutputExitCode(SaveFrameAsEmf(docs, area, DefaultOutputOptions(), emf));
            } catch (const std::exception& e) {
                std::cerr << e.what() << std::endl;
                code = 1;
            }
        }
    } else {
        if (scale > 0)
            for (auto& m : FMaps)
                if (m->Template) m->Template->mapScale = scale;
        if (FMaps.size() > 1 && std::find(params.begin(), params.end(), "--active0") != params.end())
            SetActiveMap(FMaps.front().get());
        std::string mode = ParamValue("--colormode=");
        for (char& ch : mode)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        const char* modes[] = {"screen", "print", "gray", "mono"};
        if (!mode.empty()) {
            FBatchColorMode = 0;
            for (int32_t i = 0; i < 4; ++i)
                if (mode == modes[i]) FBatchColorMode = i;
            FPrintColors = true;
        }
        if (std::find(params.begin(), params.end(), "--lwscale") != params.end()) FLineWidthByScale = true;
        TPrintArea area;
        // A quarter pixel more, so the pixel count comes out whole either way it is rounded.
        area.Width = (BatchWidth + 0.25) * 25.4 / BatchDpi;
        area.Height = (BatchHeight + 0.25) * 25.4 / BatchDpi;
        TMapDocArray docs;
        TBBox box;
        for (auto& m : FMaps)
            if (m->Visible) {
                docs.push_back(m.get());
                const TBBox b = m->DocumentBounds();
                box.MinX = std::min(box.MinX, b.MinX);
                box.MinY = std::min(box.MinY, b.MinY);
                box.MaxX = std::max(box.MaxX, b.MaxX);
                box.MaxY = std::max(box.MaxY, b.MaxY);
            }
        if (FActiveMap) {
            // The active map is drawn over the others.
            docs.erase(std::remove(docs.begin(), docs.end(), FActiveMap), docs.end());
            docs.push_back(FActiveMap);
        }
        if (box.MinX <= box.MaxX && box.MinY <= box.MaxY) {
            area.Center = TPt{(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2};
            const double fit =
                std::max((box.MaxX - box.MinX) / area.Width, (box.MaxY - box.MinY) / area.Height);
            area.Scale = std::max(1.0, fit * 1000 * 1.05);
        } else {
            area.Center = FViewport->Center;
        }
        std::string center;
        for (const std::string& p : params)
            if (StartsWith(p, "--center=")) center = p.substr(9);
        if (!center.empty()) {
            const std::vector<std::string> f = SplitCommaFields(center);
            area.Center = TPt{FieldOr(f, 0, 0), FieldOr(f, 1, 0)};
            area.Scale = std::max(1.0, FieldOr(f, 2, 500));
        }
        TOutputOptions options = DefaultOutputOptions();
        options.ColorMode = std::max(0, FBatchColorMode);
        options.ScaleLineWidths = FLineWidthByScale;
        options.Dpi = static_cast<int32_t>(BatchDpi);
        options.Transparent = false;
        try {
            code = OutputExitCode(SaveFrameAsPng(docs, area, options, png));
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            code = 1;
        }
    }
    if (code == 0 && (missing || FBatchFailed)) code = 1;
    FBatchExitCode = code;
}
