<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.
-->
<gml:FeatureCollection xmlns:eing="http://www.e-ing.hu/eing" xmlns:gml="http://www.opengis.net/gml" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xs="http://www.w3.org/2001/XMLSchema">
    <gml:metaDataProperty>
        <gml:GenericMetaData>
            <MetaDataList>
                <gmlID>ONTESZT-TERKEP</gmlID>
                <gmlExportDate>2026-12-01</gmlExportDate>
                <gmlGeobjIds>159000100000037 159000100000038</gmlGeobjIds>
                <xsdVersion>2.8</xsdVersion>
            </MetaDataList>
        </gml:GenericMetaData>
    </gml:metaDataProperty>
    <gml:featureMembers>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000036">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 247010</gml:lowerCorner>
                    <gml:upperCorner>602960 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000036</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3101</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602940 247010 602940 247050 602960 247050 602960 247010 602940 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000037">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 247010</gml:lowerCorner>
                    <gml:upperCorner>602980 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000037</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3102</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 247010 602960 247050 602980 247050 602980 247010 602960 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000038">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 247010</gml:lowerCorner>
                    <gml:upperCorner>603000 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000038</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3103</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602980 247010 602980 247050 603000 247050 603000 247010 602980 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000039">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 247010</gml:lowerCorner>
                    <gml:upperCorner>603020 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000039</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3104</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603000 247010 603000 247050 603020 247050 603020 247010 603000 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000040">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 247010</gml:lowerCorner>
                    <gml:upperCorner>603040 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000040</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3105</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603020 247010 603020 247050 603040 247050 603040 247010 603020 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000041">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 247010</gml:lowerCorner>
                    <gml:upperCorner>603060 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000041</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3106</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603040 247010 603040 247050 603060 247050 603060 247010 603040 247010</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000042">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 247000</gml:lowerCorner>
                    <gml:upperCorner>603060 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000042</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3100</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>1200</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602940 247000 602940 247010 602960 247010 602980 247010 603000 247010 603020 247010 603040 247010 603060 247010 603060 247000 603040 247000 603020 247000 603000 247000 602980 247000 602960 247000 602940 247000</gml:posList>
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
                            <gml:posList>602940 246960 602940 247000 602960 247000 602960 246980 602960 246960 602940 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000044">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246960</gml:lowerCorner>
                    <gml:upperCorner>602980 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000044</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3122</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246960 602960 246980 602960 247000 602980 247000 602980 246980 602980 246960 602960 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000045">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 246960</gml:lowerCorner>
                    <gml:upperCorner>603000 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000045</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3123</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602980 246960 602980 246980 602980 247000 603000 247000 603000 246960 602980 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000046">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 246960</gml:lowerCorner>
                    <gml:upperCorner>603020 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000046</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3124</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603000 246960 603000 247000 603020 247000 603020 246960 603000 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000047">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 246960</gml:lowerCorner>
                    <gml:upperCorner>603040 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000047</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3125</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603020 246960 603020 247000 603040 247000 603040 246960 603020 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000048">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 246960</gml:lowerCorner>
                    <gml:upperCorner>603060 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000048</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3126</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>800</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603040 246960 603040 247000 603060 247000 603060 246960 603040 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000049">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 246960</gml:lowerCorner>
                    <gml:upperCorner>603170 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000049</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3130</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>9000</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603060 246960 603060 247000 603060 247010 603060 247050 603100 247050 603170 247050 603150 246960 603060 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FOLDRESZLETEK gml:id="fid-159000100000050">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 247050</gml:lowerCorner>
                    <gml:upperCorner>603100 247090</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000050</eing:GEOBJ_ID>
            <eing:RETEG_ID>20</eing:RETEG_ID>
            <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
            <eing:HRSZ>3140</eing:HRSZ>
            <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
            <eing:FEKVES>3719</eing:FEKVES>
            <eing:JOGI_TERULET>1600</eing:JOGI_TERULET>
            <eing:JOGI_STATUSZ>bejegyzett</eing:JOGI_STATUSZ>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603060 247050 603060 247090 603100 247090 603100 247050 603060 247050</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:FOLDRESZLETEK>
        <eing:FELIRATOK gml:id="fid-159000100000083">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 247002.5</gml:lowerCorner>
                    <gml:upperCorner>602960 247002.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000083</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX43</eing:OBJ_FELS>
            <eing:FELIRAT>Fő utca</eing:FELIRAT>
            <eing:JELKULCS>13</eing:JELKULCS>
            <eing:IRANY>90</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 247002.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:FELIRATOK gml:id="fid-159000100000084">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603030 247002.5</gml:lowerCorner>
                    <gml:upperCorner>603030 247002.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000084</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX43</eing:OBJ_FELS>
            <eing:FELIRAT>Fő utca</eing:FELIRAT>
            <eing:JELKULCS>13</eing:JELKULCS>
            <eing:IRANY>90</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603030 247002.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
        <eing:FELIRATOK gml:id="fid-159000100000085">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603100 247000</gml:lowerCorner>
                    <gml:upperCorner>603100 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000085</eing:GEOBJ_ID>
            <eing:RETEG_ID>2</eing:RETEG_ID>
            <eing:RETEG_NEV>Feliratok</eing:RETEG_NEV>
            <eing:OBJ_FELS>TX14</eing:OBJ_FELS>
            <eing:FELIRAT>sportpálya</eing:FELIRAT>
            <eing:JELKULCS/>
            <eing:IRANY>78</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603100 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:FELIRATOK>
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
        <eing:RESZLETPONTOK gml:id="fid-159000100000008">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246980</gml:lowerCorner>
                    <gml:upperCorner>602960 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000008</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1008</eing:FELIRAT>
            <eing:PONTSZAM>1008</eing:PONTSZAM>
            <eing:PONTKOD>3376</eing:PONTKOD>
            <eing:OBJ_FELS>AC03</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 246980</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000009">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 246980</gml:lowerCorner>
                    <gml:upperCorner>602980 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000009</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1009</eing:FELIRAT>
            <eing:PONTSZAM>1009</eing:PONTSZAM>
            <eing:PONTKOD>3376</eing:PONTKOD>
            <eing:OBJ_FELS>AC03</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 246980</gml:pos>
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
        <eing:RESZLETPONTOK gml:id="fid-159000100000012">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 247000</gml:lowerCorner>
                    <gml:upperCorner>602980 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000012</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1012</eing:FELIRAT>
            <eing:PONTSZAM>1012</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000013">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 247000</gml:lowerCorner>
                    <gml:upperCorner>603000 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000013</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1013</eing:FELIRAT>
            <eing:PONTSZAM>1013</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000014">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 247000</gml:lowerCorner>
                    <gml:upperCorner>603020 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000014</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1014</eing:FELIRAT>
            <eing:PONTSZAM>1014</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603020 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000015">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 247000</gml:lowerCorner>
                    <gml:upperCorner>603040 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000015</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1015</eing:FELIRAT>
            <eing:PONTSZAM>1015</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603040 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000016">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 247000</gml:lowerCorner>
                    <gml:upperCorner>603060 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000016</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1016</eing:FELIRAT>
            <eing:PONTSZAM>1016</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 247000</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000017">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 247010</gml:lowerCorner>
                    <gml:upperCorner>602940 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000017</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1017</eing:FELIRAT>
            <eing:PONTSZAM>1017</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602940 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000018">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 247010</gml:lowerCorner>
                    <gml:upperCorner>602960 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000018</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1018</eing:FELIRAT>
            <eing:PONTSZAM>1018</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000019">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 247010</gml:lowerCorner>
                    <gml:upperCorner>602980 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000019</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1019</eing:FELIRAT>
            <eing:PONTSZAM>1019</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000020">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 247010</gml:lowerCorner>
                    <gml:upperCorner>603000 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000020</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1020</eing:FELIRAT>
            <eing:PONTSZAM>1020</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000021">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 247010</gml:lowerCorner>
                    <gml:upperCorner>603020 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000021</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1021</eing:FELIRAT>
            <eing:PONTSZAM>1021</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603020 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000022">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 247010</gml:lowerCorner>
                    <gml:upperCorner>603040 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000022</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1022</eing:FELIRAT>
            <eing:PONTSZAM>1022</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603040 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000023">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 247010</gml:lowerCorner>
                    <gml:upperCorner>603060 247010</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000023</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1023</eing:FELIRAT>
            <eing:PONTSZAM>1023</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 247010</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000024">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602940 247050</gml:lowerCorner>
                    <gml:upperCorner>602940 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000024</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1024</eing:FELIRAT>
            <eing:PONTSZAM>1024</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602940 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000025">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 247050</gml:lowerCorner>
                    <gml:upperCorner>602960 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000025</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1025</eing:FELIRAT>
            <eing:PONTSZAM>1025</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602960 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000026">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602980 247050</gml:lowerCorner>
                    <gml:upperCorner>602980 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000026</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1026</eing:FELIRAT>
            <eing:PONTSZAM>1026</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602980 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000027">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603000 247050</gml:lowerCorner>
                    <gml:upperCorner>603000 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000027</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1027</eing:FELIRAT>
            <eing:PONTSZAM>1027</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603000 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000028">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603020 247050</gml:lowerCorner>
                    <gml:upperCorner>603020 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000028</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1028</eing:FELIRAT>
            <eing:PONTSZAM>1028</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603020 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000029">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603040 247050</gml:lowerCorner>
                    <gml:upperCorner>603040 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000029</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1029</eing:FELIRAT>
            <eing:PONTSZAM>1029</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603040 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000030">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 247050</gml:lowerCorner>
                    <gml:upperCorner>603060 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000030</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1030</eing:FELIRAT>
            <eing:PONTSZAM>1030</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000031">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603060 247090</gml:lowerCorner>
                    <gml:upperCorner>603060 247090</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000031</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1031</eing:FELIRAT>
            <eing:PONTSZAM>1031</eing:PONTSZAM>
            <eing:PONTKOD>3416</eing:PONTKOD>
            <eing:OBJ_FELS>AC04</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603060 247090</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000032">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603100 247090</gml:lowerCorner>
                    <gml:upperCorner>603100 247090</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000032</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1032</eing:FELIRAT>
            <eing:PONTSZAM>1032</eing:PONTSZAM>
            <eing:PONTKOD>3416</eing:PONTKOD>
            <eing:OBJ_FELS>AC04</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603100 247090</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000033">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603100 247050</gml:lowerCorner>
                    <gml:upperCorner>603100 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000033</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1033</eing:FELIRAT>
            <eing:PONTSZAM>1033</eing:PONTSZAM>
            <eing:PONTKOD>3416</eing:PONTKOD>
            <eing:OBJ_FELS>AC04</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603100 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000034">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603170 247050</gml:lowerCorner>
                    <gml:upperCorner>603170 247050</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000034</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1034</eing:FELIRAT>
            <eing:PONTSZAM>1034</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603170 247050</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000035">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603150 246960</gml:lowerCorner>
                    <gml:upperCorner>603150 246960</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000035</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1035</eing:FELIRAT>
            <eing:PONTSZAM>1035</eing:PONTSZAM>
            <eing:PONTKOD>3215</eing:PONTKOD>
            <eing:OBJ_FELS>AC02</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603150 246960</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000055">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602944 247015</gml:lowerCorner>
                    <gml:upperCorner>602944 247015</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000055</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1036</eing:FELIRAT>
            <eing:PONTSZAM>1036</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602944 247015</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000056">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602944 247027</gml:lowerCorner>
                    <gml:upperCorner>602944 247027</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000056</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1037</eing:FELIRAT>
            <eing:PONTSZAM>1037</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602944 247027</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000057">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602954 247027</gml:lowerCorner>
                    <gml:upperCorner>602954 247027</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000057</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1038</eing:FELIRAT>
            <eing:PONTSZAM>1038</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602954 247027</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000058">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602954 247015</gml:lowerCorner>
                    <gml:upperCorner>602954 247015</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000058</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1039</eing:FELIRAT>
            <eing:PONTSZAM>1039</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602954 247015</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000060">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602984 247015</gml:lowerCorner>
                    <gml:upperCorner>602984 247015</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000060</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1040</eing:FELIRAT>
            <eing:PONTSZAM>1040</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602984 247015</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000061">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602984 247029</gml:lowerCorner>
                    <gml:upperCorner>602984 247029</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000061</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1041</eing:FELIRAT>
            <eing:PONTSZAM>1041</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602984 247029</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000062">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602996 247029</gml:lowerCorner>
                    <gml:upperCorner>602996 247029</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000062</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1042</eing:FELIRAT>
            <eing:PONTSZAM>1042</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602996 247029</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000063">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602996 247015</gml:lowerCorner>
                    <gml:upperCorner>602996 247015</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000063</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1043</eing:FELIRAT>
            <eing:PONTSZAM>1043</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602996 247015</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000065">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603024.5 247016.5</gml:lowerCorner>
                    <gml:upperCorner>603024.5 247016.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000065</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1044</eing:FELIRAT>
            <eing:PONTSZAM>1044</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603024.5 247016.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000066">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603024.5 247025.5</gml:lowerCorner>
                    <gml:upperCorner>603024.5 247025.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000066</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1045</eing:FELIRAT>
            <eing:PONTSZAM>1045</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603024.5 247025.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000067">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603035.5 247025.5</gml:lowerCorner>
                    <gml:upperCorner>603035.5 247025.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000067</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1046</eing:FELIRAT>
            <eing:PONTSZAM>1046</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603035.5 247025.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000068">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603035.5 247016.5</gml:lowerCorner>
                    <gml:upperCorner>603035.5 247016.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000068</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1047</eing:FELIRAT>
            <eing:PONTSZAM>1047</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603035.5 247016.5</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000073">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603070 246970</gml:lowerCorner>
                    <gml:upperCorner>603070 246970</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000073</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1048</eing:FELIRAT>
            <eing:PONTSZAM>1048</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603070 246970</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000074">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603090 246970</gml:lowerCorner>
                    <gml:upperCorner>603090 246970</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000074</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1049</eing:FELIRAT>
            <eing:PONTSZAM>1049</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603090 246970</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000075">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603090 246985</gml:lowerCorner>
                    <gml:upperCorner>603090 246985</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000075</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1050</eing:FELIRAT>
            <eing:PONTSZAM>1050</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603090 246985</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000077">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602942 246990</gml:lowerCorner>
                    <gml:upperCorner>602942 246990</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000077</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1051</eing:FELIRAT>
            <eing:PONTSZAM>1051</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602942 246990</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000078">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602942 246997</gml:lowerCorner>
                    <gml:upperCorner>602942 246997</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000078</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1052</eing:FELIRAT>
            <eing:PONTSZAM>1052</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602942 246997</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000079">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602950 246997</gml:lowerCorner>
                    <gml:upperCorner>602950 246997</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000079</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1053</eing:FELIRAT>
            <eing:PONTSZAM>1053</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602950 246997</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000086">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603014 246970</gml:lowerCorner>
                    <gml:upperCorner>603014 246970</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000086</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1054</eing:FELIRAT>
            <eing:PONTSZAM>1054</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603014 246970</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000087">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603004 246970</gml:lowerCorner>
                    <gml:upperCorner>603004 246970</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000087</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1055</eing:FELIRAT>
            <eing:PONTSZAM>1055</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603004 246970</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000088">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603004 246980</gml:lowerCorner>
                    <gml:upperCorner>603004 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000088</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1056</eing:FELIRAT>
            <eing:PONTSZAM>1056</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603004 246980</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:RESZLETPONTOK gml:id="fid-159000100000089">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603014 246980</gml:lowerCorner>
                    <gml:upperCorner>603014 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000089</eing:GEOBJ_ID>
            <eing:RETEG_ID>6</eing:RETEG_ID>
            <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
            <eing:FELIRAT>1057</eing:FELIRAT>
            <eing:PONTSZAM>1057</eing:PONTSZAM>
            <eing:PONTKOD>3135</eing:PONTKOD>
            <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
            <eing:JELKULCS/>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603014 246980</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:RESZLETPONTOK>
        <eing:EPULETEK gml:id="fid-159000100000059">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602944 247015</gml:lowerCorner>
                    <gml:upperCorner>602954 247027</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000059</eing:GEOBJ_ID>
            <eing:RETEG_ID>8</eing:RETEG_ID>
            <eing:RETEG_NEV>Épületek</eing:RETEG_NEV>
            <eing:OBJ_FELS>CA02</eing:OBJ_FELS>
            <eing:HRSZ>3101</eing:HRSZ>
            <eing:SORSZAM>1</eing:SORSZAM>
            <eing:JOGI_TERULET/>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602944 247015 602944 247027 602954 247027 602954 247015 602944 247015</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EPULETEK>
        <eing:EPULETEK gml:id="fid-159000100000064">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602984 247015</gml:lowerCorner>
                    <gml:upperCorner>602996 247029</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000064</eing:GEOBJ_ID>
            <eing:RETEG_ID>8</eing:RETEG_ID>
            <eing:RETEG_NEV>Épületek</eing:RETEG_NEV>
            <eing:OBJ_FELS>CA03</eing:OBJ_FELS>
            <eing:HRSZ>3103</eing:HRSZ>
            <eing:SORSZAM>1</eing:SORSZAM>
            <eing:JOGI_TERULET/>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602984 247015 602984 247029 602996 247029 602996 247015 602984 247015</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EPULETEK>
        <eing:EPULETEK gml:id="fid-159000100000069">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603024.5 247016.5</gml:lowerCorner>
                    <gml:upperCorner>603035.5 247025.5</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000069</eing:GEOBJ_ID>
            <eing:RETEG_ID>8</eing:RETEG_ID>
            <eing:RETEG_NEV>Épületek</eing:RETEG_NEV>
            <eing:OBJ_FELS>CA04</eing:OBJ_FELS>
            <eing:HRSZ>3105</eing:HRSZ>
            <eing:SORSZAM>1</eing:SORSZAM>
            <eing:JOGI_TERULET/>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603024.5 247016.5 603024.5 247025.5 603035.5 247025.5 603035.5 247016.5 603024.5 247016.5</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EPULETEK>
        <eing:EPULETEK gml:id="fid-159000100000090">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603004 246970</gml:lowerCorner>
                    <gml:upperCorner>603014 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000090</eing:GEOBJ_ID>
            <eing:RETEG_ID>8</eing:RETEG_ID>
            <eing:RETEG_NEV>Épületek</eing:RETEG_NEV>
            <eing:OBJ_FELS>CA02</eing:OBJ_FELS>
            <eing:HRSZ>3124</eing:HRSZ>
            <eing:SORSZAM>1</eing:SORSZAM>
            <eing:JOGI_TERULET/>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>603014 246970 603004 246970 603004 246980 603014 246980 603014 246970</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EPULETEK>
        <eing:EGYEB_ONALLO_INGATLANOK_FELULETSZERU gml:id="fid-159000100000072">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602984 247015</gml:lowerCorner>
                    <gml:upperCorner>602996 247029</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000072</eing:GEOBJ_ID>
            <eing:RETEG_ID>19</eing:RETEG_ID>
            <eing:RETEG_NEV>Egyéb önálló ingatlanok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BG01</eing:OBJ_FELS>
            <eing:HRSZ>3103</eing:HRSZ>
            <eing:ALATORES>A</eing:ALATORES>
            <eing:FELIRAT>3103/A</eing:FELIRAT>
            <eing:JOGI_TERULET>168</eing:JOGI_TERULET>
            <eing:FRSZ_ID>159000100000038</eing:FRSZ_ID>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602984 247015 602984 247029 602996 247029 602996 247015 602984 247015</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:EGYEB_ONALLO_INGATLANOK_FELULETSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-159000100000076">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603070 246970</gml:lowerCorner>
                    <gml:upperCorner>603090 246985</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000076</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS>CB02</eing:OBJ_FELS>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>603070 246970 603090 246970 603090 246985</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="fid-159000100000080">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602942 246990</gml:lowerCorner>
                    <gml:upperCorner>602950 246997</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000080</eing:GEOBJ_ID>
            <eing:RETEG_ID>13</eing:RETEG_ID>
            <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
            <eing:OBJ_FELS>CB02</eing:OBJ_FELS>
            <eing:geometry>
                <gml:LineString srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:posList>602942 246990 602942 246997 602950 246997</gml:posList>
                </gml:LineString>
            </eing:geometry>
        </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
        <eing:ALRESZLETEK gml:id="fid-159000100000051">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246960</gml:lowerCorner>
                    <gml:upperCorner>602980 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000051</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BE01</eing:OBJ_FELS>
            <eing:HRSZ>3122</eing:HRSZ>
            <eing:ALRESZLET_JEL>a</eing:ALRESZLET_JEL>
            <eing:MUVEL_AG>4556</eing:MUVEL_AG>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246960 602960 246980 602980 246980 602980 246960 602960 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:ALRESZLETEK gml:id="fid-159000100000053">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246980</gml:lowerCorner>
                    <gml:upperCorner>602980 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000053</eing:GEOBJ_ID>
            <eing:RETEG_ID>21</eing:RETEG_ID>
            <eing:RETEG_NEV>Alrészletek</eing:RETEG_NEV>
            <eing:OBJ_FELS>BE01</eing:OBJ_FELS>
            <eing:HRSZ>3122</eing:HRSZ>
            <eing:ALRESZLET_JEL>b</eing:ALRESZLET_JEL>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246980 602960 247000 602980 247000 602980 246980 602960 246980</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:ALRESZLETEK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-159000100000052">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246960</gml:lowerCorner>
                    <gml:upperCorner>602980 246980</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000052</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>3122</eing:HRSZ>
            <eing:MUVEL_AG>4556</eing:MUVEL_AG>
            <eing:MIN_OSZT>1000001503</eing:MIN_OSZT>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246960 602960 246980 602980 246980 602980 246960 602960 246960</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:TERMOFOLD_MINOSEGI_OSZTALYOK gml:id="fid-159000100000054">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602960 246980</gml:lowerCorner>
                    <gml:upperCorner>602980 247000</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000054</eing:GEOBJ_ID>
            <eing:RETEG_ID>23</eing:RETEG_ID>
            <eing:RETEG_NEV>Minőségi osztályok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BF01</eing:OBJ_FELS>
            <eing:HRSZ>3122</eing:HRSZ>
            <eing:MUVEL_AG>4557</eing:MUVEL_AG>
            <eing:MIN_OSZT>7545</eing:MIN_OSZT>
            <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
            <eing:geometry>
                <gml:Polygon srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:exterior>
                        <gml:LinearRing srsDimension="2">
                            <gml:posList>602960 246980 602960 247000 602980 247000 602980 246980 602960 246980</gml:posList>
                        </gml:LinearRing>
                    </gml:exterior>
                </gml:Polygon>
            </eing:geometry>
        </eing:TERMOFOLD_MINOSEGI_OSZTALYOK>
        <eing:SZIMBOLUMOK gml:id="fid-159000100000081">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602990 247040</gml:lowerCorner>
                    <gml:upperCorner>602990 247040</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000081</eing:GEOBJ_ID>
            <eing:RETEG_ID>24</eing:RETEG_ID>
            <eing:RETEG_NEV>Jelkulcsok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BA04</eing:OBJ_FELS>
            <eing:JELKULCS>12</eing:JELKULCS>
            <eing:IRANY>90</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602990 247040</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:SZIMBOLUMOK>
        <eing:SZIMBOLUMOK gml:id="fid-159000100000082">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>603110 246975</gml:lowerCorner>
                    <gml:upperCorner>603110 246975</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000082</eing:GEOBJ_ID>
            <eing:RETEG_ID>24</eing:RETEG_ID>
            <eing:RETEG_NEV>Jelkulcsok</eing:RETEG_NEV>
            <eing:OBJ_FELS>BA04</eing:OBJ_FELS>
            <eing:JELKULCS>25</eing:JELKULCS>
            <eing:IRANY>60</eing:IRANY>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>603110 246975</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:SZIMBOLUMOK>
        <eing:CIMKOORDINATA gml:id="fid-159000100000070">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602990 247020</gml:lowerCorner>
                    <gml:upperCorner>602990 247020</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000070</eing:GEOBJ_ID>
            <eing:RETEG_ID>52</eing:RETEG_ID>
            <eing:RETEG_NEV>Címkoordináták</eing:RETEG_NEV>
            <eing:OBJ_FELS>AA02</eing:OBJ_FELS>
            <eing:HRSZ>3103</eing:HRSZ>
            <eing:HAZSZAM>12</eing:HAZSZAM>
            <eing:FELIRAT>12</eing:FELIRAT>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602990 247020</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:CIMKOORDINATA>
        <eing:CIMKOORDINATA gml:id="fid-159000100000071">
            <gml:boundedBy>
                <gml:Envelope srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:lowerCorner>602949 247021</gml:lowerCorner>
                    <gml:upperCorner>602949 247021</gml:upperCorner>
                </gml:Envelope>
            </gml:boundedBy>
            <eing:GEOBJ_ID>159000100000071</eing:GEOBJ_ID>
            <eing:RETEG_ID>52</eing:RETEG_ID>
            <eing:RETEG_NEV>Címkoordináták</eing:RETEG_NEV>
            <eing:OBJ_FELS>AA02</eing:OBJ_FELS>
            <eing:HRSZ>3101</eing:HRSZ>
            <eing:HAZSZAM>10</eing:HAZSZAM>
            <eing:FELIRAT>10</eing:FELIRAT>
            <eing:geometry>
                <gml:Point srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700">
                    <gml:pos>602949 247021</gml:pos>
                </gml:Point>
            </eing:geometry>
        </eing:CIMKOORDINATA>
    </gml:featureMembers>
</gml:FeatureCollection>
