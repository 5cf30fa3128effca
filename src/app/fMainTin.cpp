// TMainForm: the terrain commands the TIN tools call back when their selection is finished:
// creating TINs from boundary polygons, cleaning them, switching their triangles back on,
// recomputing them and drawing their contour sets. Each change is one undo step.
#include "app/fMain.h"

#include "app/uUpdateCheck.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "surface/fContourCreate.h"
#include "surface/fTinClean.h"
#include "surface/fTinCreate.h"
#include "surface/fTinImport.h"
#include "surface/uContour.h"
#include "surface/uTin.h"
#include "surface/uTin2dm.h"
#include "surface/uTinDae.h"
#include "surface/uTinDense.h"
#include "surface/uTinExchange.h"
#include "surface/uTinIfc.h"
#include "surface/uTinLandXml.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// Carries out the terrain commands: TINs are created, cleaned, switched back on, recomputed,
// contoured, imported and exported. The tools hand over their finished selection through two
// callbacks, and RunTinTool passes it on by tool number. Commands that need settings get them from
// a dialog run by RunTinDialog, which the self-test answers by itself. Creation, cleaning and
// recomputation work out their results first and push one undo step only if there is something to
// write. TinStatus reports the outcome.
std::string ReplaceLineBreaks(std::string text, const std::string& with) {
    std::string out;
    for (char c : text)
        if (c == '\n')
            out += with;
        else
            out += c;
    return out;
}

// A box with the command's caption.
void CaptionBox(QWidget* parent, const std::string& caption, const std::string& text,
                QMessageBox::Icon icon = QMessageBox::Warning) {
    QMessageBox box(icon, Q(caption), Q(text), QMessageBox::NoButton, parent);
    box.addButton("OK", QMessageBox::AcceptRole);
    ExecModal(box);
}

void WarnBox(QWidget* parent, const std::string& caption, const std::string& text) {
    CaptionBox(parent, caption, text);
}

// Objects of other kinds are dropped, so an empty result means that no TIN was selected. The map
// keeps owning the objects; the list must not be used after they are deleted.
std::vector<TTinEnt*> TinsOf(const TEditObjList& objects) {
    std::vector<TTinEnt*> tins;
    for (TMapObject* o : objects)
        if (auto* t = dynamic_cast<TTinEnt*>(o)) tins.push_back(t);
    return tins;
}

// Clone returns the base type. A TIN clones to a TIN, so the cast holds, and the released pointer
// goes straight to its new owner.
std::unique_ptr<TTinEnt> CloneTin(const TTinEnt& tin) {
    return std::unique_ptr<TTinEnt>(static_cast<TTinEnt*>(tin.Clone().release()));
}

} // namespace

void TMainForm::WireTinCommands() {
    // Creation has a callback of its own because it receives boundary polygons, while the other
    // tools hand over TINs.
    FTools->OnTinCreate = [this](const TEditObjList& polygons) { CreateTins(polygons); };
    FTools->OnTinCommand = [this](const TEditObjList& tins) { RunTinTool(tins); };
    ConnectCommand("acTinImport", [this] { MiTinImport(this); });
}

