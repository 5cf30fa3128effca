/*
 * Drives the application settings through a real XML file and checks what survives the trip in
 * each direction. A test either writes sections into its settings folder, calls LoadSettings and
 * inspects the global AppSettings record, or fills that record, calls SaveSettings and inspects
 * the text on disk. Because the record and a few flags beside it are process-wide, a test must set
 * what it depends on before it loads or saves. The later tests cover damaged or unwritable files,
 * the recent-file list, window bounds and number formatting, which all work on the same record.
 */
#include "platform/uAppSettings.h"

#include "model/uClock.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "support/RemovableDisk.h"
#include "support/TestSettingsFolder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// The overload is picked by the field's exact type. A size_t matches none of the three exactly and
// would be ambiguous, so sizes need a cast to int32_t before they come here.
std::string S(int32_t v) {
    return std::to_string(v);
}
// Words instead of 1 and 0 keep flags apart from numbers when several fields are joined:
// "truefalse7" can only be two flags and a 7.
std::string S(bool v) {
    return v ? "true" : "false";
}
// Up to six decimals without trailing zeros: the default print width shows as "180" and the point
// scale as "0.1".
std::string S(double v) {
    return FormatFloatInv(v, 6);
}
// Gives one spelling for colours read from different ones: selection='#112233' and
// background='445566' are compared as "#112233#445566".
std::string Hex(TColor c) {
    return ColorToHex(c);
}

// One key of the file: the sections to read and what the record then holds.
struct TReadCase {
    // XML placed inside the root element by WriteSettings. An empty string gives a settings file
    // with no sections, so the row checks defaults.
    const char* sections;
    // Runs after the load, not when the table is built, so it sees the values that the row's own
    // file produced.
    std::function<std::string()> get;
    std::string expected;
};

// gtest builds a new fixture object for each test, so each one starts with its own Folder, while
// AppSettings itself is shared by the whole process.
class AppSettingsTest : public ::testing::Test {
protected:
    TestSettingsFolder Folder;

    // Goes through the real save and reads the file back from disk, so a test sees the bytes a
    // later start would load.
    std::string SavedText() {
        SaveSettings();
        return ReadAll(Folder.SettingsFile());
    }
};

// An alias, not a copy, so it shows the new values after each load. At namespace scope the lambdas
// in the table can use it without capturing anything, and const keeps them from changing the
// record.
const TAppSettings& A = AppSettings;
} // namespace

