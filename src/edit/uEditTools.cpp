// TEditTools: state, the tool table, tool selection and the guides.
#include "edit/uEditTools.h"

#include "edit/uEditSnapIndex.h"
#include "edit/uOpeningMark.h"
#include "model/uMapDoc.h"

#include <array>

namespace {
// The position in the list is the tool index: "Kijelölés" is 0, "Mozgatás" 8, "TIN exportálása"
// 80. Inserting or removing an entry in the middle therefore shifts the caption of each later tool
// away from its case labels. The array's length is EditToolCount. Surplus entries don't compile,
// but a missing one leaves a null pointer at the end, from which EditToolName must not build a
// string, so a new tool needs its caption and the raised count together.
constexpr std::array<const char*, EditToolCount> ToolNames = {
    "Kijelölés",
    "Mozgatás (nézet)",
    "Pont",
    "Vonal",
    "Vonallánc",
    "Poligon",
    "Felirat",
    "Jelkulcs",
    "Mozgatás",
    "Elforgatás",
    "Töréspont beszúrás",
    "Töréspont törlés",
    "Ortogonális mérés",
    "Felosztás",
    "Vetítés",
    "Egyenesek metszése",
    "Ívmetszés",
    "Párhuzamos",
    "Párhuzamosítás",
    "Merőlegesítés",
    "Távolság megírás",
    "Átvétel",
    "Aktív rétegbe",
    "Másolás",
    "Felirat zászlózás",
    "Zászló irány csere",
    "Zászlózás megszüntetése",
    "Vonalak egyesítése",
    "Vonallánc szétvetése",
    "Vonalláncból poligon",
    "Poligonból vonallánc",
    "Területosztás",
    "Területegyesítés",
    "Távolság + Terület",
    "Ortogonális méretek",
    "Poligon, vonallánc merőlegesítés",
    "Területre állás",
    "Belső gyűrű hozzáadása",
    "Belső gyűrű eltávolítása",
    "Pontmegírás",
    "Jelkulcsozás",
    "Kör (középpont, sugár)",
    "Kör (3 pont)",
    "Ív (kezdő-, végpont, sugár)",
    "Ív (3 pont)",
    "Övezet",
    "Nyílászáró",
    "Telekhatár-rendezés",
    "Tükrözés",
    "Lépték",
    "Megszakítás",
    "Levágás",
    "Meghosszabbítás",
    "Lekerekítés",
    "Letörés",
    "Lépcső",
    "Poligonok szétvágása",
    "Poligonok egyesítése",
    "FKR megadása",
    "Ortogonális alakzat",
    "Csoportos módosítás",
    "Téglalap",
    "Téglalap (3 pont)",
    "Részletponttá alakítás",
    "Transzformáció",
    "TIN létrehozása",
    "TIN háromszögek ki/be",
    "TIN oldalcsere",
    "TIN tisztítás",
    "TIN háromszögek visszakapcsolása",
    "TIN újraszámítása",
    "Szintvonalrajz",
    "Szintvonal megírása",
    "Eséstüske",
    "Terület megírás",
    "Vonallánc megfordítása",
    "Töréspont leválasztás",
    "Alrészlet kialakítása foltból",
    "EÖI kialakítása épületből",
    "Háttér térkép eltolása",
    "TIN exportálása",
};

// A row ties a tool index to a string literal. EditToolFirstPrompt searches the rows by Tool and
// not by position, so indexes may be left out, and of two rows with the same index the first would
// win.
struct TFirstPrompt {
    int32_t Tool;
    const char* Text;
};

// Tools 39 and 40 word theirs from their caption (FirstPromptOf).
constexpr TFirstPrompt FirstPrompts[] = {
    {2, "Kattintson a pont helyére (illesztés meglévő pontra)."},
    {3, "Vonal: adja meg a kezdő- és végpontot."},
    {4,
     "Vonallánc: töréspontok kattintással; befejezés: dupla kattintás / Enter / jobb gomb; zárt vonallánc: "
     "kattintás az első töréspontra, vagy Z."},
    {5, "Poligon: töréspontok kattintással; befejezés: dupla kattintás / Enter / jobb gomb."},
    {6, "Felirat: kattintson a felirat helyére."},
    {7,
     "Jelkulcs: kattintson a jelkulcs helyére (illesztés pontra); az ablakban: jel, irány, pontra / két pont "
     "közé / a pont saját jelkulcsa."},
    {10, "Töréspont beszúrás: kattintson egy vonal / poligon oldalára."},
    {11, "Töréspont törlés: kattintson a törlendő töréspontra (kijelölt vonal / poligon esetén csak abból "
         "törlődik)."},
    {21,
     "Átvétel: kattintson egy nem aktív (látható) térkép objektumára, vagy húzzon ablakot több objektum köré "
     "– átkerülnek az aktív térképre."},
    {22,
     "Aktív rétegbe: kattintson az áthelyezendő objektumra (a geometriának egyeztethetőnek kell lennie)."},
    {24, "Felirat zászlózás: kattintson egy feliratra, majd az egérrel húzza a helyére (kattintás: kész)."},
    {25, "Zászló irány csere: kattintson a zászlózott feliratokra."},
    {26, "Zászlózás megszüntetése: kattintson a zászlózott feliratokra."},
    {27, "Vonalak egyesítése: kattintással jelölje ki a vonalakat / vonalláncokat; egyesítés: Enter / jobb "
         "gomb."},
    {28, "Vonallánc szétvetése: kattintson a vonalláncra – a szakaszaiból vonalak lesznek."},
    {29, "Vonalláncból poligon: kattintson a vonalláncra."},
    {30, "Poligonból vonallánc: kattintson a poligonra."},
    {31, "Területosztás: kattintson a felosztandó poligonra (pl. földrészlet)."},
    {32,
     "Területegyesítés: kattintással jelölje ki a szomszédos poligonokat (pl. földrészleteket); egyesítés: "
     "Enter / jobb gomb."},
    {35,
     "Poligon, vonallánc merőlegesítés: kattintással jelölje ki a poligonokat / vonalláncokat; ablak: Enter "
     "/ jobb gomb."},
    {36, "Területre állás: kattintással jelölje ki a poligonokat; ablak: Enter / jobb gomb."},
    {37,
     "Belső gyűrű hozzáadása: töréspontok kattintással a poligon belsejében; befejezés: dupla kattintás / "
     "Enter / jobb gomb (kijelölt poligon esetén abba kerül)."},
    {38, "Belső gyűrű eltávolítása: kattintson a belső gyűrű (lyuk) belsejébe."},
    {41,
     "Kör: kattintson a középpontra (illesztés pontra), majd a körvonal egy pontjára, vagy Enter: a sugár "
     "megadása."},
    {42, "Kör (3 pont): kattintson a körvonal három pontjára."},
    {43,
     "Ív: adja meg a kezdő- és a végpontot, majd a sugarat; végül kattintson arra az oldalra, amerre az ív "
     "domborodik."},
    {44, "Ív (3 pont): adja meg a kezdőpontot, a végpontot, majd az ív egy közbenső pontját (segédpont)."},
    {45, "Övezet: kattintással jelölje ki a pontokat, vonalakat, poligonokat; ablak: Enter / jobb gomb."},
    {46, "Nyílászáró: mutasson a falsíkra (helyiség vagy épület kontúr éle) a mérés kezdősarkához közel, és "
         "kattintson."},
    {47,
     "Telekhatár-rendezés: kattintással jelölje ki a szomszédos poligonokat (pl. földrészleteket) és az új "
     "határ vonalláncait; ablak: Enter / jobb gomb."},
    {50,
     "Megszakítás: kattintson a vonallánc / poligon vonalára (töréspontra vagy szakaszra) az első helyen."},
    {56, "Poligonok szétvágása: kattintással jelölje ki a vágó vonalláncokat és a szétvágandó poligonokat "
         "(poligon nélkül minden látható poligon); szétvágás: Enter / jobb gomb."},
    {57, "Poligonok egyesítése: kattintással jelölje ki a közös határú poligonokat; egyesítés: Enter / jobb "
         "gomb."},
    {60, "Csoportos módosítás: kattintással jelölje ki az objektumokat; ablak: Enter / jobb gomb."},
    {61, "Téglalap: kattintson az átló két végpontjára (az oldalak az FKR tengelyeivel párhuzamosak)."},
    {62, "Téglalap (3 pont): adja meg az egyik oldal két végpontját, majd a magasságot egy ponttal."},
    {63,
     "Részletponttá alakítás: kattintással jelölje ki a vonalláncokat, poligonokat (pl. a terepi pontokra "
     "rajzolt épületet); ablak: Enter / jobb gomb."},
    {65,
     "TIN létrehozása: kattintással jelölje ki a határoló poligont (vagy poligonokat); ablak: Enter / jobb "
     "gomb."},
    {66, "TIN háromszögek ki/be: kattintson a háromszögre; a kikapcsolt háromszög a további műveletekben nem "
         "vesz részt."},
    {68, "TIN tisztítás: kattintással jelölje ki a TIN-t (vagy TIN-eket); ablak: Enter / jobb gomb."},
    {69, "TIN háromszögek visszakapcsolása: kattintással jelölje ki a TIN-t (vagy TIN-eket); végrehajtás: "
         "Enter / jobb gomb."},
    {70,
     "TIN újraszámítása: kattintással jelölje ki a TIN-t (vagy TIN-eket); végrehajtás: Enter / jobb gomb."},
    {71, "Szintvonalrajz: kattintással jelölje ki a TIN-t (vagy TIN-eket); végrehajtás: Enter / jobb gomb."},
    {74, "Terület megírás: kattintással jelölje ki a poligonokat; ablak: Enter / jobb gomb."},
    {75, "Vonallánc megfordítása: kattintson a vonalláncra – a kezdő- és végpontja felcserélődik."},
    {77, "Alrészlet kialakítása foltból: kattintással jelölje ki a zárt poligonokat (az új alrészletek "
         "foltjait); ablak: Enter / jobb gomb."},
    {78, "EÖI kialakítása épületből: kattintással jelölje ki az épületeket (a betűjelek a kijelölés "
         "sorrendjében); ablak: Enter / jobb gomb."},
    {80, "TIN exportálása: kattintással jelölje ki a TIN-t; mentés: Enter / jobb gomb."},
};

// These tools have no row in FirstPrompts. SetTool gets their text from BaselinePrompt instead, so
// an index dropped from this test would be given an empty prompt.
bool IsBaselinePhaseTool(int32_t tool) {
    return (tool >= 12 && tool <= 20) || tool == 34;
}
} // namespace

