// Sections 1 and 3 of the self-test on a small cadastral map: the import scale check and the
// attribute panel's HRSZ entry with its cell editor.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "support/CadastreMap.h"

namespace {

class SelfTestSelection : public SelfTestMainTest {
protected:
    // The cadastral map becomes the active one; the fixture's empty map stays open before it.
    TCadastreMap& Cadastre() {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        Parcels = m.get();
        Builder = std::make_unique<TCadastreMap>(*m);
        Form->RegisterOpenedMap(std::move(m));
        return *Builder;
    }
    std::string Run(int32_t number, const std::string& title) {
        Form->FSelfTestRunName = (Settings.Dir.Path / "onteszt.log").string();
        Form->FSelfTestLog.clear();
        RunSelfTestSection(*Form, title, number);
        return LogText();
    }
    TMapDoc* Parcels = nullptr;
    std::unique_ptr<TCadastreMap> Builder;
};

TEST_F(SelfTestSelection, TheImportScaleIsTheLocationClassOrElseTheExtentScale) {
    const std::string title = "kijelölés egyenként + attribútumpanel";
    struct TCase {
        const char* Fekves;
        bool InChangeArea;
        double Scale;
        std::string Log; // the section's lines
    } cases[] = {
        {"3719", true, 1000, "     kezdeti méretarány: 1:1000\nOK   " + title + "\n"},
        {"3720", true, 4000, "     kezdeti méretarány: 1:4000\nOK   " + title + "\n"},
        {"3720", true, 1000,
         "HIBA " + title + ": Exception: GML betöltés: a méretarány 1:1000 (várt: 1:4000)"},
        // 300 × 400 m on a 190 × 277 mm page: 1:1579 is rounded up to 1:2000.
        {"3719", false, 2000, "     kezdeti méretarány: 1:2000\nOK   " + title + "\n"},
        {"3719", false, 2500,
         "HIBA " + title + ": Exception: GML betöltés: a méretarány 1:2500 (várt: 1:2000)"},
    };
    TCadastreMap& c = Cadastre();
    TPolyEnt* parcel = c.Parcel("12/3", "P1", {0, 0, 300, 400});
    for (const TCase& k : cases) {
        parcel->SetAttrValue("FEKVES", k.Fekves);
        c.ChangeArea(k.InChangeArea ? "P1" : "");
        Parcels->Template->mapScale = k.Scale;
        const std::string log = Run(1, title);
        EXPECT_EQ(log.substr(0, k.Log.size()), k.Log) << k.Fekves << " " << k.Scale;
    }
}

TEST_F(SelfTestSelection, TheHrszEntryIsStoredAndBothStepsAreUndone) {
    TCadastreMap& c = Cadastre();
    const int32_t id = c.Parcel("12/3", "P1", {0, 0, 30, 40})->Id;
    c.Parcel("12/4", "P2", {30, 0, 30, 40});
    // The queued rebuild of the panel after the entry must not take the opened editor with it:
    // the section fails with "nem szövegmező" then.
    EXPECT_EQ(Run(3, "attribútum szerkesztés"), "OK   attribútum szerkesztés\n");
    // The undo put back objects of their own: the parcel is found again by its id.
    const TMapObject* parcel = Parcels->FindById(id);
    ASSERT_NE(parcel, nullptr);
    EXPECT_EQ(Parcels->GetFieldValue(parcel, "HRSZ"), "12/3");
    EXPECT_EQ(parcel->Layer, LayerParcels);
    EXPECT_FALSE(Parcels->CanUndo());
    // Without a polygon the section says so.
    Parcels->Objects.clear();
    EXPECT_NE(
        Run(3, "attribútum szerkesztés").find("Exception: attribútum szerkesztés: a térképen nincs poligon"),
        std::string::npos);
}

} // namespace
