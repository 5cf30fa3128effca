/*
 * Turns script files on disk into a list of commands and decides which maps each script may run
 * on. Listing walks the factory folder and then the user folder, and for each file reads the text,
 * takes the namespaces from its leading comments and compiles it to learn its commands. Compiling
 * is the costly step, so results stay in one mutex-guarded cache and are reused while a file's
 * time and size are unchanged. The namespace check works on script text and a map template alone,
 * without touching that cache.
 */
#include "script/uScriptFiles.h"
#include "model/uErrors.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "script/uScript.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <mutex>

namespace fs = std::filesystem;

std::string FactoryScriptsFolder() {
    return (fs::path(ProgramFolder()) / "szkriptek").string();
}

// Derived from the settings file's path, so the user's scripts move along with the settings.
std::string UserScriptsFolder() {
    return (fs::path(DefaultSettingsFile()).parent_path() / "szkriptek").string();
}

std::string LoadScriptText(const std::string& fileName) {
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) throw EScriptFile("A szkript nem olvasható: " + fileName);
    // A NUL byte is the sign of binary content; UTF-16 text with ASCII characters in it holds such
    // bytes too and is refused the same way.
    if (bytes.find('\0') != std::string::npos) throw EScriptFile("A szkript nem szöveges fájl: " + fileName);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        // A last line without a break still gets one. Text that already ends in a break leaves the
        // loop by its condition instead, so no extra empty line appears, and an empty file gives
        // an empty text.
        if (end == std::string::npos) {
            text.append(bytes, start, std::string::npos);
            text += "\r\n";
            break;
        }
        text.append(bytes, start, end - start);
        text += "\r\n";
        // CR LF counts as one break, a lone CR or LF as one each. For "a\r\nb\rc" start goes 0, 3,
        // 5 and the result is "a\r\nb\r\nc\r\n".
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return text;
}

namespace {
bool IsCodeBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Takes everything after the first "namespace:" to the end of the comment as names, split at
// commas, semicolons and blanks: " Namespace: eing, Tervezesi " adds "eing" and "tervezesi". Empty
// parts are dropped, so out never receives an empty name.
void AppendNamespaces(std::string body, std::vector<std::string>& out) {
    body = LowerAscii(body);
    const size_t at = body.find("namespace:");
    if (at == std::string::npos) return;
    std::string part;
    // Runs one step past the end, where a pretended comma flushes the last name; 10 is the length
    // of "namespace:".
    for (size_t i = at + 10; i <= body.size(); ++i) {
        const char c = i < body.size() ? body[i] : ',';
        if (c == ',' || c == ';' || IsCodeBlank(c)) {
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
}

// Lock guards Items, which holds at most one item per path. Items are overwritten when a file
// changes, and those of deleted files stay.
struct TScriptCache {
    std::mutex Lock;
    std::vector<TScriptCacheItem> Items;
};

// The static is built on first use, which C++ makes thread-safe. Callers must hold Lock while they
// touch Items.
TScriptCache& Cache() {
    static TScriptCache cache;
    return cache;
}

void FileState(const std::string& path, int64_t& stamp, int64_t& size) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    // The size is asked only after the time succeeded, because a successful second call would
    // clear ec and hide the first error.
    const auto bytes = ec ? std::uintmax_t(0) : fs::file_size(path, ec);
    if (ec) {
        stamp = size = -1;
        return;
    }
    // The file clock's epoch lies in the future here, so its counts are negative: use the system's.
    stamp = static_cast<int64_t>(std::chrono::file_clock::to_sys(time).time_since_epoch().count());
    size = static_cast<int64_t>(bytes);
}

// Merges one folder into list, which must already be sorted by lower-case name, and keeps it so. A
// later call wins over an earlier one for the same name.
void AddFolder(const std::string& folder, bool isUser, TScriptInfoArray& list) {
    std::error_code ec;
    std::vector<fs::path> files;
    // A missing folder sets ec and ends the loop at once; a failure midway keeps the files found
    // so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Has its own error code, since an error on one entry stored in ec would stop the whole
        // walk.
        std::error_code dirEc;
        if (it->is_directory(dirEc)) continue;
        if (it->path().extension() == ".pas") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the outcome repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        TScriptInfo info;
        info.Name = file.stem().string();
        info.Path = file.string();
        info.IsUser = isUser;
        // One unreadable file (binary, vanished, no permission) is listed with its error instead of
        // hiding every other script.
        try {
            FillScriptInfo(info);
        } catch (const EScriptFile& e) {
            // Namespaces and Commands stay empty here, as reading fails before either is filled.
            // Other exception types pass through to the caller.
            info.Error = ExceptionText(e);
        }
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TScriptInfo& s) { return SameTextAscii(s.Name, info.Name); });
        // Replacing in place keeps the order, since the two names differ at most in ASCII case.
        if (same != list.end()) {
            *same = std::move(info);
            continue;
        }
        // Inserts before the first greater name: "kor" goes between "Alap" and "Zar".
        auto after = std::find_if(list.begin(), list.end(), [&](const TScriptInfo& s) {
            return LowerAscii(s.Name) > LowerAscii(info.Name);
        });
        list.insert(after, std::move(info));
    }
}
} // namespace

