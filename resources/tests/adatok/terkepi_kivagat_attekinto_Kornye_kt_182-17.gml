<?xml version="1.0" encoding="UTF-8"?>
<eing:EING xmlns:eing="http://www.velm.hu/eing/2.8" xmlns:gml="http://www.opengis.net/gml">
  <gml:metaDataProperty>
    <gml:GenericMetaData>
      <eing:MetaDataList>
        <eing:xsdVersion>2.8</eing:xsdVersion>
        <eing:gmlID>ESZ-182-17</eing:gmlID>
        <eing:gmlGeobjIds>248324000718217</eing:gmlGeobjIds>
      </eing:MetaDataList>
    </gml:GenericMetaData>
  </gml:metaDataProperty>
  <gml:featureMembers>
    <eing:RESZLETPONTOK gml:id="f1">
      <eing:GEOBJ_ID>248324000700001</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>701</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617000.00 239000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f2">
      <eing:GEOBJ_ID>248324000700002</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>702</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617000.00 239040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f3">
      <eing:GEOBJ_ID>248324000700003</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>703</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617020.00 239040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f4">
      <eing:GEOBJ_ID>248324000700004</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>704</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617040.00 239040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f5">
      <eing:GEOBJ_ID>248324000700005</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>705</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617040.00 239000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f6">
      <eing:GEOBJ_ID>248324000700006</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>706</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>617020.00 239000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:FOLDRESZLETEK gml:id="f7">
      <eing:GEOBJ_ID>248324000718217</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
      <eing:HRSZ>182/17</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3720</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>617000.00 239000.00 617000.00 239040.00 617020.00 239040.00 617040.00 239040.00 617040.00 239000.00 617020.00 239000.00 617000.00 239000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:ALRESZLETEK gml:id="f8">
      <eing:GEOBJ_ID>248324000720001</eing:GEOBJ_ID>
      <eing:RETEG_ID>21</eing:RETEG_ID>
      <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
      <eing:ALRESZLET_JEL>c</eing:ALRESZLET_JEL>
      <eing:MUVEL_AG>4557</eing:MUVEL_AG>
      <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>617000.00 239000.00 617000.00 239040.00 617020.00 239040.00 617020.00 239000.00 617000.00 239000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:ALRESZLETEK>
    <eing:ALRESZLETEK gml:id="f9">
      <eing:GEOBJ_ID>248324000720002</eing:GEOBJ_ID>
      <eing:RETEG_ID>21</eing:RETEG_ID>
      <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
      <eing:ALRESZLET_JEL>d</eing:ALRESZLET_JEL>
      <eing:MUVEL_AG>4557</eing:MUVEL_AG>
      <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>617020.00 239000.00 617020.00 239040.00 617040.00 239040.00 617040.00 239000.00 617020.00 239000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:ALRESZLETEK>
    <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="f10">
      <eing:GEOBJ_ID>248324000730001</eing:GEOBJ_ID>
      <eing:RETEG_ID>23</eing:RETEG_ID>
      <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
      <eing:MIN_OSZT>7545</eing:MIN_OSZT>
      <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>617000.00 239000.00 617000.00 239040.00 617020.00 239040.00 617020.00 239000.00 617000.00 239000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
    <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="f11">
      <eing:GEOBJ_ID>248324000730002</eing:GEOBJ_ID>
      <eing:RETEG_ID>23</eing:RETEG_ID>
      <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
      <eing:MIN_OSZT>7545</eing:MIN_OSZT>
      <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>617020.00 239000.00 617020.00 239040.00 617040.00 239040.00 617040.00 239000.00 617020.00 239000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
  </gml:featureMembers>
</eing:EING>