// Writes one TIN to a file, the extension choosing the format. The TIN is only read, so there is
// no undo step and no refresh of the views.
void TMainForm::ExportTin(const TEditObjList& tins) {
    TMapDoc* doc = FActiveMap;
    if (!doc || tins.empty()) return;
    const std::string caption = "TIN exportálása";
    if (tins.size() > 1) {
        TinStatus(caption + ": egyszerre egy TIN exportálható, jelöljön ki egyet.");
        if (!FSelfTest)
            CaptionBox(this, caption, "Egyszerre egy TIN exportálható. Jelöljön ki egyet.",
                       QMessageBox::Information);
        return;
    }
    const auto* tin = dynamic_cast<const TTinEnt*>(tins[0]);
    if (!tin) return;

    std::string path, ext;
    if (FSelfTest) {
        path = TinFileTestName;
        ext = TinExportExtension(path, 1);
    } else {
        TFileDialogRequest request;
        request.Name = "TinExportDialog";
        request.Title = caption;
        request.Filter = TinExportFilter;
        request.Save = true;
        request.Folder = DocumentFolder(doc);
        request.File = TinExportFileName(tin->Name);
        // Filters are numbered from 1, so an index not set yet is raised to 1. The chosen one is
        // remembered for the next export only after the dialog was accepted.
        int32_t filter = std::max(FTinExportFilterIndex, 1);
        const std::vector<std::string> chosen = ::AskFileNames(this, request, filter);
        if (chosen.empty()) return;
        FTinExportFilterIndex = filter;
        const std::string& name = chosen[0];
        ext = TinExportExtension(name, filter);
        // With .xml as the extension to write, "hill" becomes "hill.xml" and "hill.v2" becomes
        // "hill.v2.xml", while "hill.XML" stays as typed because the comparison ignores case.
        const std::string own = std::filesystem::path(name).extension().string();
        path = LowerAscii(own) == ext ? name : name + ext;
        // The dialog asked about the name it was given; the extended one is asked about here.
        std::error_code ec;
        if (path != name && std::filesystem::exists(path, ec) &&
            MessageDlg(this, "A(z) \"" + path + "\" fájl már létezik. Felülírja?", mtConfirmation,
                       mbYes | mbNo) != mrYes)
            return;
    }

    bool ok = false;
    std::string text, error;
    int32_t skipped = 0;
    // Puts the message together even after a failed write; the test of ok further down then
    // reports the error and this text is not shown.
    auto meshText = [&](const char* format, int32_t triangles, int32_t nodes) {
        text = fmt::sprintf("%s (%s): %d háromszög, %d csomópont (%s).", caption, format, triangles, nodes,
                            path);
    };
    if (ext == ".xml") {
        TTinLandXmlResult r;
        ok = WriteLandXmlFile(*doc, *tin, path, GetProgramVersion(), r);
        meshText("LandXML", r.TriangleCount, r.NodeCount);
        skipped = r.SkippedCount;
        error = r.ErrorText;
    } else if (ext == ".ifc") {
        TTinIfcResult r;
        ok = WriteIfcTinFile(*doc, *tin, path, GetProgramVersion(), r);
        meshText("IFC", r.TriangleCount, r.NodeCount);
        skipped = r.SkippedCount;
        error = r.ErrorText;
    } else if (ext == ".dae") {
        TTinDaeResult r;
        ok = WriteDaeTinFile(*doc, *tin, path, GetProgramVersion(), r);
        meshText("COLLADA", r.TriangleCount, r.NodeCount);
        skipped = r.SkippedCount;
        error = r.ErrorText;
    } else if (ext == ".txt") {
        TTinDenseResult r;
        {
            TWaitCursor wait;
            ok = WriteTinDenseFile(*doc, *tin, path, r);
        }
        // This format holds points instead of triangles, so it has a message of its own and does
        // not go through meshText.
        text = fmt::sprintf("%s (sűrített pontlista): %d eredeti és %d sűrített pont (%s).", caption,
                            r.SourceCount, r.AddedCount, path);
        if (r.UnsplitEdges > 0)
            text += fmt::sprintf(" %d háromszögoldalt nem sikerült biztosítani.", r.UnsplitEdges);
        if (r.MergedPoints > 0)
            text += fmt::sprintf(" %d azonos helyű (egymás fölötti) pont kimaradt.", r.MergedPoints);
        skipped = r.SkippedTriangles;
        error = r.Error;
    } else {
        // An extension not matched above ends up here, which makes 2DM the fallback format.
        T2dmExportResult r;
        ok = Write2dmFile(*doc, *tin, path, r);
        meshText("2DM", r.TriangleCount, r.NodeCount);
        skipped = r.SkippedCount;
        error = r.ErrorText;
    }
    if (!ok) {
        TinStatus(caption + ": " + error);
        if (!FSelfTest)
            CaptionBox(this, caption, "Az exportálás nem sikerült: " + error, QMessageBox::Critical);
        return;
    }
    if (skipped > 0) text += fmt::sprintf(" %d háromszög kimaradt (hiányzó magasság).", skipped);
    TinStatus(text);
}

