// The program as a native Wayland client, as on the desktops Debian and Ubuntu start by default, of
// a compositor of the test's own (sway on its headless backend: tests/app/wayland_desktop.sh), and
// its print picture on the clipboard of an X server: what the compositor makes of the windows (its
// tree, swaymsg), the requests the program sent it (the protocol trace) and the clipboard as other
// programs read it (wl-paste, xclip).
//
// Tiling, every dialog and tool window floats above the window it belongs to, and the main window
// keeps the whole output; with every window floating (as GNOME has them) on two outputs, the second
// at 200 % and focused, the main window opens whole on it, and a day on Wayland keeps the places
// stored under X.
#include "app/EveryDialog.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "platform/uAppSettings.h"
#include "render/uPrintOut.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Set by wayland_desktop.sh: the layout sway runs ("tiling" or "floating") and the file that takes
// the protocol trace.
const char* const LayoutVar = "VELM_WAYLAND_LAYOUT";
const char* const TraceVar = "VELM_WAYLAND_TRACE";

void SkipUnlessUnderSway(const char* layout) {
    EnsureTestApplication();
    const char* run = std::getenv(LayoutVar);
    if (!run || std::string(run) != layout)
        GTEST_SKIP() << "runs under sway, " << layout << ": tests/app/wayland_desktop.sh";
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "wayland");
    ASSERT_NE(std::getenv(TraceVar), nullptr);
}

