#pragma once
// What the own template of an imported map starts from.
class TTemplate;

// Appends the base text style "Alap" (Arial, 2 mm) and the solid line type "folytonos".
void AddImportBaseItems(TTemplate& t);