void TMainForm::MiTinImport(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc* doc = FActiveMap;
    const std::string caption = "TIN importálása";
    std::string path;
    if (FSelfTest) {
        path = TinFileTestName;
    } else {
        TFileDialogRequest request;
        request.Name = "TinImportDialog";
        request.Title = caption;
        request.Filter = TinImportFilter;
        request.Folder = DocumentFolder(doc);
        int32_t filter = 1;
        const std::vector<std::string> chosen = ::AskFileNames(this, request, filter);
        if (chosen.empty()) return;
        path = chosen[0];
    }
    int32_t tinLayer = -1, pointLayer = -1;
    std::string name;
    {
        // The form lives only in this block: the layers and the name are copied out, and the form
        // is gone before the import begins.
        TTinImportForm form(this);
        form.Prepare(*doc, path);
        if (RunTinDialog(form, TinImportTestHook, TinImportTestResult, "tinimport") != mrOK) return;
        tinLayer = form.TinLayerNo();
        pointLayer = form.PointLayerNo();
        name = form.TinName();
    }
    // A negative number stands for no layer. The test also covers an OK that came from the
    // self-test's preset and not from the form.
    if (tinLayer < 0 || pointLayer < 0) return;

    T2dmImportResult r;
    bool ok = false;
    {
        // The wait cursor ends with this block, so the message boxes below appear with the normal
        // one.
        TWaitCursor wait;
        ok = ImportTinFile(*doc, path, tinLayer, pointLayer, name, r);
    }
    if (!ok) {
        TinStatus(caption + ": " + r.ErrorText);
        if (!FSelfTest)
            CaptionBox(this, caption, "Az importálás nem sikerült: " + r.ErrorText, QMessageBox::Critical);
        return;
    }
    // A single TIN is reported by name, which needs r.Tin; otherwise the message gives the number
    // of TINs.
    std::string text =
        r.TinIds.size() == 1 && r.Tin
            ? fmt::sprintf("%s: %s, %d háromszög, %d új pont, %d meglévő pont.", caption, r.Tin->Name,
                           r.TriangleCount, r.NewPoints, r.ExistingPoints)
            : fmt::sprintf("%s: %d TIN, %d háromszög, %d új pont, %d meglévő pont.", caption,
                           static_cast<int>(r.TinIds.size()), r.TriangleCount, r.NewPoints, r.ExistingPoints);
    if (r.Quads > 0) text += fmt::sprintf(" %d négyszög két háromszögre bontva.", r.Quads);
    if (r.Unsupported > 0) text += fmt::sprintf(" %d nem támogatott elem kimaradt.", r.Unsupported);
    if (r.Faulty > 0)
        text += fmt::sprintf(" %d hibás vagy elfajuló (nulla alapterületű) elem kimaradt.", r.Faulty);
    if (!r.UnitText.empty())
        text +=
            fmt::sprintf(" A fájl hosszegysége (%s) ismeretlen: a koordináták átszámítás nélkül, méterként "
                         "kerültek be.",
                         r.UnitText);
    DocChanged(this);
    ZoomToObjects(doc, r.TinIds);
    TinStatus(text);
    // A plain success stays in the status panel. The box appears when elements were left out or
    // the length unit was not recognised, as the user has to know of these.
    if (!FSelfTest && (r.Unsupported > 0 || r.Faulty > 0 || !r.UnitText.empty()))
        WarnBox(this, caption, text);
}

// Under the self-test the text also goes to the log, where it takes the place of the boxes that
// are not shown then.
void TMainForm::TinStatus(const std::string& text) {
    SetStatusPanel(3, text);
    if (FSelfTest) FSelfTestLog.push_back("     " + text);
}

// For a user this is a plain modal call. Under the self-test the hook fills the dialog, a snapshot
// is taken and the preset result answers it. A preset other than mrOK counts as Cancel, so an
// unset result can never start a change.
int32_t TMainForm::RunTinDialog(QDialog& dialog, const std::function<void(QDialog&)>& hook,
                                int32_t presetResult, const std::string& snapshotName) {
    if (!FSelfTest) return ExecModal(dialog);
    if (hook) hook(dialog);
    dialog.show();
    // A window just shown is not painted until its events are handled; without this call the
    // snapshot could be empty.
    QCoreApplication::processEvents();
    SnapshotWindow(&dialog, snapshotName);
    dialog.hide();
    return presetResult == mrOK ? mrOK : mrCancel;
}

