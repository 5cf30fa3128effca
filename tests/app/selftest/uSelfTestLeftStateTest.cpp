// The early sections one after another on the test maps, as the run takes them: each leaves the
// active map's template, the display switches and the drawing of the map as it found them, so
// that no later section draws, say, the parcels in a test's pure red.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestRun.h"
#include "model/uTemplateFile.h"
#include "model/uViewport.h"
#include "render/uPrintOut.h"

#include <QImage>
#include <QTimer>

#include <fmt/format.h>

namespace {

class SelfTestLeftState : public SelfTestOnTestMaps {
protected:
    // What a section must leave, drawn over the view the run started with.
    std::string State() {
        TOutputOptions d;
        Form->GetDisplayOptions(d);
        std::string state = fmt::format("{} {} {} {} {} {} {} {} {}\n", d.ColorMode, d.HideFills,
                                        d.HideHatches, d.HideSymbols, d.HideLabels, d.HideRasters,
                                        d.Antialias, d.ChangeSet != nullptr, Form->FShowPointLabels);
        const TPt centre = Form->FViewport->Center;
        const double zoom = Form->FViewport->Zoom;
        Form->FViewport->Center = Centre;
        Form->FViewport->Zoom = Zoom;
        Form->InvalidateMap();
        Form->FMapImageDirty = true;
        Form->RefreshView(false);
        const QImage& image = Form->FMapImage;
        int32_t red = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) red += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        Form->FViewport->Center = centre;
        Form->FViewport->Zoom = zoom;
        Form->InvalidateMap();
        return state + fmt::format("pure red pixels: {}\n", red) +
               TemplateToXmlText(*Form->FActiveMap->Template);
    }
    TPt Centre;
    double Zoom = 0;
};

TEST_F(SelfTestLeftState, EarlySectionsLeaveTheTemplateAndTheDisplayAsFound) {
    // The runner's watchdog closes what a section failing here leaves open.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [this] { SelfTestModalWatchdog(*Form); });
    watchdog.start(1500);
    Centre = Form->FViewport->Center;
    Zoom = Form->FViewport->Zoom;
    const std::string before = State();
    ASSERT_NE(before.find("pure red pixels: 0\n"), std::string::npos);
    for (const TSelfTestSection& row : SelfTestSections()) {
        if (row.Number == 9 || row.Number > 38) continue;
        RunSection(row.Number);
        const std::string after = State();
        EXPECT_EQ(after.substr(0, after.find("<")), before.substr(0, before.find("<"))) << row.Number;
        EXPECT_TRUE(after == before) << "the template after section " << row.Number;
        if (after != before) break;
    }
}

} // namespace
