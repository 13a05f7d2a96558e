<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CardFile</name>
    <message>
        <source>%1: cannot read the card file: %2</source>
        <translation>%1: Die Kartendatei kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: the card shows no photograph: expected a board image (TBoardImage) with a Picture</source>
        <translation>%1: Die Karte zeigt kein Foto: erwartet wurde ein Kartenbild (TBoardImage) mit einem Picture</translation>
    </message>
</context>
<context>
    <name>CardLimits</name>
    <message>
        <source>more than %1 highlight rings in one card</source>
        <translation>mehr als %1 Markierungsringe in einer Karte</translation>
    </message>
    <message>
        <source>more than %1 pictures in one card</source>
        <translation>mehr als %1 Bilder in einer Karte</translation>
    </message>
    <message>
        <source>more than %1 menu entries in one card</source>
        <translation>mehr als %1 Menüeinträge in einer Karte</translation>
    </message>
    <message>
        <source>%1 is %2 or more; at most %3 pixels</source>
        <translation>%1 ist %2 oder mehr; höchstens %3 Pixel</translation>
    </message>
    <message>
        <source>%1 is %2; at most %3 pixels</source>
        <translation>%1 ist %2; höchstens %3 Pixel</translation>
    </message>
    <message>
        <source>the program gives this name to a component of its own; expected another name</source>
        <translation>das Programm gibt diesen Namen einer eigenen Komponente; erwartet wurde ein anderer Name</translation>
    </message>
    <message>
        <source>the window&apos;s client area is %1 x %2 pixels; at least 1 x 1</source>
        <translation>der Innenbereich des Fensters ist %1 x %2 Pixel groß; mindestens 1 x 1</translation>
    </message>
    <message>
        <source>%1 items in the list; at most %2</source>
        <translation>%1 Einträge in der Liste; höchstens %2</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; at most %3</source>
        <translation>%1 ist %2 Zeichen lang; höchstens %3</translation>
    </message>
    <message>
        <source>the card&apos;s pictures, rings and windows would hold %1 MiB of pixels; at most %2 MiB</source>
        <translation>die Bilder, Ringe und Fenster der Karte würden %1 MiB an Pixeln belegen; höchstens %2 MiB</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Helps you set up the Kelvane TQ-SERIO-X PC/104 I/O card.</source>
        <translation>Hilft Ihnen beim Einrichten der PC/104-E/A-Karte Kelvane TQ-SERIO-X.</translation>
    </message>
    <message>
        <source>%1 (ignored)</source>
        <translation>%1 (ignoriert)</translation>
    </message>
    <message>
        <source>Start as usual, save a PNG of every visible window once start-up is complete, and exit.</source>
        <translation>Wie gewohnt starten, nach vollständigem Start ein PNG jedes sichtbaren Fensters speichern und beenden.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>Show the card that the form file FILE describes instead of the TQ-SERIO-X; its photograph lies beside it.</source>
        <translation>Statt der TQ-SERIO-X die Karte zeigen, die die Formulardatei DATEI beschreibt; ihr Foto liegt daneben.</translation>
    </message>
    <message>
        <source>Write the card&apos;s setup sheet, one page of PDF, to FILE and exit without showing a window.</source>
        <translation>Das Einrichtungsblatt der Karte als eine PDF-Seite in DATEI schreiben und beenden, ohne ein Fenster zu zeigen.</translation>
    </message>
    <message>
        <source>With --sheet: the stack position N of the card&apos;s list (&quot;Position 1&quot; is 1); the list&apos;s first item when not given.</source>
        <translation>Mit --sheet: die Stapelposition N aus der Liste der Karte („Position 1“ ist 1); ohne Angabe der erste Eintrag der Liste.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>%1 is not shown: nobody can answer it under %2</source>
        <translation>%1 wird nicht gezeigt: unter %2 kann niemand antworten</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>Settings needs a graphical display: start it from a desktop session, or run `xvfb-run tq-serio-x-settings` (package xvfb), or set QT_QPA_PLATFORM=offscreen.</source>
        <translation>Settings braucht eine grafische Anzeige: Starten Sie es aus einer Desktop-Sitzung, oder mit `xvfb-run tq-serio-x-settings` (Paket xvfb), oder setzen Sie QT_QPA_PLATFORM=offscreen.</translation>
    </message>
    <message>
        <source>Settings needs a graphical display (the display &quot;%1&quot; does not open): start it from a desktop session, or run `xvfb-run tq-serio-x-settings` (package xvfb), or set QT_QPA_PLATFORM=offscreen.</source>
        <translation>Settings braucht eine grafische Anzeige (die Anzeige &quot;%1&quot; lässt sich nicht öffnen): Starten Sie es aus einer Desktop-Sitzung, oder mit `xvfb-run tq-serio-x-settings` (Paket xvfb), oder setzen Sie QT_QPA_PLATFORM=offscreen.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>no display platform &quot;%1&quot;; the ones there are: %2.</source>
        <translation>keine Anzeigeplattform &quot;%1&quot;; vorhanden sind: %2.</translation>
    </message>
    <message>
        <source>QT_SCALE_FACTOR=%1 is ignored: a scale factor is a number from %2 to %3</source>
        <translation>QT_SCALE_FACTOR=%1 wird ignoriert: ein Skalierungsfaktor ist eine Zahl von %2 bis %3</translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>start-up did not complete within 20 seconds; the screenshot shows the windows as they are</source>
        <translation>der Start wurde nicht innerhalb von 20 Sekunden abgeschlossen; das Bildschirmfoto zeigt die Fenster, wie sie sind</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--position is used with --sheet only (ignored)</source>
        <translation>--position gilt nur zusammen mit --sheet (ignoriert)</translation>
    </message>
    <message>
        <source>on Wayland without XWayland the compositor places every window; popups open where it puts them and stay until closed</source>
        <translation>unter Wayland ohne XWayland platziert der Compositor jedes Fenster; Popups öffnen sich dort, wo er sie hinsetzt, und bleiben offen, bis sie geschlossen werden</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>%1 Setup Sheet</source>
        <translation>Einrichtungsblatt %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>Stack position</source>
        <translation>Stapelposition</translation>
    </message>
    <message>
        <source>(none chosen)</source>
        <translation>(keine gewählt)</translation>
    </message>
    <message>
        <source>Set the DIP switch as drawn: %1.
