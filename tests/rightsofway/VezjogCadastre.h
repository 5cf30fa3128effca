/*
 * CadProperty makes a property that the caller owns; CadOwner and CadSub append to it and return
 * the new element for further changes. A map knows nothing of the property until the test moves it
 * into the map's cadastre.
 */
#pragma once
// Land-register properties for the rights-of-way tests, made in code.
#include "model/uCadastre.h"

#include <memory>
#include <string>

inline std::unique_ptr<TCadIngatlan> CadProperty(const std::string& hrsz, int32_t settlementId = 1,
                                                 const std::string& location = "BELTERULET",
                                                 const std::string& settlement = "Eger") {
    auto p = std::make_unique<TCadIngatlan>();
    p->Hrsz = hrsz;
    p->SettlementId = settlementId;
    p->Location = location;
    p->Settlement = settlement;
    p->Area = -1;
    p->Ak = -1;
    return p;
}

// Address, mother's name and birth year are the same for every owner made here, and the statement
// test looks for this address in the saved sheet. Finish with the returned reference before adding
// another owner, as growing Entries may move the elements.
inline TCadBejegyzes& CadOwner(TCadIngatlan& p, const std::string& name, int64_t num = 0, int64_t den = 0,
                               const std::string& status = "", const std::string& code = "tulajdonjog") {
    TCadBejegyzes& e = p.Entries.emplace_back();
    e.Part = 2;
    e.HolderType = "TERMESZETES_SZEMELY";
    e.Name = name;
    e.ShareNum = num;
    e.ShareDen = den;
    e.Status = status;
    e.Code = code;
    e.Address = "3300 EGER, Fő utca 1.";
    e.MotherName = "Anya Anna";
    e.BirthYear = "1960";
    return e;
}

inline TCadAlreszlet& CadSub(TCadIngatlan& p, const std::string& mark, const std::string& landUse,
                             const std::string& exempt = "", double area = -1, double ak = -1) {
    TCadAlreszlet& s = p.Subparcels.emplace_back();
    s.Mark = mark;
    s.LandUse = landUse;
    s.Exempt = exempt;
    s.Area = area;
    s.Ak = ak;
    return s;
}
