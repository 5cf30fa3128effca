{ namespace: tervezesi }
// Fák a tervezési alaptérképen: a fa jelkulcsa a törzs közepén, a koronakör a korona szélén át.
// A törzs két szélének magasságából a jelkulcs és a kör középpontja a középmagasságot kapja.

procedure Fa_3pont(const Jel: string);
var
  a, b, k, c: TPoint3;
  o: Integer;
begin
  SetLayer(9);
  a := GetMapPoint('A törzs egyik széle');
  b := GetMapPoint('A törzs másik széle', a);
  k := Point2((a.y + b.y) / 2, (a.x + b.x) / 2);
  if a.hasz and b.hasz then
    k := Point3(k.y, k.x, (a.z + b.z) / 2)
  else if a.hasz then
    k := Point3(k.y, k.x, a.z)
  else if b.hasz then
    k := Point3(k.y, k.x, b.z);
  c := GetMapPoint('A korona széle', k);
  if Dist(k, c) < 0.01 then
  begin
    Message('A korona széle a törzs közepére esik.');
    Exit;
  end;
  o := AddSymbol(k, 0, Jel);
  SetField(o, 'OBJ_FELS', 'fa');
  AddCircle(k, Dist(k, c));
  SetField(ObjId(ObjCount - 1), 'OBJ_FELS', 'fa');
end;

{ Lombos fa: törzs két széle, korona széle }
procedure Fa_Lombos_3pont;
begin
  Fa_3pont('FaLombos');
end;

{ Tűlevelű fa: törzs két széle, korona széle }
procedure Fa_Tulevelu_3pont;
begin
  Fa_3pont('FaTulevelu');
end;
