/*
 * Drives the main window's export and template commands on a small map, answering their dialogs
 * from a queue. Answers are queued before the command is triggered and in the order the dialogs
 * come up, since each command runs through its dialogs before it returns. The results are then
 * read back from disk: the exported file is imported into a new document, and saved templates are
 * loaded or compared with the factory and base copies. The last test compares rendered images of
 * the map before and after a template update.
 */
#include "app/MainEditFixture.h"

#include "data/fUpdateTemplate.h"
#include "exchange/gml/GmlTestKit.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uAppPaths.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateUpdate.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An E-ING map "minta" saved in a folder of its own, and the factory and user template folders
// of the fixture's settings folder.
class MainTemplatesTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        auto doc = NewGmlDoc();
        doc->Name = "minta";
        // The work folder is a sibling of the program folder, so a file in it counts as neither a
        // factory nor a user template.
        Folder = Settings.ProgramDir().parent_path() / "munka";
        fs::create_directories(Folder);
        doc->FileName = (Folder / "minta.velm").string();
        // The raw pointer is taken before the document moves into the main window, which owns it
        // from then on.
        Gml = doc.get();
        TPolyEnt* parcel = AddParcel(*Gml);
        Gml->SetFieldValue(parcel, "HRSZ", "12");
        Form->RegisterOpenedMap(std::move(doc));
        Form->SetActiveMap(Gml);
        Factory = fs::path(FactoryTemplateFolder());
        User = fs::path(UserTemplateFolder());
        // Only the factory folder is made here. The restore test relies on starting without user
        // templates and creates the user folder itself.
        fs::create_directories(Factory);
    }
    static TPolyEnt* AddParcel(TMapDoc& d) {
        auto p = std::make_unique<TPolyEnt>(okPolygon);
        p->Layer = LyParcel;
        p->Table = "FOLDRESZLETEK";
        TIdArray ring;
        // A right triangle with 10 m legs. Its corners are added as points first, because the ring
        // stores point ids.
        for (TPt c : {TPt{650000, 240000}, TPt{650010, 240000}, TPt{650010, 240010}})
            ring.push_back(::AddPoint(d, c.X, c.Y, LyDetail)->Id);
        p->Rings.push_back(ring);
        return static_cast<TPolyEnt*>(d.AddObject(std::move(p)));
    }
    void TwoCheckErrors() {
        Form->Providers.EingChecks = [](TMapDoc&, TCheckIssueList& issues) {
            for (int i = 0; i < 2; ++i) {
                issues.push_back(std::make_unique<TCheckIssue>());
                issues.back()->IsError = true;
            }
        };
    }
    // Answers the next save dialog with file, keeping the name it proposed.
    void AnswerSave(const fs::path& file, std::string* proposed = nullptr) {
        // The path is captured by value because the lambda runs after this helper has returned;
        // the string behind proposed must live until the dialog is answered. It works for any file
        // dialog, so the restore test uses it to pick a template as well.
        QueueModalAnswer([file, proposed](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(mrCancel);
            // The proposed name is read before selectFile, which replaces the selection.
            if (proposed && !dlg->selectedFiles().isEmpty())
                *proposed = fs::path(dlg->selectedFiles().front().toStdString()).filename().string();
            dlg->selectFile(QString::fromStdString(file.string()));
            return int(mrOK);
        });
    }
    void AnswerInput(const std::string& text) {
        QueueModalAnswer([text](QDialog& d) {
            auto* box = dynamic_cast<QInputDialog*>(&d);
            EXPECT_NE(box, nullptr);
            if (!box) return int(mrCancel);
            box->setTextValue(QString::fromStdString(text));
            return int(mrOK);
        });
    }
    fs::path Folder, Factory, User;
    TMapDoc* Gml = nullptr;
};