// Rows run one after another on the same global record, so LoadSettings must start from defaults
// each time. The row with an empty PointImport shows it: existing reads 0 although the row before
// it left 2.
TEST_F(AppSettingsTest, EveryKeyReadsItsDefaultClampAndReset) {
    // Out-of-range numbers are treated in two ways. Some are clamped to the nearest limit:
    // vertexMark 1 becomes 3 and 40 becomes 25. Others fall back to the default: decimals 9 or -1
    // gives 3, dpi 50 or 1201 gives 300. Some attributes only stand in for another: update='1'
    // gives existing 2 when existing is absent or out of range, but existing='1' wins over it.
    // Likewise fhAci counts only without fhColor, and a malformed fhColor gives the default grey
    // even beside a good fhAci.
    const TReadCase cases[] = {
        // defaults, from a file without the section
        {"", [] { return Hex(A.Colors.selection); }, "#FF00FF"},
        {"", [] { return Hex(A.Colors.preview); }, "#0080FF"},
        {"", [] { return Hex(A.Colors.background); }, "#FFFFFF"},
        {"", [] { return S(A.Colors.vertexMark); }, "9"},
        {"", [] { return S(A.Format.decimals); }, "3"},
        {"", [] { return S(A.Labels.hideColliding); }, "true"},
        {"", [] { return S(A.Labels.itrFontsDeclined); }, "false"},
        {"", [] { return S(A.Print.dpi); }, "300"},
        {"", [] { return S(A.Print.w) + " " + S(A.Print.h); }, "180 260"},
        {"", [] { return S(A.Print.transparent); }, "true"},
        {"", [] { return S(A.Snap.point) + S(A.Snap.mid) + S(A.Snap.tol); }, "truefalse7"},
        {"", [] { return S(A.Cursor.size) + S(A.Cursor.width) + Hex(A.Cursor.color); }, "01#000000"},
        {"", [] { return S(A.AutoSave.on) + S(A.AutoSave.minutes); }, "true5"},
        {"", [] { return S(A.PointImport.existing) + S(A.PointImport.layer); }, "0-1"},
        {"", [] { return A.CoordList.cols; }, "no,y,x,z,code,desc"},
        {"", [] { return Hex(A.DesignDxf.fhColor) + S(A.DesignDxf.ptScale); }, "#8080800.1"},
        {"", [] { return S(A.WebMaps.opacity) + S(A.WebMaps.cacheMb) + S(A.WebMaps.grid); }, "100500true"},
        {"", [] { return S(A.Update.check); }, "true"},
        {"", [] { return A.Update.webSite; }, "https://velm.invalid"},
        {"<Update webSite='https://pelda.hu'/>", [] { return A.Update.webSite; }, "https://pelda.hu"},
        {"",
         [] {
             // The expected text is read left to right in this order: 0 for uiTheme, 0 for inView,
             // true for the next three label flags, then false for the five list, toolbar and
             // panel flags.
             return S(A.Colors.uiTheme) + S(A.Labels.inView) + S(A.Labels.antialias) +
                    S(A.Labels.smoothRaster) + S(A.Labels.changeArea) + S(A.LayerList.hideEmpty) +
                    S(A.LayerList.counts) + S(A.Toolbar.captions) + S(A.Panels.leftHidden) +
                    S(A.Panels.rightHidden);
         },
         "00truetruetruefalsefalsefalsefalsefalse"},
        {"",
         [] {
             // Only the cursor's auto_ flag is on by default here, the single "true" near the end
             // of the expected text.
             return S(A.Print.colorMode) + S(A.Print.monoHatch) + S(A.Print.format) + S(A.Snap.perp) +
                    S(A.Snap.int_) + S(A.Snap.off) + S(A.Snap.ortho) + S(A.Cursor.auto_) +
                    S(A.Cursor.snapCircle);
         },
         "00falsefalsefalsefalsefalsetruefalse"},
        {"",
         [] {
             // Bars mark where roles sits, since an empty string would otherwise leave no trace.
             // The closing 0321 is the default corner for number, code, height and description in
             // that order.
             return S(A.PointImport.sep) + S(A.PointImport.encoding) + S(A.PointImport.skip) + "|" +
                    A.PointImport.roles + "|" + S(A.CoordList.sep) + S(A.CoordList.xFirst) +
                    S(A.PointLabelCorners[plNo]) + S(A.PointLabelCorners[plCode]) +
                    S(A.PointLabelCorners[plZ]) + S(A.PointLabelCorners[plDesc]);
         },
         "000||0false0321"},
        {"",
         [] {
             // The four Update texts must all be empty for the expected text to begin with a bar.
             // The current map defaults to osm even though web maps are switched off.
             return A.Update.skipped + A.Update.last + A.Update.applied + A.Update.error + "|" +
                    S(A.DesignDxf.fhSingleColor) + S(A.DesignDxf.ptScaleCustom) + S(A.WebMaps.gray) + "|" +
                    A.WebMaps.current + "|" + S(A.WebMaps.enabled) + A.Sheet.template_ + A.Vezjog.felosztas;
         },
         "|falsefalsefalse|osm|false"},
        {"",
         [] {
             // Sizes cannot be negative, so a sum of 0 proves that every one of these lists is
             // empty.
             return S(static_cast<int32_t>(A.ToolbarPlaces.size() + A.WindowBounds.size() +
                                           A.RecentFiles.size() + A.Views.size() + A.ViewRenames.size() +
                                           A.Sheet.Firms.size() + A.Sheet.Staff.size() +
                                           A.WebMaps.Sources.size()));
         },
         "0"},
        // colours
        {"<Colors selection='#112233' background='445566'/>",
         [] { return Hex(A.Colors.selection) + Hex(A.Colors.background); }, "#112233#445566"},
        {"<Colors preview='red'/>", [] { return Hex(A.Colors.preview); }, "#0080FF"},
        // clamps and resets
        {"<Colors vertexMark='1'/>", [] { return S(A.Colors.vertexMark); }, "3"},
        {"<Colors vertexMark='40'/>", [] { return S(A.Colors.vertexMark); }, "25"},
        {"<Colors uiTheme='7'/>", [] { return S(A.Colors.uiTheme); }, "0"},
        {"<Colors uiTheme='2'/>", [] { return S(A.Colors.uiTheme); }, "2"},
        {"<Labels inView='3'/>", [] { return S(A.Labels.inView); }, "0"},
        {"<Format decimals='9'/>", [] { return S(A.Format.decimals); }, "3"},
        {"<Format decimals='-1'/>", [] { return S(A.Format.decimals); }, "3"},
        {"<Format decimals='x'/>", [] { return S(A.Format.decimals); }, "3"},
        {"<Format decimals='0'/>", [] { return S(A.Format.decimals); }, "0"},
        {"<PointImport sep='9' encoding='-1' skip='5000'/>",
         [] { return S(A.PointImport.sep) + S(A.PointImport.encoding) + S(A.PointImport.skip); }, "401000"},
        {"<PointImport update='1'/>", [] { return S(A.PointImport.existing); }, "2"},
        {"<PointImport/>", [] { return S(A.PointImport.existing); }, "0"},
        {"<PointImport existing='7' update='1'/>", [] { return S(A.PointImport.existing); }, "2"},
        {"<PointImport existing='1' update='1'/>", [] { return S(A.PointImport.existing); }, "1"},
        {"<PointImport layer='-99'/>", [] { return S(A.PointImport.layer); }, "-99"},
        {"<CoordList sep='4'/>", [] { return S(A.CoordList.sep); }, "3"},
        {"<WebMaps opacity='5' cacheMb='30000'/>",
         [] { return S(A.WebMaps.opacity) + " " + S(A.WebMaps.cacheMb); }, "10 20000"},
        {"<DesignDxf ptScale='0'/>", [] { return S(A.DesignDxf.ptScale); }, "0.1"},
        {"<DesignDxf fhColor='bad' fhAci='1'/>", [] { return Hex(A.DesignDxf.fhColor); }, "#808080"},
        {"<DesignDxf fhAci='1'/>", [] { return Hex(A.DesignDxf.fhColor); }, "#FF0000"},
        {"<DesignDxf fhAci='0'/>", [] { return Hex(A.DesignDxf.fhColor); }, "#FF0000"},
        {"<DesignDxf fhAci='x'/>", [] { return Hex(A.DesignDxf.fhColor); }, "#808080"},
        {"<Print dpi='50'/>", [] { return S(A.Print.dpi); }, "300"},
        {"<Print dpi='1201'/>", [] { return S(A.Print.dpi); }, "300"},
        {"<Print mono='1' colorMode='1'/>", [] { return S(A.Print.colorMode); }, "3"},
        {"<Print colorMode='5'/>", [] { return S(A.Print.colorMode); }, "3"},
        {"<Print monoHatch='2'/>", [] { return S(A.Print.monoHatch); }, "1"},
        {"<Print w='-5' h='0'/>", [] { return S(A.Print.w) + " " + S(A.Print.h); }, "180 260"},
        {"<Print format='svg'/>", [] { return S(A.Print.format); }, "true"},
        {"<Print format='SVG'/>", [] { return S(A.Print.format); }, "false"},
        {"<Snap tol='1'/>", [] { return S(A.Snap.tol); }, "2"},
        {"<Snap tol='31'/>", [] { return S(A.Snap.tol); }, "30"},
        {"<Cursor size='151' width='0'/>", [] { return S(A.Cursor.size) + " " + S(A.Cursor.width); },
         "150 1"},
        {"<AutoSave minutes='0'/>", [] { return S(A.AutoSave.minutes); }, "1"},
        {"<AutoSave minutes='121'/>", [] { return S(A.AutoSave.minutes); }, "120"},
        // booleans: a true default holds unless "0", a false one needs exactly "1"
        {"<Labels hideColliding=''/>", [] { return S(A.Labels.hideColliding); }, "true"},
        {"<Labels hideColliding='0'/>", [] { return S(A.Labels.hideColliding); }, "false"},
        {"<Labels hideColliding='false'/>", [] { return S(A.Labels.hideColliding); }, "true"},
        {"<Labels itrFontsDeclined='true'/>", [] { return S(A.Labels.itrFontsDeclined); }, "false"},
        {"<Labels itrFontsDeclined='1'/>", [] { return S(A.Labels.itrFontsDeclined); }, "true"},
        // toolbars
        {"<Toolbars><Bar id='tbDraw' dock='9'/><Bar dock='1'/><Bar id='tbFile' hidden='1' "
         "newRow='1'/></Toolbars>",
         [] {
             // Checks order, clamping and skipping together: dock 9 becomes 3, the bar without an
             // id is dropped, and an absent dock, hidden or newRow reads as 0 or false.
             std::string r;
             for (const TToolbarPlace& p : A.ToolbarPlaces)
                 r += p.name + ":" + S(p.dock) + S(p.hidden) + S(p.newRow) + " ";
             return r;
         },
         "tbDraw:3falsefalse tbFile:0truetrue "},
        // point-label corners
        {"<PointLabelCorners no='1' code='1' z='2' desc='3'/>",
         [] {
             // Two labels may not share a corner. With no and code both 1 the whole set is refused
             // and all four return to the default 0321, including the valid z and desc.
             return S(A.PointLabelCorners[plNo]) + S(A.PointLabelCorners[plCode]) +
                    S(A.PointLabelCorners[plZ]) + S(A.PointLabelCorners[plDesc]);
         },
         "0321"},
        {"<PointLabelCorners no='3' code='2' z='1' desc='0'/>",
         [] {
             // Four different corners from 0 to 3 are taken as they stand, here the reverse of
             // their order.
             return S(A.PointLabelCorners[plNo]) + S(A.PointLabelCorners[plCode]) +
                    S(A.PointLabelCorners[plZ]) + S(A.PointLabelCorners[plDesc]);
         },
         "3210"},
        // views
        {"<Views><View template='t' name='  V1 ' layers='' hidden='1'/><View name=' '/>"
         "<Rename template='t' old=' a ' new=' b '/><Rename old='' new='c'/></Views>",
         [] {
             // Names are trimmed, and a view with a blank name or a rename with an empty old name
             // is dropped. An empty layers attribute stays empty, while an absent one reads as
             // "*", as the next row shows.
             std::string r;
             for (const TUserView& v : A.Views)
                 r += v.template_ + "|" + v.name + "|" + v.layers + "|" + S(v.hidden);
             for (const TUserViewRename& n : A.ViewRenames)
                 r += " " + n.template_ + "|" + n.old + "|" + n.new_;
             return r;
         },
         "t|V1||true t|a|b"},
        {"<Views><View name='V'/></Views>", [] { return A.Views.at(0).layers; }, "*"},
        // windows: a later id replaces an earlier one, case ignored
        {"<Windows><Window id='TForm.a' x='1' y='2' w='3' h='4'/><Window id='tform.A' x='5' max='1'/>"
         "<Window x='9'/></Windows>",
         [] {
             // The later window replaces the whole earlier record instead of merging with it: y, w
             // and h fall to 0 because the second element does not give them. A window without an
             // id is ignored.
             std::string r;
             for (const TWindowBounds& b : A.WindowBounds)
                 r += b.name + ":" + S(b.x) + "," + S(b.y) + "," + S(b.w) + "," + S(b.h) + S(b.max);
             return r;
         },
         "tform.A:5,0,0,0true"},
        {"<WebMaps current='osm' grid='0'/>", [] { return A.WebMaps.current + S(A.WebMaps.grid); },
         "osmfalse"},
    };
    // The sections text is printed on failure, which identifies the row that broke.
    for (const TReadCase& c : cases) {
        Folder.WriteSettings(c.sections);
        LoadSettings();
        EXPECT_EQ(c.get(), c.expected) << c.sections;
    }
}

