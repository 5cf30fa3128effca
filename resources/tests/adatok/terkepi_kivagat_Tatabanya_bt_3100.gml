<?xml version="1.0" encoding="UTF-8"?>
<eing:EING xmlns:eing="http://www.velm.hu/eing/2.8" xmlns:gml="http://www.opengis.net/gml">
  <gml:metaDataProperty>
    <gml:GenericMetaData>
      <eing:MetaDataList>
        <eing:xsdVersion>2.8</eing:xsdVersion>
        <eing:gmlID>ESZ-3100</eing:gmlID>
        <eing:gmlExportDate>2026-03-02</eing:gmlExportDate>
        <eing:gmlGeobjIds>24832400005955</eing:gmlGeobjIds>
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
    <eing:RESZLETPONTOK gml:id="f60">
      <eing:GEOBJ_ID>248324000100060</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>60</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f61">
      <eing:GEOBJ_ID>248324000100061</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>61</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f62">
      <eing:GEOBJ_ID>248324000100062</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>62</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f63">
      <eing:GEOBJ_ID>248324000100063</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>63</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f64">
      <eing:GEOBJ_ID>248324000100064</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>64</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f65">
      <eing:GEOBJ_ID>248324000100065</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>65</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f66">
      <eing:GEOBJ_ID>248324000100066</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>66</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246100.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f67">
      <eing:GEOBJ_ID>248324000100067</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>67</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f68">
      <eing:GEOBJ_ID>248324000100068</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>68</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f69">
      <eing:GEOBJ_ID>248324000100069</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>69</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f70">
      <eing:GEOBJ_ID>248324000100070</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>70</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f71">
      <eing:GEOBJ_ID>248324000100071</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>71</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f72">
      <eing:GEOBJ_ID>248324000100072</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>72</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f73">
      <eing:GEOBJ_ID>248324000100073</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>73</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f74">
      <eing:GEOBJ_ID>248324000100074</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>74</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f75">
      <eing:GEOBJ_ID>248324000100075</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>75</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f76">
      <eing:GEOBJ_ID>248324000100076</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>76</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f77">
      <eing:GEOBJ_ID>248324000100077</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>77</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246120.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f78">
      <eing:GEOBJ_ID>248324000100078</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>78</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585000.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f79">
      <eing:GEOBJ_ID>248324000100079</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>79</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585020.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f80">
      <eing:GEOBJ_ID>248324000100080</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>80</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585040.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f81">
      <eing:GEOBJ_ID>248324000100081</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>81</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585060.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f82">
      <eing:GEOBJ_ID>248324000100082</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>82</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585080.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f83">
      <eing:GEOBJ_ID>248324000100083</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>83</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585100.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f84">
      <eing:GEOBJ_ID>248324000100084</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>84</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585120.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f85">
      <eing:GEOBJ_ID>248324000100085</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>85</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585140.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f86">
      <eing:GEOBJ_ID>248324000100086</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>86</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585160.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f87">
      <eing:GEOBJ_ID>248324000100087</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>87</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585180.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:RESZLETPONTOK gml:id="f88">
      <eing:GEOBJ_ID>248324000100088</eing:GEOBJ_ID>
      <eing:RETEG_ID>6</eing:RETEG_ID>
      <eing:RETEG_NEV>Részletpontok</eing:RETEG_NEV>
      <eing:PONTSZAM>88</eing:PONTSZAM>
      <eing:PONTKOD>3135</eing:PONTKOD>
      <eing:OBJ_FELS>AC01</eing:OBJ_FELS>
      <eing:geometry><gml:Point srsName="EPSG:23700"><gml:pos>585200.00 246140.00</gml:pos></gml:Point></eing:geometry>
    </eing:RESZLETPONTOK>
    <eing:FOLDRESZLETEK gml:id="f89">
      <eing:GEOBJ_ID>24832400005955</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3001</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246000.00 585000.00 246020.00 585020.00 246020.00 585020.00 246000.00 585000.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f90">
      <eing:GEOBJ_ID>24832400005956</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3002</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246000.00 585020.00 246020.00 585040.00 246020.00 585040.00 246000.00 585020.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f91">
      <eing:GEOBJ_ID>248324000200003</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3003</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246000.00 585040.00 246020.00 585060.00 246020.00 585060.00 246000.00 585040.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f92">
      <eing:GEOBJ_ID>248324000200004</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3004</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246000.00 585060.00 246020.00 585080.00 246020.00 585080.00 246000.00 585060.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f93">
      <eing:GEOBJ_ID>248324000200005</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3005</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246000.00 585080.00 246020.00 585100.00 246020.00 585100.00 246000.00 585080.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f94">
      <eing:GEOBJ_ID>248324000200006</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3006</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246000.00 585100.00 246020.00 585120.00 246020.00 585120.00 246000.00 585100.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f95">
      <eing:GEOBJ_ID>248324000200007</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3007</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246000.00 585120.00 246020.00 585140.00 246020.00 585140.00 246000.00 585120.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f96">
      <eing:GEOBJ_ID>248324000200008</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3008</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246000.00 585140.00 246020.00 585160.00 246020.00 585160.00 246000.00 585140.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f97">
      <eing:GEOBJ_ID>248324000200009</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3009</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246000.00 585160.00 246020.00 585180.00 246020.00 585180.00 246000.00 585160.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f98">
      <eing:GEOBJ_ID>248324000200010</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3010</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246000.00 585180.00 246020.00 585200.00 246020.00 585200.00 246000.00 585180.00 246000.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f99">
      <eing:GEOBJ_ID>248324000200011</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3011</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246020.00 585000.00 246040.00 585020.00 246040.00 585020.00 246020.00 585000.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f100">
      <eing:GEOBJ_ID>248324000200012</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3012</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246020.00 585020.00 246040.00 585040.00 246040.00 585040.00 246020.00 585020.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f101">
      <eing:GEOBJ_ID>248324000200013</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3013</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246020.00 585040.00 246040.00 585060.00 246040.00 585060.00 246020.00 585040.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f102">
      <eing:GEOBJ_ID>248324000200014</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3014</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246020.00 585060.00 246040.00 585080.00 246040.00 585080.00 246020.00 585060.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f103">
      <eing:GEOBJ_ID>248324000200015</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3015</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246020.00 585080.00 246040.00 585100.00 246040.00 585100.00 246020.00 585080.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f104">
      <eing:GEOBJ_ID>248324000200016</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3016</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246020.00 585100.00 246040.00 585120.00 246040.00 585120.00 246020.00 585100.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f105">
      <eing:GEOBJ_ID>248324000200017</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3017</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246020.00 585120.00 246040.00 585140.00 246040.00 585140.00 246020.00 585120.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f106">
      <eing:GEOBJ_ID>248324000200018</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3018</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246020.00 585140.00 246040.00 585160.00 246040.00 585160.00 246020.00 585140.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f107">
      <eing:GEOBJ_ID>248324000200019</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3019</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246020.00 585160.00 246040.00 585180.00 246040.00 585180.00 246020.00 585160.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f108">
      <eing:GEOBJ_ID>248324000200020</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3020</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246020.00 585180.00 246040.00 585200.00 246040.00 585200.00 246020.00 585180.00 246020.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f109">
      <eing:GEOBJ_ID>248324000200021</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3021</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246040.00 585000.00 246060.00 585020.00 246060.00 585020.00 246040.00 585000.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f110">
      <eing:GEOBJ_ID>248324000200022</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3022</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246040.00 585020.00 246060.00 585040.00 246060.00 585040.00 246040.00 585020.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f111">
      <eing:GEOBJ_ID>248324000200023</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3023</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246040.00 585040.00 246060.00 585060.00 246060.00 585060.00 246040.00 585040.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f112">
      <eing:GEOBJ_ID>248324000200024</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3024</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246040.00 585060.00 246060.00 585080.00 246060.00 585080.00 246040.00 585060.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f113">
      <eing:GEOBJ_ID>248324000200025</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3025</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246040.00 585080.00 246060.00 585100.00 246060.00 585100.00 246040.00 585080.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f114">
      <eing:GEOBJ_ID>248324000200026</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3026</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246040.00 585100.00 246060.00 585120.00 246060.00 585120.00 246040.00 585100.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f115">
      <eing:GEOBJ_ID>248324000200027</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3027</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246040.00 585120.00 246060.00 585140.00 246060.00 585140.00 246040.00 585120.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f116">
      <eing:GEOBJ_ID>248324000200028</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3028</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246040.00 585140.00 246060.00 585160.00 246060.00 585160.00 246040.00 585140.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f117">
      <eing:GEOBJ_ID>248324000200029</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3029</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246040.00 585160.00 246060.00 585180.00 246060.00 585180.00 246040.00 585160.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f118">
      <eing:GEOBJ_ID>248324000200030</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3030</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246040.00 585180.00 246060.00 585200.00 246060.00 585200.00 246040.00 585180.00 246040.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f119">
      <eing:GEOBJ_ID>248324000200031</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3031</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246060.00 585000.00 246080.00 585020.00 246080.00 585020.00 246060.00 585000.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f120">
      <eing:GEOBJ_ID>248324000200032</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3032</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246060.00 585020.00 246080.00 585040.00 246080.00 585040.00 246060.00 585020.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f121">
      <eing:GEOBJ_ID>248324000200033</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3033</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246060.00 585040.00 246080.00 585060.00 246080.00 585060.00 246060.00 585040.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f122">
      <eing:GEOBJ_ID>248324000200034</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3034</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246060.00 585060.00 246080.00 585080.00 246080.00 585080.00 246060.00 585060.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f123">
      <eing:GEOBJ_ID>248324000200035</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3035</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246060.00 585080.00 246080.00 585100.00 246080.00 585100.00 246060.00 585080.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f124">
      <eing:GEOBJ_ID>248324000200036</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3036</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246060.00 585100.00 246080.00 585120.00 246080.00 585120.00 246060.00 585100.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f125">
      <eing:GEOBJ_ID>248324000200037</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3037</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246060.00 585120.00 246080.00 585140.00 246080.00 585140.00 246060.00 585120.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f126">
      <eing:GEOBJ_ID>248324000200038</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3038</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246060.00 585140.00 246080.00 585160.00 246080.00 585160.00 246060.00 585140.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f127">
      <eing:GEOBJ_ID>248324000200039</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3039</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246060.00 585160.00 246080.00 585180.00 246080.00 585180.00 246060.00 585160.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f128">
      <eing:GEOBJ_ID>248324000200040</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3040</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246060.00 585180.00 246080.00 585200.00 246080.00 585200.00 246060.00 585180.00 246060.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f129">
      <eing:GEOBJ_ID>248324000200041</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3041</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246080.00 585000.00 246100.00 585020.00 246100.00 585020.00 246080.00 585000.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f130">
      <eing:GEOBJ_ID>248324000200042</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3042</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246080.00 585020.00 246100.00 585040.00 246100.00 585040.00 246080.00 585020.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f131">
      <eing:GEOBJ_ID>248324000200043</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3043</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246080.00 585040.00 246100.00 585060.00 246100.00 585060.00 246080.00 585040.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f132">
      <eing:GEOBJ_ID>248324000200044</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3044</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246080.00 585060.00 246100.00 585080.00 246100.00 585080.00 246080.00 585060.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f133">
      <eing:GEOBJ_ID>248324000200045</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3045</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246080.00 585080.00 246100.00 585100.00 246100.00 585100.00 246080.00 585080.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f134">
      <eing:GEOBJ_ID>248324000200046</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3046</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246080.00 585100.00 246100.00 585120.00 246100.00 585120.00 246080.00 585100.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f135">
      <eing:GEOBJ_ID>248324000200047</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3047</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246080.00 585120.00 246100.00 585140.00 246100.00 585140.00 246080.00 585120.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f136">
      <eing:GEOBJ_ID>248324000200048</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3048</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246080.00 585140.00 246100.00 585160.00 246100.00 585160.00 246080.00 585140.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f137">
      <eing:GEOBJ_ID>248324000200049</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3049</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246080.00 585160.00 246100.00 585180.00 246100.00 585180.00 246080.00 585160.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f138">
      <eing:GEOBJ_ID>248324000200050</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3050</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246080.00 585180.00 246100.00 585200.00 246100.00 585200.00 246080.00 585180.00 246080.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f139">
      <eing:GEOBJ_ID>248324000200051</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3051</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246100.00 585000.00 246120.00 585020.00 246120.00 585020.00 246100.00 585000.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f140">
      <eing:GEOBJ_ID>248324000200052</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3052</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246100.00 585020.00 246120.00 585040.00 246120.00 585040.00 246100.00 585020.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f141">
      <eing:GEOBJ_ID>248324000200053</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3053</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246100.00 585040.00 246120.00 585060.00 246120.00 585060.00 246100.00 585040.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f142">
      <eing:GEOBJ_ID>248324000200054</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3054</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246100.00 585060.00 246120.00 585080.00 246120.00 585080.00 246100.00 585060.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f143">
      <eing:GEOBJ_ID>248324000200055</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3055</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246100.00 585080.00 246120.00 585100.00 246120.00 585100.00 246100.00 585080.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f144">
      <eing:GEOBJ_ID>248324000200056</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3056</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246100.00 585100.00 246120.00 585120.00 246120.00 585120.00 246100.00 585100.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f145">
      <eing:GEOBJ_ID>248324000200057</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3057</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246100.00 585120.00 246120.00 585140.00 246120.00 585140.00 246100.00 585120.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f146">
      <eing:GEOBJ_ID>248324000200058</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3058</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246100.00 585140.00 246120.00 585160.00 246120.00 585160.00 246100.00 585140.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f147">
      <eing:GEOBJ_ID>248324000200059</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3059</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246100.00 585160.00 246120.00 585180.00 246120.00 585180.00 246100.00 585160.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f148">
      <eing:GEOBJ_ID>248324000200060</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3060</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246100.00 585180.00 246120.00 585200.00 246120.00 585200.00 246100.00 585180.00 246100.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f149">
      <eing:GEOBJ_ID>248324000200061</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3061</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585000.00 246120.00 585000.00 246140.00 585020.00 246140.00 585020.00 246120.00 585000.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f150">
      <eing:GEOBJ_ID>248324000200062</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3062</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585020.00 246120.00 585020.00 246140.00 585040.00 246140.00 585040.00 246120.00 585020.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f151">
      <eing:GEOBJ_ID>248324000200063</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3063</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585040.00 246120.00 585040.00 246140.00 585060.00 246140.00 585060.00 246120.00 585040.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f152">
      <eing:GEOBJ_ID>248324000200064</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3064</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585060.00 246120.00 585060.00 246140.00 585080.00 246140.00 585080.00 246120.00 585060.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f153">
      <eing:GEOBJ_ID>248324000200065</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3065</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585080.00 246120.00 585080.00 246140.00 585100.00 246140.00 585100.00 246120.00 585080.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f154">
      <eing:GEOBJ_ID>248324000200066</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3066</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585100.00 246120.00 585100.00 246140.00 585120.00 246140.00 585120.00 246120.00 585100.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f155">
      <eing:GEOBJ_ID>248324000200067</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3067</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585120.00 246120.00 585120.00 246140.00 585140.00 246140.00 585140.00 246120.00 585120.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f156">
      <eing:GEOBJ_ID>248324000200068</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3068</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585140.00 246120.00 585140.00 246140.00 585160.00 246140.00 585160.00 246120.00 585140.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f157">
      <eing:GEOBJ_ID>248324000200069</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3069</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585160.00 246120.00 585160.00 246140.00 585180.00 246140.00 585180.00 246120.00 585160.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:FOLDRESZLETEK gml:id="f158">
      <eing:GEOBJ_ID>248324000200070</eing:GEOBJ_ID>
      <eing:RETEG_ID>20</eing:RETEG_ID>
      <eing:RETEG_NEV>Földrészletek</eing:RETEG_NEV>
      <eing:OBJ_FELS>BC01</eing:OBJ_FELS>
      <eing:HRSZ>3070</eing:HRSZ>
      <eing:TELEPULES_ID>1590</eing:TELEPULES_ID>
      <eing:FEKVES>3719</eing:FEKVES>
      <eing:JOGI_TERULET>400</eing:JOGI_TERULET>
      <eing:geometry><gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>585180.00 246120.00 585180.00 246140.00 585200.00 246140.00 585200.00 246120.00 585180.00 246120.00</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></eing:geometry>
    </eing:FOLDRESZLETEK>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f159">
      <eing:GEOBJ_ID>248324000300001</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246000.00 585020.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f160">
      <eing:GEOBJ_ID>248324000300002</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585020.00 246000.00 585040.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f161">
      <eing:GEOBJ_ID>248324000300003</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585040.00 246000.00 585060.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f162">
      <eing:GEOBJ_ID>248324000300004</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585060.00 246000.00 585080.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f163">
      <eing:GEOBJ_ID>248324000300005</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585080.00 246000.00 585100.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f164">
      <eing:GEOBJ_ID>248324000300006</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246000.00 585120.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f165">
      <eing:GEOBJ_ID>248324000300007</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585120.00 246000.00 585140.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f166">
      <eing:GEOBJ_ID>248324000300008</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585140.00 246000.00 585160.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f167">
      <eing:GEOBJ_ID>248324000300009</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585160.00 246000.00 585180.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f168">
      <eing:GEOBJ_ID>248324000300010</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585180.00 246000.00 585200.00 246000.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f169">
      <eing:GEOBJ_ID>248324000300011</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246140.00 585020.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f170">
      <eing:GEOBJ_ID>248324000300012</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585020.00 246140.00 585040.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f171">
      <eing:GEOBJ_ID>248324000300013</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585040.00 246140.00 585060.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f172">
      <eing:GEOBJ_ID>248324000300014</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585060.00 246140.00 585080.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f173">
      <eing:GEOBJ_ID>248324000300015</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585080.00 246140.00 585100.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f174">
      <eing:GEOBJ_ID>248324000300016</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246140.00 585120.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f175">
      <eing:GEOBJ_ID>248324000300017</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585120.00 246140.00 585140.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f176">
      <eing:GEOBJ_ID>248324000300018</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585140.00 246140.00 585160.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f177">
      <eing:GEOBJ_ID>248324000300019</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585160.00 246140.00 585180.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f178">
      <eing:GEOBJ_ID>248324000300020</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585180.00 246140.00 585200.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f179">
      <eing:GEOBJ_ID>248324000300021</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246000.00 585000.00 246020.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f180">
      <eing:GEOBJ_ID>248324000300022</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246020.00 585000.00 246040.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f181">
      <eing:GEOBJ_ID>248324000300023</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246040.00 585000.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f182">
      <eing:GEOBJ_ID>248324000300024</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246060.00 585000.00 246080.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f183">
      <eing:GEOBJ_ID>248324000300025</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246080.00 585000.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f184">
      <eing:GEOBJ_ID>248324000300026</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246100.00 585000.00 246120.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f185">
      <eing:GEOBJ_ID>248324000300027</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246120.00 585000.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f186">
      <eing:GEOBJ_ID>248324000300028</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246000.00 585200.00 246020.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f187">
      <eing:GEOBJ_ID>248324000300029</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246020.00 585200.00 246040.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f188">
      <eing:GEOBJ_ID>248324000300030</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246040.00 585200.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f189">
      <eing:GEOBJ_ID>248324000300031</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246060.00 585200.00 246080.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f190">
      <eing:GEOBJ_ID>248324000300032</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246080.00 585200.00 246100.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f191">
      <eing:GEOBJ_ID>248324000300033</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246100.00 585200.00 246120.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f192">
      <eing:GEOBJ_ID>248324000300034</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585200.00 246120.00 585200.00 246140.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f193">
      <eing:GEOBJ_ID>248324000300035</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585000.00 246060.00 585020.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f194">
      <eing:GEOBJ_ID>248324000300036</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585020.00 246060.00 585040.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f195">
      <eing:GEOBJ_ID>248324000300037</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585040.00 246060.00 585060.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f196">
      <eing:GEOBJ_ID>248324000300038</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585060.00 246060.00 585080.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f197">
      <eing:GEOBJ_ID>248324000300039</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585080.00 246060.00 585100.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f198">
      <eing:GEOBJ_ID>248324000300040</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585100.00 246060.00 585120.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f199">
      <eing:GEOBJ_ID>248324000300041</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585120.00 246060.00 585140.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
    <eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU gml:id="f200">
      <eing:GEOBJ_ID>248324000300042</eing:GEOBJ_ID>
      <eing:RETEG_ID>13</eing:RETEG_ID>
      <eing:RETEG_NEV>Kerítések, támfalak</eing:RETEG_NEV>
      <eing:geometry><gml:LineString srsName="EPSG:23700"><gml:posList>585140.00 246060.00 585160.00 246060.00</gml:posList></gml:LineString></eing:geometry>
    </eing:KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU>
  </gml:featureMembers>
</eing:EING>