TScriptInfoArray ListAllScripts() {
    TScriptInfoArray list;
    // Factory first, user second: this order is what lets a user script replace its namesake.
    AddFolder(FactoryScriptsFolder(), false, list);
    AddFolder(UserScriptsFolder(), true, list);
    return list;
}

void FillScriptInfo(TScriptInfo& info) {
    int64_t stamp = -1, size = -1;
    // The state is taken before the text is read. If the file is changed in between, the cache
    // holds the older stamp, so the next call sees a difference and compiles again.
    FileState(info.Path, stamp, size);
    {
        // The lock covers just the lookup and is released before reading and compiling, so a slow
        // script doesn't block other threads. Two threads may then compile the same file, and the
        // later one's result stays.
        std::lock_guard<std::mutex> lock(Cache().Lock);
        for (const TScriptCacheItem& c : Cache().Items)
            if (c.Path == info.Path && c.Stamp == stamp && c.Size == size && stamp >= 0) {
                // Only the computed fields are copied; Name, Path and IsUser remain as the caller
                // set them.
                info.Namespaces = c.Info.Namespaces;
                info.Commands = c.Info.Commands;
                info.Error = c.Info.Error;
                return;
            }
    }
    const std::string text = LoadScriptText(info.Path);
    info.Namespaces = ScriptNamespaces(text);
    info.Commands.clear();
    info.Error.clear();
    {
        TScriptRunner runner;
        std::string message;
        // A compile error is a result, not an exception: it is cached like a success, so a broken
        // script isn't compiled again until its file changes.
        if (!ListScriptCommands(runner, text, info.Commands, message)) {
            info.Commands.clear();
            info.Error = message;
        }
    }
    std::lock_guard<std::mutex> lock(Cache().Lock);
    auto& items = Cache().Items;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const TScriptCacheItem& c) { return c.Path == info.Path; });
    // Searched afresh, because another thread may have added the path or moved the items while the
    // lock was free.
    if (it == items.end()) {
        TScriptCacheItem item;
        item.Path = info.Path;
        it = items.insert(items.end(), std::move(item));
    }
    it->Stamp = stamp;
    it->Size = size;
    it->Info = info;
}

std::vector<std::string> ScriptNamespaces(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = text.size();
    for (;;) {
        while (i < n && IsCodeBlank(text[i])) ++i;
        if (i >= n) break;
        size_t bodyStart = 0, bodyEnd = 0, next = 0;
        if (text[i] == '{') {
            bodyStart = i + 1;
            // An unclosed comment reaches to the end of the text: find gives npos, which min turns
            // into n.
            bodyEnd = std::min(text.find('}', bodyStart), n);
            next = bodyEnd + 1;
        } else if (text.compare(i, 2, "(*") == 0) {
            // The search starts after the opening star, so "(*)" doesn't close itself.
            bodyStart = i + 2;
            bodyEnd = std::min(text.find("*)", bodyStart), n);
            next = bodyEnd + 2;
        } else if (text.compare(i, 2, "//") == 0) {
            bodyStart = i + 2;
            bodyEnd = std::min(text.find_first_of("\r\n", bodyStart), n);
            // The line break is left in place and skipped as a blank on the next round.
            next = bodyEnd;
        } else {
            // The first character that is neither blank nor the start of a comment ends the scan;
            // a "namespace:" further down has no effect.
            break;
        }
        AppendNamespaces(text.substr(bodyStart, bodyEnd - bodyStart), out);
        i = std::min(next, n);
    }
    return out;
}