// Several tools share one callback, so the number of the current tool tells which command was
// finished. The tool must therefore still be the active one when this runs; other numbers do
// nothing.
void TMainForm::RunTinTool(const TEditObjList& tins) {
    switch (FTools->Tool) {
    case 68:
        CleanTins(tins);
        break;
    case 69:
        EnableTinTriangles(tins);
        break;
    case 70:
        RecomputeTins(tins);
        break;
    case 71:
        CreateContoursForTins(tins);
        break;
    case 80:
        ExportTin(tins);
        break;
    default:
        break;
    }
}

// Builds all polygons first and adds the TINs afterwards, so a run in which each build fails
// pushes no undo step. A failed polygon does not hold back the others: with three polygons and one
// failure, two TINs are added and the faulty elements of the third are selected.
void TMainForm::CreateTins(const TEditObjList& polygons) {
    TMapDoc* doc = FActiveMap;
    if (!doc || polygons.empty()) return;
    TTinBuildOptions options;
    int32_t target = -1;
    std::string name;
    {
        TTinCreateForm form(this);
        form.Prepare(*doc, static_cast<int32_t>(polygons.size()));
        if (RunTinDialog(form, TinCreateTestHook, TinCreateTestResult, "tinform") != mrOK) return;
        form.GetOptions(options);
        target = form.TargetLayer();
        name = form.TinName();
    }
    if (target < 0) return;

    // Both lists run parallel to polygons; the index links a polygon to its outcome in the loops
    // below, so their order must not change.
    std::vector<TTinBuildResult> results(polygons.size());
    std::vector<bool> built(polygons.size());
    bool anyBuilt = false;
    TTinBuildSources sources(*doc);
    for (size_t i = 0; i < polygons.size(); ++i) {
        built[i] = BuildTinFromPolygon(*doc, polygons[i], options, results[i], sources);
        anyBuilt = anyBuilt || built[i];
    }

    int32_t tinCount = 0, triangles = 0, duplicates = 0, outside = 0, bare = 0, bareLines = 0;
    if (anyBuilt) {
        doc->PushUndo(EditToolName(65), false);
        const TTinNameScope names(*doc);
        for (size_t i = 0; i < polygons.size(); ++i) {
            if (!built[i]) continue;
            const TTinBuildResult& r = results[i];
            auto tin = std::make_unique<TTinEnt>();
            tin->Layer = target;
            // The TINs share the one name typed in the form. Each name is asked for only after the
            // previous TIN went into the map, so that UniqueTinName can see it and keep them
            // apart.
            tin->Name = doc->UniqueTinName(name, nullptr);
            tin->Tris = r.Triangles;
            // Tris holds three entries for a triangle and Off one flag: 12 entries give 4 flags.
            // They all start as false, which means switched on.
            tin->Off.assign(tin->Tris.size() / 3, false);
            // The settings and the Id of the polygon stay with the TIN, because RecomputeTin later
            // gets no options besides the TIN itself.
            tin->Mode = options.Mode;
            tin->PointLayers = options.PointLayers;
            tin->BreakLayers = options.BreakLayers;
            tin->SelOnly = options.SelOnly;
            tin->SelPoints = options.SelPoints;
            tin->SelBreaks = options.SelBreaks;
            tin->SrcId = polygons[i]->Id;
            // The map takes over the TIN here and the local pointer is empty afterwards, so only
            // the returned pointer may be used.
            TMapObject* added = doc->AddObject(std::move(tin));
            doc->AfterObjectChanged(added, false);
            ++tinCount;
            triangles += static_cast<int32_t>(r.Triangles.size() / 3);
            duplicates += r.Duplicates;
            outside += r.BreaklinesOutside;
            bare += r.BarePointsSkipped;
            bareLines += r.BreaklinesBare;
        }
        doc->SetModified(true);
    }

    std::string errors;
    if (!std::all_of(built.begin(), built.end(), [](bool b) { return b; })) {
        // The old selection gives way to the elements that caused the failures: points without
        // height and crossing breaklines. An Id that is not found is passed over.
        doc->ClearSelection();
        for (size_t i = 0; i < polygons.size(); ++i) {
            if (built[i]) continue;
            if (!errors.empty()) errors += '\n';
            errors += results[i].Message;
            for (const TIdArray* ids : {&results[i].PointsWithoutZ, &results[i].CrossingBreaklines})
                for (int32_t id : *ids)
                    if (TMapObject* o = doc->FindById(id)) o->SetSelected(true);
        }
    }

    std::string status = fmt::sprintf("TIN létrehozása: %d TIN, %d háromszög.", tinCount, triangles);
    if (duplicates > 0) status += fmt::sprintf(" %d azonos helyű pont kimaradt.", duplicates);
    if (outside > 0) status += fmt::sprintf(" %d, a területből kilógó törésvonal kimaradt.", outside);
    if (bare > 0) status += fmt::sprintf(" %d pontszám és magasság nélküli technikai pont kimaradt.", bare);
    if (bareLines > 0)
        status +=
            fmt::sprintf(" %d törésvonal kimaradt (pontszám és magasság nélküli töréspont).", bareLines);
    const bool failed = !std::all_of(built.begin(), built.end(), [](bool b) { return b; });
    // The messages stand on separate lines for the box; in the one-line status they are joined
    // with semicolons.
    if (failed) status += " Hiba: " + ReplaceLineBreaks(errors, "; ") + " (a hibás elemek kijelölve).";
    TinStatus(status);
    if (failed && !FSelfTest)
        WarnBox(this, EditToolName(65),
                errors + "\n\nA magasság nélküli pontok, illetve a metsző törésvonalak kijelölve.");
    DocChanged(nullptr);
    SelectionChanged(nullptr);
}