// Waits until done() holds, answering the compositor meanwhile.
template <class F> bool SettleUntil(F done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > TestWaitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Another program run to its end while this one answers the window system (and serves the clipboard
// it holds); its exit code (-1 when it did not start or end) and standard output. The output goes
// through a file: this program writes clipboard data to the other one with a blocking write, which a
// pipe back to this one, filled meanwhile, would hold up for ever.
struct TToolRun {
    int Code = -1;
    QByteArray Out;
};
TToolRun RunTool(const QString& program, const QStringList& args) {
    TToolRun r;
    QTemporaryFile out;
    if (!out.open()) return r;
    QProcess p;
    p.setStandardOutputFile(out.fileName());
    p.start(program, args);
    if (!p.waitForStarted()) return r;
    const bool ended = SettleUntil([&p] { return p.state() == QProcess::NotRunning; });
    if (!ended) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = out.readAll();
    return r;
}

// ---- the compositor's tree

QJsonObject SwayTree() {
    const TToolRun run = RunTool("swaymsg", {"-t", "get_tree", "-r"});
    return run.Code == 0 ? QJsonDocument::fromJson(run.Out).object() : QJsonObject();
}

// Every node of the tree, tiled and floating, with the kind of its parent's list.
void EachNode(const QJsonObject& node, const std::function<void(const QJsonObject&)>& f) {
    f(node);
    for (const char* list : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node[list].toArray()) EachNode(child.toObject(), f);
}

QRect RectOf(const QJsonObject& r) {
    return {r["x"].toInt(), r["y"].toInt(), r["width"].toInt(), r["height"].toInt()};
}

// The window the compositor shows with that title: a view's node ("con" tiled, "floating_con"
// floating); empty while it shows none.
QJsonObject ViewTitled(const QJsonObject& tree, const std::string& title) {
    QJsonObject found;
    EachNode(tree, [&](const QJsonObject& n) {
        if (n.contains("app_id") && n["name"].toString().toStdString() == title) found = n;
    });
    return found;
}

// What the program draws of a view (its client, inside the compositor's title bar and border), in
// the layout's logical pixels.
QRect ContentOf(const QJsonObject& view) {
    const QRect node = RectOf(view["rect"].toObject()), inside = RectOf(view["window_rect"].toObject());
    return inside.translated(node.topLeft());
}

QRect OutputRect(const QJsonObject& tree, const std::string& name) {
    QRect r;
    EachNode(tree, [&](const QJsonObject& n) {
        if (n["type"].toString() == "output" && n["name"].toString().toStdString() == name)
            r = RectOf(n["rect"].toObject());
    });
    return r;
}

std::string Title(const QWidget& w) {
    return w.windowTitle().toStdString();
}

// The view of the window once the compositor shows it at the size the program gave it.
QJsonObject ShownView(const QWidget& w) {
    QJsonObject view;
    SettleUntil([&] {
        view = ViewTitled(SwayTree(), Title(w));
        return !view.isEmpty() && view["visible"].toBool();
    });
    return view;
}

// ---- the requests the program sent the compositor (libwayland's trace of the client)

// The program's toplevel windows as the compositor was told them: by the protocol object's id, the
// last title and the window it belongs to (its parent's id, 0 for none). Ids of destroyed windows
// are taken again by new ones.
struct TToplevel {
    std::string Title;
    int Parent = 0;
};
std::map<int, TToplevel> ToplevelsTold() {
    static const QRegularExpression request(
        R"(-> xdg_(?:surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)|toplevel@(\d+)\.(set_title|set_parent|destroy)\((.*)\)$))");
    static const QRegularExpression parentId(R"(xdg_toplevel@(\d+))");
    std::map<int, TToplevel> live;
    std::ifstream trace(std::getenv(TraceVar));
    for (std::string line; std::getline(trace, line);) {
        const QRegularExpressionMatch m = request.match(QString::fromStdString(line));
        if (!m.hasMatch()) continue;
        if (!m.captured(1).isEmpty()) {
            live[m.captured(1).toInt()] = {};
            continue;
        }
        const int id = m.captured(2).toInt();
        const QString what = m.captured(3), args = m.captured(4);
        if (what == "destroy")
            live.erase(id);
        else if (what == "set_title")
            live[id].Title = args.mid(1, args.size() - 2).toStdString();
        else
            live[id].Parent = parentId.match(args).hasMatch() ? parentId.match(args).captured(1).toInt() : 0;
    }
    return live;
}

// The title of the window the compositor was told the window titled title belongs to; "" for none.
std::string ToldOwner(const std::string& title) {
    const std::map<int, TToplevel> live = ToplevelsTold();
    for (const auto& [id, t] : live)
        if (t.Title == title) {
            const auto parent = live.find(t.Parent);
            return parent == live.end() ? std::string() : parent->second.Title;
        }
    return "(not told)";
}

const TDialogCase& CaseNamed(const char* caption) {
    for (const TDialogCase& c : EveryDialog())
        if (std::string(c.Caption) == caption) return c;
    throw std::runtime_error(caption);
}

// ---- tiling

// The window floats above the window it belongs to, as the compositor was told, and the main window
// keeps the whole output beside it.
void ExpectFloatsAbove(const QWidget& window, const QWidget& owner, const std::string& where) {
    const QJsonObject view = ShownView(window);
    ASSERT_FALSE(view.isEmpty()) << where << ": the compositor shows no window titled " << Title(window);
    EXPECT_EQ(view["type"].toString().toStdString(), "floating_con") << where << ": tiled";
    EXPECT_EQ(ToldOwner(Title(window)), Title(owner)) << where;
    const QJsonObject tree = SwayTree();
    const QJsonObject main = ViewTitled(tree, Title(*ApplicationMainForm()));
    EXPECT_EQ(main["type"].toString().toStdString(), "con") << where << ": the main window";
    EXPECT_EQ(RectOf(main["rect"].toObject()).width(), OutputRect(tree, "HEADLESS-1").width())
        << where << ": the main window no longer has the whole output";
}

// Every window of the program as a user reaches it: floating, told the shown window of the program it
// belongs to, the main window keeping the whole output beside it.
TEST(WaylandTiling, EveryWindowFloatsAndBelongsToAShownWindow) {
    SkipUnlessUnderSway("tiling");
    if (IsSkipped() || HasFatalFailure()) return;
    for (const TDialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.Caption);
        RunDialogCase(c, [&](QWidget& window) {
            const QJsonObject view = ShownView(window);
            ASSERT_FALSE(view.isEmpty()) << "the compositor shows no window titled " << Title(window);
            EXPECT_EQ(view["type"].toString().toStdString(), "floating_con") << "tiled";
            std::set<std::string> shown;
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->isVisible()) shown.insert(Title(*w));
            const std::string owner = ToldOwner(Title(window));
            EXPECT_TRUE(shown.count(owner)) << "told to belong to \"" << owner << "\"";
            const QJsonObject tree = SwayTree();
            EXPECT_EQ(RectOf(ViewTitled(tree, Title(*ApplicationMainForm()))["rect"].toObject()).width(),
                      OutputRect(tree, "HEADLESS-1").width())
                << "the main window no longer has the whole output";
        });
    }
}

