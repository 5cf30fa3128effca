<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-14332</gmlID>
                <gmlGeobjIds>248324000514332</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324000500001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586000.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>500</eing:FELIRAT>
            <eing:PONTSZAM>500</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586000.00 247000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>501</eing:FELIRAT>
            <eing:PONTSZAM>501</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586025.00 247000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>502</eing:FELIRAT>
            <eing:PONTSZAM>502</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586050.00 247000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586075.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>503</eing:FELIRAT>
            <eing:PONTSZAM>503</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586075.00 247000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586000.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>504</eing:FELIRAT>
            <eing:PONTSZAM>504</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586000.00 247025.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>505</eing:FELIRAT>
            <eing:PONTSZAM>505</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586025.00 247025.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>506</eing:FELIRAT>
            <eing:PONTSZAM>506</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586050.00 247025.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586075.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500008</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>507</eing:FELIRAT>
            <eing:PONTSZAM>507</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586075.00 247025.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586000.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500009</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>508</eing:FELIRAT>
            <eing:PONTSZAM>508</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586000.00 247050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500010</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>509</eing:FELIRAT>
            <eing:PONTSZAM>509</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586025.00 247050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500011</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>510</eing:FELIRAT>
            <eing:PONTSZAM>510</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586050.00 247050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586075.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500012</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>511</eing:FELIRAT>
            <eing:PONTSZAM>511</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586075.00 247050.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247075.00</gml:lowerCorner>
                    <gml:upperCorner>586000.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500013</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>512</eing:FELIRAT>
            <eing:PONTSZAM>512</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586000.00 247075.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500014">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247075.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500014</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>513</eing:FELIRAT>
            <eing:PONTSZAM>513</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586025.00 247075.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247075.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500015</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>514</eing:FELIRAT>
            <eing:PONTSZAM>514</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586050.00 247075.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000500016">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586075.00 247075.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000500016</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>515</eing:FELIRAT>
            <eing:PONTSZAM>515</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>586075.00 247075.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510001</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14331</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586000.00 247000.00 586000.00 247025.00 586025.00 247025.00 586025.00 247000.00 586000.00 247000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510002</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14332</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586025.00 247000.00 586025.00 247025.00 586050.00 247025.00 586050.00 247000.00 586025.00 247000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510003</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14333</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586050.00 247000.00 586050.00 247025.00 586075.00 247025.00 586075.00 247000.00 586050.00 247000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510004</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14334</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586000.00 247025.00 586000.00 247050.00 586025.00 247050.00 586025.00 247025.00 586000.00 247025.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000514332">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000514332</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14335</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586025.00 247025.00 586025.00 247050.00 586050.00 247050.00 586050.00 247025.00 586025.00 247025.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247025.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247050.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510006</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14336</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586050.00 247025.00 586050.00 247050.00 586075.00 247050.00 586075.00 247025.00 586050.00 247025.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510007</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14337</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586000.00 247050.00 586000.00 247075.00 586025.00 247075.00 586025.00 247050.00 586000.00 247050.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510008</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14338</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586025.00 247050.00 586025.00 247075.00 586050.00 247075.00 586050.00 247050.00 586025.00 247050.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000510009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247050.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247075.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000510009</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14339</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586050.00 247050.00 586050.00 247075.00 586075.00 247075.00 586075.00 247050.00 586050.00 247050.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000520001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000520001</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586000.00 247000.00 586025.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000520002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000520002</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586025.00 247000.00 586050.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000520003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000520003</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586050.00 247000.00 586075.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000520004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586000.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000520004</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586000.00 247000.00 586000.00 247025.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000530001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000530001</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586000.00 247000.00 586025.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000530002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000530002</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586025.00 247000.00 586050.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000530003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586050.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586075.00 247000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000530003</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>586050.00 247000.00 586075.00 247000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:FOLDRESZLETEK gml:id="fid-248324000540001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586000.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586025.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000540001</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14331</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586000.00 247000.00 586000.00 247025.00 586025.00 247025.00 586025.00 247000.00 586000.00 247000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000540002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>586025.00 247000.00</gml:lowerCorner>
                    <gml:upperCorner>586050.00 247025.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000540002</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>14332</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>586025.00 247000.00 586025.00 247025.00 586050.00 247025.00 586050.00 247000.00 586025.00 247000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
    </gml:featureMembers>
</gml:FeatureCollection>
