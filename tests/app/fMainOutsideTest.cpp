// The main window as a newcomer meets it on the sample map: which commands are enabled and do
// something, the status bar, the view switches, where windows open, Esc and the tool overlay.
#include "app/SidePanelFixture.h"

#include "app/AppTestUtil.h"
#include "app/QueuedAnswers.h"
#include "app/fSymbolEditor.h"
#include "app/uWindowPos.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "edit/uEditPaint.h"
#include "model/uTemplate.h"
#include "render/uMapPainter.h"
#include "support/TestTempDir.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

const std::string SourceDir = std::string(VELM_TEST_FIXTURES_DIR) + "/../..";

const char* const DrawingCommands[] = {"acToolPoint",      "acToolLine",   "acToolPolyline", "acToolPolygon",
                                       "acToolText",       "acToolSymbol", "acToolCircle",   "acToolCircle3P",
                                       "acToolArc",        "acToolArc3P",  "acToolRect",     "acToolRect3P",
                                       "acToolOrthoShape", "acRasterAdd"};

class MainOutsideTest : public SidePanelTest {
protected:
    bool Enabled(const char* name) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(name);
        EXPECT_NE(a, nullptr) << name;
        return a && a->isEnabled();
    }
    void Trigger(const char* name) {
        ASSERT_TRUE(Enabled(name)) << name;
        Form->Action(name)->trigger();
    }
    std::string Panel(int i) const { return Form->StatusPanelText(i); }
    void Click(QPoint p) {
        Form->MapMouseMove(nullptr, 0, p.x(), p.y());
        Form->MapMouseDown(nullptr, 0, 0, p.x(), p.y());
        Form->MapMouseUp(nullptr, 0, 0, p.x(), p.y());
    }
    void Esc() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &press);
    }
    // Every enabled action of the main window has a handler connected.
    void ExpectNoSilentCommand(const std::string& where) {
        Form->UpdateAllActions();
        for (QAction* a : Form->FActions)
            EXPECT_TRUE(!a->isEnabled() || Form->HasHandler(a))
                << where << ": " << a->objectName().toStdString() << " is enabled without a handler";
    }
};

TEST_F(MainOutsideTest, NoEnabledCommandIsWithoutAHandler) {
    // The registry tells the handled from the unhandled.
    EXPECT_TRUE(Form->HasHandler(Form->Action("acOpen")));
    EXPECT_TRUE(Form->HasHandler(Form->Action("acToolLine")));
    EXPECT_FALSE(Form->HasHandler(Form->Action("acUndo")));

    ExpectNoSilentCommand("without a map");
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    ExpectNoSilentCommand("on the sample map");
    map->Objects.front()->SetSelected(true);
    Form->SelectionChanged(nullptr);
    ExpectNoSilentCommand("with a selection");
}

TEST_F(MainOutsideTest, ZoomCommandsShowTheNewScale) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    Trigger("acZoomAll");
    const std::string all = Panel(1);
    EXPECT_EQ(all.rfind("Nagyítás 1:", 0), 0u) << all;
    Trigger("acZoomIn");
    const std::string in = Panel(1);
    EXPECT_NE(in, all);
    Trigger("acZoomOut");
    EXPECT_NE(Panel(1), in);
    Trigger("acZoomIn");
    Trigger("acZoomAll");
    EXPECT_EQ(Panel(1), all);
    for (const auto& o : map->Objects)
        if (o->GetKind() == okPoint) {
            o->SetSelected(true);
            break;
        }
    Trigger("acZoomSel");
    EXPECT_NE(Panel(1), all);
}

TEST_F(MainOutsideTest, DisplaySwitchesAreCheckedAsTheMapIsDrawn) {
    const std::pair<const char*, bool TMainForm::*> switches[] = {
        {"acPointNumbers", &TMainForm::FShowPointLabels}, {"acShowHatches", &TMainForm::FShowHatches},
        {"acShowFills", &TMainForm::FShowFills},          {"acShowSymbols", &TMainForm::FShowSymbols},
        {"acShowLabels", &TMainForm::FShowLabels},        {"acShowRasters", &TMainForm::FShowRasters},
        {"acLineWidth", &TMainForm::FLineWidthByScale},   {"acPrintColors", &TMainForm::FPrintColors}};
    for (const auto& [name, flag] : switches) {
        QAction* a = Form->Action(name);
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name;
        a->trigger();
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name << " after a click";
        a->trigger();
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name << " after two clicks";
    }
}

TEST_F(MainOutsideTest, AntialiasingChangesTheMapPicture) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    Form->ZoomAll();
    auto draw = [&](bool on) {
        if (AppSettings.Labels.antialias != on) Form->Action("acAntialias")->trigger();
        EXPECT_EQ(Form->Action("acAntialias")->isChecked(), on);
        QImage image(Form->FViewport->ClientWidth, Form->FViewport->ClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        Form->CreateMapPainter(canvas)->DrawMap(map);
        canvas.end();
        return image;
    };
    const QImage smooth = draw(true), rough = draw(false);
    int differing = 0;
    for (int y = 0; y < smooth.height(); y += 2)
        for (int x = 0; x < smooth.width(); x += 2) differing += smooth.pixel(x, y) != rough.pixel(x, y);
    EXPECT_GT(differing, 0);
}

TEST_F(MainOutsideTest, SymbolEditorIsTheLastItemOfTheLabelMenuAndOpens) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    auto* menu = Form->MainMenu->findChild<QMenu*>("mnuLabel");
    ASSERT_NE(menu, nullptr);
    QAction* last = menu->actions().back();
    EXPECT_EQ(last->text().toStdString(), "Jelkulcs szerkesztő...");
    bool editor = false;
    QueueModalAnswer([&editor](QDialog& d) {
        auto* form = dynamic_cast<TSymbolEditorForm*>(&d);
        editor = form && form->CurrentSymbol() != nullptr;
        return mrCancel;
    });
    Form->UpdateAllActions();
    ASSERT_TRUE(last->isEnabled());
    last->trigger();
    EXPECT_TRUE(editor);

    const std::pair<const char*, const char*> captions[] = {{"acStrip", "Övezet..."},
                                                            {"acToolAreaFit", "Területre állás..."}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Form->Action(name)->text().toStdString(), caption);
    EXPECT_EQ(Form->Action("acCopy")->toolTip().toStdString(),
              "A kijelölt pontok, vonalláncok, poligonok geometriája WKT-ként a vágólapra");
    EXPECT_EQ(
        Form->Action("acSmartFix")->toolTip().toStdString(),
        "A kijelölt okos feliratok a jelenlegi szövegükkel közönséges feliratok lesznek (pl. a változási "
        "vázrajz régi állapota): a továbbiakban nem frissülnek");
}

} // namespace
