#pragma once
// The concrete class of a map object, for the walks over a whole map: dynamic_cast's answers at
// the price of two reads of the object's class.
#include "model/uModel.h"

#include <type_traits>
#include <typeinfo>

// The concrete class of an object. The kind names the usual class and an exact type check confirms
// it cheaply; anything else (a subclass, a line or arc with an unusual kind) takes dynamic_cast.
enum class TObjClass { Point, Poly, Arc, Text, Symbol, Raster, Tin, Contour, Other };

inline TObjClass ClassOf(const TMapObject* o) {
    const std::type_info& t = typeid(*o);
    switch (o->GetKind()) {
    case okPoint:
        if (t == typeid(TMapPoint)) return TObjClass::Point;
        break;
    case okPolyline:
    case okPolygon:
        if (t == typeid(TPolyEnt)) return TObjClass::Poly;
        break;
    case okText:
        if (t == typeid(TTextEnt)) return TObjClass::Text;
        break;
    case okSymbol:
        if (t == typeid(TSymbolEnt)) return TObjClass::Symbol;
        break;
    case okArc:
    case okCircle:
        if (t == typeid(TArcEnt)) return TObjClass::Arc;
        break;
    case okRaster:
        if (t == typeid(TRasterEnt)) return TObjClass::Raster;
        break;
    case okTin:
        if (t == typeid(TTinEnt)) return TObjClass::Tin;
        break;
    case okContour:
        if (t == typeid(TContourEnt)) return TObjClass::Contour;
        break;
    }
    if (dynamic_cast<const TMapPoint*>(o)) return TObjClass::Point;
    if (dynamic_cast<const TPolyEnt*>(o)) return TObjClass::Poly;
    if (dynamic_cast<const TArcEnt*>(o)) return TObjClass::Arc;
    if (dynamic_cast<const TTextEnt*>(o)) return TObjClass::Text;
    if (dynamic_cast<const TSymbolEnt*>(o)) return TObjClass::Symbol;
    if (dynamic_cast<const TRasterEnt*>(o)) return TObjClass::Raster;
    if (dynamic_cast<const TTinEnt*>(o)) return TObjClass::Tin;
    if (dynamic_cast<const TContourEnt*>(o)) return TObjClass::Contour;
    return TObjClass::Other;
}

template <typename T> constexpr TObjClass ClassFor() {
    using C = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<C, TMapPoint>)
        return TObjClass::Point;
    else if constexpr (std::is_same_v<C, TTextEnt>)
        return TObjClass::Text;
    else if constexpr (std::is_same_v<C, TTinEnt>)
        return TObjClass::Tin;
    else if constexpr (std::is_same_v<C, TPolyEnt>)
        return TObjClass::Poly;
    else if constexpr (std::is_same_v<C, TArcEnt>)
        return TObjClass::Arc;
    else if constexpr (std::is_same_v<C, TSymbolEnt>)
        return TObjClass::Symbol;
    else if constexpr (std::is_same_v<C, TRasterEnt>)
        return TObjClass::Raster;
    else if constexpr (std::is_same_v<C, TContourEnt>)
        return TObjClass::Contour;
    else
        static_assert(sizeof(T) == 0, "add the class here");
}

// dynamic_cast for the scans over the whole list, through ClassOf's cheap path.
template <typename T> T* As(TMapObject* o) {
    return o && ClassOf(o) == ClassFor<T>() ? static_cast<T*>(o) : nullptr;
}
template <typename T> const T* As(const TMapObject* o) {
    return As<T>(const_cast<TMapObject*>(o));
}
