// Figures of the batch edit operations and the dialog, each with its ratio to a floor or peer of
// the same run:
// - BatchMergePoints over 100,000 points holding 10,000 coincident pairs, against building a
//   TPointLookup over the same points;
// - ThinVertices on a 100,000-vertex polyline whose every other vertex lies on the line between its
//   neighbours, against the restarting pass it replaces (same input, same result);
// - a case-insensitive text replacement over 100,000 texts (ApplyTextBatch), against a plain
//   byte-wise find and replace over the same strings;
// - ApplyPointBatch renumbering 100,000 points, against the PushUndo the command takes first;
// - TBatchEditForm::UpdateSummary (run on every keystroke) with 100,000 texts and 100,000 points on
//   its pages, against the 16 ms an interactive window may take to answer.
#include "app/uVelmApp.h"
#include "bench/BenchTiming.h"
#include "edit/fBatchEdit.h"
#include "edit/uBatchEdit.h"
#include "model/uMapDoc.h"
#include "model/uPointLookup.h"
#include "tests/support/ThinLiteral.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {
constexpr int32_t N = 100000;

std::unique_ptr<TMapDoc> NewDoc() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    return doc;
}

TMapPoint* AddPoint(TMapDoc& doc, TPt p, const std::string& no) {
    auto o = std::make_unique<TMapPoint>();
    o->X = p.X;
    o->Y = p.Y;
    o->No = no;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(o)));
}

// Points on a jittered grid; the first pairs·2 points come in coincident pairs.
std::unique_ptr<TMapDoc> PointDoc(int32_t pairs, TMapObjArray& pts) {
    auto doc = NewDoc();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(0, 0.5);
    pts.clear();
    for (int32_t i = 0; i < N; ++i) {
        const int32_t cell = i < 2 * pairs ? i / 2 : i;
        const TPt p{650000 + (cell % 400) * 2.0 + (i < 2 * pairs ? 0 : jitter(rng)),
                    230000 + (cell / 400) * 2.0 + (i < 2 * pairs ? 0.0002 * (i % 2) : jitter(rng))};
        pts.push_back(AddPoint(*doc, p, i % 3 == 0 ? "" : std::to_string(i + 1)));
    }
    return doc;
}

void Row(const char* what, double ms, double peerMs, const char* peer) {
    std::printf("%-58s %10.2f ms  %10.4f x %s (%.2f ms)\n", what, ms, ms / peerMs, peer, peerMs);
}

void BenchMerge() {
    std::unique_ptr<TMapDoc> doc;
    TMapObjArray pts;
    int32_t merged = 0, refused = 0;
    const auto [ms, floorMs] = MedianPairMs(
        3,
        {[&] { doc = PointDoc(10000, pts); }, [&] { merged = BatchMergePoints(*doc, pts, 0.001, refused); }},
        {[&] { doc = PointDoc(10000, pts); }, [&] { TPointLookup lookup(*doc); }});
    std::printf("merged %d pairs, %d refused\n", merged, refused);
    Row("BatchMergePoints, 100,000 points, 10,000 pairs", ms, floorMs, "building a TPointLookup");
}

void BenchThin() {
    std::unique_ptr<TMapDoc> doc;
    TPolyEnt* line = nullptr;
    TPtArray coords;
    auto prepare = [&] {
        doc = NewDoc();
        auto poly = std::make_unique<TPolyEnt>(okPolyline);
        poly->Rings.resize(1);
        coords.clear();
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> turn(-1, 1);
        TPt at{650000, 230000};
        double dir = 0;
        for (int32_t i = 0; i < N; i += 2) {
            // A corner, then a vertex halfway to the next corner: on the line between its neighbours.
            dir += turn(rng);
            const TPt step{std::cos(dir) * 5, std::sin(dir) * 5};
            for (const TPt p : {at, at + step * 0.5}) {
                coords.push_back(p);
                poly->Rings[0].push_back(AddPoint(*doc, p, "")->Id);
            }
            at = at + step;
        }
        line = static_cast<TPolyEnt*>(doc->AddObject(std::move(poly)));
    };
    int32_t dropped = 0;
    size_t kept = 0;
    const auto [ms, literalMs] =
        MedianPairMs(1, {prepare, [&] { dropped = ThinVertices(*doc, {line}, 0.01, false); }},
                     {prepare, [&] { kept = LiteralThinKept(coords, false, 0.01, false).size(); }});
    std::printf("dropped %d vertices (the restarting pass keeps %zu of %d)\n", dropped, kept, N);
    Row("ThinVertices, 100,000 vertices, half of them collinear", ms, literalMs, "the restarting pass");
}

