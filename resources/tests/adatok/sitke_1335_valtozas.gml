<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>VALTOZAS-1335</gmlID>
                <gmlGeobjIds>248324000601335</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324000600001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512000.00 189000.00</gml:lowerCorner>
                    <gml:upperCorner>512000.00 189000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000600001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1</eing:FELIRAT>
            <eing:PONTSZAM>1</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512000.00 189000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000600002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512000.00 189030.00</gml:lowerCorner>
                    <gml:upperCorner>512000.00 189030.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000600002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2</eing:FELIRAT>
            <eing:PONTSZAM>2</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512000.00 189030.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000600003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512030.00 189030.00</gml:lowerCorner>
                    <gml:upperCorner>512030.00 189030.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000600003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>3</eing:FELIRAT>
            <eing:PONTSZAM>3</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512030.00 189030.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000600004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512030.00 189000.00</gml:lowerCorner>
                    <gml:upperCorner>512030.00 189000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000600004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>4</eing:FELIRAT>
            <eing:PONTSZAM>4</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512030.00 189000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000601335">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512000.00 189000.00</gml:lowerCorner>
                    <gml:upperCorner>512030.00 189030.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000601335</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC02</eing:OBJ_FELS>
            <eing:HRSZ>1335</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3720</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>512000.00 189000.00 512000.00 189030.00 512030.00 189030.00 512030.00 189000.00 512000.00 189000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:SZIMBOLUMOK gml:id="fid-248324000610001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512010.00 189010.00</gml:lowerCorner>
                    <gml:upperCorner>512010.00 189010.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000610001</eing:GEOBJ_ID>
            <eing:RETEG_ID>24</eing:RETEG_ID>
            <eing:RETEG_NEV>Jelkulcsok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BA04</eing:OBJ_FELS>
            <eing:JELKULCS>12</eing:JELKULCS>
            <eing:IRANY>0</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512010.00 189010.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:SZIMBOLUMOK>
        <eing:SZIMBOLUMOK gml:id="fid-248324000610002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512020.00 189010.00</gml:lowerCorner>
                    <gml:upperCorner>512020.00 189010.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000610002</eing:GEOBJ_ID>
            <eing:RETEG_ID>24</eing:RETEG_ID>
            <eing:RETEG_NEV>Jelkulcsok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BA04</eing:OBJ_FELS>
            <eing:JELKULCS>12</eing:JELKULCS>
            <eing:IRANY>90</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512020.00 189010.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:SZIMBOLUMOK>
        <eing:SZIMBOLUMOK gml:id="fid-248324000610003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512015.00 189020.00</gml:lowerCorner>
                    <gml:upperCorner>512015.00 189020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000610003</eing:GEOBJ_ID>
            <eing:RETEG_ID>24</eing:RETEG_ID>
            <eing:RETEG_NEV>Jelkulcsok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BA04</eing:OBJ_FELS>
            <eing:JELKULCS>12</eing:JELKULCS>
            <eing:IRANY>164.8</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512015.00 189020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:SZIMBOLUMOK>
        <eing:FELIRATOK gml:id="fid-248324000620001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>512012.00 189014.00</gml:lowerCorner>
                    <gml:upperCorner>512012.00 189014.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000620001</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX43</eing:OBJ_FELS>
            <eing:FELIRAT>1335</eing:FELIRAT>
            <eing:JELKULCS>13</eing:JELKULCS>
            <eing:IRANY/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>512012.00 189014.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
    </gml:featureMembers>
</gml:FeatureCollection>