std::string EditToolName(int32_t tool) {
    // The test must come before the cast: -1 turned into size_t would be a huge index. Index 80 is
    // the last one accepted; 81 gives the empty string.
    if (tool < 0 || tool >= EditToolCount) return {};
    return ToolNames[static_cast<size_t>(tool)];
}

std::string EditToolFirstPrompt(int32_t tool) {
    // The two tools differ only in the caption in front, so for 39 the text starts "Pontmegírás:
    // kattintással jelölje ki" and for 40 "Jelkulcsozás: kattintással jelölje ki".
    if (tool == 39 || tool == 40)
        return EditToolName(tool) +
               ": kattintással jelölje ki a pontokat, vonalláncokat, poligonokat; ablak: Enter / jobb gomb.";
    for (const TFirstPrompt& p : FirstPrompts)
        if (p.Tool == tool) return p.Text;
    // Tools 0 and 1 end here, and SetTool passes the empty text on to Prompt like any other.
    return {};
}

// Only the tool and the number of selected objects decide; the objects' kinds are not looked at,
// so the routine that is started has to deal with a selection that doesn't suit it. ssNone means
// the tool waits for the user's clicks.
TSelStart SelectionStart(int32_t tool, int32_t selectedCount) {
    // The threshold is inclusive: with k = 2, one selected object gives ssNone, while two or five
    // give the start value.
    auto atLeast = [selectedCount](int32_t k, TSelStart start) {
        return selectedCount >= k ? start : ssNone;
    };
    switch (tool) {
    case 22:
        return atLeast(1, ssToActiveLayer);
    case 26:
        return atLeast(1, ssRemoveFlags);
    case 28:
    case 29:
    case 30:
    case 75:
        return atLeast(1, ssFinishStep);
    // One selected object is not enough for these three tools; the prompt stays and the user goes
    // on picking.
    case 27:
    case 56:
    case 57:
        return atLeast(2, ssFinishStep);
    // Exactly one, not at least one: with two polygons selected nothing starts, and the user
    // clicks the one to divide.
    case 31:
        return selectedCount == 1 ? ssAreaDivide : ssNone;
    case 32:
        return atLeast(2, ssAreaMerge);
    case 35:
    case 36:
        return atLeast(1, ssOrthoFit);
    case 39:
    case 40:
        return atLeast(1, ssLabelOrSymbolise);
    case 60:
        return atLeast(1, ssBatchEdit);
    case 63:
        return atLeast(1, ssDetailPoints);
    case 77:
        return atLeast(1, ssSubparcels);
    case 78:
        return atLeast(1, ssEoiFromBuilding);
    case 74:
        return atLeast(1, ssAreaLabels);
    case 45:
        return atLeast(1, ssZone);
    // As the tool's prompt asks for neighbouring polygons and the new boundary's polylines, the
    // smallest useful selection is two polygons and one polyline, hence 3.
    case 47:
        return atLeast(3, ssBoundaryAdjust);
    case 65:
        return atLeast(1, ssTinCreate);
    case 68:
    case 69:
    case 70:
    case 71:
    case 80:
        return atLeast(1, ssTinCommand);
    case 55:
        return atLeast(1, ssStair);
    // Tools 9, 48, 49, 51 and 52 fall here although they use an existing selection, because
    // SetTool handles it in its own switch.
    default:
        return ssNone;
    }
}

