// The DAT plan builder: the order of the steps, the stops, the warnings and the suggested change type.
#include "eing/dat/uDatPlan.h"

#include "eing/dat/uDatLegal.h"
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlanBuilder.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// New points whose numbers clash are named up to this many.
constexpr size_t NamedClashes = 10;
// Gap and overlap below this (m²) are rounding.
constexpr double GapTol = 0.05;

} // namespace

// With parcels both added and gone or modified, the old count (ceasing + modified) is set against
// the new count (added + modified). At least twice as many new as old is telekfelosztas: one
// ceasing and two added give 2 <= 2. Two ceasing and three added give 4 <= 3, which fails, so
// telekcsoport-ujraosztas. That is also the answer when parcels are only added. With no parcel
// touched, subsChanged outranks objectsChanged, and an empty string means neither changed.
std::string SuggestDatChangeType(int32_t modified, int32_t added, int32_t ceasing, bool objectsChanged,
                                 bool subsChanged) {
    if (added == 0 && ceasing == 0) {
        if (modified >= 2) return "telekhatar-rendezes";
        if (modified == 1) return "belso-hibajavitas";
        if (subsChanged) return "muvelesi-ag";
        if (objectsChanged) return "epitmeny-eoi";
        return {};
    }
    if (added == 0) return "telekegyesites";
    if (ceasing + modified >= 1 && 2 * (ceasing + modified) <= added + modified) return "telekfelosztas";
    return "telekcsoport-ujraosztas";
}

TDatChangePlan BuildDatChangePlan(const TMapDoc* work, const TMapDoc* dat, const TDatChangeOptions& options) {
    TDatPlanBuilder b(work, dat, options);
    return b.Run();
}

// The result of RunSteps is dropped: the plan is returned after a stop as well, filled only as far
// as the steps got, so the caller has to check the plan's own state.
TDatChangePlan TDatPlanBuilder::Run() {
    RunSteps();
    return Plan;
}

