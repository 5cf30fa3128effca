#pragma once
// ESRI Shape data sets (.shp with .dbf and .cpg), read whole into memory or opened for reading record
// by record, and written from records collected in memory (.shp, .shx, .dbf, .cpg, .prj). The same
// two classes carry GeoPackage feature tables (uGpkg). Coordinates are stored as the file has them: x the
// first Shape coordinate (easting), y the second.
#include "model/uGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using TDoubleArr = std::vector<double>;

// Shape classes: 0 null, 1 point, 2 multipoint, 3 polyline, 4 polygon, 5 other.
enum TShapeClass : int32_t {
    scNull = 0,
    scPoint = 1,
    scMultiPoint = 2,
    scPolyline = 3,
    scPolygon = 4,
    scOther = 5
};

struct TShpShape {
    uint32_t ShapeType = 0;
    std::vector<TPtArray> Parts;
    std::vector<TDoubleArr> ZParts; // parallel to Parts; empty without Z
    bool HasZ = false;
};

struct TDbfField {
    std::string Name;
    char Type = 'C'; // upper-cased as stored: C, N, F, L, D or anything else
    int32_t Length = 0;
    int32_t Decimals = 0;
};

struct TShpMapped;

class TShpFile {
public:
    std::string FileName;
    std::string LayerName; // GeoPackage table (with a geometry suffix); empty for a shapefile
    int32_t ShapeType = 0;
    // Records read into memory (ReadShapefile, GeoPackages); OpenShapefile leaves these three
    // empty and the accessors below read the files.
    std::vector<TShpShape> Shapes;
    std::vector<TDbfField> Fields;
    std::vector<std::vector<std::string>> Rows; // raw values, trailing blanks removed
    std::vector<bool> Deleted;
    int32_t LanguageDriver = 0;
    std::string CodePageText;
    bool HasAttributes = false;
    int32_t Skipped = 0; // GeoPackage features without a usable geometry

    // The records and attribute rows, held or in the opened files. A held shape is answered as it
    // is; one of a file is decoded into scratch, which the answer then refers to.
    size_t RecordCount() const;
    const TShpShape& ShapeAt(size_t record, TShpShape& scratch) const;
    size_t RowCount() const;
    bool RowDeleted(size_t row) const;
    // The raw value (trailing blanks and zero bytes removed); empty for a missing row or column.
    std::string_view RawValue(size_t row, size_t col) const;

    // The layer name, else the file name without folder and extension.
    std::string SourceName() const;
    // The file name without folder, then " / " and the layer name when there is one.
    std::string DisplayName() const;
    // First field of that name (ASCII case ignored), -1 when absent.
    int32_t FieldIndex(std::string_view name) const;
    // From the .cpg text, else the language driver, else 65001 when every field name and value is
    // UTF-8, else 1250.
    int32_t DetectCodePage() const;
    // The field's name decoded as its texts are (a .dbf stores it in the file's code page); empty
    // for a missing column.
    std::string FieldName(int32_t col, int32_t codePage) const;
    // The value as text by the field's type (dates as yyyy-mm-dd, numbers with ".", logicals T/F,
    // texts decoded from codePage); empty for a missing row or column.
    std::string ValueText(int32_t row, int32_t col, int32_t codePage) const;

private:
    friend void OpenShapefile(TShpFile& file, const std::string& path);
    std::shared_ptr<TShpMapped> Mapped;
};

// One output collected in memory. Takes the shape types 1, 11, 3, 13, 5 and 15.
class TShpWriter {
public:
    explicit TShpWriter(int32_t shapeType);
    ~TShpWriter();
    TShpWriter(const TShpWriter&) = delete;
    TShpWriter& operator=(const TShpWriter&) = delete;

    // One record: parts as x, y; zParts parallel (a missing Z is 0); values one per field.
    void AddShape(const std::vector<TPtArray>& parts, const std::vector<TDoubleArr>& zParts,
                  const std::vector<std::string>& values);

    std::string ShpStream; // records without the file header
    std::string ShxStream;
    std::string DbfStream;
    int32_t RecordCount = 0;
    TBBox Box = BoxEmpty();
    double ZMin = 0;
    double ZMax = 0;
    bool ZStarted = false;
    int32_t ShapeType = 0;
    std::vector<TDbfField> Fields; // set before the first record
    bool Retain = false;           // also keep every record (GeoPackage output)
    std::string TableName;
    std::vector<std::vector<TPtArray>> KeptParts;
    std::vector<std::vector<TDoubleArr>> KeptZParts;
    std::vector<std::vector<std::string>> KeptValues;
};

// Fills an empty file from the .shp at path and its .dbf and .cpg. Throws EVelmError with
// "nem Esri Shape állomány: <name>", "csonka Shape állomány" or "hibás Shape rekord"; file
// errors pass through as EVelmError with the system's text.
void ReadShapefile(TShpFile& file, const std::string& path);
// The same checks and errors as ReadShapefile, but the .shp and .dbf stay mapped and their records
// are read when asked for: the file holds the record offsets only.
void OpenShapefile(TShpFile& file, const std::string& path);
// Builds the whole set in memory, then writes .shp, .shx, .dbf, .cpg and (when projection is not
// empty) .prj as one set of the atomic writer: on any failure every member of an old set stays as
// it was. The .dbf date comes from NowLocal. Throws EVelmError naming the member that failed.
void WriteShapefile(const TShpWriter& writer, const std::string& path, const std::string& projection);
// The file bytes of the set (the .shp path's extension replaced), as WriteShapefile writes them.
struct TShapefileBytes {
    std::string Shp, Shx, Dbf;
};
TShapefileBytes BuildShapefile(const TShpWriter& writer);

// dBASE field names (10 characters, ASCII, unique without regard to case), one per name, in order.
std::vector<std::string> MakeDbfFieldNames(const std::vector<std::string>& names);
// A name as MakeDbfFieldNames folds it before cutting: the Hungarian accented letters without their
// accents, every other byte that is not an ASCII letter, digit or "_" as "_".
std::string FoldDbfFieldName(std::string_view name);

// Well-formed UTF-8: a byte below 0x80 stands alone; 110xxxxx, 1110xxxx and 11110xxx bytes are
// followed by one, two or three 10xxxxxx bytes within the text; any other lead byte is invalid.
bool IsValidUtf8(std::string_view s);
TShapeClass ShapeClassOf(int32_t shapeType);
bool IsZShapeType(int32_t shapeType); // 11, 13, 15, 18 only: M types are read without M
std::string ShapeTypeName(int32_t shapeType);
// At most n bytes, never cutting a UTF-8 sequence.
std::string Utf8Truncate(std::string_view text, int32_t n);
int32_t CpgCodePage(std::string_view text);
int32_t LdidCodePage(int32_t ldid);
// The path with ext (".dbf") in lower case when that file exists, else in upper case when that
// exists, else the lower-case form.
std::string SiblingFile(const std::string& path, const std::string& ext);
