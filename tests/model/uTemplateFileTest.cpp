/*
 * Checks that templates survive the way through XML text and files. The full fixture must come
 * back byte for byte after loading and saving, while small XML pieces show which defaults and
 * corrections the reader applies. Damaged or foreign files must raise ETemplateFile and leave the
 * target template as it was. FromXml follows the same path for text, from ParseXml through
 * FindTemplateXml to LoadTemplateXml, and ErrorOfLoading turns a failed load into its message.
 */
#include "model/uTemplateFile.h"

#include "model/uXml.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const fs::path FullFixture = fs::path(VELM_TEST_FIXTURES_DIR) / "model" / "template_full.velms";

TTemplate FromXml(const std::string& xml) {
    pugi::xml_document doc;
    std::string err;
    // A parse error is recorded here but does not stop the helper, so the caller goes on with
    // whatever was loaded.
    EXPECT_TRUE(ParseXml(doc, xml, err)) << err;
    TTemplate t;
    LoadTemplateXml(t, FindTemplateXml(doc.document_element()));
    return t;
}

std::string ErrorOfLoading(const std::string& fileName) {
    TTemplate t;
    try {
        t.LoadFromFile(fileName);
    } catch (const ETemplateFile& e) {
        return e.what();
    }
    // Returned when loading succeeds, so a comparison with an expected message fails with readable
    // text. Exceptions of other types are not caught and fail the test.
    return "(no error)";
}
} // namespace

TEST(TemplateFile, FixtureRoundTripsByteForByte) {
    std::string fixture = ReadAll(FullFixture);
    ASSERT_FALSE(fixture.empty());
    TTemplate t;
    t.LoadFromFile(FullFixture.string());
    EXPECT_EQ(TemplateToXmlText(t), fixture);

    TempDir dir;
    std::string copyName = (dir.Path / "copy.velms").string();
    t.SaveToFile(copyName);
    EXPECT_EQ(ReadAll(copyName), fixture);
    TTemplate again;
    again.LoadFromFile(copyName);
    // Saves over the file it was just loaded from, which covers replacing an existing file.
    again.SaveToFile(copyName);
    EXPECT_EQ(ReadAll(copyName), fixture);
    // The temporary file used while saving must be gone after success.
    EXPECT_FALSE(fs::exists(copyName + ".tmp~"));

    TTemplate assigned;
    assigned.Assign(t);
    EXPECT_EQ(TemplateToXmlText(assigned), fixture);
    // Assigning a template to itself would empty it if the target were cleared before the source
    // is read.
    assigned.Assign(assigned);
    EXPECT_EQ(TemplateToXmlText(assigned), fixture);

    // Fields that a symmetric mix-up of reader and writer would hide.
    EXPECT_EQ(t.description, "Első sor\nmásodik & <harmadik>");
    EXPECT_EQ(t.mapScale, 500);
    const TLineType* lt = t.LineTypeByName("kerites");
    ASSERT_TRUE(lt);
    ASSERT_EQ(lt->Elems.size(), 7u);
    // dx and dy differ in size and sign, so swapping them would show.
    EXPECT_EQ(lt->Elems[4].dx, 0.5);
    EXPECT_EQ(lt->Elems[4].dy, -0.2);
    EXPECT_EQ(lt->Elems[6].width, 0.25);
    ASSERT_EQ(lt->Decos.size(), 3u);
    EXPECT_TRUE(lt->Decos[1].isText && lt->Decos[1].back && lt->Decos[1].gap);
    EXPECT_EQ(lt->Decos[1].at, ldaSegEnds);
    EXPECT_EQ(lt->Decos[2].size, 1.5);
    EXPECT_EQ(lt->Parallels, (std::vector<double>{0.6, -0.6}));
    const TSymbol* sym = t.SymbolWithCode("1005");
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->Elems[1].maskColor, 0xFFFFFF);
    // -1 stands for no colour and has to stay apart from real values such as the white above.
    EXPECT_EQ(sym->Elems[2].maskColor, -1);
    EXPECT_EQ(sym->Elems[4].pts.back(), (TPt{-1, -1.2345}));
    EXPECT_EQ(sym->Elems[5].valign, 2);
    const TLayerDef* building = t.LayerByNo(21);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->color, 0x0000FF);
    EXPECT_EQ(building->printColor, 0x800000);
    // 0 is a stored colour here. A layer without the attribute reads as -1, so the two must not be
    // merged; the same goes for vertexLayer.
    EXPECT_EQ(building->fillPrintColor, 0);
    EXPECT_EQ(building->labelJustify, 1);
    EXPECT_EQ(building->drawLevel, -1);
    EXPECT_EQ(building->vertexLayer, 0);
    EXPECT_FALSE(building->visible);
    EXPECT_EQ(building->Rules[0]->lineWidth, 0);
    // 0 and -1 are different line widths for a rule, and both must survive.
    EXPECT_EQ(building->Rules[1]->lineWidth, -1);
    EXPECT_EQ(t.PointLabels[plZ].color, 0xC00000);
    EXPECT_EQ(t.PointLabels[plZ].decimals, 3);
    EXPECT_EQ(t.OrthoDim.pointLayer, 14);
    EXPECT_EQ(t.OrthoDim.lineLayer, 16);
    EXPECT_EQ(t.ChangeView.newPointColor, 0x0000FF);
    EXPECT_EQ(t.CheckRules[0]->tolerance, 0.15);
    EXPECT_FALSE(t.CheckRules[0]->severity);
    // A writer that rounds to a few decimals would turn this tolerance into 0.
    EXPECT_EQ(t.CheckRules[1]->tolerance, 0.000123);
    EXPECT_EQ(t.PointCodeObjFels("HATARPONT", "311", "", true), "A");
}

