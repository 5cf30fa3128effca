#pragma once
// The web-map source picker: chooses or switches off the background behind the drawing, manages
// the own sources and sets the display options and the disk cache size, all on a copy of the
// settings until OK.

// True when the user closed the dialog with OK and the web-map settings (the current source, the
// switch of this session, the display options) were updated.
//
// The dialog is not built yet: this answers false and changes nothing, and the main window keeps
// its command disabled until it is.
bool ShowWebMapPicker();