The ON side is marked; the switches are numbered as on the card.</source>
        <translation>Stellen Sie den DIP-Schalter wie gezeichnet ein: %1.
Die ON-Seite ist markiert; die Schalter sind wie auf der Karte nummeriert.</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it exists and is not a regular file</source>
        <translation>sie existiert und ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the page could not be drawn</source>
        <translation>die Seite konnte nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>SetupSheetCommands</name>
    <message>
        <source>Save Setup Sheet as PDF</source>
        <translation>Einrichtungsblatt als PDF speichern</translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Einrichtungsblatt drucken</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The setup sheet could not be saved as %1: %2</source>
        <translation>Das Einrichtungsblatt konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed on %1.</source>
        <translation>Das Einrichtungsblatt konnte nicht auf %1 gedruckt werden.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed: %1</source>
        <translation>Das Einrichtungsblatt konnte nicht gedruckt werden: %1</translation>
    </message>
</context>
<context>
    <name>SheetOption</name>
    <message>
        <source>it has no numbered positions</source>
        <translation>sie hat keine nummerierten Positionen</translation>
    </message>
    <message>
        <source>it has %1</source>
        <translation>sie hat %1</translation>
    </message>
    <message>
        <source>--position %1: the card&apos;s list has no such position (%2)</source>
        <translation>--position %1: die Liste der Karte hat keine solche Position (%2)</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>%1 has already been assigned to %2.</source>
        <translation>%1 ist bereits %2 zugewiesen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>%1&apos;s RadioPanel property changed. Synchronize linked component %2?</source>
        <translation>Die Eigenschaft RadioPanel von %1 hat sich geändert. Verknüpfte Komponente %2 angleichen?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>TDipSwitch</name>
    <message>
        <source>switch %1 ON</source>
        <translation>Schalter %1 ON</translation>
    </message>
    <message>
        <source>switch %1 OFF</source>
        <translation>Schalter %1 OFF</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>ON</source>
        <extracomment>The marking printed on the switch part itself; most parts say ON whatever the language.</extracomment>
        <translation>ON</translation>
    </message>
    <message>
        <source>DIP switch</source>
        <translation>DIP-Schalter</translation>
    </message>
