<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <gmlID>ONTESZT-SZOMSZED</gmlID>
                <gmlExportDate>2026-12-01</gmlExportDate>
                <gmlGeobjIds>159000200000008</gmlGeobjIds>
                <xsdVersion>2.8</xsdVersion>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 246920</gml:lowerCorner>
                    <gml:upperCorner>602960 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000008</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3151</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602940 246920 602940 246960 602960 246960 602960 246920 602940 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246920</gml:lowerCorner>
                    <gml:upperCorner>602980 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000009</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3152</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246920 602960 246960 602980 246960 602980 246920 602960 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 246920</gml:lowerCorner>
                    <gml:upperCorner>603000 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000010</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3153</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602980 246920 602980 246960 603000 246960 603000 246920 602980 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 246920</gml:lowerCorner>
                    <gml:upperCorner>603020 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000011</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3154</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603000 246920 603000 246960 603020 246960 603020 246920 603000 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 246920</gml:lowerCorner>
                    <gml:upperCorner>603040 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000012</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3155</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603020 246920 603020 246960 603040 246960 603040 246920 603020 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000200000013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 246920</gml:lowerCorner>
                    <gml:upperCorner>603060 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000013</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3156</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603040 246920 603040 246960 603060 246960 603060 246920 603040 246920</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000043">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 246960</gml:lowerCorner>
                    <gml:upperCorner>602960 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000043</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3121</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602940 246960 602940 247000 602960 247000 602960 246960 602940 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FELIRATOK gml:id="fid-159000200000015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 246940</gml:lowerCorner>
                    <gml:upperCorner>603000 246940</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000015</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX43</eing:OBJ_FELS>
            <eing:FELIRAT>Kert utca</eing:FELIRAT>
            <eing:JELKULCS>13</eing:JELKULCS>
            <eing:IRANY>90</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 246940</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 246920</gml:lowerCorner>
                    <gml:upperCorner>602940 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2001</eing:FELIRAT>
            <eing:PONTSZAM>2001</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602940 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246920</gml:lowerCorner>
                    <gml:upperCorner>602960 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2002</eing:FELIRAT>
            <eing:PONTSZAM>2002</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 246920</gml:lowerCorner>
                    <gml:upperCorner>602980 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2003</eing:FELIRAT>
            <eing:PONTSZAM>2003</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 246920</gml:lowerCorner>
                    <gml:upperCorner>603000 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2004</eing:FELIRAT>
            <eing:PONTSZAM>2004</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 246920</gml:lowerCorner>
                    <gml:upperCorner>603020 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2005</eing:FELIRAT>
            <eing:PONTSZAM>2005</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603020 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 246920</gml:lowerCorner>
                    <gml:upperCorner>603040 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2006</eing:FELIRAT>
            <eing:PONTSZAM>2006</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603040 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000200000007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 246920</gml:lowerCorner>
                    <gml:upperCorner>603060 246920</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000200000007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2007</eing:FELIRAT>
            <eing:PONTSZAM>2007</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 246920</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 246960</gml:lowerCorner>
                    <gml:upperCorner>602940 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1001</eing:FELIRAT>
            <eing:PONTSZAM>1001</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602940 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246960</gml:lowerCorner>
                    <gml:upperCorner>602960 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1002</eing:FELIRAT>
            <eing:PONTSZAM>1002</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 246960</gml:lowerCorner>
                    <gml:upperCorner>602980 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1003</eing:FELIRAT>
            <eing:PONTSZAM>1003</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 246960</gml:lowerCorner>
                    <gml:upperCorner>603000 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1004</eing:FELIRAT>
            <eing:PONTSZAM>1004</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 246960</gml:lowerCorner>
                    <gml:upperCorner>603020 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1005</eing:FELIRAT>
            <eing:PONTSZAM>1005</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603020 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 246960</gml:lowerCorner>
                    <gml:upperCorner>603040 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1006</eing:FELIRAT>
            <eing:PONTSZAM>1006</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603040 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 246960</gml:lowerCorner>
                    <gml:upperCorner>603060 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1007</eing:FELIRAT>
            <eing:PONTSZAM>1007</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 247000</gml:lowerCorner>
                    <gml:upperCorner>602940 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000010</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1010</eing:FELIRAT>
            <eing:PONTSZAM>1010</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602940 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 247000</gml:lowerCorner>
                    <gml:upperCorner>602960 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000011</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1011</eing:FELIRAT>
            <eing:PONTSZAM>1011</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
    </gml:featureMembers>
</gml:FeatureCollection>
