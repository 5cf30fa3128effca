#pragma once
// Whether the own files of the auto-save copies found by the last search (FindOrphanAutoSaves)
// answered it: the search looks at them with a deadline, so that a start never waits for a file
// server that stopped answering. GUI thread only, as the search.
#include "app/uAutoSave.h"

// The copy's original did not answer the last search in time: whether it changed is not known now.
bool OriginalOutOfReach(const TAutoSaveInfo& info);