void TMainForm::CleanTins(const TEditObjList& objects) {
    TMapDoc* doc = FActiveMap;
    const std::vector<TTinEnt*> tins = TinsOf(objects);
    if (!doc || tins.empty()) return;
    {
        TTinCleanForm form(this);
        form.Prepare(TinCleanRules(), static_cast<int32_t>(tins.size()));
        if (RunTinDialog(form, TinCleanTestHook, TinCleanTestResult, "tinclean") != mrOK) return;
        // The rules are written back to where the form got them from, so the next cleaning starts
        // with the same settings. Cancel leaves them as they were.
        form.GetRules(TinCleanRules());
    }
    // The rules are tried on clones, and the map is touched only if a triangle would really be
    // switched off. The clones keep the order of tins, so equal indexes belong together.
    std::vector<std::unique_ptr<TTinEnt>> copies;
    int32_t switched = 0, changed = 0;
    for (TTinEnt* tin : tins) {
        copies.push_back(CloneTin(*tin));
        const int32_t n = CleanTin(*doc, *copies.back(), TinCleanRules());
        // If three TINs give 5, 0 and 2, switched becomes 7 and changed becomes 2.
        switched += n;
        if (n > 0) ++changed;
    }
    if (switched > 0) {
        doc->PushUndo(EditToolName(68), false);
        const TTinNameScope names(*doc);
        for (size_t i = 0; i < tins.size(); ++i) {
            // A TIN with the same flags as before is left alone and keeps its shading.
            if (copies[i]->Off == tins[i]->Off) continue;
            tins[i]->Off = copies[i]->Off;
            // The shading belongs to the old state of the triangles, so it has to be dropped
            // whenever Off or Tris changes.
            tins[i]->Shade.reset();
            doc->AfterObjectChanged(tins[i], true);
        }
        doc->SetModified(true);
        TinStatus(fmt::sprintf("TIN tisztítás: %d háromszög kikapcsolva (%d TIN).", switched, changed));
    } else {
        TinStatus("TIN tisztítás: nincs a szabályok szerint kikapcsolandó háromszög.");
    }
    DocChanged(nullptr);
    SelectionChanged(nullptr);
}