TEST_F(MainTemplatesTest, ExportAsksAboutCheckErrorsAndWritesAChangeFileThatReadsBack) {
    TwoCheckErrors();
    int checkWindows = 0;
    Form->Providers.MapCheck = [&](TMapDoc* m, TCheckObjectJump, TCheckLocationJump, TCheckMapChanged) {
        checkWindows += m == Gml;
    };
    const fs::path target = Folder / "minta_valtozas.gml";
    std::string question;
    AnswerBox(question, mrCancel);
    Trigger("acEingExport");
    EXPECT_EQ(question,
              "Az ellenőrzés 2 hibát talált. Megnyitja az ellenőrzési listát?\n(Nem = exportálás a hibák "
              "ellenére)");
    // Cancel has stopped the export before this. Yes opens the check list once and stops it too,
    // so the target must not exist after either answer.
    AnswerBox(question, mrYes);
    Trigger("acEingExport");
    EXPECT_EQ(checkWindows, 1);
    EXPECT_FALSE(fs::exists(target));

    // No: on to the change-type question, then the save dialog with the map's name.
    auto type = std::make_unique<TChangeTypeDef>();
    type->id = "t";
    type->name = "Telekalakítás";
    // The template now offers a change type, but the map has none set, and that brings up the
    // second question.
    Gml->Template->ChangeTypes.push_back(std::move(type));
    std::string proposed, info, typeQuestion;
    // Four answers for four dialogs in turn: the errors, the missing change type, the file and the
    // closing message.
    AnswerBox(question, mrNo);
    AnswerBox(typeQuestion, mrYes);
    AnswerSave(target, &proposed);
    AnswerBox(info);
    Trigger("acEingExport");
    EXPECT_EQ(typeQuestion.rfind("A térképnek nincs változástípusa", 0), 0u);
    EXPECT_EQ(proposed, "minta_valtozas.gml");
    ASSERT_TRUE(fs::exists(target));
    EXPECT_NE(info.find(" objektum kiírva:\n" + target.string()), std::string::npos);

    auto back = NewGmlDoc();
    TGmlImportResult result;
    ImportEingGml(result, *back, target.string(), false);
    int32_t parcels = 0;
    for (const auto& o : back->Objects) parcels += o->Layer == LyParcel && o->GetKind() == okPolygon;
    EXPECT_EQ(parcels, 1);

    // Without a sender nothing is asked but the file.
    fs::remove(target);
    AnswerSave(target);
    AnswerBox(info);
    Form->MiExport(nullptr);
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(MainTemplatesTest, SavingIntoTheFactoryFolderLandsInTheUserFolderWithOneBaseCopy) {
    TTemplate factoryTemplate;
    factoryTemplate.Assign(*Gml->Template);
    factoryTemplate.name = "Gyári";
    factoryTemplate.SaveToFile((Factory / "eing.velms").string());
    // The layer is hidden in the map only after the factory file was written. The saved template
    // must show it, while the map keeps it hidden.
    Gml->Template->LayerByNo(LyText)->visible = false;

    // The order is the template's name, the chosen file, then the question about saving to the
    // user folder instead.
    AnswerInput("Saját E-ING");
    AnswerSave(Factory / "eing.velms");
    std::string question;
    AnswerBox(question, mrYes);
    Trigger("acSaveTemplate");
    const fs::path saved = User / "eing.velms";
    EXPECT_NE(question.find(saved.string()), std::string::npos);
    ASSERT_TRUE(fs::exists(saved));
    TTemplate read;
    read.LoadFromFile(saved.string());
    EXPECT_EQ(read.name, "Saját E-ING");
    EXPECT_TRUE(read.LayerByNo(LyText)->visible);
    EXPECT_FALSE(Gml->Template->LayerByNo(LyText)->visible); // the map keeps its own
    const fs::path base = BaseTemplatePath("eing.velms");
    ASSERT_TRUE(fs::exists(base));
    // The base copy is the factory template as it stood at the first save, not the user's version.
    EXPECT_TRUE(SameTemplateContent(base.string(), (Factory / "eing.velms").string()));

    // A second save over the user copy keeps the base copy from the first.
    factoryTemplate.name = "Gyári, újabb";
    // The factory file changes between the two saves. If the second save refreshed the base copy,
    // it would equal the new factory file and the last check would fail.
    factoryTemplate.SaveToFile((Factory / "eing.velms").string());
    AnswerInput("Saját E-ING 2");
    // The user folder is chosen directly this time, so no answer is queued for a redirecting
    // question.
    AnswerSave(saved);
    Trigger("acSaveTemplate");
    read.LoadFromFile(saved.string());
    EXPECT_EQ(read.name, "Saját E-ING 2");
    EXPECT_FALSE(SameTemplateContent(base.string(), (Factory / "eing.velms").string()));
}

TEST_F(MainTemplatesTest, RestoreRefusesOtherFoldersAndKeepsABackup) {
    std::string box;
    AnswerBox(box);
    Trigger("acRestoreTemplate");
    EXPECT_EQ(box, "Nincs saját sablon: a gyári sablonok vannak használatban.");

    TTemplate own;
    own.Assign(*Gml->Template);
    own.name = "Csak saját";
    fs::create_directories(User);
    own.SaveToFile((User / "sajat.velms").string());
    own.SaveToFile((Folder / "mashol.velms").string());
    // A valid template in the wrong folder: it is the place that gets it refused, with a message
    // naming the user folder.
    AnswerSave(Folder / "mashol.velms");
    AnswerBox(box);
    Trigger("acRestoreTemplate");
    EXPECT_EQ(box, "Csak a saját sablonok mappájából (" + User.string() + ") választható sablon.");

    AnswerSave(User / "sajat.velms");
    AnswerBox(box, mrYes);
    Trigger("acRestoreTemplate");
    EXPECT_EQ(box, "A(z) „Csak saját” saját sablonnak nincs gyári megfelelője: kikerül a sablonok közül "
                   "(biztonsági másolatként, .bak megmarad). Folytatja?");
    EXPECT_FALSE(fs::exists(User / "sajat.velms"));
    int backups = 0;
    // The template has left the list under its own name, but exactly one .bak file must remain in
    // the folder.
    for (const auto& e : fs::directory_iterator(User)) backups += e.path().extension() == ".bak";
    EXPECT_EQ(backups, 1);
}

TEST_F(MainTemplatesTest, UpdateTurnsTheArrowsOfAHalfTurnedSymbolSoTheMapLooksTheSame) {
    // The line runs from (-3, -1) to the origin; with sign -1 it starts at (3, 1). That is the
    // same arrow turned by 180 degrees around the insertion point.
    auto arrow = [](double sign) {
        auto s = std::make_unique<TSymbol>();
        s->id = "nyil";
        s->size = 5;
        TSymElem e;
        e.x1 = -3 * sign;
        e.y1 = -1 * sign;
        e.x2 = 0;
        e.y2 = 0;
        s->Elems.push_back(e);
        return s;
    };
    Gml->Template->Symbols.push_back(arrow(1));
    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 650005;
    sym->Y = 240005;
    sym->Sym = "nyil";
    sym->Angle = 10;
    sym->Layer = LySymbol;
    auto* placed = static_cast<TSymbolEnt*>(Gml->AddObject(std::move(sym)));
    // The baseline is recorded once the symbol is placed, so it holds its own copy at angle 10,
    // which the update has to turn as well.
    Gml->RecordBaseline();
    Gml->PushUndo("előző", false);

    TTemplate newer;
    newer.Assign(*Gml->Template);
    newer.Symbols.clear();
    newer.Symbols.push_back(arrow(-1));
    const fs::path file = Folder / "ujabb.velms";
    newer.SaveToFile(file.string());

    // A fixed centre and scale make the two images comparable. QImage shares its data and copies
    // it on write, so the kept image does not change when the map is drawn again.
    Form->FViewport->Center = TPt{650005, 240005};
    Form->FViewport->SetScale(500);
    Form->RefreshView(false);
    const QImage before = Form->FMapImage;

    // Through the update dialog: the browsed file, only the symbol section.
    QueueModalAnswer([&file](QDialog& d) {
        auto* form = dynamic_cast<TUpdateTemplateForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        form->AddBrowsedFile(file.string());
        // Every other section is unchecked explicitly, so that nothing but the symbols can alter
        // the map.
        for (int i = 0; i < form->clbParts->count(); ++i)
            form->clbParts->item(i)->setCheckState(i == 4 ? Qt::Checked : Qt::Unchecked);
        return int(mrOK);
    });
    std::string info;
    AnswerBox(info);
    Trigger("acUpdateTemplate");
    // 10 + 180 = 190: the placed symbol turns by as much as its new drawing was turned, and the
    // two cancel out in the picture.
    EXPECT_DOUBLE_EQ(placed->Angle, 190);
    EXPECT_NE(info.find("1 jelkulcs az új rajzhoz forgatva (a képe nem változott)."), std::string::npos);
    for (const auto& o : Gml->Baseline->Objects) {
        if (o->GetKind() == okSymbol) {
            // A baseline left at 10 would make the untouched symbol differ from its recorded
            // state.
            EXPECT_DOUBLE_EQ(static_cast<TSymbolEnt&>(*o).Angle, 190);
        }
    }
    Form->RefreshView(false);
    EXPECT_EQ(Form->FMapImage, before);

    // Only the layers: symbols and angles stay.
    std::string report;
    AnswerBox(info);
    Form->UpdateMapFromTemplate(report, file.string(), tsLayers);
    EXPECT_DOUBLE_EQ(placed->Angle, 190);
    AnswerBox(info);
    // A file that cannot be loaded ends in an error message, and the map keeps its angle.
    Form->UpdateMapFromTemplate(report, (Folder / "nincs.velms").string(), tsSymbols);
    EXPECT_EQ(info.rfind("Sablon betöltési hiba: ", 0), 0u);
    EXPECT_DOUBLE_EQ(placed->Angle, 190);
}

} // namespace