// The scratch index is created here and SnapIndex relies on that. The header only forward-declares
// TEditSnapIndex, so the constructor and destructor must be defined in a unit that includes its
// full definition, or the unique_ptr can't delete it.
TEditTools::TEditTools(TViewport* viewport)
    : TextDefaults(std::make_unique<TTextEnt>()), Viewport(viewport),
      SnapIndexScratch(std::make_unique<TEditSnapIndex>()) {}

TEditTools::~TEditTools() {
    // This runs in the destructor's body, while the members still exist; they are destroyed only
    // after it returns.
    ForgetOpeningMark(*this);
}

TEditSnapIndex& TEditTools::SnapIndex() {
    return *SnapIndexScratch;
}

// Calling an empty std::function throws std::bad_function_call, so this and the wrappers below
// test the callback first. Code that calls a callback directly needs the same test.
void TEditTools::Prompt(const std::string& text) {
    if (OnPrompt) OnPrompt(text);
}

// The notifications hand the host this object, so it can read the current state from it rather
// than from arguments.
void TEditTools::NotifyDocChanged() {
    if (OnDocChanged) OnDocChanged(*this);
}

void TEditTools::NotifySelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged(*this);
}

void TEditTools::NotifyRedraw() {
    if (OnRedraw) OnRedraw(*this);
}

