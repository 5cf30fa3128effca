<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-2119-222-223</gmlID>
                <gmlGeobjIds>248324001021222,248324001021223</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324001000001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587400.00 246800.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1001</eing:FELIRAT>
            <eing:PONTSZAM>1001</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587400.00 246800.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587400.00 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1002</eing:FELIRAT>
            <eing:PONTSZAM>1002</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587400.00 246860.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246900.00</gml:lowerCorner>
                    <gml:upperCorner>587400.00 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1003</eing:FELIRAT>
            <eing:PONTSZAM>1003</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587400.00 246900.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246800.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1004</eing:FELIRAT>
            <eing:PONTSZAM>1004</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587520.00 246800.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1005</eing:FELIRAT>
            <eing:PONTSZAM>1005</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587520.00 246860.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246900.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1006</eing:FELIRAT>
            <eing:PONTSZAM>1006</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587520.00 246900.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587642.91 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246800.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1007</eing:FELIRAT>
            <eing:PONTSZAM>1007</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587642.91 246800.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587642.91 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000008</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1008</eing:FELIRAT>
            <eing:PONTSZAM>1008</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587642.91 246860.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001000009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587642.91 246900.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001000009</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1009</eing:FELIRAT>
            <eing:PONTSZAM>1009</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587642.91 246900.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324001021222">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001021222</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>2119/222</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>12000</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587400.00 246800.00 587400.00 246860.00 587400.00 246900.00 587520.00 246900.00 587520.00 246860.00 587520.00 246800.00 587400.00 246800.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:ALRESZLETEK gml:id="fid-248324001100001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001100001</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:HRSZ>2119/222</eing:HRSZ>
            <eing:ALRESZLET_JEL>a</eing:ALRESZLET_JEL>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:JOGI_TERULET>7200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587400.00 246800.00 587400.00 246860.00 587520.00 246860.00 587520.00 246800.00 587400.00 246800.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001200001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001200001</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>2119/222</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>7200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587400.00 246800.00 587400.00 246860.00 587520.00 246860.00 587520.00 246800.00 587400.00 246800.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FELIRATOK gml:id="fid-248324001300001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587475.00 246835.00</gml:lowerCorner>
                    <gml:upperCorner>587475.00 246835.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001300001</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX14</eing:OBJ_FELS>
            <eing:FELIRAT>gát</eing:FELIRAT>
            <eing:JELKULCS/>
            <eing:IRANY/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587475.00 246835.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:ALRESZLETEK gml:id="fid-248324001100002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001100002</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:HRSZ>2119/222</eing:HRSZ>
            <eing:ALRESZLET_JEL>b</eing:ALRESZLET_JEL>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:JOGI_TERULET>4800</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587400.00 246860.00 587400.00 246900.00 587520.00 246900.00 587520.00 246860.00 587400.00 246860.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001200002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587400.00 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587520.00 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001200002</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>2119/222</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>4800</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587400.00 246860.00 587400.00 246900.00 587520.00 246900.00 587520.00 246860.00 587400.00 246860.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FELIRATOK gml:id="fid-248324001300002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587475.00 246885.00</gml:lowerCorner>
                    <gml:upperCorner>587475.00 246885.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001300002</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX14</eing:OBJ_FELS>
            <eing:FELIRAT>út</eing:FELIRAT>
            <eing:JELKULCS/>
            <eing:IRANY/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587475.00 246885.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324001021223">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001021223</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>2119/223</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>12291</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587520.00 246800.00 587520.00 246860.00 587520.00 246900.00 587642.91 246900.00 587642.91 246860.00 587642.91 246800.00 587520.00 246800.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001200011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246800.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246860.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001200011</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>2119/223</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>7375</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587520.00 246800.00 587520.00 246860.00 587642.91 246860.00 587642.91 246800.00 587520.00 246800.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FELIRATOK gml:id="fid-248324001300011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587596.46 246835.00</gml:lowerCorner>
                    <gml:upperCorner>587596.46 246835.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001300011</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX14</eing:OBJ_FELS>
            <eing:FELIRAT>gát</eing:FELIRAT>
            <eing:JELKULCS/>
            <eing:IRANY/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587596.46 246835.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001200012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587520.00 246860.00</gml:lowerCorner>
                    <gml:upperCorner>587642.91 246900.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001200012</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF02</eing:OBJ_FELS>
            <eing:HRSZ>2119/223</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>4916</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>587520.00 246860.00 587520.00 246900.00 587642.91 246900.00 587642.91 246860.00 587520.00 246860.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FELIRATOK gml:id="fid-248324001300012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>587596.46 246885.00</gml:lowerCorner>
                    <gml:upperCorner>587596.46 246885.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001300012</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX14</eing:OBJ_FELS>
            <eing:FELIRAT>út</eing:FELIRAT>
            <eing:JELKULCS/>
            <eing:IRANY/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>587596.46 246885.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
    </gml:featureMembers>
</gml:FeatureCollection>
