/*
 * Reads land-register files into the document's register and settles which single-file properties
 * belong to the change and which to the neighbours. LoadCadastreFiles hands packages to their own
 * reader and other files to LoadCadastreFile; both fill the one register that RegisterOf creates
 * on first use.
 */
#include "reports/uCadastreLoad.h"
#include "model/uErrors.h"

#include "exchange/gml/uGmlPackage.h"
#include "model/uCadastre.h"
#include "model/uChangeArea.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <exception>
#include <memory>

namespace {

TCadastre& RegisterOf(TMapDoc& doc) {
    if (!doc.Cadastre) doc.Cadastre = std::make_unique<TCadastre>();
    return *doc.Cadastre;
}

int32_t IntOrZero(const std::string& text) {
    int32_t v = 0;
    return TryStrToInt(Trim(text), v) ? v : 0;
}

} // namespace

int32_t LoadCadastreFile(TMapDoc& doc, const std::string& fileName) {
    const std::string base(BaseNameOf(fileName));
    if (IsCadastreFileName(fileName))
        return ReadCadastreXmlFile(RegisterOf(doc), fileName,
                                   IsNeighbourCadastreFile(base) ? fszSzomszed : fszValtozasi, base);
    // Read apart from the document's register, so that the role changes below touch only this
    // file's properties and a read that throws leaves that register as it was.
    TCadastre separate;
    const int32_t count = ReadCadastreXmlFile(separate, fileName, fszSzomszed, base);
    const TMapObjArray area = ChangeAreaPolygons(doc);
    if (area.empty()) {
        for (int32_t i = 0; i < separate.Count(); ++i) separate.GetItem(i)->Role = fszValtozasi;
    } else {
        for (const TMapObject* poly : area) {
            const std::string hrsz = doc.GetFieldValue(poly, "HRSZ");
            const int32_t fekves = IntOrZero(doc.GetFieldValue(poly, "FEKVES"));
            const int32_t settlement = IntOrZero(doc.GetFieldValue(poly, "TELEPULES_ID"));
            // A polygon with no matching property in the file is passed over; properties that no
            // polygon matches stay neighbours.
            if (TCadIngatlan* p = separate.FindParcel(settlement, fekves, hrsz)) p->Role = fszValtozasi;
        }
    }
    RegisterOf(doc).MergeFrom(separate);
    return count;
}

int32_t LoadCadastreFiles(TMapDoc& doc, const std::vector<std::string>& fileNames, std::string& errorText) {
    errorText.clear();
    int32_t total = 0;
    for (const std::string& fileName : fileNames) {
        // Opening the package is inside the try as well, so a file that fails there gives an error
        // line and adds nothing to the total.
        try {
            const TGmlPackage package(fileName);
            if (package.IsZip()) {
                std::string lines;
                total += package.ReadLandRegister(RegisterOf(doc), lines);
                if (!lines.empty()) errorText += lines + "\r\n";
            } else {
                total += LoadCadastreFile(doc, fileName);
            }
        } catch (const std::exception& e) {
            errorText += std::string(BaseNameOf(fileName)) + ": " + ExceptionText(e) + "\r\n";
        }
    }
    if (total > 0) doc.SetModified(true);
    return total;
}
