<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>TMainForm</name>
    <message>
        <source>Analog Inputs</source>
        <translation>Analogeingänge</translation>
    </message>
    <message>
        <source>Trigger Input</source>
        <translation>Triggereingang</translation>
    </message>
</context>
</TS>
