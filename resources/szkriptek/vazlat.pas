{ namespace: eing }
// Mérési és kitűzési vázlat az E-ING térképen. Rétegek: 101 alaptérkép (nullkörök, határhosszak,
// pontszámok), 102 helyszíni mérés (keresztek, mért hosszak, pontszámok), 103 kitűzés (karók,
// festések, kitűzési hosszak), 107 szélességi méretek, 111 a kitűzött pontok számai.
// Az ismételt futás semmit sem ír kétszer.

// Kitűzési pontkód: 43 karó, 29 festés.
function _Kituzesi(Pnt: Integer): Boolean;
begin
  Result := (PointCode(Pnt) = '43') or (PointCode(Pnt) = '29');
end;

function _KituzesiJel(Pnt: Integer): string;
begin
  if PointCode(Pnt) = '29' then Result := 'MV_Festes' else Result := 'MV_Karo';
end;

// A szakasz bal oldali pontja: a hossz a jobb oldalára kerül.
function _BalOldal(const a, b: TPoint3): TPoint3;
begin
  Result := Point2((a.y + b.y) / 2 - (b.x - a.x), (a.x + b.x) / 2 + (b.y - a.y));
end;

// A gyűrű pontjainak súlypontja (a hosszak a poligonon kívülre kerülnek).
function _Belso(Obj: Integer): TPoint3;
var i, n: Integer; p: TPoint3; sy, sx: Double;
begin
  n := VertexCount(Obj, 0);
  sy := 0;
  sx := 0;
  for i := 0 to n - 1 do
  begin
    p := PointPos(VertexPoint(Obj, 0, i));
    sy := sy + p.y;
    sx := sx + p.x;
  end;
  Result := Point2(sy / n, sx / n);
end;

function _Foldreszlet(Obj: Integer): Boolean;
begin
  Result := (ObjLayer(Obj) = 20) and (ObjKind(Obj) = KindPolygon) and (VertexCount(Obj, 0) > 2);
end;

// A gyűrű j. pontját követő pont (az utolsó után az első).
function _Kovetkezo(Obj, j: Integer): Integer;
begin
  Result := VertexPoint(Obj, 0, (j + 1) mod VertexCount(Obj, 0));
end;

procedure _Pontszam(Pnt, Reteg: Integer; const Retegek: string);
begin
  if PointNo(Pnt) = '' then Exit;
  if HasPointLabel(Pnt, Retegek) then Exit;
  SetLayer(Reteg);
  QueuePointLabel(Pnt, '{$name}');
end;

// A kitűzési pont jele a 103-on, száma a 111-en (ha a felhasználó máshová tette, ott marad).
procedure _KituzesiPont(Pnt: Integer);
begin
  SetLayer(103);
  AddSymbolOnce(PointPos(Pnt), 0, _KituzesiJel(Pnt));
  _Pontszam(Pnt, 111, '111,102,103');
end;

// Kitűzési hossz a 103-on; a szakasz helyszíni hossza a 102-ről törlődik.
procedure _KituzesiHossz(Pa, Pb: Integer; const Kifele: TPoint3);
var a, b: TPoint3; o: Integer;
begin
  a := PointPos(Pa);
  b := PointPos(Pb);
  if Dist(a, b) < 0.01 then Exit;
  if FindDistLabel(a, b, 103, 2) = 0 then
  begin
    SetLayer(103);
    AddDistLabel(a, b, Kifele, 2, 0.75);
  end;
  o := FindDistLabel(a, b, 102, 2);
  if o <> 0 then DeleteObj(o);
end;

procedure _Alapterkep;
var i, j, n, o, pa, pb: Integer; k: TPoint3;
begin
  n := ObjCount;
  for i := 0 to n - 1 do
  begin
    o := ObjId(i);
    if _Foldreszlet(o) then
    begin
      k := _Belso(o);
      for j := 0 to VertexCount(o, 0) - 1 do
      begin
        pa := VertexPoint(o, 0, j);
        pb := _Kovetkezo(o, j);
        SetLayer(101);
        AddSymbolOnce(PointPos(pa), 0, 'MV_Nullkor');
        _Pontszam(pa, 101, '101');
        if (pa <> pb) and (Dist(PointPos(pa), PointPos(pb)) >= 0.01) then
        begin
          SetLayer(101);
          AddDistLabel(PointPos(pa), PointPos(pb), k, 2, 0.75);
        end;
      end;
    end;
  end;
  PlacePointLabels(False, 1, 0.5, 0);
end;

procedure _Kituzes;
var i, j, n, o, pa, pb, ka, kb: Integer; k: TPoint3;
begin
  n := ObjCount;
  for i := 0 to n - 1 do
  begin
    o := ObjId(i);
    if (ObjKind(o) = KindPoint) and _Kituzesi(o) then
      _KituzesiPont(o);
  end;
  for i := 0 to n - 1 do
  begin
    o := ObjId(i);
    // A kitűzött határ: mindkét végén kitűzési pont áll (20 cm-en belül).
    if _Foldreszlet(o) then
    begin
      k := _Belso(o);
      for j := 0 to VertexCount(o, 0) - 1 do
      begin
        ka := FindPoint(PointPos(VertexPoint(o, 0, j)), 0.2, -1, '43,29');
        kb := FindPoint(PointPos(_Kovetkezo(o, j)), 0.2, -1, '43,29');
        if (ka <> 0) and (kb <> 0) and (ka <> kb) then
          _KituzesiHossz(ka, kb, k);
      end;
    end;
    // Mérési vonal két kitűzési pont között.
    if (ObjLayer(o) = 106) and (ObjKind(o) = KindPolyline) then
      for j := 0 to VertexCount(o, 0) - 2 do
      begin
        pa := VertexPoint(o, 0, j);
        pb := VertexPoint(o, 0, j + 1);
        if _Kituzesi(pa) and _Kituzesi(pb) and (pa <> pb) then
          _KituzesiHossz(pa, pb, _BalOldal(PointPos(pa), PointPos(pb)));
      end;
  end;
  PlacePointLabels(False, 1, 0.5, 0);
