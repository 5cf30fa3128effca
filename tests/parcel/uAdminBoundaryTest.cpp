/*
 * Takes administrative boundary changes through their whole course on small maps: BuildAdminPlan
 * reads the current state, the test edits the plan, ValidateAdminPlan answers with a message or an
 * empty string, and ExecuteAdminBoundary changes the map. Refusals are compared by their full
 * text, so a reworded message has to be changed here too. A plan describes the map at the time it
 * was built, so a second change needs a new one.
 */
#include "parcel/uAdminBoundary.h"

#include "parcel/AdminDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AdminBoundary, PlanRefusals) {
    {
        TAdminDoc d;
        // There is a parcel on the map, so the missing change area is the sole ground for refusal.
        d.Doc.Meta.SetValue("gmlGeobjIds", "");
        d.Parcel(0, "12");
        EXPECT_EQ(BuildAdminPlan(d.Doc).Error,
                  "A térképnek nincs változási területe (nem E-ING adatszolgáltatásból készült).");
    }
    {
        TAdminDoc d;
        // A building of side 2 lies in the change area, which shows that objects on other layers
        // do not count as parcels.
        d.B.Square(5, 5, 2, 24);
        const TAdminPlan plan = BuildAdminPlan(d.Doc);
        EXPECT_FALSE(plan.Ok);
        EXPECT_EQ(plan.Error, "A változási területen nincs földrészlet.");
    }
}

TEST(AdminBoundary, NewParcelNumbersAreChecked) {
    // An empty message means the number is accepted. Blanks around a number are dropped, so " 12/3
    // " passes, but the inner blank of "12 /3" is an error. The leading 0 has its own message,
    // ahead of the general one about the form. The last case retypes the present number and leaves
    // the settlement and location alone, so there is nothing to change.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"0123",
         "Hibás helyrajzi szám: 0123 (a külterületi 0 előtag nem része a helyrajzi számnak, a feliratba a "
         "program teszi ki)."},
        {"12/a", "Hibás helyrajzi szám: 12/a (helyes alak: 123 vagy 123/4)."},
        {"12 /3", "Hibás helyrajzi szám: 12 /3 (helyes alak: 123 vagy 123/4)."},
        {"", "A(z) 12 helyrajzi számú földrészlet új helyrajzi száma üres."},
        {" 12/3 ", ""},
        {"12", "Nincs változás: a település, a fekvés és a helyrajzi számok a jelenlegiek."},
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed);
        TAdminDoc d;
        d.Parcel(0, "12");
        TAdminPlan plan = BuildAdminPlan(d.Doc);
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.NewSettlement, "100");
        plan.Parcels[0].NewHrsz = typed;
        EXPECT_EQ(ValidateAdminPlan(d.Doc, plan), message);
    }
    TAdminDoc d;
    d.Parcel(0, "12");
    d.Parcel(20, "13");
    TAdminPlan plan = BuildAdminPlan(d.Doc);
    ASSERT_EQ(plan.Parcels.size(), 2u);
    // 5 is on no existing parcel, so the clash can come only from the two new numbers in the plan.
    plan.Parcels[0].NewHrsz = "5";
    plan.Parcels[1].NewHrsz = "5";
    EXPECT_EQ(ValidateAdminPlan(d.Doc, plan), "A(z) 5 helyrajzi szám többször szerepel.");
    plan.Parcels[1].NewHrsz = "6";
    // The numbers differ by now, which leaves the settlement as the one error: the code list has
    // just 100 and 200.
    plan.NewSettlement = "999";
    EXPECT_EQ(ValidateAdminPlan(d.Doc, plan), "Válassza ki az új települést.");
}

