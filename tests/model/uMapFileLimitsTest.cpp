// Maps at the edges of what the reader, the ids and the memory hold.
#include "model/uDocQueries.h"
#include "model/uMapFile.h"

#include "model/uText.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <unordered_set>

namespace fs = std::filesystem;

// Every allocation of this test program goes through here, so that a test can make the n-th one
// fail as a full memory does.
namespace {
// Negative means off. With n set, n allocations succeed and the next one fails; that failure takes
// the counter to -1, so later allocations work again. It is atomic because any thread may
// allocate.
std::atomic<int64_t> AllocationsUntilFailure{-1};
}

void* operator new(size_t size) {
    // The first test keeps the counter still while it is off. fetch_sub returns the value before
    // the subtraction, so a counter set to 0 fails the very next allocation.
    if (AllocationsUntilFailure.load(std::memory_order_relaxed) >= 0 &&
        AllocationsUntilFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    // malloc may return null for size 0, whereas operator new has to return a usable pointer, so
    // at least one byte is asked for.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        // Goes through the counting version, so a planned failure reaches nothrow callers as a
        // null pointer.
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Memory comes from malloc above, so every form of delete has to give it back with free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {
std::string MapText(const std::string& objects, const std::string& nextId = "1") {
    return "<?xml version=\"1.0\"?><VELM version=\"1\" name=\"t\"><Objects nextId=\"" + nextId + "\">" +
           objects + "</Objects></VELM>";
}

// Reuses one file name, so a second load from the same folder replaces the earlier text on disk.
void LoadText(TMapDoc& doc, const TempDir& dir, const std::string& text) {
    const fs::path f = dir.Path / "t.velm";
    WriteAll(f, text);
    doc.LoadMapXml(f.string());
}

std::unique_ptr<TMapPoint> NewPoint() {
    auto p = std::make_unique<TMapPoint>();
    p->X = 1;
    p->Y = 2;
    return p;
}
} // namespace

TEST(MapFileLimits, ASecondSaveEqualsTheFirst) {
    TempDir dir;
    TMapDoc doc;
    // A contour step the writer's decimals cannot show.
    LoadText(doc, dir,
             MapText("<Tin id=\"1\" name=\"T\"/><Contour id=\"2\" tin=\"1\" majorStep=\"1e-300\"/>"
                     "<Contour id=\"3\" tin=\"1\" majorStep=\"0.00004\"/><Contour id=\"4\" tin=\"1\" "
                     "majorStep=\"0.0001\"/>"));
    const std::string first = MapToXmlText(doc, (dir.Path / "t.velm").string());
    TMapDoc again;
    LoadText(again, dir, first);
    // The reading must settle odd values in one go: if it kept a step the writer cannot express,
    // the second text would differ from the first.
    EXPECT_EQ(MapToXmlText(again, (dir.Path / "t.velm").string()), first);
    // The step 1e-300 comes back as 1, while 0.0001 is still large enough to be written and
    // survives.
    EXPECT_EQ(dynamic_cast<TContourEnt&>(*again.Objects[1]).MajorStep, 1.0);
    EXPECT_EQ(dynamic_cast<TContourEnt&>(*again.Objects[3]).MajorStep, 0.0001);
}

TEST(MapFileLimits, IdsRunOutWithAClearError) {
    TempDir dir;
    TMapDoc doc;
    LoadText(doc, dir, MapText("<Point id=\"5\"/>", "2147483646"));
    // The counter has to stay one above the highest id, so 2147483646 is the last id that can be
    // given; the counter then stands at the int32 limit.
    EXPECT_EQ(doc.AddObject(NewPoint())->Id, 2147483646);
    // Tried twice, because a failed attempt must not move the counter past the limit and hand out
    // a negative id next time.
    for (int i = 0; i < 2; ++i) {
        try {
            doc.AddObject(NewPoint());
            ADD_FAILURE() << "an id past the limit";
        } catch (const EVelmError& e) {
            EXPECT_NE(std::string(e.what()).find("elfogytak az objektumazonosítók"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(doc.Objects.size(), 2u);
    for (const auto& o : doc.Objects) EXPECT_GT(o->Id, 0);

    TMapDoc top;
    LoadText(top, dir, MapText("<Point id=\"5\"/>", "2147483647"));
    EXPECT_THROW(top.AddObject(NewPoint()), EVelmError);
    EXPECT_EQ(top.Objects.size(), 1u);
}

namespace {
// The names one UniqueTinName call per TIN gives.
std::vector<std::string> NamesOneByOne(TMapDoc& doc) {
    std::unordered_set<std::string> earlier;
    std::vector<std::string> names;
    for (const auto& o : doc.Objects) {
        auto* tin = dynamic_cast<TTinEnt*>(o.get());
        if (!tin) continue;
        const std::string t = Trim(tin->Name);
        // A trimmed name is kept unless it is empty or an earlier TIN already has it, ignoring
        // case. The set stores the names as finally given, so a name just made up blocks later
        // ones too.
        tin->Name = t.empty() || earlier.count(HuLowerTrim(t)) ? doc.UniqueTinName(tin->Name, tin) : t;
        earlier.insert(HuLowerTrim(tin->Name));
        names.push_back(tin->Name);
    }
    return names;
}
} // namespace

TEST(MapFileLimits, TinNamesMadeUniqueInOnePass) {
    const char* names[] = {"", "Terep", "terep",     " Terep ",   "Terep (2)", "",      "TIN 1",     "TIN 3",
                           "", "Terep", "TEREP (3)", "Terep (2)", "",          "tin 2", "Terep (4)", "Terep"};
    auto fill = [&](TMapDoc& doc) {
        for (const char* n : names) {
            auto tin = std::make_unique<TTinEnt>();
            tin->Name = n;
            doc.AddObject(std::move(tin));
            // Points lie between the TINs, so the pass has to skip other kinds of object.
            doc.AddObject(NewPoint());
        }
    };
    TMapDoc one, all;
    fill(one);
    fill(all);
    const std::vector<std::string> expected = NamesOneByOne(one);
    all.MakeTinNamesUnique();
    std::vector<std::string> got;
    for (const auto& o : all.Objects)
        if (auto* tin = dynamic_cast<TTinEnt*>(o.get())) got.push_back(tin->Name);
    EXPECT_EQ(got, expected);

    // Random mixes of names that collide in every way.
    const char* pool[] = {"", "T", "t", "T (2)", "t (3)", "TIN 1", "tin 2", " T", "TIN 3", "T (2) (2)"};
    // The fixed seed repeats the same rounds on every run, so the round number printed on failure
    // is enough to find the case again.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        TMapDoc a, b;
        for (int i = 0, n = 1 + int(rng() % 12); i < n; ++i) {
            const char* name = pool[rng() % std::size(pool)];
            for (TMapDoc* d : {&a, &b}) {
                auto tin = std::make_unique<TTinEnt>();
                tin->Name = name;
                d->AddObject(std::move(tin));
            }
        }
        const std::vector<std::string> want = NamesOneByOne(a);
        b.MakeTinNamesUnique();
        std::vector<std::string> have;
        for (const auto& o : b.Objects) have.push_back(dynamic_cast<TTinEnt&>(*o).Name);
        ASSERT_EQ(have, want) << round;
    }

    // Many TINs of one name, and many without one, load at once.
    TempDir dir;
    std::string objects;
    // Odd numbers are named T and even ones have no name, 8000 of each. The last element is a T,
    // the first T keeps its plain name, and so the last becomes T (8000).
    for (int i = 0; i < 16000; ++i) objects += i % 2 ? "<Tin name=\"T\"/>" : "<Tin/>";
    TMapDoc many;
    LoadText(many, dir, MapText(objects));
    std::unordered_set<std::string> distinct;
    for (const auto& o : many.Objects) distinct.insert(HuLowerTrim(dynamic_cast<TTinEnt&>(*o).Name));
    EXPECT_EQ(distinct.size(), 16000u);
    EXPECT_EQ(dynamic_cast<TTinEnt&>(*many.Objects.back()).Name, "T (8000)");
}

TEST(MapFileLimits, NoMemoryLeft) {
    TempDir dir;
    const fs::path f = dir.Path / "nagy.velm";
    WriteAll(
        f, MapText(
               "<Point id=\"1\" no=\"101\" y=\"650000\" x=\"240000\"/><Point id=\"2\" y=\"1\" x=\"2\"/>"
               "<Polygon id=\"3\" table=\"FOLDRESZLET\"><Ring pts=\"1 2\"/><F n=\"HRSZ\" v=\"12\"/></Polygon>"
               "<Text id=\"4\" text=\"{HRSZ}\"/><Tin id=\"5\"/><Tin id=\"6\"/>"));
    // Built before the countdown starts, so that these strings do not use up allocations meant for
    // the load.
    const std::string file = f.string(),
                      message = "A térkép fájl nem olvasható: " + file + " (nincs elég memória)";
    TMapDoc doc;
    doc.Name = "marad";
    doc.AddObject(NewPoint());
    // Fail every allocation in turn until the load needs none that fails.
    bool loaded = false;
    int failures = 0;
    // Round n lets n allocations through and fails the one after it, so the failure point moves
    // one allocation further each time.
    for (int64_t n = 0; !loaded; ++n) {
        AllocationsUntilFailure = n;
        try {
            doc.LoadMapXml(file);
            // A counter still at 0 or above means the load ended before the failure came up. If
            // the load survived a failed allocation, the counter is negative and the loop goes on.
            loaded = AllocationsUntilFailure >= 0;
        } catch (const EMapFile& e) {
            // Switched off before the checks, which allocate memory themselves.
            AllocationsUntilFailure = -1;
            ++failures;
            EXPECT_EQ(e.what(), message);
            // The document had a name and one point before the load, and both must be there after
            // a failure at any stage.
            EXPECT_EQ(doc.Name, "marad");
            EXPECT_EQ(doc.Objects.size(), 1u);
        }
        AllocationsUntilFailure = -1;
        // Ends the test if the load keeps failing, where the loop would otherwise run on without
        // end.
        ASSERT_LT(n, 100000);
    }
    // Guards against a countdown that never reaches the loader, which would let the test pass
    // without testing anything.
    EXPECT_GT(failures, 20);
    EXPECT_EQ(doc.Objects.size(), 6u);
}