// Saves, resets, loads and saves again. Equal texts show that what was written was also read back
// with the same meaning.
TEST_F(AppSettingsTest, WrittenFileReadsBackUnchangedAndIsWellFormed) {
    // Refers to the global record itself, so the assignments below are exactly what SaveSettings
    // writes.
    TAppSettings& s = AppSettings;
    // The brace lists follow the declaration order of the fields, so reordering a struct changes
    // what they mean. Values should differ from the defaults, or a key that is written but never
    // read would go unnoticed, and lie within the limits, or the load would alter them and the
    // second text would differ.
    s.Colors = {0x010203, 12, 0x040506, 0x070809, 2};
    s.Labels = {2, false, false, false, false, true};
    s.Format.decimals = 5;
    s.LayerList = {true, true};
    s.Toolbar.captions = true;
    s.Panels = {true, true};
    s.ToolbarPlaces = {{"tbFile", true, 2, false}, {"tbDraw", false, 1, true}};
    s.Print = {600, 2, 1, false, true, 123.45, 67.8};
    s.Sheet.template_ = "lap.odt";
    s.Sheet.Firms = {{"Mérő Kft.", "Budapest, Fő u. 1.", "Pécs"}};
    s.Sheet.Staff = {{"Kiss Ágnes", "F1", "I2", "G3"}, {"Nagy Béla", "F4", "", ""}};
    s.Sheet.firm = "Mérő Kft.";
    s.Sheet.maker = "Nagy Béla";
    s.Sheet.qa = "Kiss Ágnes";
    // Ampersand, quotes and angle brackets must be escaped in XML attributes. Written raw, they
    // would make the file unreadable.
    s.Vezjog = {"MVM & Társa \"Zrt.\"", "<cím>", "1/2"};
    s.Snap = {false, true, true, true, true, true, 12};
    s.Cursor = {40, 3, 0x00FF00, false, true};
    s.AutoSave = {false, 17};
    // A negative position must survive, as must a size of 0.
    s.WindowBounds = {{"TMainForm", 10, 20, 1000, 700, true}, {"TForm.x", -5, 6, 0, 0, false}};
    s.RecentFiles = {"/térképek/a.velm", "/b.velm"};
    s.PointImport = {3, 2, 12, "no,y,x", 2, 4};
    s.CoordList = {"no,x,y", 2, true};
    s.PointLabelCorners = {3, 2, 1, 0};
    s.Update = {false, "1.2.0", "2026-12-01", "1.1.0", "hiba ¶ szöveg"};
    s.DesignDxf = {true, 0x123456, true, 0.125};
    s.WebMaps.current = "osm";
    s.WebMaps.opacity = 55;
    s.WebMaps.gray = true;
    s.WebMaps.grid = false;
    s.WebMaps.cacheMb = 900;
    s.Views = {{"sablon", "Vázrajz", "1,2", true, true, true}};
    s.ViewRenames = {{"sablon", "Régi", "Új"}};
    // Must be taken before the reset below, since it is the reference for the second save.
    const std::string first = SavedText();

    // Wipes the record, so that the values checked next can only have come from the file.
    SetDefaultSettings();
    LoadSettings();
    EXPECT_EQ(AppSettings.Print.w, 123.45);
    EXPECT_EQ(AppSettings.Sheet.Staff, s.Sheet.Staff);
    EXPECT_EQ(AppSettings.Vezjog.jogosultNev, "MVM & Társa \"Zrt.\"");
    EXPECT_EQ(SavedText(), first);
    // An independent parser checks that the file is well formed. It needs xmllint on the path, as
    // a command the shell cannot find also returns a non-zero status.
    EXPECT_EQ(std::system(("xmllint --noout '" + Folder.SettingsFile().string() + "'").c_str()), 0);
}

