<?xml version="1.0" encoding="UTF-8"?>
<eing:EING xmlns:eing="http://www.velm.hu/eing/2.8" xmlns:gml="http://www.opengis.net/gml">
  <gml:metaDataProperty>
    <gml:GenericMetaData>
      <eing:MetaDataList>
        <eing:xsdVersion>2.8</eing:xsdVersion>
        <eing:gmlID>ESZ-14332</eing:gmlID>
        <eing:gmlGeobjIds>248324000514332</eing:gmlGeobjIds>
      </eing:MetaDataList>
    </gml:GenericMetaData>
  </gml:metaDataProperty>
  <gml:featureMembers>
    <eing:RESZLETPONTOK gml:id="f1">
      <eing:GEOBJ_ID>248324000500001</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>500</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586000.00 247000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f2">
      <eing:GEOBJ_ID>248324000500002</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>501</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586025.00 247000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f3">
      <eing:GEOBJ_ID>248324000500003</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>502</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586050.00 247000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f4">
      <eing:GEOBJ_ID>248324000500004</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>503</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586075.00 247000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f5">
      <eing:GEOBJ_ID>248324000500005</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>504</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586000.00 247025.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f6">
      <eing:GEOBJ_ID>248324000500006</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>505</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586025.00 247025.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f7">
      <eing:GEOBJ_ID>248324000500007</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>506</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586050.00 247025.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f8">
      <eing:GEOBJ_ID>248324000500008</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>507</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586075.00 247025.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f9">
      <eing:GEOBJ_ID>248324000500009</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>508</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586000.00 247050.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f10">
      <eing:GEOBJ_ID>248324000500010</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>509</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586025.00 247050.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f11">
      <eing:GEOBJ_ID>248324000500011</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>510</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586050.00 247050.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f12">
      <eing:GEOBJ_ID>248324000500012</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>511</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586075.00 247050.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f13">
      <eing:GEOBJ_ID>248324000500013</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>512</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586000.00 247075.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f14">
      <eing:GEOBJ_ID>248324000500014</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>513</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586025.00 247075.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f15">
      <eing:GEOBJ_ID>248324000500015</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>514</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586050.00 247075.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f16">
      <eing:GEOBJ_ID>248324000500016</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>515</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>586075.00 247075.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:FOLDRESZLETEK gml:id="f17">
      <eing:GEOBJ_ID>248324000510001</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14331</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586000.00 247000.00 586000.00 247025.00 586025.00 247025.00 586025.00 247000.00 586000.00 247000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f18">
      <eing:GEOBJ_ID>248324000510002</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14332</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586025.00 247000.00 586025.00 247025.00 586050.00 247025.00 586050.00 247000.00 586025.00 247000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f19">
      <eing:GEOBJ_ID>248324000510003</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14333</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586050.00 247000.00 586050.00 247025.00 586075.00 247025.00 586075.00 247000.00 586050.00 247000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f20">
      <eing:GEOBJ_ID>248324000510004</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14334</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586000.00 247025.00 586000.00 247050.00 586025.00 247050.00 586025.00 247025.00 586000.00 247025.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f21">
      <eing:GEOBJ_ID>248324000514332</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14335</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586025.00 247025.00 586025.00 247050.00 586050.00 247050.00 586050.00 247025.00 586025.00 247025.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f22">
      <eing:GEOBJ_ID>248324000510006</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14336</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586050.00 247025.00 586050.00 247050.00 586075.00 247050.00 586075.00 247025.00 586050.00 247025.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f23">
      <eing:GEOBJ_ID>248324000510007</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14337</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586000.00 247050.00 586000.00 247075.00 586025.00 247075.00 586025.00 247050.00 586000.00 247050.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f24">
      <eing:GEOBJ_ID>248324000510008</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14338</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586025.00 247050.00 586025.00 247075.00 586050.00 247075.00 586050.00 247050.00 586025.00 247050.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f25">
      <eing:GEOBJ_ID>248324000510009</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14339</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586050.00 247050.00 586050.00 247075.00 586075.00 247075.00 586075.00 247050.00 586050.00 247050.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f26">
      <eing:GEOBJ_ID>248324000520001</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586000.00 247000.00 586025.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f27">
      <eing:GEOBJ_ID>248324000520002</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586025.00 247000.00 586050.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f28">
      <eing:GEOBJ_ID>248324000520003</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586050.00 247000.00 586075.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f29">
      <eing:GEOBJ_ID>248324000520004</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586000.00 247000.00 586000.00 247025.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f30">
      <eing:GEOBJ_ID>248324000530001</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586000.00 247000.00 586025.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f31">
      <eing:GEOBJ_ID>248324000530002</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586025.00 247000.00 586050.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f32">
      <eing:GEOBJ_ID>248324000530003</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>586050.00 247000.00 586075.00 247000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:FOLDRESZLETEK gml:id="f33">
      <eing:GEOBJ_ID>248324000540001</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14331</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586000.00 247000.00 586000.00 247025.00 586025.00 247025.00 586025.00 247000.00 586000.00 247000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f34">
      <eing:GEOBJ_ID>248324000540002</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>14332</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>586025.00 247000.00 586025.00 247025.00 586050.00 247025.00 586050.00 247000.00 586025.00 247000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
  </gml:featureMembers>
</eing:EING>