void TEditTools::NotifyStateChanged() {
    if (OnStateChanged) OnStateChanged(*this);
}

bool TEditTools::Confirm(const std::string& question) {
    // The short circuit gives true without a callback; the number questions below use && and so
    // give false.
    return !OnConfirm || OnConfirm(question);
}

int32_t TEditTools::AskCoincidentPoint(TMapPoint* moved, TMapPoint* existing) {
    return OnCoincidentPoint ? OnCoincidentPoint(moved, existing) : 1;
}

// value serves as both input and output. Without a callback it is left untouched, so what the
// caller put in beforehand survives the false result.
bool TEditTools::AskNumber(const std::string& caption, const std::string& prompt, double& value) {
    return OnAskNumber && OnAskNumber(caption, prompt, value);
}

bool TEditTools::AskPositive(const std::string& caption, const std::string& prompt, double& value) {
    return OnAskPositive && OnAskPositive(caption, prompt, value);
}

int32_t TEditTools::AskChoice(const std::string& caption, const std::string& text,
                              const std::vector<std::string>& answers, int32_t kind) {
    // Answer indexes start at 0, so -1 can't be mistaken for a choice.
    return OnAskChoice ? OnAskChoice(caption, text, answers, kind) : -1;
}

bool TEditTools::EditNewText(TMapDoc& map, TTextEnt& text) {
    return !OnEditNewText || OnEditNewText(map, text);
}

// The host can change symbol and ownSymbol through the references. Without a callback both keep
// the caller's values, so they must be set before the call.
bool TEditTools::PlaceSymbolDialog(TMapDoc& map, TSymbolEnt& symbol, TMapPoint* point, bool& ownSymbol) {
    return !OnPlaceSymbol || OnPlaceSymbol(map, symbol, point, ownSymbol);
}

// The callback writes into the local string and reports no success, so an untouched string comes
// back empty.
std::string TEditTools::TransformPairsText(bool pairOpen) {
    std::string text;
    if (OnTransformPairs) OnTransformPairs(text, pairOpen);
    return text;
}

// Labels belong to guide points by position, so both lists are emptied together. The arrow's end
// points keep their old values, and only the flag says whether they count. Entered Vertices are
// not touched.
void TEditTools::ClearInput() {
    GuidePoints.clear();
    GuideLabels.clear();
    GuideSegments.clear();
    GuideArrowOn = false;
}