TEST_F(AppSettingsTest, UnknownSectionsAndWebMapChildrenSurviveASave) {
    Folder.WriteSettings("<Mine a='1'><Deep/></Mine><Toolbars><Bar id='tbFile'/></Toolbars>"
                         "<WebMaps current='x'><Map id='own' url='https://t/{z}/{x}/{y}.png'/>"
                         "<Shift id='own' dx='1.500' dy='-2.000'/></WebMaps>");
    LoadSettings();
    // Toolbars is a known section, so it is rebuilt from the record: with the list emptied, the
    // section must vanish instead of being carried over like the unknown one.
    AppSettings.ToolbarPlaces.clear();
    const std::string text = SavedText();
    // Has to be checked on its own, because find returns npos, the largest value, for a missing
    // text and would pass the comparison below.
    EXPECT_NE(text.find("<Mine a=\"1\">"), std::string::npos);
    EXPECT_GT(text.find("<Mine"), text.find("<Recent"));
    // The plural is the section that lists the bars. The separate Toolbar element does not contain
    // this text and may remain.
    EXPECT_EQ(text.find("Toolbars"), std::string::npos);
    // The source was read with only an id and a url. The save fills in the rest: the id as name,
    // kind xyz and zoom levels 0 to 19.
    EXPECT_NE(
        text.find("<Map id=\"own\" name=\"own\" kind=\"xyz\" url=\"https://t/{z}/{x}/{y}.png\" zmin=\"0\" "
                  "zmax=\"19\" />"),
        std::string::npos);
    // Numbers are written in their shortest form, so 1.500 becomes 1.5 and -2.000 becomes -2.
    EXPECT_NE(text.find("<Shift id=\"own\" dx=\"1.5\" dy=\"-2\" />"), std::string::npos);
    // Having a source and a current map does not switch web maps on.
    EXPECT_FALSE(AppSettings.WebMaps.enabled);
}

