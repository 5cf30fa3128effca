<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-1752-1754</gmlID>
                <gmlGeobjIds>248324000901752,248324000901754</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324000900001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598000.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598000.00 90000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>901</eing:FELIRAT>
            <eing:PONTSZAM>901</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598000.00 90000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598000.00 90050.00</gml:lowerCorner>
                    <gml:upperCorner>598000.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>902</eing:FELIRAT>
            <eing:PONTSZAM>902</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598000.00 90050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598030.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598030.00 90000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>903</eing:FELIRAT>
            <eing:PONTSZAM>903</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598030.00 90000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598030.00 90050.00</gml:lowerCorner>
                    <gml:upperCorner>598030.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>904</eing:FELIRAT>
            <eing:PONTSZAM>904</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598030.00 90050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598040.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598040.00 90000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>905</eing:FELIRAT>
            <eing:PONTSZAM>905</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598040.00 90000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598040.00 90050.00</gml:lowerCorner>
                    <gml:upperCorner>598040.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>906</eing:FELIRAT>
            <eing:PONTSZAM>906</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598040.00 90050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598070.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598070.00 90000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>907</eing:FELIRAT>
            <eing:PONTSZAM>907</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598070.00 90000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598070.00 90050.00</gml:lowerCorner>
                    <gml:upperCorner>598070.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900008</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>908</eing:FELIRAT>
            <eing:PONTSZAM>908</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598070.00 90050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598080.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598080.00 90000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900009</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>909</eing:FELIRAT>
            <eing:PONTSZAM>909</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598080.00 90000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000900010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598080.00 90050.00</gml:lowerCorner>
                    <gml:upperCorner>598080.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000900010</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>910</eing:FELIRAT>
            <eing:PONTSZAM>910</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>598080.00 90050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000901752">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598000.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598040.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000901752</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
            <eing:HRSZ>1752</eing:HRSZ>
            <eing:TELEPULES_ID/>
            <eing:FEKVES>3721</eing:FEKVES>
            <eing:JOGI_TERULET>2000</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598000.00 90000.00 598000.00 90050.00 598040.00 90050.00 598040.00 90000.00 598000.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324000910001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598000.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598030.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000910001</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>1752</eing:HRSZ>
            <eing:MUVEL_AG>4562</eing:MUVEL_AG>
            <eing:MIN_OSZT>1000001503</eing:MIN_OSZT>
            <eing:JOGI_TERULET>1500</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598000.00 90000.00 598000.00 90050.00 598030.00 90050.00 598030.00 90000.00 598000.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324000910002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598030.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598040.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000910002</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF02</eing:OBJ_FELS>
            <eing:HRSZ>1752</eing:HRSZ>
            <eing:MUVEL_AG>4562</eing:MUVEL_AG>
            <eing:MIN_OSZT>1000001504</eing:MIN_OSZT>
            <eing:JOGI_TERULET>500</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598030.00 90000.00 598030.00 90050.00 598040.00 90050.00 598040.00 90000.00 598030.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000901754">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598040.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598080.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000901754</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
            <eing:HRSZ>1754</eing:HRSZ>
            <eing:TELEPULES_ID/>
            <eing:FEKVES>3721</eing:FEKVES>
            <eing:JOGI_TERULET>2000</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598040.00 90000.00 598040.00 90050.00 598080.00 90050.00 598080.00 90000.00 598040.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324000910011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598040.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598070.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000910011</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>1754</eing:HRSZ>
            <eing:MUVEL_AG>4562</eing:MUVEL_AG>
            <eing:MIN_OSZT>1000001503</eing:MIN_OSZT>
            <eing:JOGI_TERULET>1500</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598040.00 90000.00 598040.00 90050.00 598070.00 90050.00 598070.00 90000.00 598040.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324000910012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>598070.00 90000.00</gml:lowerCorner>
                    <gml:upperCorner>598080.00 90050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000910012</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF02</eing:OBJ_FELS>
            <eing:HRSZ>1754</eing:HRSZ>
            <eing:MUVEL_AG>4562</eing:MUVEL_AG>
            <eing:MIN_OSZT>1000001504</eing:MIN_OSZT>
            <eing:JOGI_TERULET>500</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>598070.00 90000.00 598070.00 90050.00 598080.00 90050.00 598080.00 90000.00 598070.00 90000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
    </gml:featureMembers>
</gml:FeatureCollection>
