<?xml version="1.0" encoding="UTF-8"?>
<eing:EING xmlns:eing="http://www.velm.hu/eing/2.8" xmlns:gml="http://www.opengis.net/gml">
  <gml:metaDataProperty>
    <gml:GenericMetaData>
      <eing:MetaDataList>
        <eing:xsdVersion>2.8</eing:xsdVersion>
        <eing:gmlID>ESZ-3101</eing:gmlID>
        <eing:gmlExportDate>2026-03-02</eing:gmlExportDate>
        <eing:gmlGeobjIds>24832400005956</eing:gmlGeobjIds>
      </eing:MetaDataList>
    </gml:GenericMetaData>
  </gml:metaDataProperty>
  <gml:featureMembers>
    <eing:RESZLETPONTOK gml:id="f1">
      <eing:GEOBJ_ID>248324000100001</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>1</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f2">
      <eing:GEOBJ_ID>248324000100002</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>2</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f3">
      <eing:GEOBJ_ID>248324000100003</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>3</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f4">
      <eing:GEOBJ_ID>248324000100004</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>4</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f5">
      <eing:GEOBJ_ID>248324000100005</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>5</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f6">
      <eing:GEOBJ_ID>248324000100006</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>6</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f7">
      <eing:GEOBJ_ID>248324000100007</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>7</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f8">
      <eing:GEOBJ_ID>248324000100008</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>8</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f9">
      <eing:GEOBJ_ID>248324000100009</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>9</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f10">
      <eing:GEOBJ_ID>248324000100010</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>10</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f11">
      <eing:GEOBJ_ID>248324000100011</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>11</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246000.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f12">
      <eing:GEOBJ_ID>248324000100012</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>12</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f13">
      <eing:GEOBJ_ID>248324000100013</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>13</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f14">
      <eing:GEOBJ_ID>248324000100014</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>14</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f15">
      <eing:GEOBJ_ID>248324000100015</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>15</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f16">
      <eing:GEOBJ_ID>248324000100016</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>16</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f17">
      <eing:GEOBJ_ID>248324000100017</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>17</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f18">
      <eing:GEOBJ_ID>248324000100018</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>18</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f19">
      <eing:GEOBJ_ID>248324000100019</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>19</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f20">
      <eing:GEOBJ_ID>248324000100020</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>20</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f21">
      <eing:GEOBJ_ID>248324000100021</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>21</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f22">
      <eing:GEOBJ_ID>248324000100022</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>22</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246020.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f23">
      <eing:GEOBJ_ID>248324000100023</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>23</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f24">
      <eing:GEOBJ_ID>248324000100024</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>24</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f25">
      <eing:GEOBJ_ID>248324000100025</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>25</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f26">
      <eing:GEOBJ_ID>248324000100026</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>26</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f27">
      <eing:GEOBJ_ID>248324000100027</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>27</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f28">
      <eing:GEOBJ_ID>248324000100028</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>28</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f29">
      <eing:GEOBJ_ID>248324000100029</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>29</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f30">
      <eing:GEOBJ_ID>248324000100030</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>30</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f31">
      <eing:GEOBJ_ID>248324000100031</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>31</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f32">
      <eing:GEOBJ_ID>248324000100032</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>32</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f33">
      <eing:GEOBJ_ID>248324000100033</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>33</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246040.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f34">
      <eing:GEOBJ_ID>248324000100034</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>34</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f35">
      <eing:GEOBJ_ID>248324000100035</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>35</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f36">
      <eing:GEOBJ_ID>248324000100036</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>36</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f37">
      <eing:GEOBJ_ID>248324000100037</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>37</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f38">
      <eing:GEOBJ_ID>248324000100038</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>38</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f39">
      <eing:GEOBJ_ID>248324000100039</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>39</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f40">
      <eing:GEOBJ_ID>248324000100040</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>40</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f41">
      <eing:GEOBJ_ID>248324000100041</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>41</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f42">
      <eing:GEOBJ_ID>248324000100042</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>42</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f43">
      <eing:GEOBJ_ID>248324000100043</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>43</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f44">
      <eing:GEOBJ_ID>248324000100044</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>44</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246060.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f45">
      <eing:GEOBJ_ID>248324000100045</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>45</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f46">
      <eing:GEOBJ_ID>248324000100046</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>46</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f47">
      <eing:GEOBJ_ID>248324000100047</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>47</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f48">
      <eing:GEOBJ_ID>248324000100048</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>48</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f49">
      <eing:GEOBJ_ID>248324000100049</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>49</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f50">
      <eing:GEOBJ_ID>248324000100050</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>50</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f51">
      <eing:GEOBJ_ID>248324000100051</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>51</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f52">
      <eing:GEOBJ_ID>248324000100052</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>52</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f53">
      <eing:GEOBJ_ID>248324000100053</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>53</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f54">
      <eing:GEOBJ_ID>248324000100054</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>54</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f55">
      <eing:GEOBJ_ID>248324000100055</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>55</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246080.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f56">
      <eing:GEOBJ_ID>248324000100056</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>56</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f57">
      <eing:GEOBJ_ID>248324000100057</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>57</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f58">
      <eing:GEOBJ_ID>248324000100058</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>58</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f59">
      <eing:GEOBJ_ID>248324000100059</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>59</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f60">
      <eing:GEOBJ_ID>248324000400001</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246000.00 585100.00 246020.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f61">
      <eing:GEOBJ_ID>248324000400002</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246020.00 585100.00 246040.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f62">
      <eing:GEOBJ_ID>248324000400003</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246040.00 585100.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f63">
      <eing:GEOBJ_ID>248324000400004</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246060.00 585100.00 246080.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f64">
      <eing:GEOBJ_ID>248324000400005</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246080.00 585100.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f65">
      <eing:GEOBJ_ID>248324000400006</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246100.00 585100.00 246120.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f66">
      <eing:GEOBJ_ID>248324000400007</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246120.00 585100.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f67">
      <eing:GEOBJ_ID>248324000400008</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246100.00 585020.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f68">
      <eing:GEOBJ_ID>248324000400009</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585020.00 246100.00 585040.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f69">
      <eing:GEOBJ_ID>248324000400010</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585040.00 246100.00 585060.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f70">
      <eing:GEOBJ_ID>248324000400011</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585060.00 246100.00 585080.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f71">
      <eing:GEOBJ_ID>248324000400012</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585080.00 246100.00 585100.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f72">
      <eing:GEOBJ_ID>248324000400013</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246100.00 585120.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
  </gml:featureMembers>
</eing:EING>