end;

procedure _HelyszinVonal(o: Integer);
var j, pa, pb: Integer; a, b: TPoint3;
begin
  for j := 0 to VertexCount(o, 0) - 1 do
  begin
    pa := VertexPoint(o, 0, j);
    if _Kituzesi(pa) then
      _KituzesiPont(pa)
    else
    begin
      SetLayer(102);
      AddSymbolOnce(PointPos(pa), 0, 'MV_Kereszt');
      _Pontszam(pa, 102, '102,111');
    end;
  end;
  for j := 0 to VertexCount(o, 0) - 2 do
  begin
    pa := VertexPoint(o, 0, j);
    pb := VertexPoint(o, 0, j + 1);
    a := PointPos(pa);
    b := PointPos(pb);
    // Ahol kitűzési hossz áll, helyszíni hossz nem kerül mellé.
    if (pa <> pb) and (Dist(a, b) >= 0.01) and (FindDistLabel(a, b, 103, 2) = 0) then
    begin
      SetLayer(102);
      AddDistLabel(a, b, _BalOldal(a, b), 2, 0.75);
    end;
  end;
end;

procedure _Helyszini;
var i, n, o: Integer;
begin
  n := SelCount;
  if n > 0 then
  begin
    for i := 0 to n - 1 do
    begin
      o := SelObj(i);
      if (ObjLayer(o) = 106) and (ObjKind(o) = KindPolyline) then _HelyszinVonal(o);
    end;
  end
  else
  begin
    n := ObjCount;
    for i := 0 to n - 1 do
    begin
      o := ObjId(i);
      if (ObjLayer(o) = 106) and (ObjKind(o) = KindPolyline) then _HelyszinVonal(o);
    end;
  end;
  PlacePointLabels(False, 1, 0.5, 0);
end;

procedure _Rendezes;
begin
  TidyLabels('103,111,102', 101, 0.2, 1, 0.5, 0.75, False, 0);
end;

{ Alaptérképi vázlat: nullkörök, határhosszak és pontszámok a földrészletekről (101) }
procedure Vazlat_Alapterkep;
begin
  _Alapterkep;
end;

{ Helyszíni mérés: a kijelölt (vagy minden) mérési vonal keresztjei, hosszai, pontszámai (102) }
procedure Vazlat_Helyszini;
begin
  _Helyszini;
end;

{ Kitűzés: karók és festések (103), a kitűzött pontok számai (111), kitűzési hosszak (103) }
procedure Vazlat_Kituzes;
begin
  _Kituzes;
end;

{ Teljes vázlat: alaptérkép, kitűzés, helyszíni mérés, majd a feliratok rendezése }
procedure Vazlat_Mind;
begin
  _Alapterkep;
  _Kituzes;
  _Helyszini;
  _Rendezes;
end;

{ A vázlat feliratainak törtekbe rendezése (kitűzés és helyszíni mérés az alaptérkép fölött) }
procedure Vazlat_Rendezes;
begin
  _Rendezes;
end;

{ Szélesség megírása: két méretnyíl (107), a végponti a szélességgel (MERET) }
procedure Vazlat_Szelesseg_Megiras;
var a, b: TPoint3; o: Integer;
begin
  a := GetMapPoint('A szélesség kezdőpontja');
  b := GetMapPoint('A szélesség végpontja', a);
  if Dist(a, b) < 0.01 then
  begin
    Message('A két pont egybeesik.');
    Exit;
  end;
  SetLayer(107);
  AddSymbol(a, Bearing(b, a), 'MV_Meret_Nyil');
  o := AddSymbol(b, Bearing(a, b), 'MV_Meret_Nyil');
  if o <> 0 then SetField(o, 'MERET', FmtNum(Dist(a, b), 2));
end;

{ Egy mért hossz a helyszíni vázlatra (102): a szakasz két pontja }
procedure Vazlat_Hossz;
var a, b: TPoint3;
begin
  a := GetMapPoint('A szakasz kezdőpontja');
  b := GetMapPoint('A szakasz végpontja', a);
  if Dist(a, b) < 0.01 then Exit;
  SetLayer(102);
  AddDistLabel(a, b, _BalOldal(a, b), 2, 0.75);
end;

{ Egy pont száma a helyszíni vázlatra (102) }
procedure Vazlat_Pontszam;
var p: Integer;
begin
  p := FindPoint(GetMapPoint('A pont'), 0.5, -1, '');
  if p = 0 then
  begin
    Message('Nincs pont a megadott hely közelében.');
    Exit;
  end;
  _Pontszam(p, 102, '102,111');
  PlacePointLabels(False, 1, 0.5, 0);
end;
