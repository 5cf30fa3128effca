// TMainForm: the menus through which the edit tools let the user choose among several objects,
// layers or coincident snap points. They pop up beside the click without blocking; the tools go
// on in the continuation they hand over.
#include "app/fMain.h"

#include "app/uMenuItems.h"
#include "app/uVelmApp.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"

#include <QAction>
#include <QMenu>

#include <fmt/printf.h>

#include <cmath>

// Asks the user which of several objects, layers or snap points an edit tool should take, and
// passes the answer to the tool's continuation. An answer is the index in the list the tool gave,
// -1 for measuring without an object, or -2 for cancel; -100 marks separators and is never passed
// on. Object and layer menus share ChoicePopup and ChoiceCallback, while snap points have pmSnap
// and SnapCallback, whose closing without a choice also counts as cancel. In the self-test no menu
// opens and the preset choice goes through the same click handlers.
void TMainForm::WireChoiceMenus() {
    TEditTools& t = *FTools;
    t.OnChooseObject = [this](const std::string& title, const TEditObjList& l, bool allowNone, int32_t x,
                              int32_t y, std::function<void(int32_t)> k) {
        ChooseMeasuredObject(title, l, allowNone, x, y, std::move(k));
    };
    t.OnChoosePoint = [this](const TEditObjList& l, TPt at, int32_t x, int32_t y,
                             std::function<void(int32_t)> k) { ChooseSnapPoint(l, at, x, y, std::move(k)); };
    t.OnChooseLayer = [this](const std::string& title, const std::vector<int32_t>& layers, int32_t x,
                             int32_t y, std::function<void(int32_t)> k) {
        ChooseToolLayer(title, layers, x, y, std::move(k));
    };
    pmSnap = new QMenu(this);
    pmSnap->setObjectName("pmSnap");
    connect(pmSnap, &QMenu::aboutToHide, this, Guarded(this, [this] { SnapMenuClose(); }));
}

void TMainForm::ChooseMeasuredObject(const std::string& title, const TEditObjList& objects, bool allowNone,
                                     int32_t x, int32_t y, std::function<void(int32_t)> answer) {
    ChooseObjectMenu(title, objects, allowNone, x, y, std::move(answer));
}

void TMainForm::ChooseSnapPoint(const TEditObjList& points, TPt cursor, int32_t x, int32_t y,
                                std::function<void(int32_t)> answer) {
    ChooseSnapPointMenu(points, cursor, x, y, std::move(answer));
}

void TMainForm::ChooseToolLayer(const std::string& title, const std::vector<int32_t>& layers, int32_t x,
                                int32_t y, std::function<void(int32_t)> answer) {
    ChooseLayerMenu(title, layers, x, y, std::move(answer));
}

// The active map is searched first, then the others. An object found in none of them is attributed
// to the active map, so the result is null only when there is no active map.
TMapDoc* TMainForm::MapOfObject(const TMapObject* obj) const {
    if (FActiveMap && FActiveMap->IndexOf(obj) >= 0) return FActiveMap;
    for (const auto& m : FMaps)
        if (m.get() != FActiveMap && m->IndexOf(obj) >= 0) return m.get();
    return FActiveMap;
}

void TMainForm::ChooseObjectMenu(const std::string& title, const TEditObjList& objects, bool allowNone,
                                 int32_t x, int32_t y, std::function<void(int32_t)> answer) {
    if (!FActiveMap) return;
    ChoiceCallback = std::move(answer);
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     %s %d elem, választás: %d", title,
                                            static_cast<int>(objects.size()), FSelfTestChoice));
        ChoiceItemClick(FSelfTestChoice);
        return;
    }
    TChoiceItems items;
    for (size_t i = 0; i < objects.size(); ++i)
        items.emplace_back(ObjectSummaryLine(MapOfObject(objects[i]), objects[i]), static_cast<int32_t>(i));
    items.emplace_back("-", -100);
    if (allowNone) items.emplace_back("Csak pontok között (objektum nélkül)", -1);
    items.emplace_back("Mégsem", -2);
    PopupChoiceMenu(title, items, x, y);
}

void TMainForm::ChooseLayerMenu(const std::string& title, const std::vector<int32_t>& layers, int32_t x,
                                int32_t y, std::function<void(int32_t)> answer) {
    if (!FActiveMap || !FActiveMap->Template) return;
    ChoiceCallback = std::move(answer);
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     %s %d réteg, választás: %d", title,
                                            static_cast<int>(layers.size()), FSelfTestChoice));
        ChoiceItemClick(FSelfTestChoice);
        return;
    }
    TChoiceItems items;
    // A layer the template does not know gets no item, but the tags remain indexes into the full
    // list: of three layers with the second unknown, the items carry 0 and 2.
    for (size_t i = 0; i < layers.size(); ++i)
        if (const TLayerDef* layer = FActiveMap->Template->LayerByNo(layers[i]))
            items.emplace_back(layer->DisplayName(), static_cast<int32_t>(i));
    items.emplace_back("-", -100);
    items.emplace_back("Mégsem", -2);
    PopupChoiceMenu(title, items, x, y);
}

