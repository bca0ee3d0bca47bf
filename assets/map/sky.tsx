<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="sky" tilewidth="64" tileheight="64" tilecount="2" columns="2">
 <image source="sky.png" width="128" height="64"/>
</tileset>
