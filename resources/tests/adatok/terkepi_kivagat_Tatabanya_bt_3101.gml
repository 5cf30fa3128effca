<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-3101</gmlID>
                <gmlExportDate>2026-03-02</gmlExportDate>
                <gmlGeobjIds>24832400005956</gmlGeobjIds>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:RESZLETPONTOK gml:id="fid-248324000100001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100001</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1</eing:FELIRAT>
            <eing:PONTSZAM>1</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100002</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>2</eing:FELIRAT>
            <eing:PONTSZAM>2</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100003</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>3</eing:FELIRAT>
            <eing:PONTSZAM>3</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100004</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>4</eing:FELIRAT>
            <eing:PONTSZAM>4</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100005</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>5</eing:FELIRAT>
            <eing:PONTSZAM>5</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100006</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>6</eing:FELIRAT>
            <eing:PONTSZAM>6</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100007</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>7</eing:FELIRAT>
            <eing:PONTSZAM>7</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100008</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>8</eing:FELIRAT>
            <eing:PONTSZAM>8</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100009</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>9</eing:FELIRAT>
            <eing:PONTSZAM>9</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100010</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>10</eing:FELIRAT>
            <eing:PONTSZAM>10</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100011</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>11</eing:FELIRAT>
            <eing:PONTSZAM>11</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246000.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100012</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>12</eing:FELIRAT>
            <eing:PONTSZAM>12</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100013</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>13</eing:FELIRAT>
            <eing:PONTSZAM>13</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100014">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100014</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>14</eing:FELIRAT>
            <eing:PONTSZAM>14</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100015</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>15</eing:FELIRAT>
            <eing:PONTSZAM>15</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100016">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100016</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>16</eing:FELIRAT>
            <eing:PONTSZAM>16</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100017">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100017</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>17</eing:FELIRAT>
            <eing:PONTSZAM>17</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100018">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100018</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>18</eing:FELIRAT>
            <eing:PONTSZAM>18</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100019">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100019</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>19</eing:FELIRAT>
            <eing:PONTSZAM>19</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100020">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100020</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>20</eing:FELIRAT>
            <eing:PONTSZAM>20</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100021">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100021</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>21</eing:FELIRAT>
            <eing:PONTSZAM>21</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100022">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100022</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>22</eing:FELIRAT>
            <eing:PONTSZAM>22</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246020.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100023">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100023</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>23</eing:FELIRAT>
            <eing:PONTSZAM>23</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100024">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100024</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>24</eing:FELIRAT>
            <eing:PONTSZAM>24</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100025">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100025</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>25</eing:FELIRAT>
            <eing:PONTSZAM>25</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100026">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100026</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>26</eing:FELIRAT>
            <eing:PONTSZAM>26</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100027">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100027</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>27</eing:FELIRAT>
            <eing:PONTSZAM>27</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100028">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100028</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>28</eing:FELIRAT>
            <eing:PONTSZAM>28</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100029">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100029</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>29</eing:FELIRAT>
            <eing:PONTSZAM>29</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100030">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100030</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>30</eing:FELIRAT>
            <eing:PONTSZAM>30</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100031">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100031</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>31</eing:FELIRAT>
            <eing:PONTSZAM>31</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100032">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100032</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>32</eing:FELIRAT>
            <eing:PONTSZAM>32</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100033">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100033</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>33</eing:FELIRAT>
            <eing:PONTSZAM>33</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246040.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100034">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100034</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>34</eing:FELIRAT>
            <eing:PONTSZAM>34</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100035">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100035</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>35</eing:FELIRAT>
            <eing:PONTSZAM>35</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100036">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100036</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>36</eing:FELIRAT>
            <eing:PONTSZAM>36</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100037">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100037</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>37</eing:FELIRAT>
            <eing:PONTSZAM>37</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100038">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100038</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>38</eing:FELIRAT>
            <eing:PONTSZAM>38</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100039">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100039</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>39</eing:FELIRAT>
            <eing:PONTSZAM>39</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100040">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100040</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>40</eing:FELIRAT>
            <eing:PONTSZAM>40</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100041">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100041</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>41</eing:FELIRAT>
            <eing:PONTSZAM>41</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100042">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100042</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>42</eing:FELIRAT>
            <eing:PONTSZAM>42</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100043">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100043</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>43</eing:FELIRAT>
            <eing:PONTSZAM>43</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100044">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100044</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>44</eing:FELIRAT>
            <eing:PONTSZAM>44</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246060.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100045">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100045</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>45</eing:FELIRAT>
            <eing:PONTSZAM>45</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100046">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100046</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>46</eing:FELIRAT>
            <eing:PONTSZAM>46</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100047">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100047</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>47</eing:FELIRAT>
            <eing:PONTSZAM>47</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100048">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100048</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>48</eing:FELIRAT>
            <eing:PONTSZAM>48</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100049">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100049</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>49</eing:FELIRAT>
            <eing:PONTSZAM>49</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100050">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100050</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>50</eing:FELIRAT>
            <eing:PONTSZAM>50</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100051">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100051</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>51</eing:FELIRAT>
            <eing:PONTSZAM>51</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100052">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100052</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>52</eing:FELIRAT>
            <eing:PONTSZAM>52</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100053">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100053</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>53</eing:FELIRAT>
            <eing:PONTSZAM>53</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100054">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100054</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>54</eing:FELIRAT>
            <eing:PONTSZAM>54</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100055">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100055</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>55</eing:FELIRAT>
            <eing:PONTSZAM>55</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246080.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100056">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100056</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>56</eing:FELIRAT>
            <eing:PONTSZAM>56</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100057">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100057</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>57</eing:FELIRAT>
            <eing:PONTSZAM>57</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100058">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100058</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>58</eing:FELIRAT>
            <eing:PONTSZAM>58</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100059">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100059</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>59</eing:FELIRAT>
            <eing:PONTSZAM>59</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400001</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246000.00 585100.00 246020.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400002</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246020.00 585100.00 246040.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400003</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246040.00 585100.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400004</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246060.00 585100.00 246080.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400005</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246080.00 585100.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400006</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246100.00 585100.00 246120.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400007</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246120.00 585100.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400008</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246100.00 585020.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400009</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585020.00 246100.00 585040.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400010</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585040.00 246100.00 585060.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400011</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585060.00 246100.00 585080.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400012</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585080.00 246100.00 585100.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000400013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000400013</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246100.00 585120.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    </gml:featureMembers>
</gml:FeatureCollection>