void TMainForm::PopupChoiceMenu(const std::string& title, const TChoiceItems& items, int32_t x, int32_t y) {
    if (!ChoicePopup) {
        ChoicePopup = new QMenu(this);
        ChoicePopup->setObjectName("ChoicePopup");
    }
    StartMenu(ChoicePopup, title);
    for (const auto& [caption, tag] : items)
        if (tag == -100)
            ChoicePopup->addSeparator()->setData(-100);
        else
            AddMenuItem(ChoicePopup, this, caption, tag, [this](int32_t t) { ChoiceItemClick(t); });
    // Unlike exec, popup returns at once, so the answer arrives later through ChoiceItemClick. A
    // click at 100, 50 on the map opens the menu at 104, 54, converted to screen coordinates.
    ChoicePopup->popup(FMapControl->mapToGlobal(QPoint(x + 4, y + 4)));
}

void TMainForm::ChoiceItemClick(int32_t tag) {
    if (tag < -99 || !ChoiceCallback) return;
    // The continuation may open the next menu, which replaces ChoiceCallback while it runs.
    auto answer = std::move(ChoiceCallback);
    // A moved-from std::function is left in an unspecified state, so only the explicit null makes
    // the test above reliable. It has to come before the call, or it would wipe out a callback set
    // by the continuation.
    ChoiceCallback = nullptr;
    answer(tag);
}

// Builds the text from number, layer, code and distance from the cursor, leaving out a missing
// layer or code. The map's name is added only for a point of another map. A point at 103, 204 with
// the cursor at 100, 200 shows a distance of 5.
std::string TMainForm::SnapPointCaption(const TMapPoint* point, TPt cursor) const {
    TMapDoc* map = MapOfObject(point);
    std::string s = point->No.empty() ? "(pontszám nélkül)" : point->No;
    if (const TLayerDef* layer = map ? map->LayerOf(point) : nullptr) s += ", " + layer->name;
    if (!point->Code.empty()) s += ", kód: " + point->Code;
    if (map && map != FActiveMap) s += ", " + map->Name;
    s += fmt::sprintf("  [%s m]", FormatDecimal(std::hypot(point->X - cursor.X, point->Y - cursor.Y)));
    return s;
}

void TMainForm::ChooseSnapPointMenu(const TEditObjList& points, TPt cursor, int32_t x, int32_t y,
                                    std::function<void(int32_t)> answer) {
    if (!FActiveMap) return;
    SnapCallback = std::move(answer);
    // A new serial for each menu makes close calls still queued for an earlier one recognisable as
    // outdated.
    ++FSnapMenuSerial;
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     illesztés: %d pont, választás: %d",
                                            static_cast<int>(points.size()), FSelfTestSnapChoice));
        SnapAnswered = false;
        SnapItemClick(FSelfTestSnapChoice);
        return;
    }
    StartMenu(pmSnap, "Melyik pontra illesszen?");
    auto add = [this](const std::string& caption, int32_t tag) {
        return AddMenuItem(pmSnap, this, caption, tag, [this](int32_t t) { SnapItemClick(t); });
    };
    pmSnap->setDefaultAction(nullptr);
    for (size_t i = 0; i < points.size(); ++i) {
        // An object that is no map point still gets an item, so every index in the list can be
        // chosen.
        const auto* p = dynamic_cast<const TMapPoint*>(points[i]);
        QAction* item =
            add(p ? SnapPointCaption(p, cursor) : std::string("(pontszám nélkül)"), static_cast<int32_t>(i));
        if (i == 0) pmSnap->setDefaultAction(item);
    }
    pmSnap->addSeparator()->setData(-100);
    add("Mégsem", -2);
    SnapAnswered = false;
    pmSnap->popup(FMapControl->mapToGlobal(QPoint(x + 4, y + 4)));
}

// The first answer wins: a click and the close handling both end here, and SnapAnswered turns the
// later one away.
void TMainForm::SnapItemClick(int32_t tag) {
    if (tag < -99 || SnapAnswered) return;
    SnapAnswered = true;
    // The replayed click may open the next snap menu, which replaces SnapCallback while it runs.
    auto answer = std::move(SnapCallback);
    SnapCallback = nullptr;
    if (answer) answer(tag);
}

// Hiding the menu does not yet mean cancel, as a click on an item hides it too. If menu 7 closes
// and the click opens menu 8 before the queued call runs, the serials differ and the call does
// nothing.
void TMainForm::SnapMenuClose() {
    const int32_t serial = FSnapMenuSerial;
    QueueAsyncCall(this, [this, serial] {
        if (serial == FSnapMenuSerial) SnapMenuClosed(0);
    });
}

// Runs up to twice for one close: with 0 it queues itself again, with 1 it cancels. A click
// handled in between has set SnapAnswered, and the second run then returns at once.
void TMainForm::SnapMenuClosed(int32_t data) {
    if (SnapAnswered) return;
    if (data == 0) {
        // Once more through the queue: an item's click arrives after the close and answers first.
        const int32_t serial = FSnapMenuSerial;
        QueueAsyncCall(this, [this, serial] {
            if (serial == FSnapMenuSerial) SnapMenuClosed(1);
        });
        return;
    }
    SnapItemClick(-2);
}
