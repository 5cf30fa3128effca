#include "app/selftest/uSelfTestTerrainViews.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestTin.h"
#include "model/uMapDoc.h"
#include "surface/fView3D.h"
#include "surface/uColorRamp.h"
#include "surface/uScene3D.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void ProcessPending() {
    QApplication::processEvents();
}

// Five height points over a 20 m square at corner, the apex in the middle at top; returns their ids.
TIdArray AddPyramidPoints(TMapDoc& doc, TPt corner, double base, double top) {
    const TPt at[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    TIdArray ids;
    for (TPt p : at) ids.push_back(AddHeightPoint(doc, {corner.X + p.X, corner.Y + p.Y}, base)->Id);
    ids.push_back(AddHeightPoint(doc, {corner.X + 10, corner.Y + 10}, top)->Id);
    return ids;
}

// The four triangles of the pyramid, each side with the apex.
TIdArray PyramidTriangles(const TIdArray& p) {
    TIdArray triangles;
    for (int k = 0; k < 4; ++k) triangles.insert(triangles.end(), {p[k], p[(k + 1) % 4], p[4]});
    return triangles;
}

TContourEnt* AddSampleContours(TMapDoc& doc, const TTinEnt& tin) {
    auto contour = std::make_unique<TContourEnt>();
    contour->Layer = tin.Layer;
    contour->MinorLayer = tin.Layer;
    contour->TinId = tin.Id;
    contour->Start = 120;
    contour->MajorStep = 5;
    contour->MinorCount = 4;
    auto* added = static_cast<TContourEnt*>(doc.AddObject(std::move(contour)));
    doc.AfterObjectChanged(added, false);
    return added;
}

// ---- section 118

bool ChannelsDiffer(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 16 || std::abs(qGreen(a) - qGreen(b)) > 16 ||
           std::abs(qBlue(a) - qBlue(b)) > 16;
}

void CheckView3DPicture(TMainForm& form, TView3DForm& view, const TAreaCheck& check) {
    if (!view.EnsureGL()) {
        form.FSelfTestLog.push_back("     (nincs OpenGL: a kép ellenőrzése kimaradt)");
        return;
    }
    TPutBack plain([&view] { view.rbColorPlain->setChecked(true); });
    view.rbColorHeight->setChecked(true);
    view.ResetView();
    QImage picture;
    check(view.ReadFrame(picture) && !picture.isNull(), "a kép nem olvasható ki");
    const int w = picture.width(), h = picture.height();
    const QRgb background = picture.pixel(w - 2, 2);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ChannelsDiffer(picture.pixel(x, y), background)) ++differing;
    check(differing > w * h / 20, fmt::format("a kép szinte üres: {} képpont", differing));
    const QRgb centre = picture.pixel(w / 2, h / 2);
    check(std::abs(qRed(centre) - qRed(background)) > 16 || std::abs(qBlue(centre) - qBlue(background)) > 16,
          "a kép közepén háttér");
    SaveSelfTestPicture(form, picture, "3d_nezet.png");
}

void Run3DViewSection(TMainForm& form) {
    const TAreaCheck check("3D nézet");
    check(MenuOfItem(form, "mnuView3D") == "mnuSurface" && ItemActionName(form, "mnuView3D") == "acView3D",
          "menü");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const int32_t any = AnyGeometryLayer(doc);
    check(any >= 0, "nincs \"any\" réteg");
    const size_t n0 = doc.Objects.size();
    {
        TMarkedUndoStep step(form, "3D nézet");
        step.Restore([&form] {
            if (TView3DForm* open = View3DForm()) View3DMapClosing(open->Doc);
            ProcessPending();
            if (form.FActiveMap) form.FActiveMap->ClearSelection();
            form.DocChangedByTools();
        });
        const TIdArray p = AddPyramidPoints(doc, {702000, 347000}, 120, 128);
        TTinEnt* tin = AddSampleTin(form, any, "önteszt 3D", PyramidTriangles(p));
        const int32_t tinId = tin->Id;
        const std::string name = tin->Name;
        TContourEnt* contours = AddSampleContours(doc, *tin);
        doc.SetModified(true);
        form.DocChangedByTools();

        SelectOnlyObject(form, contours);
        ExecuteAction(form, "acView3D");
        ProcessPending();
        TView3DForm* view = View3DForm();
        check(view && view->isVisible() && view->Doc == &doc, "az ablak nem nyílt meg");
        const TScene3D& scene = view->Scene();
        check(scene.TinName == name, "a kijelölt TIN: " + scene.TinName);
        check(scene.TriangleCount() == 4 && scene.Points.size() == 5,
              fmt::format("jelenet: {} háromszög, {} pont", scene.TriangleCount(), scene.Points.size()));
        check(!scene.Contours.empty(), "nincs szintvonal");
        check(std::abs(scene.CenterX - 702010) <= 1e-6 && std::abs((scene.MaxZ - scene.MinZ) / 2 - 4) <= 1e-9,
              "középpont, doboz");
        check(view->CbTin->findText(QString::fromStdString(name)) >= 0, "TIN-választó");

        auto* apex = static_cast<TMapPoint*>(doc.FindById(p[4]));
        apex->Z = 140;
        doc.AfterObjectChanged(apex, true);
        form.DocChangedByTools();
        const TScene3D& raised = view->Scene();
        check(std::abs(raised.CenterZ + (raised.MaxZ - raised.MinZ) / 2 - 140) <= 1e-9,
              "a módosítást nem követte");

        auto* shown = static_cast<TTinEnt*>(doc.FindById(tinId));
        shown->Off[0] = true;
        doc.AfterObjectChanged(shown, true);
        form.DocChangedByTools();
        check(view->Scene().TriangleCount() == 3, "kikapcsolt háromszög");

        const auto palette = [&doc, tinId] {
            const auto* t = dynamic_cast<const TTinEnt*>(doc.FindById(tinId));
            return t ? t->Palette : std::string("?");
        };
        SelectOnlyObject(form, doc.FindById(tinId));
        form.BuildPropertyPanel();
        form.ApplyPropertyEdit("Paletta", "Spektrum");
        check(palette() == "spektrum" && view->Scene().PaletteName == "spektrum",
              "a palettaváltást nem követte: " + view->Scene().PaletteName);
        form.BuildPropertyPanel();
        form.ApplyPropertyEdit("Paletta", ColorRampCaption(*FindColorRamp("")));
        check(palette().empty() && view->Scene().PaletteName.empty(), "a paletta visszaváltását nem követte");
        SelectOnlyObject(form, nullptr);

        CheckView3DPicture(form, *view, check);
        view->btnTop->click();
        check(std::abs(view->Elevation - 90) <= 1e-9, "felülnézet");
        view->btnReset->click();
        check(std::abs(view->Elevation - 35) <= 1e-9 && view->Distance > 10, "alapnézet");

        ProcessPending();
        form.SnapshotWindow(view, "view3d");
        View3DMapClosing(&doc);
        ProcessPending();
        check(View3DForm() == nullptr, "a térkép bezárásakor nyitva maradt");
    }
    check(doc.Objects.size() == n0, fmt::format("takarítás: {} / {}", doc.Objects.size(), n0));
}

} // namespace

void InstallTerrainViewSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 118, Run3DViewSection);
}
