{ namespace: tarsashaz }
// Társasházi alaprajzok: helyiség belső méretekből, megnevezés és sorszám, a 1,90 m belmagasság
// alatti rész levágása a hasznos alapterületből, szintmagasság.

// Egységvektor a-tól b felé és a rá merőleges, c oldalára mutató vektor.
procedure _Irany(const a, b, c: TPoint3; var u, n: TPoint3);
var d: Double;
begin
  d := Dist(a, b);
  u := Point2((b.y - a.y) / d, (b.x - a.x) / d);
  n := Point2(-u.x, u.y);
  if (c.y - a.y) * n.y + (c.x - a.x) * n.x < 0 then
    n := Point2(-n.y, -n.x);
end;

function _Helyiseg(const p: TPoint3): Integer;
begin
  Result := ObjectAt(p, 20);
  if Result = 0 then
    Message('A megadott pont nem esik helyiségbe (20. réteg).');
end;

{ Helyiség téglalapja a belső méretekből: a fal két pontja, a helyiség belseje, hossz, szélesség }
procedure Helyiseg_Belmeretbol;
var
  a, b, c, u, n: TPoint3;
  h, w: Double;
  nev: string;
  o: Integer;
begin
  a := GetMapPoint('A helyiség sarka a fal mentén');
  b := GetMapPoint('A fal iránya', a);
  c := GetMapPoint('A helyiség belseje felé', a);
  if Dist(a, b) < 0.001 then
  begin
    Message('A fal két pontja egybeesik.');
    Exit;
  end;
  _Irany(a, b, c, u, n);
  h := GetNumber('Belső hossz a fal mentén (m)', Dist(a, b));
  w := GetNumber('Belső szélesség (m)', 3);
  if (h <= 0) or (w <= 0) then
  begin
    Message('A belső méreteknek pozitívnak kell lenniük.');
    Exit;
  end;
  nev := GetText('A helyiség megnevezése', 'szoba');
  SetLayer(20);
  BeginPoly;
  AddVertex(a);
  AddVertex(Point2(a.y + u.y * h, a.x + u.x * h));
  AddVertex(Point2(a.y + u.y * h + n.y * w, a.x + u.x * h + n.x * w));
  AddVertex(Point2(a.y + n.y * w, a.x + n.x * w));
  o := EndPoly(True);
  if o <> 0 then SetField(o, 'NEV', nev);
end;

{ A helyiség megnevezése }
procedure Helyiseg_Nev;
var o: Integer;
begin
  o := _Helyiseg(GetMapPoint('A helyiség'));
  if o <> 0 then SetField(o, 'NEV', GetText('A helyiség megnevezése', GetField(o, 'NEV')));
end;

{ A helyiség sorszáma }
procedure Helyiseg_Sorszamozas;
var o: Integer;
begin
  o := _Helyiseg(GetMapPoint('A helyiség'));
  if o <> 0 then SetField(o, 'SORSZAM', FmtNum(GetNumber('A helyiség sorszáma', 1), 0));
end;

{ Hasznos alapterület: a ferde mennyezet alatti, 1,90 m-nél alacsonyabb sáv levágása egy fal mentén }
procedure Belmagassag_190;
var
  p, a, b, u, n, q, r: TPoint3;
  hMax, tav, hFal, e, sq, sr: Double;
  o, alap, i, k, db: Integer;
  be, ki: array of TPoint3;
begin
  p := GetMapPoint('A helyiség belseje');
  a := GetMapPoint('Az alacsony fal egyik pontja');
  b := GetMapPoint('Az alacsony fal másik pontja', a);
  hMax := GetNumber('A legnagyobb belmagasság (m)', 2.6);
  tav := GetNumber('A legnagyobb belmagasság vízszintes távolsága a faltól (m)', 2);
  hFal := GetNumber('Belmagasság a falnál (m)', 1);
  if Dist(a, b) < 0.001 then
  begin
    Message('A fal két pontja egybeesik.');
    Exit;
  end;
  o := _Helyiseg(p);
  if o = 0 then Exit;
  if hFal >= 1.9 then
    e := 0
  else if (hMax <= 1.9) or (tav <= 0) then
  begin
    Message('A helyiségben nincs 1,90 m-es belmagasság.');
    Exit;
  end
  else
    e := (1.9 - hFal) * tav / (hMax - hFal);
  _Irany(a, b, p, u, n);
  // A már levágott hasznos terület vágódik tovább, egyébként a helyiség.
  alap := ObjectAt(p, 21);
  if alap = 0 then alap := o;
  k := VertexCount(alap, 0);
  SetLength(be, k);
  for i := 0 to k - 1 do
    be[i] := PointPos(VertexPoint(alap, 0, i));
  if (k > 1) and (Dist(be[0], be[k - 1]) < 0.0001) then
  begin
    k := k - 1;
    SetLength(be, k);
  end;
  SetLength(ki, 2 * k);
  db := 0;
  for i := 0 to k - 1 do
  begin
    q := be[i];
    r := be[(i + 1) mod k];
    sq := (q.y - a.y) * n.y + (q.x - a.x) * n.x - e;
    sr := (r.y - a.y) * n.y + (r.x - a.x) * n.x - e;
    if sq >= 0 then
    begin
      ki[db] := Point2(q.y, q.x);
      db := db + 1;
    end;
    if ((sq >= 0) and (sr < 0)) or ((sq < 0) and (sr >= 0)) then
    begin
      ki[db] := Point2(q.y + (r.y - q.y) * sq / (sq - sr), q.x + (r.x - q.x) * sq / (sq - sr));
      db := db + 1;
    end;
  end;
  if db < 3 then
  begin
    Message('A helyiségnek nincs 1,90 m feletti része.');
    Exit;
  end;
  if alap <> o then DeleteObj(alap);
  SetLayer(21);
  BeginPoly;
  for i := 0 to db - 1 do
    AddVertex(ki[i]);
  EndPoly(True);
end;

{ Szintmagasság jele a megadott ponton }
procedure Szintmagassag;
var
  p: TPoint3;
  h: Double;
  o: Integer;
begin
  p := GetMapPoint('A szintmagasság helye');
  h := GetNumber('Szintmagasság (m)', 0);
  SetLayer(53);
  o := AddPoint(p, '', '');
  if o <> 0 then SetField(o, 'MAGASSAG', FmtNum(h, 2));
end;