TEST_F(AppSettingsTest, OlderFolderIsReadWhenTheDefaultFileIsMissing) {
    // Only the older place gets a file, so LoadSettings finds nothing at the default path and has
    // to fall back.
    TestSettingsFolder::WriteFile(Folder.Dir.Path / "appdata" / "VEDidezu" / "beallitasok.xml",
                                  TestSettingsFolder::Wrap("<Format decimals='1'/>"));
    LoadSettings();
    EXPECT_EQ(AppSettings.Format.decimals, 1);
    // Loading alone must not create the default file; that happens at the first save.
    EXPECT_FALSE(std::filesystem::exists(Folder.SettingsFile()));
    SaveSettings();
    EXPECT_TRUE(std::filesystem::exists(Folder.SettingsFile()));
    // An unsaved change, which the next load must discard in favour of the value on disk.
    AppSettings.Format.decimals = 4;
    LoadSettings();
    EXPECT_EQ(AppSettings.Format.decimals, 1);
}

// Covers the conversion of single F fields into the lists of firms and staff and the chosen firm,
// maker and qa.
TEST_F(AppSettingsTest, OlderSheetFieldsBecomeFirmsAndStaff) {
    struct Case {
        const char* fields;
        // Expected firms are spelled name|address|place and staff name/fig/irm/gdt with a blank
        // after each person.
        std::string firms, staff, firm, maker, qa;
    };
    // An address without a firm name still makes a firm, under the name Vállalkozás. The mintan
    // person comes first and becomes qa, and the keszito person becomes maker. The maker stays
    // empty when both names match apart from case, when keszito_mintan is 1, or when there is only
    // a keszito, who then becomes qa. In the matching case one person remains, in the mintan
    // spelling.
    const Case cases[] = {
        {"<F n='vallalkozas_cim' v=' Út 1. '/><F n='mintan_nev' v='Kiss Ágnes'/><F n='mintan_fig' v='7'/>"
         "<F n='keszito_nev' v=' Nagy Béla '/><F n='keszito_irm' v='9'/>",
         "Vállalkozás|Út 1.|", "Kiss Ágnes/7// Nagy Béla//9/ ", "Vállalkozás", "Nagy Béla", "Kiss Ágnes"},
        {"<F n='keszito_nev' v='KISS ÁGNES'/><F n='mintan_nev' v='kiss ágnes'/>", "", "kiss ágnes/// ", "",
         "", "kiss ágnes"},
        {"<F n='keszito_nev' v='Nagy Béla'/><F n='mintan_nev' v='Kiss Ágnes'/><F n='keszito_mintan' v='1'/>",
         "", "Kiss Ágnes/// Nagy Béla/// ", "", "", "Kiss Ágnes"},
        {"<F n='keszito_nev' v='Nagy Béla'/>", "", "Nagy Béla/// ", "", "", "Nagy Béla"},
        // the older fields count only when no firm and no person was read
        {"<Person name='P'/><F n='vallalkozas_nev' v='X'/>", "", "P/// ", "", "", ""},
    };
    for (const Case& c : cases) {
        Folder.WriteSettings(std::string("<Sheet>") + c.fields + "</Sheet>");
        LoadSettings();
        std::string firms, staff;
        for (const TFirm& f : AppSettings.Sheet.Firms) firms += f.name + "|" + f.address + "|" + f.place;
        for (const TStaffMember& m : AppSettings.Sheet.Staff)
            staff += m.name + "/" + m.fig + "/" + m.irm + "/" + m.gdt + " ";
        EXPECT_EQ(firms, c.firms) << c.fields;
        EXPECT_EQ(staff, c.staff) << c.fields;
        EXPECT_EQ(AppSettings.Sheet.firm, c.firm) << c.fields;
        EXPECT_EQ(AppSettings.Sheet.maker, c.maker) << c.fields;
        EXPECT_EQ(AppSettings.Sheet.qa, c.qa) << c.fields;
    }
}

// Names are compared after trimming and case folding, accented letters included. Of two equal
// names the first is kept, in its own spelling without the outer blanks.
TEST_F(AppSettingsTest, FirmsAndPersonsAreTrimmedAndUniqueByNormalizedName) {
    Folder.WriteSettings("<Sheet><Firm name=' Árvíz Kft. '/><Firm name='ÁRVÍZ KFT.'/><Firm name=''/>"
                         "<Person name='Ödön'/><Person name=' ödön'/></Sheet>");
    LoadSettings();
    ASSERT_EQ(AppSettings.Sheet.Firms.size(), 1u);
    EXPECT_EQ(AppSettings.Sheet.Firms[0].name, "Árvíz Kft.");
    EXPECT_EQ(AppSettings.Sheet.Staff.size(), 1u);
    // The result is an index into the list, or -1. A blank name finds nothing, and a name that
    // merely begins like an entry is no match.
    EXPECT_EQ(FindFirm("  árvíz kft."), 0);
    EXPECT_EQ(FindFirm(" "), -1);
    EXPECT_EQ(FindStaffMember("ÖDÖN"), 0);
    EXPECT_EQ(FindStaffMember("Ödönke"), -1);
}