// The window each belongs to: the main window, or the window a box or dialog was opened from.
TEST(WaylandTiling, EveryDialogAndToolWindowFloatsAboveTheWindowItBelongsTo) {
    SkipUnlessUnderSway("tiling");
    if (IsSkipped() || HasFatalFailure()) return;
    // The four modal dialogs made without a parent, the line-type editor (from the layers dialog,
    // whose window it belongs to, and on its own), the area-label dialog, a dialog made with the main
    // window as its parent, and tool windows.
    for (const char* caption :
         {"Rétegek és stílusok", "Új térkép", "Adattáblák és kódlisták", "Térkép frissítése sablonból",
          "Vonaltípus", "Terület megírás", "Beállítások", "Koordináta-jegyzék", "Ellenőrzés", "Nyomtatás"}) {
        SCOPED_TRACE(caption);
        const bool layers = std::string(caption) == "Rétegek és stílusok";
        int nested = 0;
        RunDialogCase(CaseNamed(caption), [&](QWidget& window) {
            ExpectFloatsAbove(window, *ApplicationMainForm(), caption);
            // A box that a command shows without a parent, over the window, once the compositor has
            // given it the focus (as it gives a window it maps).
            ASSERT_TRUE(SettleUntil([&] { return QApplication::activeWindow() == &window; }));
            QueueModalAnswer([&](QDialog& box) {
                box.show();
                ExpectFloatsAbove(box, window, std::string(caption) + ": a message box");
                box.hide();
                ++nested;
                return int(mrOK);
            });
            MessageDlg(nullptr, "Próba", mtInformation, mbOK);
            if (!layers) return;
            // The editor from the dialog's button, pressed once the dialog has the focus back.
            ASSERT_TRUE(SettleUntil([&] { return QApplication::activeWindow() == &window; }));
            QueueModalAnswer([&](QDialog& editor) {
                editor.show();
                ExpectFloatsAbove(editor, window, "the line-type editor of the layers dialog");
                editor.hide();
                ++nested;
                return int(mrCancel);
            });
            auto* edit = window.findChild<QAbstractButton*>("btnLineEdit");
            ASSERT_NE(edit, nullptr);
            edit->click();
        });
        EXPECT_EQ(nested, layers ? 2 : 1);
    }
}

// ---- every window floating, on two outputs

// The second output, at 200 % and focused, where the compositor opens a new window.
const char* const SecondOutput = "HEADLESS-2";

TEST(WaylandFloating, TheMainWindowOpensWholeOnTheOutputItOpensOn) {
    SkipUnlessUnderSway("floating");
    if (IsSkipped() || HasFatalFailure()) return;
    // A first start, and one on the places an X desktop of two monitors stored (the main window
    // larger than the second output, a tool window as large as the first one).
    const std::vector<std::vector<TWindowBounds>> starts = {
        {},
        {{"TMainForm", 2000, 100, 1600, 900, false}, {"TForm.CoordListForm", 300, 100, 1800, 1000, false}}};
    for (std::vector<TWindowBounds> places : starts) {
        const std::string start = places.empty() ? "a first start" : "places stored under X";
        RunDialogCase(
            CaseNamed("Koordináta-jegyzék"),
            [&](QWidget& window) {
                for (const QWidget* w : std::vector<const QWidget*>{ApplicationMainForm(), &window}) {
                    // Once the compositor has placed it (a view it has just mapped may show a moment
                    // without its frame and place).
                    const QRect output = OutputRect(SwayTree(), SecondOutput);
                    QJsonObject view = ShownView(*w);
                    SettleUntil([&] {
                        view = ViewTitled(SwayTree(), Title(*w));
                        return output.contains(ContentOf(view));
                    });
                    EXPECT_TRUE(output.contains(ContentOf(view)))
                        << start << ": " << Title(*w) << " at " << ContentOf(view).x() << ","
                        << ContentOf(view).y() << " " << ContentOf(view).width() << " x "
                        << ContentOf(view).height() << " on an output of " << output.width() << " x "
                        << output.height();
                }
            },
            &places);
    }
}