TEST(TemplateFile, FreshTemplateForm) {
    TTemplate fresh;
    std::string xml = TemplateToXmlText(fresh);
    pugi::xml_document doc;
    std::string err;
    ASSERT_TRUE(ParseXml(doc, xml, err));
    pugi::xml_node root = doc.document_element();
    std::string children;
    for (pugi::xml_node c = FirstChild(root); c; c = NextSibling(c)) children += std::string(c.name()) + " ";
    // An empty template still writes these ten sections in this order. CheckRules, ChangeTypes and
    // Views are absent while they have no items.
    EXPECT_EQ(
        children,
        "TextStyles LineTypes Hatches Symbols CodeLists Tables Layers PointLabels OrthoDim ChangeView ");
    int labels = 0;
    for (pugi::xml_node l = FirstChild(FirstChild(root, "PointLabels"), "Label"); l;
         l = NextSibling(l, "Label"))
        ++labels;
    EXPECT_EQ(labels, 5);
    // A fresh template, one read from a bare root and one whose root has a namespace prefix must
    // give the same text, so the reader's defaults and those of a new TTemplate have to change
    // together.
    EXPECT_EQ(TemplateToXmlText(FromXml(xml)), xml);
    EXPECT_EQ(TemplateToXmlText(FromXml("<VELMS/>")), xml);
    EXPECT_EQ(TemplateToXmlText(FromXml("<t:VELMS xmlns:t='urn:x'/>")), xml);
}