void BenchReplace() {
    std::unique_ptr<TMapDoc> doc;
    TMapObjArray texts;
    std::vector<std::string> strings;
    auto prepare = [&] {
        doc = NewDoc();
        texts.clear();
        strings.clear();
        for (int32_t i = 0; i < N; ++i) {
            auto t = std::make_unique<TTextEnt>();
            t->Text = (i % 2 ? "Petőfi Sándor utca " : "Kossuth tér ") + std::to_string(i);
            strings.push_back(t->Text);
            texts.push_back(doc->AddObject(std::move(t)));
        }
    };
    TTextBatchOpt opt;
    opt.FindText = "UTCA";
    opt.ReplaceText = "út";
    int32_t changed = 0, skipped = 0;
    size_t total = 0;
    const auto [ms, plainMs] = MedianPairMs(
        5, {prepare, [&] { changed = ApplyTextBatch(*doc, texts, opt, skipped); }},
        {prepare, [&] {
             for (std::string& s : strings)
                 for (size_t at = s.find("utca"); at != std::string::npos; at = s.find("utca", at + 2))
                     s.replace(at, 4, "út");
             total = strings.size();
         }});
    std::printf("replaced in %d texts (%zu strings for the peer)\n", changed, total);
    Row("ApplyTextBatch replacement, 100,000 texts, any case", ms, plainMs, "byte-wise find and replace");
}

void BenchRenumber() {
    std::unique_ptr<TMapDoc> doc;
    TMapObjArray pts;
    TPointBatchOpt opt;
    opt.Renumber = true;
    opt.StartNo = "P000001";
    opt.Order = roWestEast;
    int32_t changed = 0;
    std::string error;
    const auto [ms, undoMs] = MedianPairMs(
        3, {[&] { doc = PointDoc(0, pts); }, [&] { ApplyPointBatch(*doc, pts, opt, changed, error); }},
        {[&] { doc = PointDoc(0, pts); }, [&] { doc->PushUndo("Csoportos módosítás", false); }});
    std::printf("renumbered %d points\n", changed);
    Row("ApplyPointBatch renumbering 100,000 points (west to east)", ms, undoMs, "the PushUndo before it");
}

void BenchSummary() {
    std::unique_ptr<TMapDoc> doc;
    TMapObjArray pts;
    doc = PointDoc(0, pts);
    TMapObjArray selection = pts;
    for (int32_t i = 0; i < N; ++i) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = "Kossuth utca " + std::to_string(i);
        selection.push_back(doc->AddObject(std::move(t)));
    }
    TBatchEditForm form;
    form.Prepare(*doc, selection);
    form.ChkRenum->setChecked(true);
    form.edFind->setText("utca");
    form.edRepl->setText("út");
    const double ms = TimeMs(3, [&] { form.UpdateSummary(); });
    Row("UpdateSummary, 100,000 points renumbered + 100,000 texts", ms, 16, "the 16 ms of a keystroke");
}
} // namespace

int main(int argc, char** argv) {
    TVelmApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchThin();
    BenchReplace();
    BenchRenumber();
    BenchSummary();
    BenchMerge(); // the slowest: every merge looks through the whole map

    return 0;
}