TEST(WaylandFloating, ADayOnWaylandKeepsThePlacesStoredUnderX) {
    SkipUnlessUnderSway("floating");
    if (IsSkipped() || HasFatalFailure()) return;
    const TWindowBounds main{"TMainForm", 2000, 100, 1600, 900, false},
        coords{"TForm.CoordListForm", 2300, 200, 900, 500, false},
        check{"TForm.CheckForm", 2500, 600, 1040, 480, false};
    std::vector<TWindowBounds> places = {main, coords, check};
    // The coordinate list resized by the user (through the compositor), the check window left as it
    // opened; the main window fitted to the output it opened on.
    QSize resized;
    RunDialogCase(
        CaseNamed("Koordináta-jegyzék"),
        [&](QWidget& window) {
            const QJsonObject view = ShownView(window);
            const QSize before = window.size();
            const QString id = QString::number(view["id"].toInteger());
            ASSERT_EQ(RunTool("swaymsg", {"[con_id=" + id + "]", "resize", "set", "1000", "600"}).Code, 0);
            ASSERT_TRUE(SettleUntil([&] { return window.size() != before; }));
            resized = window.size();
        },
        &places);
    RunDialogCase(
        CaseNamed("Ellenőrzés"), [](QWidget& window) { ShownView(window); }, &places);
    const auto stored = [&places](const std::string& key) {
        for (const TWindowBounds& b : places)
            if (b.name == key) return b;
        return TWindowBounds{};
    };
    EXPECT_EQ(stored("TMainForm"), main);
    EXPECT_EQ(stored("TForm.CoordListForm"),
              (TWindowBounds{"TForm.CoordListForm", 2300, 200, resized.width(), resized.height(), false}));
    EXPECT_EQ(stored("TForm.CheckForm"), check);
}

// ---- the print picture on the clipboard, as other programs read it

// What another program reads of the clipboard: the types offered, and the bytes of one.
struct TClipboardReader {
    QString Program;
    std::function<QStringList()> Types;
    std::function<QByteArray(const QString& type)> Read;
};

TClipboardReader WlPaste() {
    return {"wl-paste",
            [] {
                return QString::fromUtf8(RunTool("wl-paste", {"--list-types"}).Out)
                    .split('\n', Qt::SkipEmptyParts);
            },
            [](const QString& type) {
                return RunTool("wl-paste", {"--no-newline", "--type", type}).Out;
            }};
}

TClipboardReader Xclip() {
    return {"xclip",
            [] {
                return QString::fromUtf8(
                           RunTool("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"}).Out)
                    .split('\n', Qt::SkipEmptyParts);
            },
            [](const QString& type) {
                return RunTool("xclip", {"-selection", "clipboard", "-t", type, "-o"}).Out;
            }};
}