void TMainForm::EnableTinTriangles(const TEditObjList& objects) {
    TMapDoc* doc = FActiveMap;
    const std::vector<TTinEnt*> tins = TinsOf(objects);
    if (!doc || tins.empty()) return;
    // Counted first so that no empty undo step is pushed when all triangles are on already.
    int32_t off = 0;
    for (const TTinEnt* tin : tins) off += CountDisabledTriangles(*tin);
    if (off == 0) {
        TinStatus("TIN háromszögek visszakapcsolása: nincs kikapcsolt háromszög.");
        return;
    }
    doc->PushUndo(EditToolName(69), false);
    int32_t on = 0;
    const TTinNameScope names(*doc);
    for (TTinEnt* tin : tins) {
        on += EnableAllTriangles(*tin);
        tin->Shade.reset();
        doc->AfterObjectChanged(tin, true);
    }
    doc->SetModified(true);
    TinStatus(fmt::sprintf("TIN háromszögek visszakapcsolása: %d háromszög bekapcsolva.", on));
    DocChanged(nullptr);
    SelectionChanged(nullptr);
}

// Rebuilds each TIN on a clone and takes over the ones that succeeded. A failed TIN keeps its old
// triangles and leaves an empty slot in copies, while its message is collected for the report.
void TMainForm::RecomputeTins(const TEditObjList& objects) {
    TMapDoc* doc = FActiveMap;
    if (!doc) return;
    const std::vector<TTinEnt*> tins = TinsOf(objects);
    std::vector<std::unique_ptr<TTinEnt>> copies(tins.size());
    std::string errors;
    int32_t done = 0;
    TTinBuildSources sources(*doc);
    for (size_t i = 0; i < tins.size(); ++i) {
        auto copy = CloneTin(*tins[i]);
        TTinBuildResult result;
        if (RecomputeTin(*doc, *copy, result, sources)) {
            copies[i] = std::move(copy);
            ++done;
        } else {
            if (!errors.empty()) errors += "; ";
            errors += result.Message;
        }
    }
    if (done > 0) {
        doc->PushUndo(EditToolName(70), false);
        const TTinNameScope names(*doc);
        for (size_t i = 0; i < tins.size(); ++i) {
            if (!copies[i]) continue;
            // Tris and Off are taken over together: there is one flag for each triangle, and the
            // rebuilt TIN may have a different number of them.
            tins[i]->Tris = copies[i]->Tris;
            tins[i]->Off = copies[i]->Off;
            tins[i]->Shade.reset();
            doc->AfterObjectChanged(tins[i], true);
        }
        doc->SetModified(true);
    }
    // A selection without a TIN passes through the loops without effect and gets a request to
    // select one, instead of a silent end.
    if (tins.empty()) {
        TinStatus("TIN újraszámítása: jelölje ki a TIN-t.");
    } else {
        std::string status = fmt::sprintf("TIN újraszámítása: %d TIN.", done);
        if (!errors.empty()) status += " Hiba: " + errors;
        TinStatus(status);
        if (!errors.empty() && !FSelfTest) WarnBox(this, EditToolName(70), errors);
    }
    DocChanged(nullptr);
}