</context>
<context>
    <name>TFormReader</name>
    <message>
        <source>cannot set &apos;%1&apos;</source>
        <translation>&apos;%1&apos; kann nicht gesetzt werden</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has a type that forms cannot hold</source>
        <translation>Eigenschaft &apos;%1&apos; hat einen Typ, den Formulare nicht aufnehmen können</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; is read-only</source>
        <translation>Eigenschaft &apos;%1&apos; ist schreibgeschützt</translation>
    </message>
    <message>
        <source>control character in a picture name</source>
        <translation>Steuerzeichen in einem Bildnamen</translation>
    </message>
    <message>
        <source>empty picture name</source>
        <translation>leerer Bildname</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must be a resource (&quot;:/...&quot;) or a file name relative to the form&apos;s folder</source>
        <translation>Bild &apos;%1&apos; muss eine Ressource (&quot;:/...&quot;) oder ein Dateiname relativ zum Ordner des Formulars sein</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must not leave the form&apos;s folder</source>
        <translation>Bild &apos;%1&apos; darf den Ordner des Formulars nicht verlassen</translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;: expected a regular file</source>
        <translation>Bild &apos;%1&apos; kann nicht geladen werden: erwartet wurde eine reguläre Datei</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; leads out of the form&apos;s folder through a link</source>
        <translation>Bild &apos;%1&apos; führt über einen Link aus dem Ordner des Formulars hinaus</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no picture</source>
        <translation>Eigenschaft &apos;%1&apos; enthält kein Bild</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos;: the form&apos;s pictures would hold %2 MiB of pixels; at most %3 MiB</source>
        <translation>Bild &apos;%1&apos;: die Bilder des Formulars würden %2 MiB an Pixeln belegen; höchstens %3 MiB</translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;</source>
        <translation>Bild &apos;%1&apos; kann nicht geladen werden</translation>
    </message>
    <message>
        <source>expected an integer for &apos;%1&apos;</source>
        <translation>ganze Zahl für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>number out of range for &apos;%1&apos; (%2 to %3)</source>
        <translation>Zahl für &apos;%1&apos; außerhalb des Bereichs (%2 bis %3)</translation>
    </message>
    <message>
        <source>expected True or False for &apos;%1&apos;</source>
        <translation>True oder False für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a string for &apos;%1&apos;</source>
        <translation>Zeichenkette für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a list of strings in parentheses for &apos;%1&apos;</source>
        <translation>Liste von Zeichenketten in Klammern für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>expected one of %1 for &apos;%2&apos;</source>
        <translation>einer von %1 für &apos;%2&apos; erwartet</translation>
    </message>
    <message>
        <source>%1 has no name in %2</source>
        <translation>%1 hat keinen Namen in %2</translation>
    </message>
    <message>
        <source>expected a set such as [%1] for &apos;%2&apos;</source>
        <translation>Menge wie [%1] für &apos;%2&apos; erwartet</translation>
    </message>
    <message>
        <source>expected one of %1 in the set for &apos;%2&apos;</source>
        <translation>einer von %1 in der Menge für &apos;%2&apos; erwartet</translation>
    </message>
    <message>
        <source>&apos;%1&apos; appears twice in the set</source>
        <translation>&apos;%1&apos; kommt zweimal in der Menge vor</translation>
    </message>
    <message>
        <source>unknown colour &apos;%1&apos;</source>
        <translation>unbekannte Farbe &apos;%1&apos;</translation>
    </message>
    <message>
        <source>colour out of range for &apos;%1&apos; (0 to $00FFFFFF, or a system colour $80000000 to $800000FF)</source>
        <translation>Farbe für &apos;%1&apos; außerhalb des Bereichs (0 bis $00FFFFFF oder eine Systemfarbe $80000000 bis $800000FF)</translation>
    </message>
    <message>
        <source>expected a colour name or number for &apos;%1&apos;</source>
        <translation>Farbname oder -nummer für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>expected the name of an event handler for &apos;%1&apos;</source>
        <translation>Name einer Ereignisbehandlung für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a component name for &apos;%1&apos;</source>
        <translation>Komponentenname für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; would read as no handler</source>
        <translation>die Behandlung &apos;%1&apos; würde als keine Behandlung gelesen</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; is not a public slot of the form&apos;s root</source>
        <translation>die Behandlung &apos;%1&apos; ist kein öffentlicher Slot der Wurzel des Formulars</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; does not fit the event: expected a public slot %2</source>
        <translation>die Behandlung &apos;%1&apos; passt nicht zum Ereignis: erwartet wurde ein öffentlicher Slot %2</translation>
    </message>
    <message>
        <source>expected a picture&apos;s file name in quotes for &apos;%1&apos;</source>
        <translation>Dateiname eines Bildes in Anführungszeichen für &apos;%1&apos; erwartet</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>Byte 0x%1</translation>
    </message>
    <message>
        <source>unexpected %1</source>
        <translation>unerwartetes %1</translation>
    </message>
    <message>
        <source>expected a name after &apos;.&apos;</source>
        <translation>Name nach &apos;.&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a number after &apos;-&apos;</source>
        <translation>Zahl nach &apos;-&apos; erwartet</translation>
    </message>
    <message>
        <source>expected hex digits after &apos;$&apos;</source>
        <translation>Hexadezimalziffern nach &apos;$&apos; erwartet</translation>
    </message>
    <message>
        <source>invalid number &apos;%1&apos;</source>
        <translation>ungültige Zahl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation>nicht abgeschlossene Zeichenkette</translation>
    </message>
    <message>
        <source>control character in a string; write it as #%1</source>
        <translation>Steuerzeichen in einer Zeichenkette; schreiben Sie es als #%1</translation>
    </message>
    <message>
        <source>invalid UTF-8 in string</source>
        <translation>ungültiges UTF-8 in Zeichenkette</translation>
    </message>
    <message>
        <source>expected a character code after &apos;#&apos;</source>
        <translation>Zeichencode nach &apos;#&apos; erwartet</translation>
    </message>
    <message>
        <source>character code out of range</source>
        <translation>Zeichencode außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>expected the end of the form after &apos;end&apos;</source>
        <translation>Ende des Formulars nach &apos;end&apos; erwartet</translation>
    </message>
    <message>
        <source>expected &apos;object&apos;</source>
        <translation>&apos;object&apos; erwartet</translation>
    </message>
    <message>
        <source>objects nested deeper than %1 levels</source>
        <translation>Objekte tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>expected a component name after &apos;object&apos;</source>
        <translation>Komponentenname nach &apos;object&apos; erwartet</translation>
    </message>
    <message>
        <source>expected &apos;:&apos; after the component name</source>
        <translation>&apos;:&apos; nach dem Komponentennamen erwartet</translation>
    </message>
    <message>
        <source>expected a class name after &apos;:&apos;</source>
        <translation>Klassenname nach &apos;:&apos; erwartet</translation>
    </message>
    <message>
        <source>expected &apos;object&apos; or &apos;end&apos;: properties come before the objects inside</source>
        <translation>&apos;object&apos; oder &apos;end&apos; erwartet: Eigenschaften stehen vor den enthaltenen Objekten</translation>
    </message>
    <message>
        <source>unterminated object &apos;%1&apos;: expected &apos;end&apos;</source>
        <translation>nicht abgeschlossenes Objekt &apos;%1&apos;: &apos;end&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a property, &apos;object&apos; or &apos;end&apos;</source>
        <translation>Eigenschaft, &apos;object&apos; oder &apos;end&apos; erwartet</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a component name: it means no component</source>
        <translation>&apos;%1&apos; kann kein Komponentenname sein: es bedeutet keine Komponente</translation>
    </message>
    <message>
        <source>expected class %1, found &apos;%2&apos;</source>
        <translation>Klasse %1 erwartet, &apos;%2&apos; gefunden</translation>
    </message>
    <message>
        <source>unknown class &apos;%1&apos;</source>
        <translation>unbekannte Klasse &apos;%1&apos;</translation>
    </message>
    <message>
        <source>duplicate component name &apos;%1&apos;</source>
        <translation>doppelter Komponentenname &apos;%1&apos;</translation>
    </message>
    <message>
        <source>more than %1 objects in one form</source>
        <translation>mehr als %1 Objekte in einem Formular</translation>
    </message>
    <message>
        <source>control &apos;%1&apos; must be inside a form or a control, not inside &apos;%2&apos;</source>
        <translation>Steuerelement &apos;%1&apos; muss in einem Formular oder Steuerelement liegen, nicht in &apos;%2&apos;</translation>
    </message>
    <message>
        <source>unknown property &apos;%1&apos; of class %2</source>
        <translation>unbekannte Eigenschaft &apos;%1&apos; der Klasse %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is an object: set its properties one by one, as in &apos;%1.Name&apos;</source>
        <translation>&apos;%1&apos; ist ein Objekt: setzen Sie seine Eigenschaften einzeln, wie in &apos;%1.Name&apos;</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no object</source>
        <translation>Eigenschaft &apos;%1&apos; enthält kein Objekt</translation>
    </message>
    <message>
        <source>expected &apos;%1.Strings&apos; for a string list</source>
        <translation>&apos;%1.Strings&apos; für eine Zeichenkettenliste erwartet</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has no sub-properties</source>
        <translation>Eigenschaft &apos;%1&apos; hat keine Untereigenschaften</translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after property name</source>
        <translation>&apos;=&apos; nach dem Eigenschaftsnamen erwartet</translation>
    </message>
    <message>
        <source>expected a string after &apos;+&apos;</source>
        <translation>Zeichenkette nach &apos;+&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a name in the set</source>
        <translation>Name in der Menge erwartet</translation>
    </message>
    <message>
        <source>expected &apos;,&apos; or &apos;]&apos; in the set</source>
        <translation>&apos;,&apos; oder &apos;]&apos; in der Menge erwartet</translation>
    </message>
    <message>
        <source>unterminated list: expected &apos;)&apos;</source>
        <translation>nicht abgeschlossene Liste: &apos;)&apos; erwartet</translation>
    </message>
    <message>
        <source>expected a string or &apos;)&apos; in the list</source>
        <translation>Zeichenkette oder &apos;)&apos; in der Liste erwartet</translation>
    </message>
    <message>
        <source>expected a value after &apos;=&apos;</source>
        <translation>Wert nach &apos;=&apos; erwartet</translation>
    </message>
    <message>
        <source>unknown event handler &apos;%1&apos;: %2 has no public slot of that name</source>
        <translation>unbekannte Ereignisbehandlung &apos;%1&apos;: %2 hat keinen öffentlichen Slot dieses Namens</translation>
    </message>
    <message>
        <source>event handler &apos;%1&apos; does not fit &apos;%2&apos;: expected a public slot %3</source>
        <translation>Ereignisbehandlung &apos;%1&apos; passt nicht zu &apos;%2&apos;: erwartet wurde ein öffentlicher Slot %3</translation>
    </message>
    <message>
        <source>unknown component &apos;%1&apos;</source>
        <translation>unbekannte Komponente &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a %2, but &apos;%3&apos; takes a %4</source>
        <translation>&apos;%1&apos; ist ein %2, aber &apos;%3&apos; nimmt ein %4</translation>
    </message>
    <message>
        <source>form larger than 1 MiB</source>
        <translation>Formular größer als 1 MiB</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Stack position</source>
        <translation>Stapelposition</translation>
    </message>
    <message>
        <source>Setup</source>
        <extracomment>app/template.form, line 7</extracomment>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>app/template.form, line 22</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Save Setup Sheet as PDF...</source>
        <extracomment>app/template.form, line 24</extracomment>
        <translation>Einrichtungsblatt als PDF speichern...</translation>
    </message>
    <message>
        <source>Print Setup Sheet...</source>
        <extracomment>app/template.form, line 28</extracomment>
        <translation>Einrichtungsblatt drucken...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>app/template.form, line 32</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>app/template.form, line 37</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <extracomment>app/template.form, line 39</extracomment>
        <translation>&amp;So benutzen Sie dieses Programm</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <extracomment>app/template.form, line 43</extracomment>
        <translation>&amp;Technischer Support</translation>
    </message>
    <message>
        <source>between 8:00 a.m. and 5:00 p.m. Pacific Time at (503) 555-0104</source>
        <extracomment>app/template.form, line 52</extracomment>
        <translation>zwischen 8:00 und 17:00 Uhr pazifischer Zeit unter (503) 555-0104</translation>
    </message>
    <message>
        <source>PCI/104 Connector</source>
        <extracomment>app/template.form, line 72</extracomment>
        <translation>PCI/104-Steckverbinder</translation>
    </message>
    <message>
        <source>PC/104 Connector</source>
        <extracomment>app/template.form, line 81</extracomment>
        <translation>PC/104-Steckverbinder</translation>
    </message>
    <message>
        <source>Header 1</source>
        <extracomment>app/template.form, line 90</extracomment>
        <translation>Stiftleiste 1</translation>
    </message>
    <message>
        <source>Header 2</source>
        <extracomment>app/template.form, line 99</extracomment>
        <translation>Stiftleiste 2</translation>
    </message>
    <message>
        <source>Dip Switches</source>
        <extracomment>app/template.form, line 107</extracomment>
        <translation>DIP-Schalter</translation>
    </message>
    <message>
        <source>This is the PCI/104 connector for the board</source>
        <extracomment>app/template.form, line 115</extracomment>
        <translation>Dies ist der PCI/104-Steckverbinder der Karte</translation>
    </message>
    <message>
        <source>This is the PC/104 pass through connector. Any signal passing through this connector is ignored by the board.</source>
        <extracomment>app/template.form, line 125</extracomment>
        <translation>Dies ist der durchgeschleifte PC/104-Steckverbinder. Die Karte ignoriert jedes Signal, das durch diesen Steckverbinder läuft.</translation>
    </message>
    <message>
        <source>This is the connector for Ports A through D on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 135</extracomment>
        <translation>Dies ist der Anschluss für die Ports A bis D der Karte. Weitere Informationen finden Sie im Handbuch.</translation>
    </message>
    <message>
        <source>This is the connector for Ports E through H on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 145</extracomment>
        <translation>Dies ist der Anschluss für die Ports E bis H der Karte. Weitere Informationen finden Sie im Handbuch.</translation>
    </message>
    <message>
        <source>The DIP switch MUST be set to reflect the board&apos;s position relative to the processor board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 155</extracomment>
        <translation>Der DIP-Schalter MUSS der Stapelposition der Karte relativ zur Prozessorkarte entsprechend eingestellt werden. Weitere Informationen finden Sie im Handbuch.</translation>
    </message>
    <message>
        <source>Position 0 (directly on processor board)</source>
        <extracomment>app/template.form, line 177</extracomment>
        <translation>Position 0 (direkt auf der Prozessorkarte)</translation>
    </message>
    <message>
        <source>Position 2</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation>Position 2</translation>
    </message>
    <message>
        <source>Position 1</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation>Position 1</translation>
    </message>
    <message>
        <source>Position 3</source>
        <extracomment>app/template.form, line 179</extracomment>
        <translation>Position 3</translation>
    </message>