// "Vágólapra" of the print window pressed on the sample map's print frame at 150 dpi; then the
// picture as the reader's program takes it: a PNG of the frame's pixels at its resolution under
// "image/png", and the same pixels as a bitmap ("image/bmp"), beside the formats the program always
// offered.
void ExpectPrintPictureFor(const TClipboardReader& reader, const std::function<void(QWidget&)>& beforeCopy) {
    RunDialogCase(CaseNamed("Nyomtatás"), [&](QWidget& window) {
        auto* print = qobject_cast<TPrintAreaForm*>(&window);
        ASSERT_NE(print, nullptr);
        print->RecallStoredArea(0);
        print->findChild<QComboBox*>("cbDpi")->setCurrentIndex(0);
        if (print->ScaleDiffers()) QueueModalAnswer(mrYes);
        std::string box;
        QueueModalAnswer([&box](QDialog& d) {
            if (auto* m = qobject_cast<QMessageBox*>(&d)) box = m->text().toStdString();
            return int(mrOK);
        });
        beforeCopy(window);
        if (::testing::Test::HasFatalFailure()) return;
        window.findChild<QAbstractButton*>("btnCopy")->click();
        EXPECT_NE(box.find("SVG, PNG 150 dpi és bitkép"), std::string::npos) << box;
        const QStringList types = reader.Types();
        for (const char* type :
             {ClipFormatPngMime, ClipFormatBmp, ClipFormatSvg, ClipFormatPng, ClipFormatDib, ClipFormatEmf})
            EXPECT_TRUE(types.contains(type)) << reader.Program.toStdString() << " finds no " << type
                                              << " in " << types.join(' ').toStdString();
        // Each as the program made it: the SVG too, which Qt would turn into a bitmap on Wayland where
        // the clipboard held an image of its own.
        const QByteArray svg = reader.Read(ClipFormatSvg);
        EXPECT_TRUE(svg.toStdString() == ReadClipboardFormatBytes(ClipFormatSvg))
            << "image/svg+xml: " << svg.left(40).toStdString();
        const QByteArray png = reader.Read(ClipFormatPngMime);
        EXPECT_TRUE(png.toStdString() == ReadClipboardFormatBytes(ClipFormatPng))
            << "image/png: " << png.size() << " bytes, not the PNG of the program's own";
        const QImage picture = QImage::fromData(png, "PNG");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(qRound(picture.dotsPerMeterX() * 0.0254), 150);
        const QByteArray bmp = reader.Read(ClipFormatBmp);
        EXPECT_TRUE(bmp.toStdString() == ReadClipboardFormatBytes(ClipFormatBmp))
            << "image/bmp: " << bmp.size() << " bytes, not the bitmap of the program's own";
        const QImage bitmap = QImage::fromData(bmp, "BMP");
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(bitmap.size(), picture.size());
        EXPECT_EQ(bitmap.dotsPerMeterX(), picture.dotsPerMeterX());
    });
}

bool Installed(const char* program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Calls seen at each key the program gets.
class TKeyWatch : public QObject {
public:
    explicit TKeyWatch(std::function<void()> seen) : Seen(std::move(seen)) { qApp->installEventFilter(this); }
    ~TKeyWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) Seen();
        return false;
    }

private:
    std::function<void()> Seen;
};

// Shift typed on a virtual keyboard until the program has had the key: the compositor takes the
// clipboard only from a program that has had an input event, as a user's key or click gives it. A
// keyboard of its own stays on the seat meanwhile, so that the program's keyboard stays too.
void PressShift() {
    bool pressed = false;
    const TKeyWatch watch([&pressed] { pressed = true; });
    QProcess keyboard;
    keyboard.start("wtype", {"-s", "600000"});
    ASSERT_TRUE(keyboard.waitForStarted());
    SettleUntil([&] { return pressed || RunTool("wtype", {"-k", "Shift_L"}).Code != 0 || pressed; });
    keyboard.kill();
    keyboard.waitForFinished();
    ASSERT_TRUE(pressed) << "the program never had the key";
}

TEST(WaylandFloating, ThePrintPictureReachesOtherProgramsAsPngAndBitmap) {
    SkipUnlessUnderSway("floating");
    if (IsSkipped() || HasFatalFailure()) return;
    if (!Installed("wl-paste") || !Installed("wtype"))
        GTEST_SKIP() << "wl-clipboard or wtype is not installed";
    ExpectPrintPictureFor(WlPaste(), [](QWidget& window) {
        // In the window the user works in, once the compositor has given it the focus.
        ASSERT_TRUE(SettleUntil([&] { return QApplication::activeWindow() == &window; }));
        PressShift();
    });
}

TEST(XClipboard, ThePrintPictureReachesOtherProgramsAsPngAndBitmap) {
    EnsureTestApplication();
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "runs on an X server (VelmProgram.XClipboard)";
    if (!Installed("xclip")) GTEST_SKIP() << "xclip is not installed";
    ExpectPrintPictureFor(Xclip(), [](QWidget&) {});
}

} // namespace