TEST_F(AppSettingsTest, BadFilesLoadDefaultsAndAreKeptAsBackup) {
    // The backup's name holds the time, so the clock is fixed to make it predictable: 27 December
    // 2026, 05:06:07 gives 20261227_050607.
    const TPinnedClock clock({2026, 12, 27, 5, 6, 7, 0});
    // The length is passed because the content starts with a zero byte; without it the string
    // would end up empty.
    const std::string binary("\x00\x01\xFF\xFE<\x00V\x00", 8);
    // Four kinds of damage: XML cut off in the middle, plain text, binary data, and well-formed
    // XML under another root element.
    const std::string cases[] = {
        TestSettingsFolder::Wrap("<Format decimals='5'/><Sheet><Firm name='F'/>").substr(0, 90),
        "decimals=5\n",
        binary,
        "<?xml version='1.0'?><VELM><Format decimals='5'/></VELM>",
    };
    for (const std::string& content : cases) {
        const std::filesystem::path backup =
            Folder.SettingsFile().parent_path() / "beallitasok_hibas_20261227_050607.xml";
        // The clock stands still, so every round uses the same backup name. Removing the file
        // first makes sure the one compared below belongs to this round.
        std::filesystem::remove(backup);
        TestSettingsFolder::WriteFile(Folder.SettingsFile(), content);
        // Neither the default 3 nor the 5 in the file, so a value left over from before the load
        // would show.
        AppSettings.Format.decimals = 6;
        LoadSettings();
        // Under a foreign root the sections are still read and decimals becomes 5, yet the file is
        // backed up like the others. The unreadable ones give the default 3.
        const bool wrongRoot = content.find("<VELM>") != std::string::npos;
        EXPECT_EQ(AppSettings.Format.decimals, wrongRoot ? 5 : 3);
        // Replaces the settings file, after which the backup is the only place where the old bytes
        // can be found.
        SaveSettings();
        EXPECT_EQ(ReadAll(backup), content);
        // Taking the notice also clears it, so the user is told once and the second call returns
        // an empty text.
        EXPECT_EQ(TakeSettingsBackupNotice(), backup.string());
        EXPECT_EQ(TakeSettingsBackupNotice(), "");
        // loading the same bytes again in this process keeps no second copy
        TestSettingsFolder::WriteFile(Folder.SettingsFile(), content);
        // The save above replaced the bad content, so it was written back to let this load meet
        // the same bytes.
        LoadSettings();
        EXPECT_EQ(TakeSettingsBackupNotice(), "");
    }
}

// A settings file declared US-ASCII whose paths another program wrote in UTF-8 keeps them; one
// whose bytes are neither is not read into wrong letters but kept aside as unreadable.
TEST_F(AppSettingsTest, AFileDeclaredUsAsciiKeepsItsUtf8PathsOrIsKeptAside) {
    // Leaves the root element open; both contents below add their own Recent list and close it.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<VELMSettings version=\"1\">";
    TestSettingsFolder::WriteFile(
        Folder.SettingsFile(),
        decl + "<Recent><File path=\"/\xC3\x81rok \xC5\x91/a.velm\"/></Recent></VELMSettings>");
    LoadSettings();
    // The bytes C3 81 and C5 91 are valid UTF-8 for Á and ő, so the path is accepted despite the
    // declaration, and no backup is announced.
    ASSERT_EQ(A.RecentFiles.size(), 1u);
    EXPECT_EQ(A.RecentFiles[0], "/Árok ő/a.velm");
    EXPECT_EQ(TakeSettingsBackupNotice(), "");

    const TPinnedClock clock({2026, 12, 27, 5, 6, 7, 0});
    // C1 is Á in Latin-2, but in UTF-8 it can never start a character, so these bytes fit neither
    // encoding.
    const std::string latin2 = decl + "<Recent><File path=\"/\xC1rok/a.velm\"/></Recent></VELMSettings>";
    TestSettingsFolder::WriteFile(Folder.SettingsFile(), latin2);
    LoadSettings();
    EXPECT_TRUE(A.RecentFiles.empty());
    SaveSettings();
    const std::filesystem::path backup =
        Folder.SettingsFile().parent_path() / "beallitasok_hibas_20261227_050607.xml";
    EXPECT_EQ(ReadAll(backup), latin2);
}

TEST_F(AppSettingsTest, AFileThatCannotBeWrittenRaisesAndStaysAsItWas) {
    Folder.WriteSettings("<Format decimals='2'/>");
    const std::string before = ReadAll(Folder.SettingsFile());
    // Takes write permission from the owner too, so that the save fails on an existing file.
    ASSERT_EQ(chmod(Folder.SettingsFile().c_str(), 0444), 0);
    AppSettings.Format.decimals = 5;
    // The failure must be raised before anything in the file changes: the text still equals the
    // copy taken earlier, with decimals 2.
    EXPECT_THROW(SaveSettings(), ESettingsWrite);
    EXPECT_EQ(ReadAll(Folder.SettingsFile()), before);
    // With the flag set, the same save to the same read-only file passes quietly.
    SettingsWriteSuppressed = true;
    EXPECT_NO_THROW(SaveSettings());
}

// The callers that go on whatever happens hear the warning with the reason, once per failed write.
TEST_F(AppSettingsTest, AFolderThatCannotBeMadeIsToldWithItsReason) {
    const fs::path appdata = Folder.SettingsFile().parent_path().parent_path();
    // An ordinary file now stands where a parent directory is needed, so the settings folder
    // cannot be created.
    WriteAll(appdata, "egy fájl");
    std::vector<std::string> told;
    SetSettingsWriteTeller([&](const std::string& text) { told.push_back(text); });
    EXPECT_FALSE(SaveSettingsOrTell());
    // The teller holds a reference to the local list, so it must be removed before the test
    // returns, or a later warning would write to a dead object.
    SetSettingsWriteTeller({});
    ASSERT_EQ(told.size(), 1u);
    // The message names both the folder that was wanted and the file that blocks it.
    EXPECT_EQ(told[0], "A program beállításai nem menthetők: a mappa nem hozható létre: " +
                           Folder.SettingsFile().parent_path().string() + " (a(z) " + appdata.string() +
                           " nem mappa, hanem fájl)");
    // Once the obstacle is gone, the next save creates the missing folders by itself.
    fs::remove(appdata);
    EXPECT_TRUE(SaveSettingsOrTell());
    EXPECT_TRUE(fs::exists(Folder.SettingsFile()));
}