</context>
<context>
    <name>TPopupForm</name>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation>Installierte %1-Karten anzeigen</translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <translation>Einstellprogramm der Serie %1</translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <translation>Einstellprogramm für %1</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation>Keine Karte der Serie %1 gefunden</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Keine %1 gefunden</translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <extracomment>The help text&apos;s title: %1 is the company, %2 the card.</extracomment>
        <translation>Einstellprogramm der Serie %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <translation>Einstellprogramm für %1 %2</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Dieses Programm hilft Ihnen, die Jumper und Einstellungen dieses Produkts zu konfigurieren. Halten Sie das Produkt bereit, wenn Sie dieses Programm zum ersten Mal benutzen.</translation>
    </message>
    <message>
        <source>%1 provide information on configuring jumpers and switches.</source>
        <extracomment>%1 is &quot;Yellow circles&quot;, in bold yellow.</extracomment>
        <translation>%1 informieren über das Einstellen von Jumpern und Schaltern.</translation>
    </message>
    <message>
        <source>Yellow circles</source>
        <translation>Gelbe Kreise</translation>
    </message>
    <message>
        <source>%1 are informational only. They provide information on standard and optional features of the product family.</source>
        <extracomment>%1 is &quot;Blue circles&quot;, in bold blue.</extracomment>
        <translation>%1 dienen nur der Information. Sie informieren über Standard- und Zusatzfunktionen der Produktfamilie.</translation>
    </message>
    <message>
        <source>Blue circles</source>
        <translation>Blaue Kreise</translation>
    </message>
    <message>
        <source>%1 handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the %2 (using the same settings) to configure this program, then perform the %3.</source>
        <extracomment>%1 is &quot;Red circles&quot; in bold red, %2 &quot;setup circles&quot; in yellow, %3 &quot;calibration circles&quot; in red.</extracomment>
        <translation>%1 behandeln die Kalibrierung und Einstellungen, die den Zugriff auf die Hardware selbst erfordern. Starten Sie dieses Einstellprogramm erneut, sobald die Karte eingebaut ist. Wiederholen Sie die %2 (mit denselben Einstellungen), um dieses Programm zu konfigurieren, und führen Sie dann die %3 aus.</translation>
    </message>
    <message>
        <source>Red circles</source>
        <translation>Rote Kreise</translation>
    </message>
    <message>
        <source>setup circles</source>
        <translation>Einrichtungskreise</translation>
    </message>
    <message>
        <source>calibration circles</source>
        <translation>Kalibrierungskreise</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for %1, %2, and %3. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <extracomment>%1, %2 and %3 are &quot;setup&quot; in yellow, &quot;features&quot; in blue and &quot;calibration&quot; in red.</extracomment>
        <translation>Zeigen Sie mit der Maus auf die Markierungskreise, um Popups zu %1, %2 und %3 zu sehen. Klicken Sie auf einen Markierungskreis, damit sein Popup geöffnet bleibt. Sie können beliebig viele dieser Popups gleichzeitig geöffnet haben.</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>features</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>%1 Make sure to set the jumpers for each option group — the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <extracomment>%1 is &quot;Note:&quot;, large and bold.</extracomment>
        <translation>%1 Stellen Sie die Jumper für jede Optionsgruppe ein — die Einstellungen sind für jeden Port gleich; dieses Programm zeigt die Einrichtung nur einmal, Sie müssen sie aber für jede Optionsgruppe Ihres Geräts vornehmen.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <extracomment>%1 is the card, %2 the File menu&apos;s entry &quot;Display %1 Cards Installed&quot;.</extracomment>
        <translation>Eine Liste der installierten %1-Karten erhalten Sie mit „%2“ im Menü Datei.</translation>
    </message>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Anleitung zum Einstellprogramm</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>So benutzen Sie dieses Programm</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <translation>Es gibt mehrere Wege zu technischer Unterstützung. Der erste und schnellste ist, die entsprechenden Abschnitte des Handbuchs zu lesen. Manche Fragen erfordern jedoch persönliche Hilfe, und %1 steht bereit, diese Hilfe zu leisten. Sie erreichen uns %2 mit allen Fragen zu Ihrem Produkt.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation>Damit wir Ihnen so gut und schnell wie möglich helfen können, sitzen Sie bitte bei Ihrem Anruf am Computer und halten Sie das Produkthandbuch von %1 und die Software-Master-CD bereit.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <translation>Installierte %1-Karten</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Keine Karte gefunden</translation>
    </message>
    <message>
        <source>The driver reported %1 cards; only the first %2 were asked for.</source>
        <translation>Der Treiber meldete %1 Karten; nur die ersten %2 wurden abgefragt.</translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation>Fehler: Die Kalibrierung hat begonnen, aber OnGetCalibString ist nicht zugewiesen.</translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation>OnGetCalibString nicht zugewiesen</translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Totalausfall des A/D-Wandlers. Die Karte ist vielleicht nicht eingebaut oder an einer anderen Basisadresse installiert.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Totalausfall des A/D-Wandlers</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>%1: cannot use the card&apos;s translation: %2</source>
        <translation>%1: Die Übersetzung der Karte kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>it leads out of the card&apos;s folder</source>
        <translation>sie führt aus dem Ordner der Karte hinaus</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB</source>
        <translation>sie ist größer als %1 KiB</translation>
    </message>
    <message>
        <source>it is not a Qt translation file (.qm)</source>
        <translation>sie ist keine Qt-Übersetzungsdatei (.qm)</translation>
    </message>
</context>
</TS>
