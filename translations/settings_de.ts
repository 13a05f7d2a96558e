<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CardFile</name>
    <message>
        <source>%1: cannot read the card file: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the card shows no photograph: expected a board image (TBoardImage) with a Picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardLimits</name>
    <message>
        <source>more than %1 highlight rings in one card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 pictures in one card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 menu entries in one card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 or more; at most %3 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; at most %3 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program gives this name to a component of its own; expected another name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the window&apos;s client area is %1 x %2 pixels; at least 1 x 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items in the list; at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 characters long; at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the card&apos;s pictures, rings and windows would hold %1 MiB of pixels; at most %2 MiB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Helps you set up the Kelvane TQ-SERIO-X PC/104 I/O card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (ignored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start as usual, save a PNG of every visible window once start-up is complete, and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the card that the form file FILE describes instead of the TQ-SERIO-X; its photograph lies beside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the card&apos;s setup sheet, one page of PDF, to FILE and exit without showing a window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --sheet: the stack position N of the card&apos;s list (&quot;Position 1&quot; is 1); the list&apos;s first item when not given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>%1 is not shown: nobody can answer it under %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>start-up did not complete within 20 seconds; the screenshot shows the windows as they are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--position is used with --sheet only (ignored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on Wayland without XWayland the compositor places every window; popups open where it puts them and stay until closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Setup Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stack position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none chosen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the DIP switch as drawn: %1.
The ON side is marked; the switches are numbered as on the card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it exists and is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page could not be drawn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupSheetCommands</name>
    <message>
        <source>Save Setup Sheet as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup sheet could not be saved as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup sheet could not be printed on %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetOption</name>
    <message>
        <source>it has no numbered positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--position %1: the card&apos;s list has no such position (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has already been assigned to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s RadioPanel property changed. Synchronize linked component %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDipSwitch</name>
    <message>
        <source>switch %1 ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>switch %1 OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <extracomment>The marking printed on the switch part itself; most parts say ON whatever the language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIP switch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormReader</name>
    <message>
        <source>cannot set &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has a type that forms cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>control character in a picture name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty picture name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must be a resource (&quot;:/...&quot;) or a file name relative to the form&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must not leave the form&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;: expected a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; leads out of the form&apos;s folder through a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture &apos;%1&apos;: the form&apos;s pictures would hold %2 MiB of pixels; at most %3 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected an integer for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number out of range for &apos;%1&apos; (%2 to %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected True or False for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a string for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a list of strings in parentheses for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected one of %1 for &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no name in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a set such as [%1] for &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected one of %1 in the set for &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; appears twice in the set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown colour &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colour out of range for &apos;%1&apos; (0 to $00FFFFFF, or a system colour $80000000 to $800000FF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a colour name or number for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected the name of an event handler for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a component name for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; would read as no handler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; is not a public slot of the form&apos;s root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; does not fit the event: expected a public slot %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a picture&apos;s file name in quotes for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a name after &apos;.&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a number after &apos;-&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected hex digits after &apos;$&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid number &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>control character in a string; write it as #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid UTF-8 in string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a character code after &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character code out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected the end of the form after &apos;end&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;object&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>objects nested deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a component name after &apos;object&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;:&apos; after the component name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a class name after &apos;:&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;object&apos; or &apos;end&apos;: properties come before the objects inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated object &apos;%1&apos;: expected &apos;end&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a property, &apos;object&apos; or &apos;end&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a component name: it means no component</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected class %1, found &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown class &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate component name &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 objects in one form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>control &apos;%1&apos; must be inside a form or a control, not inside &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown property &apos;%1&apos; of class %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is an object: set its properties one by one, as in &apos;%1.Name&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;%1.Strings&apos; for a string list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has no sub-properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after property name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a string after &apos;+&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a name in the set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected &apos;,&apos; or &apos;]&apos; in the set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated list: expected &apos;)&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a string or &apos;)&apos; in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a value after &apos;=&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown event handler &apos;%1&apos;: %2 has no public slot of that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>event handler &apos;%1&apos; does not fit &apos;%2&apos;: expected a public slot %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown component &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a %2, but &apos;%3&apos; takes a %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>form larger than 1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Stack position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup</source>
        <extracomment>app/template.form, line 7</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>app/template.form, line 22</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Setup Sheet as PDF...</source>
        <extracomment>app/template.form, line 24</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Setup Sheet...</source>
        <extracomment>app/template.form, line 28</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>app/template.form, line 32</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>app/template.form, line 37</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <extracomment>app/template.form, line 39</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <extracomment>app/template.form, line 43</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>between 8:00 a.m. and 5:00 p.m. Pacific Time at (503) 555-0104</source>
        <extracomment>app/template.form, line 52</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCI/104 Connector</source>
        <extracomment>app/template.form, line 72</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC/104 Connector</source>
        <extracomment>app/template.form, line 81</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 1</source>
        <extracomment>app/template.form, line 90</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 2</source>
        <extracomment>app/template.form, line 99</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dip Switches</source>
        <extracomment>app/template.form, line 107</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the PCI/104 connector for the board</source>
        <extracomment>app/template.form, line 115</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the PC/104 pass through connector. Any signal passing through this connector is ignored by the board.</source>
        <extracomment>app/template.form, line 125</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the connector for Ports A through D on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 135</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the connector for Ports E through H on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 145</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DIP switch MUST be set to reflect the board&apos;s position relative to the processor board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 155</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position 0 (directly on processor board)</source>
        <extracomment>app/template.form, line 177</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position 2</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position 1</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position 3</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPopupForm</name>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 provide information on configuring jumpers and switches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are informational only. They provide information on standard and optional features of the product family.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the %2 (using the same settings) to configure this program, then perform the %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for %1, %2, and %3. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Make sure to set the jumpers for each option group — the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructions for Settings utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The driver reported %1 cards; only the first %2 were asked for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>%1: cannot use the card&apos;s translation: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it leads out of the card&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a Qt translation file (.qm)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
