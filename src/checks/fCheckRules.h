#pragma once
// The check rules editor "Ellenőrzési szabályok" of a map's template.
class QWidget;
class TMapDoc;

// True when the template's rules were replaced. Until the editor is built a box says so and the
// rules stay.
bool ShowCheckRulesDialog(QWidget* owner, TMapDoc* map);
