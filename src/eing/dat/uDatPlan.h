#pragma once
// Building the DAT take-over plan: the DAT map (the state after a parcel change) compared with the
// working E-ING map (the state before it). Neither map is changed. Stops end the plan with Ok
// false and one Hungarian error text; everything else is a warning line or a named list.
#include "eing/dat/uDatChange.h"
#include "model/uParcelRefs.h"

#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TMapObject;
class TPolyEnt;

TDatChangePlan BuildDatChangePlan(const TMapDoc* work, const TMapDoc* dat, const TDatChangeOptions& options);
// The change type the counts of modified, new and ceasing parcels suggest; '' when none fits.
std::string SuggestDatChangeType(int32_t modified, int32_t added, int32_t ceasing, bool objectsChanged,
                                 bool subsChanged);

// A number the user gives a new or renewed parcel: '' when it may be used, else why not. work
// may be nullptr (then only the DAT parcels are compared).
std::string CheckNewDatHrsz(const TMapDoc* work, const TDatChangePlan& plan, int32_t parcelIndex,
                            const std::string& hrsz);
// Group re-allotment: the new parcels' numbers must share the part before "/"; '' when they do.
std::string CheckRegroupHrsz(const TDatChangePlan& plan);

// The parcel's subparcels ordered by letter (ASCII case ignored, stable).
std::vector<int32_t> SubparcelsOfParcel(const TDatChangePlan& plan, int32_t parcelIndex);
// "12/3 a alrészlet" or "12/3 minőségi osztály (2)" of a DAT subparcel or quality class.
std::string DatSubLabel(const TMapDoc& dat, const TMapObject* obj, bool isSubparcel);
// row 0 (house number): "TX35"; row 1 (quality-class text): "TX14" to "TX17".
bool TextObjFelsMatches(std::string_view objFels, int32_t kindRow);
// Without spaces, in ASCII upper case.
std::string NormaliseLabel(std::string_view text);

// The number fields of the objects that follow a new parcel (Refs): numbers within a parcel
// continue after those that stay, letters after the letters already used under the new number.
TFieldChangeArray PlanChildRenumbering(const TMapDoc& work, const TDatChangePlan& plan,
                                       const TIdArray& leaveAlone);
// Appends the point ids of every ring that ids does not hold yet.
void AddPolygonPointIds(const TPolyEnt* polygon, TIdArray& ids);