TEST_F(AppSettingsTest, KeptToolbarLayoutIsWrittenAndRestoredOnLoad) {
    AppSettings.ToolbarPlaces = {{"tbEdit", false, 0, false}};
    // While this is set, a save writes the Saved values in place of the live toolbar layout, and a
    // load leaves the live layout alone.
    KeepToolbarLayout = true;
    SavedToolbarPlaces = {{"tbView", false, 1, false}};
    SavedToolbarCaptions = true;
    const std::string text = SavedText();
    // Flags that are false are left out, so only id and dock appear.
    EXPECT_NE(text.find("<Bar id=\"tbView\" dock=\"1\" />"), std::string::npos);
    EXPECT_NE(text.find("<Toolbar captions=\"1\" />"), std::string::npos);
    LoadSettings();
    // The file now holds tbView and captions 1, yet the live tbEdit and captions off are still
    // there after loading.
    ASSERT_EQ(AppSettings.ToolbarPlaces.size(), 1u);
    EXPECT_EQ(AppSettings.ToolbarPlaces[0].name, "tbEdit");
    EXPECT_FALSE(AppSettings.Toolbar.captions);
}

TEST_F(AppSettingsTest, RecentFiles) {
    std::string files;
    // Five more than the list holds. The blank path in front of them is skipped and takes no
    // place, so entries 0 to 19 remain.
    for (int i = 0; i < 25; ++i) files += "<File path='/m/" + std::to_string(i) + ".velm'/>";
    Folder.WriteSettings("<Recent><File path=''/>" + files + "</Recent>");
    LoadSettings();
    ASSERT_EQ(AppSettings.RecentFiles.size(), 20u);
    EXPECT_EQ(AppSettings.RecentFiles.back(), "/m/19.velm");

    // Kept as given and made absolute; the 21st file drops the oldest.
    EXPECT_TRUE(AddRecentFile("/m/new/../21.velm"));
    // The path is resolved before it is stored, so /m/new/../21.velm becomes /m/21.velm. With 20
    // as the limit, 19.velm falls off and 18.velm is last.
    EXPECT_EQ(AppSettings.RecentFiles.front(), "/m/21.velm");
    EXPECT_EQ(AppSettings.RecentFiles.size(), 20u);
    EXPECT_EQ(AppSettings.RecentFiles.back(), "/m/18.velm");
    EXPECT_TRUE(AddRecentFile("/m/5.velm"));
    EXPECT_EQ(AppSettings.RecentFiles.front(), "/m/5.velm");
    // Adding a listed file moves its entry to the front instead of making a second one.
    EXPECT_EQ(std::count(A.RecentFiles.begin(), A.RecentFiles.end(), "/m/5.velm"), 1);
    EXPECT_FALSE(AddRecentFile(""));
    EXPECT_EQ(AppSettings.RecentFiles.front(), "/m/5.velm");
    RemoveRecentFile("/m/5.velm");
    EXPECT_EQ(AppSettings.RecentFiles.front(), "/m/21.velm");
}

// On this system a trailing blank or a letter in another case makes another file: each entry stays
// the file it was, through a restart; names the disk takes for one file are one entry.
TEST_F(AppSettingsTest, RecentFilesTellFilesApartAsTheDiskDoes) {
    const fs::path dir = Folder.Dir.Path / "maps";
    fs::create_directories(dir);
    // The names differ only in blanks, letter case or control characters. Tab and line feed are
    // the hard ones: an XML parser turns them into blanks in an attribute unless they are written
    // as character references.
    const std::vector<std::string> names = {"terv.velm", "terv.velm ", "Terv.velm", " terv.velm",
                                            "a\tb\nc.velm"};
    // Each file contains its own name, so reading it through the list later proves that the entry
    // leads to the right file.
    for (const std::string& n : names) WriteAll(dir / n, n);
    for (const std::string& n : names) EXPECT_TRUE(AddRecentFile((dir / n).string())) << n;
    SaveSettings();
    SetDefaultSettings();
    LoadSettings();
    ASSERT_EQ(A.RecentFiles.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // New entries go to the front, so the list runs backwards: with five names, the first one
        // added is at index 4.
        EXPECT_EQ(A.RecentFiles[names.size() - 1 - i], (dir / names[i]).string());
        EXPECT_EQ(ReadAll(A.RecentFiles[names.size() - 1 - i]), names[i]);
    }
    // The same path again moves to the front; taking one off leaves its look-alikes.
    EXPECT_TRUE(AddRecentFile((dir / "terv.velm").string()));
    EXPECT_EQ(A.RecentFiles.size(), names.size());
    EXPECT_EQ(A.RecentFiles.front(), (dir / "terv.velm").string());
    RemoveRecentFile((dir / "Terv.velm").string());
    EXPECT_EQ(A.RecentFiles.size(), names.size() - 1);
    for (const char* n : {"terv.velm", "terv.velm ", " terv.velm"})
        EXPECT_EQ(std::count(A.RecentFiles.begin(), A.RecentFiles.end(), (dir / n).string()), 1) << n;
}