TEST(TemplateFile, ReaderDefaultsAndNormalisation) {
    // The pieces below leave attributes out or give them unknown words, values out of range or
    // unexpected letter case. The checks after them state what the reader makes of each.
    TTemplate t = FromXml(R"(<VELMS><Layers>
        <Layer/>
        <Layer no="2" geometry="line" labelDx="5" labelDy="6" pointNo="szabad" color="zzz" fillColor="bad"
               fillPrintColor="#12" labelInView="true" change="igen" labelJustify="RIGHT" />
      </Layers>
      <Tables><Table id="T">
        <Field name="A" editor="PointCode"/><Field name="B" editor="pointcode" bind="own"/><Field name="C" type="float"/>
        <Auto field="X" when="later"/>
      </Table></Tables>
      <CheckRules><Rule check="gap"/><Rule/><Rule tolw="1" tol="2"/></CheckRules>
      <LineTypes><LineType id="l"><Deco at="middle"/><Deco at="mid" dir="Back" kind="Text" gap="true"/><Unknown/></LineType></LineTypes>
      <Symbols><Symbol id="s" lineWidth="-1">
        <Text halign="7" valign="-1" h="-3" keepAngle="2"/><Polyline pts="1 2" fill="1" mask="1" maskColor=""/><Ellipse/>
      </Symbol></Symbols>
      <PointLabels><Label kind="Z" show="1" color="nope"/><Label kind="NO" show="0"/><Label kind="other" show="1"/></PointLabels>
      <ChangeView newPointColor=""/>
      <OrthoDim prec="x"/>
      <ChangeTypes><Type id="A"/></ChangeTypes>
      <Views><View/></Views>
    </VELMS>)");

    ASSERT_EQ(t.Layers.size(), 2u);
    const TLayerDef& bare = *t.Layers[0];
    EXPECT_EQ(bare.no, 0);
    EXPECT_EQ(bare.geometry, lgAny);
    EXPECT_EQ(bare.color, 0);
    EXPECT_EQ(bare.lineType, "folytonos");
    EXPECT_EQ(bare.lineWidth, 0.18);
    EXPECT_EQ(bare.fill, fmNone);
    EXPECT_EQ(bare.fillColor, 0xC0C0C0);
    EXPECT_EQ(bare.export_, "none");
    EXPECT_EQ(bare.labelDx, 0.8);
    EXPECT_EQ(bare.labelDy, 0);
    EXPECT_EQ(bare.vertexLayer, -1);
    EXPECT_EQ(bare.fillPrintColor, -1);
    EXPECT_TRUE(bare.visible && !bare.locked && bare.print);
    const TLayerDef& line = *t.Layers[1];
    // "szabad" is not kept as a numbering rule; the default text takes its place.
    EXPECT_EQ(line.pointNo, "min + 1");
    EXPECT_EQ(line.color, 0);
    // A colour that is present but unreadable gives 0, not the 0xC0C0C0 used when the attribute is
    // missing. For fillPrintColor the fallback is -1.
    EXPECT_EQ(line.fillColor, 0);
    EXPECT_EQ(line.fillPrintColor, -1);
    // Words such as "true" and "igen" do not switch a flag on.
    EXPECT_FALSE(line.labelInView || line.change);
    // "RIGHT" is recognised in capitals.
    EXPECT_EQ(line.labelJustify, 2);
    // Label offsets are written for point layers only.
    TTemplate back = FromXml(TemplateToXmlText(t));
    // The 5 and 6 given to this line layer are dropped on writing, so reading back finds the
    // defaults.
    EXPECT_EQ(back.Layers[1]->labelDx, 0.8);
    EXPECT_EQ(back.Layers[1]->labelDy, 0);

    const TTableDef& table = *t.Tables[0];
    // A missing name falls back to the id, as it does for change types further down.
    EXPECT_EQ(table.name, "T");
    // The point code editor implies this binding, but only where the field has no bind of its own,
    // as the next field shows.
    EXPECT_EQ(table.Fields[0]->bind, "point.code");
    EXPECT_EQ(table.Fields[1]->bind, "own");
    // Unknown words fall back to a default: type "float" to a string field, when "later" to
    // awCreate.
    EXPECT_EQ(table.Fields[2]->type, ftString);
    EXPECT_EQ(table.Autos[0]->when, awCreate);

    ASSERT_EQ(t.CheckRules.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Rules are numbered from 1 by position, and the number doubles as the id when none is
        // given.
        EXPECT_EQ(t.CheckRules[i]->no, i + 1);
        EXPECT_EQ(t.CheckRules[i]->id, std::to_string(i + 1));
        EXPECT_EQ(t.CheckRules[i]->layers, "*");
        EXPECT_TRUE(t.CheckRules[i]->severity);
    }
    // The rule has both tolw="1" and tol="2"; tol wins.
    EXPECT_EQ(t.CheckRules[2]->tolerance, 2);
    t.CheckRules[0]->tolerance = 0.15;
    t.CheckRules[1]->check = "overlap";
    t.CheckRules[1]->tolerance = 0.15;
    std::string xml = TemplateToXmlText(t);
    // The attribute written depends on the check: gap and overlap use tolw, the rule with an empty
    // check uses tol.
    EXPECT_NE(xml.find(R"(check="gap" layers="*" severity="error" tolw="0.15")"), std::string::npos);
    EXPECT_NE(xml.find(R"(check="overlap" layers="*" severity="error" tolw="0.15")"), std::string::npos);
    EXPECT_NE(xml.find(R"(check="" layers="*" severity="error" tol="2")"), std::string::npos);

    const TLineType& lt = *t.LineTypes[0];
    ASSERT_EQ(lt.Decos.size(), 2u);
    // "middle" is unknown and falls back to the start, while "mid" is accepted.
    EXPECT_EQ(lt.Decos[0].at, ldaStart);
    EXPECT_EQ(lt.Decos[1].at, ldaMid);
    // "Back" and "Text" do not match because of their capitals, unlike the label justification
    // above, and gap="true" is no set flag.
    EXPECT_FALSE(lt.Decos[1].back || lt.Decos[1].isText || lt.Decos[1].gap);
    EXPECT_TRUE(lt.Elems.empty());

    const TSymbol& s = *t.Symbols[0];
    EXPECT_EQ(s.lineWidth, 0);
    // The Ellipse is an unknown element and is left out, so the text and the polyline remain.
    ASSERT_EQ(s.Elems.size(), 2u);
    // Numbers are brought into range: halign 7 becomes 2, valign -1 becomes 0 and h -3 becomes 0.
    EXPECT_EQ(s.Elems[0].halign, 2);
    EXPECT_EQ(s.Elems[0].valign, 0);
    EXPECT_EQ(s.Elems[0].h, 0);
    // keepAngle="2" counts as set, so flags are not limited to "1".
    EXPECT_TRUE(s.Elems[0].keepAngle);
    EXPECT_TRUE(s.Elems[1].fill && s.Elems[1].mask);
    EXPECT_EQ(s.Elems[1].maskColor, -1);

    EXPECT_TRUE(t.PointLabels[plZ].show);
    // An unreadable label colour keeps this label's default instead of turning into 0.
    EXPECT_EQ(t.PointLabels[plZ].color, 0xC00000);
    EXPECT_FALSE(t.PointLabels[plNo].show);
    // The label of kind "other" must not switch on one of the known labels.
    EXPECT_FALSE(t.PointLabels[plCode].show);
    EXPECT_EQ(t.ChangeView.newPointColor, -1);
    EXPECT_EQ(t.OrthoDim.prec, 2);
    EXPECT_EQ(t.ChangeTypes[0]->name, "A");
    EXPECT_EQ(t.Views[0]->layers, "*");
}