std::string ScriptNamespaceOfMap(const TTemplate* t) {
    if (!t) return {};
    // A non-blank profile wins even when the export format is an E-ING one.
    std::string ns = LowerAscii(Trim(t->profile));
    if (!ns.empty()) return ns;
    if (IsEingProfile(t->exportFormat)) return "eing";
    return LowerAscii(Trim(t->exportFormat));
}

bool ScriptMatchesNamespace(const std::vector<std::string>& namespaces, const TTemplate* t) {
    if (namespaces.empty()) return true;
    // A map without a namespace gives "", which no declared name equals, so it accepts only
    // scripts that declare none.
    const std::string ns = ScriptNamespaceOfMap(t);
    return std::find(namespaces.begin(), namespaces.end(), ns) != namespaces.end();
}

bool CheckScriptNamespace(const std::string& text, const TTemplate* t, std::string& message) {
    message.clear();
    const std::vector<std::string> namespaces = ScriptNamespaces(text);
    if (ScriptMatchesNamespace(namespaces, t)) return true;
    std::string joined;
    for (const std::string& n : namespaces) joined += (joined.empty() ? "" : ", ") + n;
    const std::string ns = ScriptNamespaceOfMap(t);
    // Lists all declared names, such as „eing, tervezesi”, and shows "általános" for a map whose
    // namespace is empty.
    message = fmt::format("A szkript a(z) „{}” névterű térképekhez készült, az aktív térkép névtere: „{}”.",
                          joined, ns.empty() ? "általános" : ns);
    return false;
}

std::string ScriptCommandLabel(const TScriptInfo& script, const TScriptEntry& entry) {
    return entry.Name.empty() ? script.Name : script.Name + "." + entry.Name;
}