bool TDatPlanBuilder::RunSteps() {
    TDatChangePlan& P = Plan;
    if (!Work || !Dat || Work == Dat) return Stop("Nincs megadva a DAT térkép.");
    if (!IsDatMap(Dat)) return Stop("A forrás nem DAT állományból megnyitott térkép.");

    // Field is a reference, so the loop below writes straight into the plan. The names are looked
    // up in the working map, not in the DAT map, because these are the layers the objects would go
    // to.
    const struct {
        int32_t& Field;
        const char* Name;
        bool Point;
    } layers[] = {
        {P.ParcelLayer, "FOLDRESZLETEK", false},
        {P.SubparcelLayer, "ALRESZLETEK", false},
        {P.QualityLayer, "TERMOFOLD_MINOSEGI_OSZTALYOK", false},
        {P.BuildingLayer, "EPULETEK", false},
        {P.AddressLayer, "CIMKOORDINATA", true},
        {P.AccessoryAreaLayer, "EPULET_TARTOZEKAI_FELULETSZERU", false},
        {P.AccessoryLineLayer, "EPULET_TARTOZEKAI_VONALSZERU", false},
        {P.FenceAreaLayer, "KERITESEK_TAMFALAK_FOLDMUVEK_FELULETSZERU", false},
        {P.FenceLineLayer, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", false},
        {P.TextLayer, "FELIRATOK", false},
        {P.EoiLayer, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU", false},
        {P.TerrainAreaLayer, "TEREPTARGYAK_EGYEDI_EPITMENYEK_FELULETSZERU", false},
        {P.TerrainLineLayer, "TEREPTARGYAK_EGYEDI_EPITMENYEK_VONALSZERU", false},
        {P.TerrainPointLayer, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU", true},
    };
    for (const auto& l : layers) l.Field = LayerNoByName(*Work, l.Name, l.Point);
    P.ParcelTable = "FOLDRESZLETEK";
    // Only the parcel layer is indispensable here. Another layer may stay negative, and
    // CountNotTaken treats some objects meant for such a layer as not taken.
    if (!Work->Template || !IsEingProfile(Work->Template->profile) || P.ParcelLayer < 0)
        return Stop("Az aktív térkép nem E-ING sablonú.");
    P.ParcelVertexLayer = Work->VertexLayerFor(P.ParcelLayer);
    if (!Work->HasBaseline())
        return Stop(
            "Az aktív térképnek nincs kiinduló állapota (a változás előtti GML állományból kell megnyitni).");

    Work->PolygonsOfTable(MapParcels, P.ParcelTable);
    ReadDatParcels();
    if (P.Parcels.empty()) return Stop("A DAT térképen nincs földrészlet.");

    FindCeasingParcels();
    CollectNeighbourVertices();
    CollectBoundarySegments();
    // Every piece is snapped before any is checked or repaired. Moving vertices can make them
    // coincide or fold a side back, so the repair follows, and classification and the gap
    // measurement then see the final boundaries.
    for (TDatParcel& p : P.Parcels) SnapPieceToMap(p.Piece);
    CheckNeighbourVertices();
    for (TDatParcel& p : P.Parcels)
        if (!RepairDatPiece(p.Piece, p.Hrsz + " földrészlet"))
            return Stop(fmt::format(
                "A DAT {} hrsz-ú földrészletének határa elfajult (háromnál kevesebb töréspont).", p.Hrsz));
    ClassifyDatParcels();
    MeasureGapAndOverlap();
    if (!FindSourceParcels()) return false;

    ReadDatSubs();
    ReadDatObjects();
    ReadDatAddresses();
    ReadDatTexts();
    MatchDatSubsToMap();

    // Addresses and texts count as object changes here, so a DAT that brings nothing else still
    // gets a suggestion.
    P.SuggestedType = SuggestDatChangeType(
        Modified, Added, Ceased, ObjectsChanged || !P.Addresses.empty() || !P.Texts.empty(), SubsChanged);
    // A type given in the options wins over the suggestion; trimming makes a blank one count as
    // not given.
    P.ChangeType = Trim(P.Options.ChangeType);
    if (P.ChangeType.empty()) P.ChangeType = P.SuggestedType;
    P.KeepModified = ChangeTypeKeepsParcels(P.ChangeType);

    // This has to wait for the final change type. If the type does not keep parcels, a modified
    // parcel becomes dpRenew and its old one is passed to AddDatOld with the same flag as the
    // ceasing parcels. Modified is not lowered, so the tests below still see the count from
    // classification.
    for (TDatParcel& p : P.Parcels)
        if (p.Op == dpModify) {
            if (!P.KeepModified) p.Op = dpRenew;
            AddDatOld(Work->FindById(p.OldId), !P.KeepModified);
        }
    for (int32_t id : Ceasing) AddDatOld(Work->FindById(id), true);

    // An empty type, left when nothing was given or suggested, is not looked up and brings no
    // warning.
    if (!P.ChangeType.empty() && !Work->Template->ChangeTypeByName(P.ChangeType))
        AddDatWarning(P, fmt::format("A sablonban nincs „{}” változástípus.", P.ChangeType));
    if (P.ChangeType == "telekegyesites" && Modified != 1)
        AddDatWarning(P, "Telekegyesítésnél egy földrészlet marad meg (módosul), a többi megszűnik.");

    if (!CheckAreaBalance()) return false;

    // The points and references are gathered before WriteWarnings, which compares the numbers in
    // NewPoints with the working map.
    ReadDatNewPoints();
    CollectDatRefs();
    CollectFrszRefs();
    WriteWarnings();

    // Modified, Added and Ceased cover the parcels and the lists cover the rest. The test stands
    // after all the reading, since a single reference in FrszRefIds is enough to go on.
    if (Modified == 0 && Added == 0 && Ceased == 0 && P.Subs.empty() && P.SubsToDelete.empty() &&
        P.Buildings.empty() && P.Addresses.empty() && P.NewPoints.empty() && P.Texts.empty() &&
        P.FrszRefIds.empty())
        return Stop("A DAT állomány tartalma megegyezik a térképpel: nincs átvehető változás.");

    // PrepareDatLegalAreas sets up the method and the fixed areas that the computation relies on,
    // so it goes first. No typed-in areas exist yet, hence nullptr.
    PrepareDatLegalAreas(*Work, P);
    ComputeDatLegalAreas(P, nullptr);
    return true;
}

// Judges each DAT object by table and shape, not by whether the plan contains it, so an unchanged
// object of a listed table is not counted. It needs the layer numbers already looked up. Objects
// without a table are passed over, and the counter restarts at 0 on each call.
void TDatPlanBuilder::CountNotTaken() {
    static constexpr const char* Taken[] = {"T_OBJ_ATTRBC", "T_OBJ_ATTRBD", "T_OBJ_ATTRBE",
                                            "T_OBJ_ATTRBF", "T_OBJ_ATTRCA", "T_OBJ_ATTRAD",
                                            "T_FELIRAT",    "T_SZIMBOLUM",  "T_OBJ_ATTRHA"};
    Plan.NotTakenCount = 0;
    for (const auto& owned : Dat->Objects) {
        const TMapObject* o = owned.get();
        const TTableDef* t = Dat->TableOf(o);
        if (!t) continue;
        const std::string& name = t->id;
        const bool point = o->GetKind() == okPoint;
        const bool poly = dynamic_cast<const TPolyEnt*>(o) != nullptr;
        const bool filled = FilledPolygonOf(o) != nullptr;
        const bool open = OpenPolylineOf(o) != nullptr;
        bool taken =
            std::any_of(std::begin(Taken), std::end(Taken), [&](const char* n) { return name == n; });
        taken = taken || (name == "T_OBJ_ATTRAC" && point);
        taken = taken || ((name == "T_OBJ_ATTRCB" || name == "T_OBJ_ATTRCC") && poly);
        // The layer must match the shape: an open line counts as not taken when TerrainLineLayer
        // is -1, even if the area and point layers exist.
        taken = taken || (name == "T_OBJ_ATTRCD" &&
                          ((filled && Plan.TerrainAreaLayer >= 0) || (open && Plan.TerrainLineLayer >= 0) ||
                           (point && Plan.TerrainPointLayer >= 0)));
        taken = taken || (name == "T_OBJ_ATTRBG" && filled && Plan.EoiLayer >= 0);
        if (!taken) ++Plan.NotTakenCount;
    }
}

void TDatPlanBuilder::WriteWarnings() {
    TDatChangePlan& P = Plan;
    // The pattern is filled with the count first and the joined list second. As it is a run-time
    // pattern, the compiler does not check its placeholders, so a new text must keep that order.
    const auto listed = [&](const TDatStringArray& list, const char* pattern) {
        if (!list.empty())
            AddDatWarning(P, fmt::format(fmt::runtime(pattern), list.size(), JoinDatList(list)));
    };
    if (!MovedFrom.empty())
        AddDatWarning(
            P,
            fmt::format("A DAT {} töréspontja a térkép földrészlethatárára igazítva (legfeljebb {} m-rel).",
                        MovedFrom.size(), FormatDecimal(P.Options.SnapTolerance)));
    listed(P.RepairedObjects, "A DAT {} objektumának határa elfajult volt (a saját oldalára eső töréspont, "
                              "visszaforduló tüske, ismétlődő pont), javítva: {}.");
    listed(P.BadObjects, "A DAT {} objektumának határa hibás: {}. Ellenőrizze a DAT állományt.");
    listed(P.SkippedVertices,
           "A DAT-ban a szomszédos földrészlet {} közös töréspontja kimaradt (a határ egyenesen "
           "átköt fölötte): a határ a töréspontján át halad: {}.");
    listed(P.OldDefectVertices,
           "A beillesztett töréspontok közül {} fölött már a térkép régi határa is átkötött "
           "({}, a térképen meglévő topológiai hiba): a javítás miatt az ellenőrzés a változási "
           "állomány földrészletein kívüli változást jelezhet.");
    listed(P.MissingVertices,
           "A szomszédos földrészletek {} közös töréspontja nincs a DAT határán: {}. A szomszéddal "
           "közös határ eltér, hézag vagy átfedés keletkezhet: ellenőrizze a DAT állományt.");
    // Either value above the tolerance is enough, and both are then printed: a gap of 0.01 with an
    // overlap of 0.20 still warns.
    if (P.Gap > GapTol || P.Overlap > GapTol)
        AddDatWarning(
            P,
            fmt::format("A DAT földrészletei és a térkép érintett földrészleteinek régi határa között "
                        "{:.2f} m² hézag és {:.2f} m² átfedés van: ellenőrizze a szomszéddal közös határt.",
                        P.Gap, P.Overlap));
    // Written out instead of using listed, because this text has one placeholder and the count
    // would land in it.
    if (!P.NewVertexHrsz.empty())
        AddDatWarning(
            P, fmt::format("A DAT-ban a(z) {} hrsz-ú földrészlet határán új töréspont van (pl. a határra "
                           "illeszkedő épület sarka): a földrészlet nem módosul, a szomszéddal közös határa "
                           "és a jogi területe marad.",
                           JoinDatList(P.NewVertexHrsz)));
    // Has to run before NotTakenCount is tested at the end.
    CountNotTaken();
    // Clashing numbers: the working map's numbers on the parcel vertex layer, looked up once.
    std::vector<std::string> taken;
    for (const auto& owned : Work->Objects)
        if (const auto* pt = dynamic_cast<const TMapPoint*>(owned.get());
            pt && pt->Layer == P.ParcelVertexLayer)
            taken.push_back(pt->No);
    // binary_search below needs sorted numbers; sorting once spares a walk through all objects for
    // each new point.
    std::sort(taken.begin(), taken.end());
    TDatStringArray clashes;
    // Points without a number cannot clash and are skipped. A number carried by two new points is
    // counted twice, as the message counts points.
    for (const TDatNewPoint& np : P.NewPoints)
        if (!np.No.empty() && std::binary_search(taken.begin(), taken.end(), np.No)) clashes.push_back(np.No);
    if (!clashes.empty()) {
        // The message gives the full count but names only the first ten: 14 clashes show ten
        // numbers and an ellipsis, exactly 10 show all without it.
        const size_t n = clashes.size();
        TDatStringArray named(clashes.begin(),
                              clashes.begin() + static_cast<std::ptrdiff_t>(std::min(n, NamedClashes)));
        AddDatWarning(
            P, fmt::format("A DAT {} új pontjának pontszáma a térképen már szerepel ({}{}): a pontok a DAT "
                           "pontszámával kerülnek át, az ismétlődő pontszámot az ellenőrzés jelzi.",
                           n, JoinDatList(named), n > NamedClashes ? " …" : ""));
    }
    if (P.NotTakenCount > 0)
        AddDatWarning(
            P, fmt::format("A DAT további {} objektuma (pl. szolgalom) nem kerül át: ezeket az Átvétel másik "
                           "térképről eszközzel lehet átvenni.",
                           P.NotTakenCount));
}
