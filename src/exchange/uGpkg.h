#pragma once
// OGC GeoPackage files through SQLite 3, and the WKB geometry inside them. A feature table travels
// as the shapefile classes of uShp: reading gives TShpFile sources, writing takes TShpWriter
// objects that kept their records. Every table and column name reaches SQL through QuoteIdent,
// every text through QuoteLiteral or a bound parameter.
#include "exchange/uShp.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using TShpFileArray = std::vector<std::unique_ptr<TShpFile>>;
using TShpWriterArray = std::vector<TShpWriter*>;

// SQLite is linked into the program, so this always succeeds; the message stays for callers that
// test it.
bool LoadSqlite(std::string& message);
void EnsureSqlite();

// Throws "A GeoPackage nem nyitható meg: <name>". vfs: SQLite's name of one, nullptr for the default.
sqlite3* OpenGpkgDb(const std::string& name, int flags, const char* vfs = nullptr);
// Always read-only, with trusted_schema off so that a foreign file's views and triggers cannot run
// functions; a file we may not write and that has no -wal is opened as an immutable URI.
sqlite3* OpenGpkgForRead(const std::string& path);
// Throws "A GeoPackage nem zárható be: <message>".
void CloseGpkgDb(sqlite3* db);
// The file and its -wal, -shm and -journal companions; failures ignored.
void DeleteDbFiles(const std::string& path);

void SqliteExec(sqlite3* db, const std::string& sql);
sqlite3_stmt* SqlitePrepare(sqlite3* db, const std::string& sql);
// Codes 0, 100 and 101 pass; any other throws "SQLite hiba (<context>): <message>".
void SqliteCheck(sqlite3* db, int rc, const std::string& context);
std::string SqlColumnText(sqlite3_stmt* st, int col);
std::string SqlColumnBlob(sqlite3_stmt* st, int col);

// A declared column type as a dBASE type: N for integers (decimals false) and reals (true), L for
// BOOLEAN, C for the rest.
char SqlTypeToDbfType(std::string_view declared, bool& decimals);
std::string GeometryTypeName(int32_t shapeType);
std::string QuoteIdent(std::string_view name);
std::string QuoteLiteral(std::string_view text);

// OGC WKB (both byte orders, ISO and extended Z/M codes) as a shape; false for an empty or mixed
// geometry. Throws "csonka WKB", "hibás WKB" (a count beyond the bytes left, nesting too deep) or
// "nem kezelt WKB geometria: <type>".
bool WkbToShape(std::string_view bytes, TShpShape& shape);
// Little-endian ISO WKB; throws "nem kezelt alakzattípus" for a shape of no known class.
std::string ShapeToWkb(const TShpShape& shape);
bool GpkgBlobToShape(std::string_view blob, TShpShape& shape);
std::string ShapeToGpkgBlob(const TShpShape& shape, int32_t srsId);

// One source per feature table and geometry class (points, lines, polygons), tables by name; views
// are not read. The read's statements may run GpkgReadStepLimit steps for every MiB of the file
// (tests lower it); past them the read is refused.
int64_t& GpkgReadStepLimit();
void ReadGeoPackage(TShpFileArray& sources, const std::string& path);
// One file holding every writer's table; built in a temporary of the atomic writer beside the target
// and moved over it in one rename, so a failure leaves the old target as it was, and what an
// interrupted export of the same target left is removed before this one writes. srsId 23700 or -1.
void WriteGeoPackage(const std::string& path, const TShpWriterArray& writers, int32_t srsId);
