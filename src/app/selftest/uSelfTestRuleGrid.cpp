/*
 * Drives the check-rule editor without showing it, by calling its button handlers and writing
 * cells, and raises through Fail at the first mismatch. The steps share one editor, so each undoes
 * its edits before the next one reads the grid.
 */
#include "app/selftest/uSelfTestRuleGrid.h"

#include "app/selftest/uSelfTestArea.h"
#include "checks/fCheckRules.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "ui/uEditGrid.h"

#include <string>

void SelfTestRuleGrid(const TMapDoc& doc) {
    const TOwnedList<TCheckRule>& rules = doc.Template->CheckRules;
    TCheckRulesForm editor;
    editor.RulesToGrid(rules);
    TStringGrid* g = editor.G;
    if (g->RowCount() >= 4) {
        g->SetRow(3);
        editor.btnUpClick();
        // Row tags are one-based indexes into Working, so after Up row 2 must lead to the third
        // rule, rules[2].
        if (g->Row() != 2 || editor.Working[size_t(g->RowTag(2) - 1)]->id != rules[2]->id)
            Fail("szabályrács: Fel gomb");
        // Down also restores the order that the comparisons by position below rely on.
        editor.btnDownClick();
        if (g->Row() != 3) Fail("szabályrács: Le gomb");
    }
    for (int32_t row = 1; row < g->RowCount() && size_t(row) <= rules.size(); ++row)
        if (g->Cell(0, row) != std::to_string(rules[size_t(row) - 1]->no))
            Fail("szabályrács: a sorszám oszlop");
    if (editor.FindDuplicateRuleNo() != 0) Fail("szabályrács: hamis ismétlődő sorszám");
    if (g->RowCount() >= 3) {
        g->SetCell(0, 2, g->Cell(0, 1));
        if (editor.FindDuplicateRuleNo() != 2) Fail("szabályrács: az ismétlődő sorszám");
        // Without the old number back, GridToRules would return a changed no for the second rule.
        g->SetCell(0, 2, std::to_string(rules[1]->no));
    }
    TOwnedList<TCheckRule> collected;
    editor.GridToRules(collected);
    if (collected.size() != rules.size()) Fail("a szabályrács elvesztett szabályt");
    for (size_t i = 0; i < rules.size(); ++i) {
        const TCheckRule& got = *collected[i];
        const TCheckRule& want = *rules[i];
        if (got.id != want.id || got.no != want.no || got.check != want.check || got.layers != want.layers ||
            got.severity != want.severity)
            Fail("a szabályrács megváltoztatta a szabályt: " + got.name);
    }
}
