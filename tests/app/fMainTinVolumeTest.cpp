// The volume command through the main window: the dialog over the TINs of every open map.
#include "app/MainEditFixture.h"
#include "reports/fTinVolume.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Works in Map, which the fixture base supplies, and adds only a way to put a ready TIN into any
// map.
class MainTinVolumeTest : public MainEditTest {
protected:
    // The three points (1000, 2000), (1010, 2000) and (1000, 2010) share the height z, so the TIN
    // is one flat triangle. The returned pointer does not own the entity, which was moved into the
    // map.
    static TTinEnt* AddTin(TMapDoc& map, const std::string& name, double z) {
        TIdArray ids;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 1000 + x;
            p->Y = 2000 + y;
            p->Z = z;
            p->HasZ = true;
            p->Layer = 8;
            // The id is read from the object AddObject returns, because p is empty after the move.
            ids.push_back(map.AddObject(std::move(p))->Id);
        }
        auto t = std::make_unique<TTinEnt>();
        t->Name = name;
        t->Layer = 7;
        t->Tris = ids;
        return static_cast<TTinEnt*>(map.AddObject(std::move(t)));
    }
};

} // namespace

TEST_F(MainTinVolumeTest, OpensOverTheTinsOfEveryOpenMap) {
    AddTin(*Map, "felmeres", 100);
    auto other = std::make_unique<TMapDoc>();
    other->NewFromTemplate(nullptr);
    other->Name = "terv";
    // Taken before the move below, which leaves other empty.
    TMapDoc* second = other.get();
    Form->RegisterOpenedMap(std::move(other));
    AddTin(*second, "tervezett", 101);
    // With Map active, the second item can come only from a map that is not the active one.
    Form->SetActiveMap(Map);

    std::vector<std::string> items;
    std::string warn;
    // Queued before the trigger, as the modal dialog holds up Trigger until it is answered.
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TTinVolumeForm*>(&d);
        EXPECT_NE(nullptr, f);
        if (!f) return int(mrCancel);
        for (int i = 0; i < f->cbTop->count(); ++i) items.push_back(f->cbTop->itemText(i).toStdString());
        warn = f->lblWarn->text().toStdString();
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acTinVolume");
    EXPECT_EQ((std::vector<std::string>{"felmeres (szerk)", "tervezett (terv)"}), items);
    EXPECT_EQ("", warn);

    // The self-test opens no window.
    bool opened = false;
    QueueModalAnswer([&](QDialog&) {
        opened = true;
        return int(mrCancel);
    });
    Form->FSelfTest = true;
    Trigger("acTinVolume");
    Form->FSelfTest = false;
    EXPECT_FALSE(opened);
    // The queued answer was not used, so it is dropped here.
    ClearModalAnswers();
}