std::string ScriptHelpText() {
    // Adjacent literals without a comma between them form one line of the help; a comma ends the
    // line. Dropping one would silently merge two entries.
    static const char* const lines[] = {
        "Pont: TPoint3 = record y, x, z: Double; hasz: Boolean; end   (y: EOV Y, x: EOV X)",
        "",
        "GetMapPoint(prompt[, kiinduló pont]): TPoint3 – pont a térképről (illesztéssel; a kiinduló ponttól "
        "gumiszál; Esc: a szkript vége)",
        "GetNumber(prompt, alap): Double – szám bekérése",
        "GetText(prompt, alap): string – szöveg bekérése",
        "Point3(y, x, z): TPoint3 – pont magassággal;  Point2(y, x): TPoint3 – magasság nélkül",
        "Dist(a, b): Double – vízszintes távolság",
        "",
        "SetLayer(rétegszám) – a létrehozott elemek rétege (alapból az aktív réteg); LayerExists(rétegszám): "
        "Boolean – van-e ilyen réteg a térkép sablonjában",
        "AddPoint(p, pontszám, pontkód): Integer – új pont (pontszám '': a réteg szabálya szerint)",
        "AddSymbol(p, irány, jelkulcs): Integer – jelkulcs (azonosító, kód vagy név; irány fokban, mint a "
        "jelkulcs ablakban); az új jel azonosítója (pl. SetField-hez: az okos jelkulcs {MEZŐ} feliratához)",
        "AddCircle(középpont, sugár) – kör (a középpont meglévő pont vagy új pont)",
        "AddLine(a, b) – vonal",
        "AddText(p, szöveg, irány) – felirat (a réteg stílusával)",
        "",
        "BeginPoly; AddVertex(p); ... EndPoly(zárt): Integer – vonallánc / poligon (a töréspontok a réteg "
        "töréspontrétegére; a meglévő pontot használja)",
        "AddSymbolOnce(p, irány, jelkulcs): Boolean – jelkulcs, ha ugyanott (1 mm) nincs már ugyanilyen a "
        "rétegen",
        "AddDistLabel(a, b, távol, tizedes, köz): Integer – a szakasz hossza feliratként (Távolság megírás), "
        "a „távol” ponttal ellentétes oldalon, a vonaltól „köz” térképi mm-re (0: a betűmagasság fele); 0: a "
        "szakasz már meg van írva (bármelyik oldalán)",
        "FindDistLabel(a, b, réteg, tizedes): Integer – a szakasz meglévő hosszfelirata a rétegen (0: nincs)",
        "HasPointLabel(pont, rétegek): Boolean – van-e már pontszám-felirata a pontnak a rétegeken "
        "(vesszővel; '': bármely), a sorba állítottakat is beleértve",
        "QueuePointLabel(pont, szöveg) – pontmegírás sorba állítása a réteghez (helykitöltős szöveg, pl. "
        "'{$name}': okos felirat);  PlacePointLabels(forgatható, dx, dy, zászló): Integer – a sorban állók "
        "elhelyezése egyszerre (Pontmegírás: dx / dy térképi mm eltolással a pont mellé, ami ott nem fér el, "
        "létrás zászlóval, legfeljebb „zászló” térképi mm-re; 0: korlát nélkül)",
        "TidyLabels(mért rétegek, térképi réteg, tűrés, dx, dy, köz, forgatható, zászló): Integer – "
        "vázlat-feliratok törtekbe rendezése: a mért rétegek ('103,102', felülről) feliratai a térképi fölé; "
        "a méretek azonos szakaszon egy oldalra, az egybeeső (tűrés) pontok pontszámai egy csoportba",
        "",
        "Lekérdezés (objektum = azonosító): ObjCount, ObjId(index), ObjLayer(obj), ObjKind(obj) (KindPoint, "
        "KindPolyline, KindPolygon, KindText, KindSymbol, KindArc, KindCircle), ObjClosed(obj), "
        "RingCount(obj), VertexCount(obj, gyűrű), VertexPoint(obj, gyűrű, index): pont",
        "PointPos(pont): TPoint3, PointNo(pont), PointCode(pont)",
        "SelCount, SelObj(index) – a futtatáskor kijelölt objektumok",
        "FindPoint(p, tűrés, réteg, kódok): pont – a legközelebbi (réteg -1: bármely; kódok: vesszővel, '': "
        "bármely)",
        "ObjectAt(p, réteg): a pontot tartalmazó (legkisebb) poligon;  PickObject(prompt, réteg): ugyanez "
        "kattintással",
        "GetField(obj, mező): string;  SetField(obj, mező, érték);  DeleteObj(obj) – törlés (a töréspontok "
        "maradnak)",
        "",
        "Bearing(a, b): irányszög fokban (északtól, óramutató szerint);  Polar(p, irányszög, távolság): "
        "TPoint3",
        "OnLine(a, b, abszcissza, ordináta): TPoint3 – derékszögű bemérés az a→b vonalhoz (ordináta jobbra "
        "pozitív)",
        "",
        "Message(s) – üzenetablak;  Status(s) – állapotsor;  Confirm(kérdés): Boolean – igen / nem",
        "Matematika: Sqr, Sqrt, Sin, Cos, Tan, ArcTan, ArcTan2(y, x), Hypot, DegToRad, RadToDeg, Pi, Abs, "
        "Round, Trunc, Int, FmtNum(x, tizedes) – pontosan ennyi tizedesre (3.50)",
        "GetMapScale: Double – a térkép méretaránya ezredekben (1:1000: 1, 1:500: 0.5; térképi mm × "
        "GetMapScale = m)",
        "",
        "Parancsok: a fájl paraméter nélküli eljárásai (procedure Nev;) – a listában fájl.Nev, a leírásuk a "
        "közvetlenül előttük álló megjegyzés; a paraméteres eljárások, függvények és a _-vel kezdődők közös "
        "segédek. Ha nincs ilyen eljárás, a főprogram (begin … end.) a parancs.",
        "Névtér: a szkript első megjegyzésében, pl. { namespace: tervezesi } – csak ilyen térképen fut.",
    };
    std::string text;
    for (size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}
