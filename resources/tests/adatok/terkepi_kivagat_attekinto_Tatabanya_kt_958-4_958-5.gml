<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-958-4-5</gmlID>
                <gmlGeobjIds>248324001409584,248324001409585</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324001400001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588200.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588200.00 247600.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1401</eing:FELIRAT>
            <eing:PONTSZAM>1401</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588200.00 247600.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001400002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588200.00 247630.00</gml:lowerCorner>
                    <gml:upperCorner>588200.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1402</eing:FELIRAT>
            <eing:PONTSZAM>1402</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588200.00 247630.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001400003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588240.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588240.00 247600.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1403</eing:FELIRAT>
            <eing:PONTSZAM>1403</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588240.00 247600.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001400004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588240.00 247630.00</gml:lowerCorner>
                    <gml:upperCorner>588240.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1404</eing:FELIRAT>
            <eing:PONTSZAM>1404</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588240.00 247630.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001400005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588280.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588280.00 247600.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1405</eing:FELIRAT>
            <eing:PONTSZAM>1405</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588280.00 247600.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324001400006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588280.00 247630.00</gml:lowerCorner>
                    <gml:upperCorner>588280.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001400006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1406</eing:FELIRAT>
            <eing:PONTSZAM>1406</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>588280.00 247630.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324001409584">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588200.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588240.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001409584</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
            <eing:HRSZ>958/4</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3720</eing:FEKVES>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588200.00 247600.00 588200.00 247630.00 588240.00 247630.00 588240.00 247600.00 588200.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:ALRESZLETEK gml:id="fid-248324001410000">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588200.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588240.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001410000</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:HRSZ>958/4</eing:HRSZ>
            <eing:ALRESZLET_JEL/>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588200.00 247600.00 588200.00 247630.00 588240.00 247630.00 588240.00 247600.00 588200.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001420000">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588200.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588240.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001420000</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>958/4</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588200.00 247600.00 588200.00 247630.00 588240.00 247630.00 588240.00 247600.00 588200.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324001409585">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588240.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588280.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001409585</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
            <eing:HRSZ>958/5</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3720</eing:FEKVES>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588240.00 247600.00 588240.00 247630.00 588280.00 247630.00 588280.00 247600.00 588240.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:ALRESZLETEK gml:id="fid-248324001410001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588240.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588280.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001410001</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:HRSZ>958/5</eing:HRSZ>
            <eing:ALRESZLET_JEL/>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588240.00 247600.00 588240.00 247630.00 588280.00 247630.00 588280.00 247600.00 588240.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-248324001420001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588240.00 247600.00</gml:lowerCorner>
                    <gml:upperCorner>588280.00 247630.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001420001</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>958/5</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588240.00 247600.00 588240.00 247630.00 588280.00 247630.00 588280.00 247600.00 588240.00 247600.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:EPULETEK gml:id="fid-248324001430001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>588210.00 247610.00</gml:lowerCorner>
                    <gml:upperCorner>588222.00 247620.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324001430001</eing:GEOBJ_ID>
            <eing:RETEG_ID>8</eing:RETEG_ID>
            <eing:RETEG_NEV>Épületek</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:HRSZ>958/4</eing:HRSZ>
            <eing:SORSZAM>1</eing:SORSZAM>
            <eing:JOGI_TERULET/>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>588210.00 247610.00 588210.00 247620.00 588222.00 247620.00 588222.00 247610.00 588210.00 247610.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EPULETEK>
    </gml:featureMembers>
</gml:FeatureCollection>
