// The synthetic cadastral map (SyntheticDoc.h) with its layers, viewed in its middle, and edit tools
// on it without snapping that keep their last prompt: where the benches of the edit tools start.
#pragma once

#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"
#include "model/uViewport.h"

#include <cstdio>
#include <string>

struct TSyntheticEditMap {
    TSyntheticDocOptions Options;
    TSyntheticDoc S = MakeSyntheticDoc(Options);
    TViewport View;
    TEditTools Tools{&View};
    std::string LastPrompt;

    TSyntheticEditMap() {
        std::printf("synthetic map: %zu objects\n", S.Doc->Objects.size());
        AddSyntheticLayers(*S.Doc, Options);
        ViewSyntheticMiddle(View, *S.Doc);
        Tools.ActiveMap = S.Doc.get();
        Tools.SnapOn = false;
        Tools.OnPrompt = [this](const std::string& text) { LastPrompt = text; };
    }
    TSyntheticEditMap(const TSyntheticEditMap&) = delete;
    TSyntheticEditMap& operator=(const TSyntheticEditMap&) = delete;
};
