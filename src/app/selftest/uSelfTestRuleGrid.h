#pragma once
// The check-rule editor of the modeless windows section, apart because its grid and the table
// window's grid name their column kinds alike.
class TMapDoc;

// The editor, not shown, over the template's rules: moving rows keeps numbers with their rules, a
// repeated number is found at its second use, and the rules come back unchanged. Raises on the
// first failed check; the editor is freed on every path.
void SelfTestRuleGrid(const TMapDoc& doc);