// The parcel starts with its land use on itself and no covers. Moving it from 3719 to 3720 creates
// one subparcel and one quality class and hands the land use down to them. Moving it back removes
// both and returns 4557 to the parcel.
TEST(AdminBoundary, WithdrawnParcelGainsAndLosesItsCovers) {
    TAdminDoc d;
    TPolyEnt* p = d.Parcel(0, "12", "3719", "4557");
    TAdminPlan plan = BuildAdminPlan(d.Doc);
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_TRUE(plan.Parcels[0].BareKivett);
    plan.NewFekves = "3720";
    ASSERT_EQ(ValidateAdminPlan(d.Doc, plan), "");
    TAdminResult r = ExecuteAdminBoundary(d.Doc, plan);
    EXPECT_EQ(r.Created, 2);
    ASSERT_EQ(d.Count(21), 1);
    ASSERT_EQ(d.Count(23), 1);
    for (const auto& o : d.Doc.Objects)
        if (o->Layer == 21 || o->Layer == 23) {
            EXPECT_EQ(static_cast<TPolyEnt*>(o.get())->Rings, p->Rings) << "the vertices are shared";
            EXPECT_EQ(d.Field(o.get(), "MUVEL_AG"), "4557");
            if (o->Layer == 23) {
                EXPECT_EQ(d.Field(o.get(), "MIN_OSZT"), "7545");
            }
        }
    EXPECT_EQ(d.Field(p, "MUVEL_AG"), "");
    EXPECT_EQ(d.Field(p, "OBJ_FELS"), "BC02");
    EXPECT_EQ(d.Field(p, "FEKVES"), "3720");

    // The first plan knows nothing of the covers just created, so the way back needs a plan built
    // from the changed map.
    plan = BuildAdminPlan(d.Doc);
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_TRUE(plan.Parcels[0].CoversMayCease);
    plan.NewFekves = "3719";
    ASSERT_EQ(ValidateAdminPlan(d.Doc, plan), "");
    r = ExecuteAdminBoundary(d.Doc, plan);
    EXPECT_EQ(r.Ceased, 2);
    EXPECT_EQ(d.Count(21) + d.Count(23), 0);
    EXPECT_EQ(d.Field(p, "MUVEL_AG"), "4557");
    EXPECT_EQ(d.Field(p, "OBJ_FELS"), "BC01");
}

TEST(AdminBoundary, ObjectTypeFollowsTheLocation) {
    // The letters stay and the ending follows the location: 3719 gives 01, while 3720 and 3721
    // give 02. An empty location or an unknown type such as XX01 leaves the value as it is.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"BC02", "3719", "BC01"}, {"BD02", "3719", "BD01"}, {"BC01", "3720", "BC02"},
        {"BD01", "3721", "BD02"}, {"BC01", "", "BC01"},     {"XX01", "3720", "XX01"},
    };
    for (const auto& [from, fekves, to] : cases) EXPECT_EQ(FollowObjFels(from, fekves), to) << from << fekves;
}

TEST(AdminBoundary, TechnicalMethodReportsTheMunicipalCollector) {
    TAdminDoc d;
    TPolyEnt* p = d.LegalParcel();
    TAdminPlan plan = BuildAdminPlan(d.Doc);
    ASSERT_TRUE(plan.Ok) << plan.Error;
    plan.NewSettlement = "200";
    // With method 0 the legal area becomes the measured one: 1000 turns into 998, and the
    // difference of 2 goes to the municipal collector in the summary.
    plan.AreaMethod = 0;
    ASSERT_EQ(ValidateAdminPlan(d.Doc, plan), "");
    const TAdminResult r = ExecuteAdminBoundary(d.Doc, plan);
    EXPECT_EQ(r.Reclassified, 1);
    EXPECT_EQ(d.Field(p, "TELEPULES_ID"), "200");
    EXPECT_EQ(d.Field(p, "GEOBJ_ID"), "") << "the parcel is a new object of the change";
    EXPECT_EQ(d.Field(p, "JOGI_TERULET"), "998");
    const std::string summary = AdminSummary(r);
    EXPECT_NE(
        summary.find("Jogi terület előtte 1000 m², utána 998 m² (műszaki alapján); községi gyűjtő: 2 m²."),
        std::string::npos)
        << summary;
    // The fixture defines no such change type. The change is still carried out, and the summary
    // has to mention the lack.
    EXPECT_NE(summary.find("nincs „Közigazgatási határ változás” változástípus"), std::string::npos);
}