TEST(TemplateFile, BadFilesGiveHungarianErrorsAndLeaveTheTemplateAlone) {
    TempDir dir;
    std::string fixture = ReadAll(FullFixture);
    size_t rootEnd = fixture.rfind("</VELMS>");
    ASSERT_NE(rootEnd, std::string::npos);
    std::string name = (dir.Path / "bad.velms").string();

    // The message only has to occur somewhere in the error text. In the case with a NUL byte the
    // length 8 is given because a plain literal would end at that byte. One cut falls right after
    // </Layers>, whose 9 characters are added to its position, so whole sections are present but
    // the root is open. The last case shows that a VELMS nested inside Objects is not taken for a
    // template.
    struct Case {
        std::string content;
        std::string message;
    } cases[] = {
        {"", "A sablon fájl nem olvasható: " + name + " (hibás XML (0. bájt): nincs gyökérelem)"},
        {"nem XML", "A sablon fájl nem olvasható: " + name},
        {std::string("<VELMS\0>", 8), "A sablon fájl nem olvasható: " + name},
        {fixture.substr(0, fixture.find("</Layers>") + 9), "csonka fájl?"},
        {fixture.substr(0, fixture.size() / 2), "A sablon fájl nem olvasható: " + name},
        {fixture.substr(0, rootEnd), "A sablon fájl nem olvasható: " + name},
        {"<VELM><Objects/></VELM>", "Nem sablon fájl: " + name},
        {"<VELM><Objects><VELMS/></Objects></VELM>", "Nem sablon fájl: " + name},
    };
    for (const Case& c : cases) {
        WriteAll(name, c.content);
        TTemplate t;
        // The template gets a name and a layer first, so a load that clears it before finding the
        // error would be noticed.
        t.name = "megmarad";
        t.Layers.push_back(std::make_unique<TLayerDef>());
        try {
            t.LoadFromFile(name);
            ADD_FAILURE() << "no error for: " << c.content.substr(0, 40);
        } catch (const ETemplateFile& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.name, "megmarad");
        EXPECT_EQ(t.Layers.size(), 1u);
    }

    // Every truncation of a good file short of its closing tag is refused.
    for (size_t cut = 0; cut < rootEnd + 7; cut += 11) {
        WriteAll(name, fixture.substr(0, cut));
        // rfind with position 0 matches only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(ErrorOfLoading(name).rfind("A sablon fájl nem olvasható: ", 0), 0u) << cut;
    }

    // For a missing file the message ends at the name, with no reason in brackets.
    EXPECT_EQ(ErrorOfLoading((dir.Path / "nincs.velms").string()),
              "A sablon fájl nem olvasható: " + (dir.Path / "nincs.velms").string());

    TTemplate t;
    std::string unwritable = (dir.Path / "nincs" / "x.velms").string();
    try {
        t.SaveToFile(unwritable);
        ADD_FAILURE() << "no error writing into a missing folder";
    } catch (const ETemplateFile& e) {
        EXPECT_EQ(std::string(e.what()).rfind("A sablon nem menthető: ", 0), 0u) << e.what();
    }
}