// Switching has a fixed order: end what the old tool left waiting, store the new index, show its
// prompt, then let it start on the existing selection. Choosing the running tool again goes
// through the same steps and so restarts it.
void TEditTools::SetTool(int32_t index) {
    // The caller of a measurement or script input waits for its flag to turn false, so both are
    // ended as cancelled before the tool changes.
    if (DirMeasuring) EndDirectionMeasure(false);
    if (ScriptInput) EndScriptPointInput(false);
    // Tool still holds the old index here, so the cancelling sees the tool being left.
    CancelOperation();
    // Marked after the cancelling, so the new tool's pending steps are compared with the map state
    // that remains once the old tool is finished.
    MarkPendingMap();
    FixedPointPick = false;
    ResetOpening();
    // The index is stored unchecked. A value such as 200 reaches the default branch, gets an empty
    // prompt and starts nothing.
    Tool = index;

    // Read after CancelOperation, so it reflects the selection the new tool really finds; without
    // an active map it is false.
    const bool hasSelection = ActiveMap && ActiveMap->SelectedCount() > 0;
    switch (index) {
    case 8:
        ShowMovePrompt();
        break;
    case 23:
        ShowCopyPrompt();
        break;
    case 33:
        MeasurePrompt();
        break;
    case 58:
        UcsPrompt();
        break;
    case 79:
        BgShiftPrompt();
        break;
    case 59:
        OrthoShapePrompt();
        break;
    case 53:
    case 54:
        FilletPrompt();
        break;
    case 55:
        StairPrompt();
        break;
    case 64:
        TransformPrompt();
        break;
    case 67:
        TinSwapPrompt();
        break;
    case 76:
        DetachPrompt();
        break;
    // The phase is set before the prompt is requested, because XformPrompt takes no argument and
    // can learn of it only from the field.
    case 9:
    case 48:
    case 49:
        if (hasSelection) XformPhase = 1;
        XformPrompt();
        break;
    // With a selection no choosing prompt is sent from here; TakeSelectedEdges takes over the
    // step.
    case 51:
    case 52:
        if (hasSelection)
            TakeSelectedEdges();
        else
            TrimExtendPrompt();
        break;
    // ContourLineMode covers both tools, so a line begun in one would carry on in the other if its
    // points and mode were not cleared.
    case 72:
    case 73:
        ContourLineActive = false;
        ContourLinePts.clear();
        ContourMarkPrompt();
        break;
    default:
        if (IsBaselinePhaseTool(index)) {
            std::string text;
            BaselinePrompt(text);
            Prompt(text);
        } else {
            Prompt(EditToolFirstPrompt(index));
        }
        break;
    }

    // This comes last so that a text shown by the started routine isn't overwritten by the tool's
    // first prompt. For tool 47, three selected objects lead to BoundaryAdjustOpen, while with two
    // the prompt simply stays.
    if (ActiveMap) StartOnSelection(SelectionStart(index, ActiveMap->SelectedCount()));
}

// The routines get no arguments, so they depend on Tool and the active map's selection being set
// already. A TSelStart value without a case here would silently do nothing.
void TEditTools::StartOnSelection(TSelStart start) {
    switch (start) {
    case ssNone:
        break;
    case ssToActiveLayer:
        MoveSelectionToActiveLayer();
        break;
    case ssRemoveFlags:
        RemoveSelectedFlags();
        break;
    // Seven tools share this value, so FinishStep has to tell them apart by Tool.
    case ssFinishStep:
        FinishStep();
        break;
    case ssAreaDivide:
        AreaDivideSelected();
        break;
    case ssAreaMerge:
        AreaMergeOpen();
        break;
    case ssOrthoFit:
        OrthoFitOpen();
        break;
    // Tools 39 and 40 both arrive here, and only Tool shows which of them was chosen.
    case ssLabelOrSymbolise:
        LabelOrSymboliseOpen();
        break;
    case ssBatchEdit:
        BatchEditOpen();
        break;
    case ssDetailPoints:
        DetailPointOpen();
        break;
    case ssSubparcels:
        SubparcelOpen();
        break;
    case ssEoiFromBuilding:
        EoiFromBuildingOpen();
        break;
    case ssAreaLabels:
        AreaLabelOpen();
        break;
    case ssZone:
        ZoneOpen();
        break;
    case ssBoundaryAdjust:
        BoundaryAdjustOpen();
        break;
    case ssTinCreate:
        TinCreateOpen();
        break;
    case ssTinCommand:
        TinCommandOpen();
        break;
    case ssStair:
        StairOpen();
        break;
    }
}