// A stick that ignores letter case (exFAT, FAT) finds one file by two spellings, though exFAT
// through FUSE gives each of them an inode of its own: one entry.
TEST_F(AppSettingsTest, RecentFilesKeepOneEntryForTwoSpellingsOfAFileOnAStick) {
    for (const TStickKind kind : {skExFat, skFat}) {
        TRemovableDisk stick(kind);
        SKIP_WITHOUT_STICK(stick);
        SCOPED_TRACE(stick.Name());
        // Both kinds of stick use the same global list, so the entries of the previous round have
        // to go.
        AppSettings.RecentFiles.clear();
        WriteAll(stick.Root / "Terv.velm", "térkép");
        EXPECT_TRUE(AddRecentFile((stick.Root / "Terv.velm").string()));
        EXPECT_TRUE(AddRecentFile((stick.Root / "masik.velm").string()));
        // The new spelling replaces the old one and moves to the front, ahead of the file added in
        // between.
        EXPECT_TRUE(AddRecentFile((stick.Root / "TERV.VELM").string()));
        EXPECT_EQ(A.RecentFiles, (std::vector<std::string>{(stick.Root / "TERV.VELM").string(),
                                                           (stick.Root / "masik.velm").string()}));
        // A third spelling, never added itself, still finds and removes the entry.
        RemoveRecentFile((stick.Root / "terv.velm").string());
        EXPECT_EQ(A.RecentFiles, std::vector<std::string>{(stick.Root / "masik.velm").string()});
    }
}

// A name the file cannot hold byte for byte (not UTF-8, a control character XML refuses) is not
// taken, and one that reached the list otherwise is not written: the rest of the file stays readable.
TEST_F(AppSettingsTest, RecentFilesKeepOnlyWhatTheFileHoldsExactly) {
    // F6 and E9 are single Latin-2 letters that are invalid as UTF-8 here, and XML 1.0 does not
    // allow the character 01 even as a reference. A tab is allowed, so the path with one is
    // storable.
    const std::string latin2 = "/m/F\xF6ldm\xE9r\xE9s.velm", control = "/m/a\x01.velm";
    EXPECT_FALSE(RecentPathStorable(latin2));
    EXPECT_FALSE(RecentPathStorable(control));
    EXPECT_TRUE(RecentPathStorable("/m/Földmérés \t.velm"));
    EXPECT_TRUE(AddRecentFile("/m/a.velm"));
    EXPECT_FALSE(AddRecentFile(latin2));
    EXPECT_FALSE(AddRecentFile(control));
    EXPECT_EQ(A.RecentFiles, std::vector<std::string>{"/m/a.velm"});
    // Bypasses the check in AddRecentFile, so that the save itself has to leave the entry out.
    AppSettings.RecentFiles.push_back(latin2);
    AppSettings.Format.decimals = 5;
    SaveSettings();
    SetDefaultSettings();
    LoadSettings();
    EXPECT_EQ(A.RecentFiles, std::vector<std::string>{"/m/a.velm"});
    // Shows that the file stayed readable as a whole: had the bad path been written, the load
    // would have fallen back to the default 3.
    EXPECT_EQ(A.Format.decimals, 5);
    EXPECT_EQ(TakeSettingsBackupNotice(), "");
}

TEST_F(AppSettingsTest, WindowBoundsAndLabelCorners) {
    TWindowBounds b;
    EXPECT_FALSE(GetWindowBounds("TMainForm", b));
    // Bounds without a window name could not be looked up again and are not stored.
    PutWindowBounds({"", 1, 2, 3, 4, false});
    EXPECT_TRUE(AppSettings.WindowBounds.empty());
    PutWindowBounds({"TMainForm", 1, 2, 3, 4, false});
    // Case is ignored when matching, so this replaces the first record, and the stored name takes
    // the new spelling.
    PutWindowBounds({"tmainform", 5, 6, 7, 8, true});
    ASSERT_TRUE(GetWindowBounds("TMAINFORM", b));
    EXPECT_EQ(b, (TWindowBounds{"tmainform", 5, 6, 7, 8, true}));
    EXPECT_EQ(AppSettings.WindowBounds.size(), 1u);

    // Valid means each corner from 0 to 3 is used exactly once. The refused sets hold a duplicate,
    // a 4 and a -1.
    EXPECT_TRUE(ValidateLabelCorners({0, 3, 2, 1}));
    EXPECT_FALSE(ValidateLabelCorners({1, 1, 2, 3}));
    EXPECT_FALSE(ValidateLabelCorners({0, 1, 2, 4}));
    EXPECT_FALSE(ValidateLabelCorners({-1, 1, 2, 3}));
}

// FormatDecimal uses the configured number of decimals, FormatAreaValue the same but at most two:
// at 6 decimals, -1.5 gives -1.500000 and -1.50.
TEST_F(AppSettingsTest, NumbersForTheUser) {
    struct Case {
        int32_t decimals;
        double x;
        const char *decimal, *area;
    };
    // A value that rounds to zero loses its minus in FormatDecimal but keeps it for areas: -0.0004
    // gives 0.000 and -0.00. 0.25 is exact in binary, so the tie goes to the even digit, 0.2. The
    // double nearest to -0.0005 lies slightly beyond the half, so it becomes -0.001. Large values
    // get neither grouping nor an exponent.
    const Case cases[] = {
        {3, -0.0004, "0.000", "-0.00"},  {3, 2, "2.000", "2.00"},
        {3, 12.3456, "12.346", "12.35"}, {0, -0.4, "0", "-0"},
        {1, 0.25, "0.2", "0.2"},         {6, -1.5, "-1.500000", "-1.50"},
        {3, -0.0005, "-0.001", "-0.00"}, {2, 1e6, "1000000.00", "1000000.00"},
    };
    for (const Case& c : cases) {
        // Both functions take the precision from the global record, so it has to be set before
        // they are called.
        AppSettings.Format.decimals = c.decimals;
        EXPECT_EQ(FormatDecimal(c.x), c.decimal) << c.x;
        EXPECT_EQ(FormatAreaValue(c.x), c.area) << c.x;
    }
}
