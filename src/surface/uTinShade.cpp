#include "surface/uTinShade.h"

#include "model/uModel.h"

bool TinIsShaded(const TTinEnt& tin, bool fillIsColour) {
    if (tin.Opacity <= 0) return false;
    switch (tin.Color) {
    case tcHeight:
        return true;
    case tcLayer:
        return fillIsColour;
    case tcNone:
        return tin.Hillshade;
    }
    return false;
}

TTinShade* GetTinShade(TMapDoc&, TTinEnt& tin, bool, uint32_t) {
    return tin.Shade.get();
}