// A template declared US-ASCII whose names are UTF-8 reads them; bytes that are neither refuse it
// by the encoding's name.
TEST(TemplateFile, ATemplateDeclaredUsAsciiKeepsItsUtf8NamesOrIsRefused) {
    TempDir dir;
    const std::string name = (dir.Path / "ascii.velms").string();
    const std::string decl = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>";
    // C3 81 and C5 91 are the UTF-8 forms of Á and ő, which lie outside the declared encoding.
    WriteAll(name, decl +
                       "<VELMS name=\"\xC3\x81rok\"><Layers><Layer no=\"3\" name=\"\xC3\x81rok \xC5\x91\"/>"
                       "</Layers></VELMS>");
    TTemplate t;
    t.LoadFromFile(name);
    EXPECT_EQ(t.name, "Árok");
    ASSERT_NE(t.LayerByNo(3), nullptr);
    EXPECT_EQ(t.LayerByNo(3)->name, "Árok ő");

    // C1 never occurs in valid UTF-8. The declaration takes 41 bytes and the text up to the
    // opening quote 13, so the bad byte is at offset 54, counted from 0.
    WriteAll(name, decl + "<VELMS name=\"\xC1rok\"/>");
    EXPECT_EQ(ErrorOfLoading(name), "A sablon fájl nem olvasható: " + name +
                                        " (a fájl tartalma nem felel meg a megadott karakterkódolásnak: "
                                        "„US-ASCII” (54. bájt))");
}

TEST(TemplateFile, EmbeddedInAMapFile) {
    TempDir dir;
    TTemplate source;
    source.LoadFromFile(FullFixture.string());
    pugi::xml_document map;
    pugi::xml_node root = AddChild(map, "VELM");
    SaveTemplateXml(source, root);
    // Objects follows the template, so the reader has to pick out the VELMS child and leave the
    // rest of the map alone.
    AddChild(root, "Objects");
    std::string mapName = (dir.Path / "terkep.velm").string();
    WriteAll(mapName, XmlToString(map));

    TTemplate t;
    t.LoadFromFile(mapName);
    EXPECT_EQ(TemplateToXmlText(t), ReadAll(FullFixture));
    EXPECT_EQ(FindTemplateXml(map.document_element()), root.first_child());
    // An empty node gives an empty result rather than a crash.
    EXPECT_FALSE(FindTemplateXml(pugi::xml_node()));
}
