// The sections one after another on the test maps, as the run takes them: each leaves the window,
// both maps, the active map's template and the settings as it found them, so that no later section
// draws, say, the parcels in a test's pure red, or starts on another map, layer or scale.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestRun.h"
#include "model/uTemplateFile.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uToolbarPlaces.h"
#include "render/uPrintOut.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <array>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace {

class SelfTestLeftState : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        // The templates, data, scripts and samples beside the program, as the real run has them.
        for (const char* folder : {"sablonok", "data", "szkriptek", "tests"}) {
            fs::create_directories(Folder.ProgramDir() / folder);
            fs::copy(Resources() / folder, Folder.ProgramDir() / folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        LoadColorRamps();
        // The run lays the toolbars out in the factory layout first and keeps the user's for the file.
        SavedToolbarPlaces = AppSettings.ToolbarPlaces;
        SavedToolbarCaptions = AppSettings.Toolbar.captions;
        KeepToolbarLayout = true;
        DefaultToolbarPlaces(AppSettings.ToolbarPlaces);
        AppSettings.Toolbar.captions = false;
        Form->ApplyToolbarLayout();
    }
    void TearDown() override {
        KeepToolbarLayout = false;
        fs::remove_all(Folder.ProgramDir() / "data");
        LoadColorRamps();
        SelfTestOnTestMaps::TearDown();
    }
    // The display and the drawing of the map over the view the run started with.
    std::string Drawing() {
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
        return state + fmt::format("pure red pixels: {}\n", red);
    }
    // The open maps, the active one and its layer, the view's scale and rotation, each map's
    // objects, undo captions, modified flag and selection, and the windows left open. A section
    // that reads a map back into its document leaves its objects and history as they were read;
    // one that leaves a layer active on purpose is compared without the active layers.
    std::string Window(bool history, bool layer) {
        const TViewport& view = *Form->FViewport;
        std::string state =
            fmt::format("scale {} {} rotation {}\n", view.Scale, view.DerivedScale, view.Rotation);
        for (const auto& map : Form->FMaps) {
            const TSelfTestMapState s = MapStateOf(*map);
            state += fmt::format(
                "map {}{} file '{}' layer {} objects {} modified {} selected {} undo:", map->Name,
                map.get() == Form->FActiveMap ? " (active)" : "", map->FileName,
                layer ? map->ActiveLayer : -1, history ? s.Objects : 0, s.Modified, map->SelectedCount());
            if (history)
                for (const std::string& caption : s.Undo) state += " [" + caption + "]";
            state += "\n";
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form.get() && w->isVisible())
                state += fmt::format("open window {} {}\n", w->metaObject()->className(),
                                     w->windowTitle().toStdString());
        return state;
    }
    // The whole settings record as it would be saved.
    std::string Settings() {
        const std::string file = (Folder.Dir.Path / "settings-now.xml").string();
        fs::remove(file);
        SaveSettings(file);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs the sections first..last (section 9 last, when asked) and checks after each.
    void RunAndCompare(int32_t first, int32_t last, bool withSection9 = false) {
        // The runner's watchdog closes what a section failing here leaves open.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [this] { SelfTestModalWatchdog(*Form); });
        watchdog.start(1500);
        Centre = Form->FViewport->Center;
        Zoom = Form->FViewport->Zoom;
        // The window's state with and without the history and the active layers.
        auto windows = [this] {
            return std::array{Window(true, true), Window(false, true), Window(true, false),
                              Window(false, false)};
        };
        std::array<std::string, 4> window = windows();
        std::string drawing = Drawing(), settings = Settings(),
                    eing = TemplateToXmlText(*Form->FActiveMap->Template);
        ASSERT_NE(drawing.find("pure red pixels: 0\n"), std::string::npos);
        for (const TSelfTestSection& row : SelfTestSections()) {
            if (row.Number == 9 ? !withSection9 : row.Number < first || row.Number > last) continue;
            const std::vector<std::string> log = RunSection(row.Number);
            const std::string outcome = fmt::format("{} {}", row.Number, log.empty() ? "" : log.back());
            for (const std::string& line : log) EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
            // The last section leaves the active map reloaded from its own saved file, its steps
            // redone; 21 reopens the maps from a project of the temporary folder; 13 and 14 read
            // the map back into its document.
            const bool history = row.Number != 13 && row.Number != 14;
            const bool compared = row.Number != 9 && row.Number != 21;
            // 37 and 38 leave the active layer at 106 and 13 by design.
            const bool layer = row.Number != 37 && row.Number != 38;
            const std::string& left = window[(history ? 0 : 1) + (layer ? 0 : 2)];
            const bool same = Drawing() == drawing && (!compared || Window(history, layer) == left) &&
                              Settings() == settings &&
                              TemplateToXmlText(*Form->FActiveMap->Template) == eing;
            EXPECT_EQ(Drawing(), drawing) << outcome;
            if (compared) {
                EXPECT_EQ(Window(history, layer), left) << outcome;
            }
            EXPECT_EQ(Settings(), settings) << outcome;
            EXPECT_TRUE(TemplateToXmlText(*Form->FActiveMap->Template) == eing)
                << "the template after section " << outcome;
            // The next sections are compared with what this one left, so that each leak shows once.
            if (!same || !history || !compared || !layer) {
                drawing = Drawing();
                window = windows();
                settings = Settings();
                eing = TemplateToXmlText(*Form->FActiveMap->Template);
            }
        }
    }
    TPt Centre;
    double Zoom = 0;
};

// In groups, so that each case stays short in the sanitizer build.
TEST_F(SelfTestLeftState, Sections1To20LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(1, 20);
}
TEST_F(SelfTestLeftState, Sections21To38LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(21, 38);
}
TEST_F(SelfTestLeftState, Sections39To46LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(39, 46);
}
TEST_F(SelfTestLeftState, Sections47To54LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(47, 54);
}
TEST_F(SelfTestLeftState, Sections55To70LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(55, 70);
}
TEST_F(SelfTestLeftState, Sections71To100LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(71, 100);
}
TEST_F(SelfTestLeftState, Sections101To129LeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(101, 129);
}
TEST_F(SelfTestLeftState, Sections130To154AndTheLastLeaveTheWindowMapsAndSettingsAsFound) {
    RunAndCompare(130, 154, true);
}

} // namespace
