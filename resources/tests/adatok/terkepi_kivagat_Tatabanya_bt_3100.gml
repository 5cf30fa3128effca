<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <xsdVersion>2.8</xsdVersion>
                <gmlID>ESZ-3100</gmlID>
                <gmlExportDate>2026-03-02</gmlExportDate>
                <gmlGeobjIds>24832400005955</gmlGeobjIds>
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
        <eing:RESZLETPONTOK gml:id="fid-248324000100060">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100060</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>60</eing:FELIRAT>
            <eing:PONTSZAM>60</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100061">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100061</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>61</eing:FELIRAT>
            <eing:PONTSZAM>61</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100062">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100062</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>62</eing:FELIRAT>
            <eing:PONTSZAM>62</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100063">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100063</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>63</eing:FELIRAT>
            <eing:PONTSZAM>63</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100064">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100064</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>64</eing:FELIRAT>
            <eing:PONTSZAM>64</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100065">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100065</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>65</eing:FELIRAT>
            <eing:PONTSZAM>65</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100066">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100066</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>66</eing:FELIRAT>
            <eing:PONTSZAM>66</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246100.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100067">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100067</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>67</eing:FELIRAT>
            <eing:PONTSZAM>67</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100068">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100068</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>68</eing:FELIRAT>
            <eing:PONTSZAM>68</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100069">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100069</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>69</eing:FELIRAT>
            <eing:PONTSZAM>69</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100070">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100070</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>70</eing:FELIRAT>
            <eing:PONTSZAM>70</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100071">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100071</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>71</eing:FELIRAT>
            <eing:PONTSZAM>71</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100072">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100072</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>72</eing:FELIRAT>
            <eing:PONTSZAM>72</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100073">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100073</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>73</eing:FELIRAT>
            <eing:PONTSZAM>73</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100074">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100074</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>74</eing:FELIRAT>
            <eing:PONTSZAM>74</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100075">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100075</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>75</eing:FELIRAT>
            <eing:PONTSZAM>75</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100076">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100076</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>76</eing:FELIRAT>
            <eing:PONTSZAM>76</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100077">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100077</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>77</eing:FELIRAT>
            <eing:PONTSZAM>77</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246120.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100078">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100078</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>78</eing:FELIRAT>
            <eing:PONTSZAM>78</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585000.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100079">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100079</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>79</eing:FELIRAT>
            <eing:PONTSZAM>79</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585020.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100080">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100080</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>80</eing:FELIRAT>
            <eing:PONTSZAM>80</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585040.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100081">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100081</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>81</eing:FELIRAT>
            <eing:PONTSZAM>81</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585060.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100082">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100082</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>82</eing:FELIRAT>
            <eing:PONTSZAM>82</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585080.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100083">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100083</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>83</eing:FELIRAT>
            <eing:PONTSZAM>83</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585100.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100084">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100084</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>84</eing:FELIRAT>
            <eing:PONTSZAM>84</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585120.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100085">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100085</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>85</eing:FELIRAT>
            <eing:PONTSZAM>85</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585140.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100086">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100086</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>86</eing:FELIRAT>
            <eing:PONTSZAM>86</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585160.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100087">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100087</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>87</eing:FELIRAT>
            <eing:PONTSZAM>87</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585180.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-248324000100088">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000100088</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>88</eing:FELIRAT>
            <eing:PONTSZAM>88</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>585200.00 246140.00</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:FOLDRESZLETEK gml:id="fid-24832400005955">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>24832400005955</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3001</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246000.00 585000.00 246020.00 585020.00 246020.00 585020.00 246000.00 585000.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-24832400005956">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>24832400005956</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3002</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246000.00 585020.00 246020.00 585040.00 246020.00 585040.00 246000.00 585020.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200003</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3003</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246000.00 585040.00 246020.00 585060.00 246020.00 585060.00 246000.00 585040.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200004</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3004</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246000.00 585060.00 246020.00 585080.00 246020.00 585080.00 246000.00 585060.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200005</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3005</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246000.00 585080.00 246020.00 585100.00 246020.00 585100.00 246000.00 585080.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200006</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3006</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246000.00 585100.00 246020.00 585120.00 246020.00 585120.00 246000.00 585100.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200007</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3007</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246000.00 585120.00 246020.00 585140.00 246020.00 585140.00 246000.00 585120.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200008</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3008</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246000.00 585140.00 246020.00 585160.00 246020.00 585160.00 246000.00 585140.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200009</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3009</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246000.00 585160.00 246020.00 585180.00 246020.00 585180.00 246000.00 585160.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200010</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3010</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246000.00 585180.00 246020.00 585200.00 246020.00 585200.00 246000.00 585180.00 246000.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200011</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3011</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246020.00 585000.00 246040.00 585020.00 246040.00 585020.00 246020.00 585000.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200012</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3012</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246020.00 585020.00 246040.00 585040.00 246040.00 585040.00 246020.00 585020.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200013</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3013</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246020.00 585040.00 246040.00 585060.00 246040.00 585060.00 246020.00 585040.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200014">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200014</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3014</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246020.00 585060.00 246040.00 585080.00 246040.00 585080.00 246020.00 585060.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200015</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3015</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246020.00 585080.00 246040.00 585100.00 246040.00 585100.00 246020.00 585080.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200016">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200016</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3016</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246020.00 585100.00 246040.00 585120.00 246040.00 585120.00 246020.00 585100.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200017">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200017</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3017</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246020.00 585120.00 246040.00 585140.00 246040.00 585140.00 246020.00 585120.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200018">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200018</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3018</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246020.00 585140.00 246040.00 585160.00 246040.00 585160.00 246020.00 585140.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200019">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200019</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3019</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246020.00 585160.00 246040.00 585180.00 246040.00 585180.00 246020.00 585160.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200020">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200020</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3020</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246020.00 585180.00 246040.00 585200.00 246040.00 585200.00 246020.00 585180.00 246020.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200021">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200021</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3021</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246040.00 585000.00 246060.00 585020.00 246060.00 585020.00 246040.00 585000.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200022">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200022</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3022</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246040.00 585020.00 246060.00 585040.00 246060.00 585040.00 246040.00 585020.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200023">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200023</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3023</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246040.00 585040.00 246060.00 585060.00 246060.00 585060.00 246040.00 585040.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200024">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200024</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3024</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246040.00 585060.00 246060.00 585080.00 246060.00 585080.00 246040.00 585060.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200025">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200025</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3025</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246040.00 585080.00 246060.00 585100.00 246060.00 585100.00 246040.00 585080.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200026">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200026</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3026</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246040.00 585100.00 246060.00 585120.00 246060.00 585120.00 246040.00 585100.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200027">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200027</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3027</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246040.00 585120.00 246060.00 585140.00 246060.00 585140.00 246040.00 585120.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200028">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200028</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3028</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246040.00 585140.00 246060.00 585160.00 246060.00 585160.00 246040.00 585140.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200029">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200029</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3029</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246040.00 585160.00 246060.00 585180.00 246060.00 585180.00 246040.00 585160.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200030">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200030</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3030</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246040.00 585180.00 246060.00 585200.00 246060.00 585200.00 246040.00 585180.00 246040.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200031">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200031</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3031</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246060.00 585000.00 246080.00 585020.00 246080.00 585020.00 246060.00 585000.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200032">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200032</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3032</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246060.00 585020.00 246080.00 585040.00 246080.00 585040.00 246060.00 585020.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200033">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200033</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3033</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246060.00 585040.00 246080.00 585060.00 246080.00 585060.00 246060.00 585040.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200034">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200034</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3034</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246060.00 585060.00 246080.00 585080.00 246080.00 585080.00 246060.00 585060.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200035">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200035</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3035</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246060.00 585080.00 246080.00 585100.00 246080.00 585100.00 246060.00 585080.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200036">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200036</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3036</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246060.00 585100.00 246080.00 585120.00 246080.00 585120.00 246060.00 585100.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200037">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200037</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3037</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246060.00 585120.00 246080.00 585140.00 246080.00 585140.00 246060.00 585120.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200038">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200038</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3038</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246060.00 585140.00 246080.00 585160.00 246080.00 585160.00 246060.00 585140.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200039">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200039</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3039</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246060.00 585160.00 246080.00 585180.00 246080.00 585180.00 246060.00 585160.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200040">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200040</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3040</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246060.00 585180.00 246080.00 585200.00 246080.00 585200.00 246060.00 585180.00 246060.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200041">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200041</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3041</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246080.00 585000.00 246100.00 585020.00 246100.00 585020.00 246080.00 585000.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200042">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200042</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3042</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246080.00 585020.00 246100.00 585040.00 246100.00 585040.00 246080.00 585020.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200043">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200043</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3043</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246080.00 585040.00 246100.00 585060.00 246100.00 585060.00 246080.00 585040.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200044">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200044</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3044</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246080.00 585060.00 246100.00 585080.00 246100.00 585080.00 246080.00 585060.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200045">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200045</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3045</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246080.00 585080.00 246100.00 585100.00 246100.00 585100.00 246080.00 585080.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200046">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200046</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3046</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246080.00 585100.00 246100.00 585120.00 246100.00 585120.00 246080.00 585100.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200047">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200047</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3047</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246080.00 585120.00 246100.00 585140.00 246100.00 585140.00 246080.00 585120.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200048">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200048</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3048</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246080.00 585140.00 246100.00 585160.00 246100.00 585160.00 246080.00 585140.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200049">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200049</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3049</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246080.00 585160.00 246100.00 585180.00 246100.00 585180.00 246080.00 585160.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200050">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200050</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3050</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246080.00 585180.00 246100.00 585200.00 246100.00 585200.00 246080.00 585180.00 246080.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200051">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200051</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3051</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246100.00 585000.00 246120.00 585020.00 246120.00 585020.00 246100.00 585000.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200052">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200052</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3052</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246100.00 585020.00 246120.00 585040.00 246120.00 585040.00 246100.00 585020.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200053">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200053</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3053</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246100.00 585040.00 246120.00 585060.00 246120.00 585060.00 246100.00 585040.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200054">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200054</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3054</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246100.00 585060.00 246120.00 585080.00 246120.00 585080.00 246100.00 585060.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200055">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200055</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3055</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246100.00 585080.00 246120.00 585100.00 246120.00 585100.00 246100.00 585080.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200056">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200056</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3056</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246100.00 585100.00 246120.00 585120.00 246120.00 585120.00 246100.00 585100.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200057">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200057</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3057</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246100.00 585120.00 246120.00 585140.00 246120.00 585140.00 246100.00 585120.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200058">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200058</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3058</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246100.00 585140.00 246120.00 585160.00 246120.00 585160.00 246100.00 585140.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200059">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200059</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3059</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246100.00 585160.00 246120.00 585180.00 246120.00 585180.00 246100.00 585160.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200060">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200060</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3060</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246100.00 585180.00 246120.00 585200.00 246120.00 585200.00 246100.00 585180.00 246100.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200061">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200061</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3061</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585000.00 246120.00 585000.00 246140.00 585020.00 246140.00 585020.00 246120.00 585000.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200062">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200062</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3062</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585020.00 246120.00 585020.00 246140.00 585040.00 246140.00 585040.00 246120.00 585020.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200063">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200063</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3063</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585040.00 246120.00 585040.00 246140.00 585060.00 246140.00 585060.00 246120.00 585040.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200064">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200064</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3064</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585060.00 246120.00 585060.00 246140.00 585080.00 246140.00 585080.00 246120.00 585060.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200065">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200065</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3065</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585080.00 246120.00 585080.00 246140.00 585100.00 246140.00 585100.00 246120.00 585080.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200066">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200066</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3066</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585100.00 246120.00 585100.00 246140.00 585120.00 246140.00 585120.00 246120.00 585100.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200067">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200067</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3067</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585120.00 246120.00 585120.00 246140.00 585140.00 246140.00 585140.00 246120.00 585120.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200068">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200068</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3068</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585140.00 246120.00 585140.00 246140.00 585160.00 246140.00 585160.00 246120.00 585140.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200069">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200069</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3069</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585160.00 246120.00 585160.00 246140.00 585180.00 246140.00 585180.00 246120.00 585160.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-248324000200070">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000200070</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3070</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>585180.00 246120.00 585180.00 246140.00 585200.00 246140.00 585200.00 246120.00 585180.00 246120.00</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300001">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300001</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246000.00 585020.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300002">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300002</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585020.00 246000.00 585040.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300003">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300003</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585040.00 246000.00 585060.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300004">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300004</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585060.00 246000.00 585080.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300005">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300005</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585080.00 246000.00 585100.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300006">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300006</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246000.00 585120.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300007">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300007</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585120.00 246000.00 585140.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300008</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585140.00 246000.00 585160.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300009</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585160.00 246000.00 585180.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300010">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246000.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300010</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585180.00 246000.00 585200.00 246000.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300011">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300011</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246140.00 585020.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300012</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585020.00 246140.00 585040.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300013</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585040.00 246140.00 585060.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300014">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300014</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585060.00 246140.00 585080.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300015</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585080.00 246140.00 585100.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300016">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300016</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246140.00 585120.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300017">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300017</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585120.00 246140.00 585140.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300018">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300018</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585140.00 246140.00 585160.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300019">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585160.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585180.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300019</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585160.00 246140.00 585180.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300020">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585180.00 246140.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300020</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585180.00 246140.00 585200.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300021">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300021</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246000.00 585000.00 246020.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300022">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300022</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246020.00 585000.00 246040.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300023">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300023</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246040.00 585000.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300024">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300024</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246060.00 585000.00 246080.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300025">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300025</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246080.00 585000.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300026">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300026</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246100.00 585000.00 246120.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300027">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585000.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300027</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246120.00 585000.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300028">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246000.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246020.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300028</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246000.00 585200.00 246020.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300029">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246020.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246040.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300029</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246020.00 585200.00 246040.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300030">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246040.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300030</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246040.00 585200.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300031">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246080.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300031</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246060.00 585200.00 246080.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300032">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246080.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246100.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300032</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246080.00 585200.00 246100.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300033">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246100.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246120.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300033</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246100.00 585200.00 246120.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300034">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585200.00 246120.00</gml:lowerCorner>
                    <gml:upperCorner>585200.00 246140.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300034</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585200.00 246120.00 585200.00 246140.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300035">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585000.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585020.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300035</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585000.00 246060.00 585020.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300036">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585020.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585040.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300036</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585020.00 246060.00 585040.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300037">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585040.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585060.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300037</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585040.00 246060.00 585060.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300038">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585060.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585080.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300038</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585060.00 246060.00 585080.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300039">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585080.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585100.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300039</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585080.00 246060.00 585100.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300040">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585100.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585120.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300040</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585100.00 246060.00 585120.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300041">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585120.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585140.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300041</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585120.00 246060.00 585140.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-248324000300042">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>585140.00 246060.00</gml:lowerCorner>
                    <gml:upperCorner>585160.00 246060.00</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>248324000300042</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS/>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>585140.00 246060.00 585160.00 246060.00</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    </gml:featureMembers>
</gml:FeatureCollection>