// Gives a contour set to each TIN that has none yet and has a usable triangle with heights. One
// dialog serves all of them, with a common height range and the same settings. TINs that already
// have a set get it selected, and those without usable triangles are only counted.
void TMainForm::CreateContoursForTins(const TEditObjList& objects) {
    TMapDoc* doc = FActiveMap;
    const std::vector<TTinEnt*> tins = TinsOf(objects);
    if (!doc || tins.empty()) return;
    doc->ClearSelection();
    int32_t existing = 0, skipped = 0;
    // The range starts reversed, so the first TIN replaces both ends: TINs from 102 to 130 and
    // from 95 to 118 give 95 to 130. The infinities never reach the dialog, because an empty work
    // list returns before it.
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    std::string caption;
    std::vector<TTinEnt*> work;
    // Looked up by the Id of the TIN; this keeps a repeated command from putting a second set on
    // the same TIN.
    const auto sets = ContoursOfTins(*doc);
    for (TTinEnt* tin : tins) {
        if (const auto found = sets.find(tin->Id); found != sets.end()) {
            TContourEnt* set = found->second;
            set->SetSelected(true);
            ++existing;
            continue;
        }
        TTinStats stats;
        ComputeTinStatistics(stats, *doc, *tin);
        // Usable triangles less those without height: 10 usable ones of which 10 have no height
        // leave 0, and there is nothing to draw contours on.
        if (stats.Usable - stats.NoZTriangles <= 0) {
            ++skipped;
            continue;
        }
        work.push_back(tin);
        lowest = std::min(lowest, stats.ZMin);
        highest = std::max(highest, stats.ZMax);
        // At most three names are listed. With five TINs the caption becomes the first three names
        // followed by "… (5 TIN)".
        if (work.size() <= 3) caption += (caption.empty() ? "" : ", ") + tin->Name;
    }
    if (work.size() > 3) caption = fmt::sprintf("%s … (%d TIN)", caption, int(work.size()));
    if (work.empty()) {
        TinStatus(existing > 0 ? fmt::sprintf("Szintvonalrajz: %d már megvolt (kijelölve).", existing)
                               : std::string("Szintvonalrajz: a TIN-nek nincs bekapcsolt, magassággal bíró "
                                             "háromszöge."));
        SelectionChanged(nullptr);
        InvalidateMap();
        return;
    }
    int32_t major = 0, minor = 0;
    // The layers proposed in the dialog are found from the layer of the first TIN; the form's
    // choice replaces them after OK.
    FindContourLayers(*doc, work.front()->Layer, major, minor);
    double start = 0, interval = 0;
    int32_t count = 0;
    bool smooth = true;
    {
        TContourCreateForm form(this);
        form.Setup(*doc, caption, lowest, highest, major, minor);
        if (RunTinDialog(form, ContourTestHook, ContourTestResult, "contourform") != mrOK) {
            // The selection was already cleared above and existing sets may have been selected, so
            // the panels have to be told even when the dialog is cancelled.
            SelectionChanged(nullptr);
            return;
        }
        start = form.StartHeight();
        interval = form.MajorInterval();
        count = form.MinorCount();
        smooth = form.Smoothing();
        major = form.MajorLayer();
        minor = form.MinorLayer();
    }
    // A preset answer of the self-test skips the dialog's own checks.
    if (std::isnan(start) || !(interval > 0) || major < 0 || minor < 0) {
        // An interval that is not a number ends here too: !(interval > 0) is true for it, while
        // interval <= 0 would let it through.
        SelectionChanged(nullptr);
        return;
    }
    doc->PushUndo(EditToolName(71), false);
    for (TTinEnt* tin : work) {
        // CreateByKind returns the base type; the kind asked for makes the cast to TContourEnt
        // hold, and release passes the ownership on.
        auto set = std::unique_ptr<TContourEnt>(static_cast<TContourEnt*>(CreateByKind(okContour).release()));
        // The set receives the TIN's Id and the settings, not any lines. The Id is also what finds
        // the set again when the command is repeated.
        set->TinId = tin->Id;
        set->Layer = major;
        set->MinorLayer = minor;
        set->Start = start;
        set->MajorStep = interval;
        set->MinorCount = count;
        set->Smooth = smooth;
        TMapObject* added = doc->AddObject(std::move(set));
        doc->AfterObjectChanged(added, false);
        added->SetSelected(true);
    }
    doc->SetModified(true);
    const int32_t created = static_cast<int32_t>(work.size());
    std::string status =
        existing == 0
            ? fmt::sprintf("Szintvonalrajz: %d létrehozva; a beállítások a tulajdonságpanelen.", created)
            : fmt::sprintf("Szintvonalrajz: %d létrehozva, %d már megvolt (kijelölve).", created, existing);
    if (skipped > 0)
        status += fmt::sprintf(" %d TIN kimaradt: nincs bekapcsolt, magassággal bíró háromszöge.", skipped);
    TinStatus(status);
    DocChanged(nullptr);
    SelectionChanged(nullptr);
}
