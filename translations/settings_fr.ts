<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>CardFile</name>
    <message>
        <source>%1: cannot read the card file: %2</source>
        <translation>%1 : impossible de lire le fichier de la carte : %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: the card shows no photograph: expected a board image (TBoardImage) with a Picture</source>
        <translation>%1 : la carte ne montre aucune photographie : une image de carte (TBoardImage) avec un Picture est attendue</translation>
    </message>
</context>
<context>
    <name>CardLimits</name>
    <message>
        <source>more than %1 highlight rings in one card</source>
        <translation>plus de %1 anneaux de repérage dans une carte</translation>
    </message>
    <message>
        <source>more than %1 pictures in one card</source>
        <translation>plus de %1 images dans une carte</translation>
    </message>
    <message>
        <source>more than %1 menu entries in one card</source>
        <translation>plus de %1 entrées de menu dans une carte</translation>
    </message>
    <message>
        <source>%1 is %2 or more; at most %3 pixels</source>
        <translation>%1 vaut %2 ou plus ; au plus %3 pixels</translation>
    </message>
    <message>
        <source>%1 is %2; at most %3 pixels</source>
        <translation>%1 vaut %2 ; au plus %3 pixels</translation>
    </message>
    <message>
        <source>the program gives this name to a component of its own; expected another name</source>
        <translation>le programme donne ce nom à un composant qui lui est propre ; un autre nom est attendu</translation>
    </message>
    <message>
        <source>the window&apos;s client area is %1 x %2 pixels; at least 1 x 1</source>
        <translation>la zone cliente de la fenêtre mesure %1 x %2 pixels ; au moins 1 x 1</translation>
    </message>
    <message>
        <source>%1 items in the list; at most %2</source>
        <translation>%1 éléments dans la liste ; au plus %2</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; at most %3</source>
        <translation>%1 compte %2 caractères ; au plus %3</translation>
    </message>
    <message>
        <source>the card&apos;s pictures, rings and windows would hold %1 MiB of pixels; at most %2 MiB</source>
        <translation>les images, anneaux et fenêtres de la carte occuperaient %1 Mio de pixels ; au plus %2 Mio</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Helps you set up the Kelvane TQ-SERIO-X PC/104 I/O card.</source>
        <translation>Vous aide à configurer la carte d&apos;E/S PC/104 Kelvane TQ-SERIO-X.</translation>
    </message>
    <message>
        <source>%1 (ignored)</source>
        <translation>%1 (ignoré)</translation>
    </message>
    <message>
        <source>Start as usual, save a PNG of every visible window once start-up is complete, and exit.</source>
        <translation>Démarrer comme d&apos;habitude, enregistrer un PNG de chaque fenêtre visible une fois le démarrage terminé, puis quitter.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>Show the card that the form file FILE describes instead of the TQ-SERIO-X; its photograph lies beside it.</source>
        <translation>Afficher, au lieu de la TQ-SERIO-X, la carte que décrit le fichier de formulaire FICHIER ; sa photographie se trouve à côté.</translation>
    </message>
    <message>
        <source>Write the card&apos;s setup sheet, one page of PDF, to FILE and exit without showing a window.</source>
        <translation>Écrire la fiche de configuration de la carte, une page PDF, dans FICHIER et quitter sans afficher de fenêtre.</translation>
    </message>
    <message>
        <source>With --sheet: the stack position N of the card&apos;s list (&quot;Position 1&quot; is 1); the list&apos;s first item when not given.</source>
        <translation>Avec --sheet : la position dans la pile N de la liste de la carte (« Position 1 » vaut 1) ; sans elle, le premier élément de la liste.</translation>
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
        <translation>%1 n&apos;est pas affiché : personne ne peut y répondre sous %2</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>Settings needs a graphical display: start it from a desktop session, or run `xvfb-run tq-serio-x-settings` (package xvfb), or set QT_QPA_PLATFORM=offscreen.</source>
        <translation>Settings a besoin d&apos;un affichage graphique : lancez-le depuis une session de bureau, ou avec `xvfb-run tq-serio-x-settings` (paquet xvfb), ou définissez QT_QPA_PLATFORM=offscreen.</translation>
    </message>
    <message>
        <source>Settings needs a graphical display (the display &quot;%1&quot; does not open): start it from a desktop session, or run `xvfb-run tq-serio-x-settings` (package xvfb), or set QT_QPA_PLATFORM=offscreen.</source>
        <translation>Settings a besoin d&apos;un affichage graphique (l&apos;affichage « %1 » ne s&apos;ouvre pas) : lancez-le depuis une session de bureau, ou avec `xvfb-run tq-serio-x-settings` (paquet xvfb), ou définissez QT_QPA_PLATFORM=offscreen.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>no display platform &quot;%1&quot;; the ones there are: %2.</source>
        <translation>aucune plateforme d&apos;affichage « %1 » ; celles qui existent : %2.</translation>
    </message>
    <message>
        <source>QT_SCALE_FACTOR=%1 is ignored: a scale factor is a number from %2 to %3</source>
        <translation>QT_SCALE_FACTOR=%1 est ignoré : un facteur d&apos;échelle est un nombre de %2 à %3</translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>start-up did not complete within 20 seconds; the screenshot shows the windows as they are</source>
        <translation>le démarrage ne s&apos;est pas achevé en 20 secondes ; la capture montre les fenêtres telles qu&apos;elles sont</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--position is used with --sheet only (ignored)</source>
        <translation>--position ne s&apos;emploie qu&apos;avec --sheet (ignoré)</translation>
    </message>
    <message>
        <source>on Wayland without XWayland the compositor places every window; popups open where it puts them and stay until closed</source>
        <translation>sous Wayland sans XWayland, le compositeur place chaque fenêtre ; les fenêtres contextuelles s&apos;ouvrent là où il les met et restent ouvertes jusqu&apos;à leur fermeture</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>information</source>
        <translation>information</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>calibrage</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>réglage</translation>
    </message>
    <message>
        <source>%1 Setup Sheet</source>
        <translation>Fiche de configuration %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date : %1</translation>
    </message>
    <message>
        <source>Stack position</source>
        <translation>Position dans la pile</translation>
    </message>
    <message>
        <source>(none chosen)</source>
        <translation>(aucune choisie)</translation>
    </message>
    <message>
        <source>Set the DIP switch as drawn: %1.
The ON side is marked; the switches are numbered as on the card.</source>
        <translation>Réglez le commutateur DIP comme dessiné : %1.
Le côté ON est marqué ; les interrupteurs sont numérotés comme sur la carte.</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it exists and is not a regular file</source>
        <translation>il existe et n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the page could not be drawn</source>
        <translation>la page n&apos;a pas pu être dessinée</translation>
    </message>
</context>
<context>
    <name>SetupSheetCommands</name>
    <message>
        <source>Save Setup Sheet as PDF</source>
        <translation>Enregistrer la fiche de configuration en PDF</translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Imprimer la fiche de configuration</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The setup sheet could not be saved as %1: %2</source>
        <translation>La fiche de configuration n&apos;a pas pu être enregistrée sous %1 : %2</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed on %1.</source>
        <translation>La fiche de configuration n&apos;a pas pu être imprimée sur %1.</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed: %1</source>
        <translation>La fiche de configuration n&apos;a pas pu être imprimée : %1</translation>
    </message>
</context>
<context>
    <name>SheetOption</name>
    <message>
        <source>it has no numbered positions</source>
        <translation>elle n&apos;a aucune position numérotée</translation>
    </message>
    <message>
        <source>it has %1</source>
        <translation>elle a %1</translation>
    </message>
    <message>
        <source>--position %1: the card&apos;s list has no such position (%2)</source>
        <translation>--position %1 : la liste de la carte n&apos;a pas cette position (%2)</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Réglages</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Calibrage</translation>
    </message>
    <message>
        <source>%1 has already been assigned to %2.</source>
        <translation>%1 est déjà attribué à %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>%1&apos;s RadioPanel property changed. Synchronize linked component %2?</source>
        <translation>La propriété RadioPanel de %1 a changé. Synchroniser le composant lié %2 ?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
</context>
<context>
    <name>TDipSwitch</name>
    <message>
        <source>switch %1 ON</source>
        <translation>interrupteur %1 sur ON</translation>
    </message>
    <message>
        <source>switch %1 OFF</source>
        <translation>interrupteur %1 sur OFF</translation>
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
        <translation>Commutateur DIP</translation>
    </message>
</context>
<context>
    <name>TFormReader</name>
    <message>
        <source>cannot set &apos;%1&apos;</source>
        <translation>impossible de définir &apos;%1&apos;</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has a type that forms cannot hold</source>
        <translation>la propriété &apos;%1&apos; a un type que les formulaires ne peuvent pas contenir</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; is read-only</source>
        <translation>la propriété &apos;%1&apos; est en lecture seule</translation>
    </message>
    <message>
        <source>control character in a picture name</source>
        <translation>caractère de contrôle dans un nom d&apos;image</translation>
    </message>
    <message>
        <source>empty picture name</source>
        <translation>nom d&apos;image vide</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must be a resource (&quot;:/...&quot;) or a file name relative to the form&apos;s folder</source>
        <translation>l&apos;image &apos;%1&apos; doit être une ressource (&quot;:/...&quot;) ou un nom de fichier relatif au dossier du formulaire</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; must not leave the form&apos;s folder</source>
        <translation>l&apos;image &apos;%1&apos; ne doit pas sortir du dossier du formulaire</translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;: expected a regular file</source>
        <translation>impossible de charger l&apos;image &apos;%1&apos; : un fichier ordinaire est attendu</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos; leads out of the form&apos;s folder through a link</source>
        <translation>l&apos;image &apos;%1&apos; sort du dossier du formulaire par un lien</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no picture</source>
        <translation>la propriété &apos;%1&apos; ne contient aucune image</translation>
    </message>
    <message>
        <source>picture &apos;%1&apos;: the form&apos;s pictures would hold %2 MiB of pixels; at most %3 MiB</source>
        <translation>image &apos;%1&apos; : les images du formulaire occuperaient %2 Mio de pixels ; au plus %3 Mio</translation>
    </message>
    <message>
        <source>cannot load picture &apos;%1&apos;</source>
        <translation>impossible de charger l&apos;image &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected an integer for &apos;%1&apos;</source>
        <translation>entier attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>number out of range for &apos;%1&apos; (%2 to %3)</source>
        <translation>nombre hors limites pour &apos;%1&apos; (%2 à %3)</translation>
    </message>
    <message>
        <source>expected True or False for &apos;%1&apos;</source>
        <translation>True ou False attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected a string for &apos;%1&apos;</source>
        <translation>chaîne attendue pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected a list of strings in parentheses for &apos;%1&apos;</source>
        <translation>liste de chaînes entre parenthèses attendue pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected one of %1 for &apos;%2&apos;</source>
        <translation>l&apos;une des valeurs %1 attendue pour &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 has no name in %2</source>
        <translation>%1 n&apos;a pas de nom dans %2</translation>
    </message>
    <message>
        <source>expected a set such as [%1] for &apos;%2&apos;</source>
        <translation>ensemble tel que [%1] attendu pour &apos;%2&apos;</translation>
    </message>
    <message>
        <source>expected one of %1 in the set for &apos;%2&apos;</source>
        <translation>l&apos;une des valeurs %1 attendue dans l&apos;ensemble pour &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; appears twice in the set</source>
        <translation>&apos;%1&apos; figure deux fois dans l&apos;ensemble</translation>
    </message>
    <message>
        <source>unknown colour &apos;%1&apos;</source>
        <translation>couleur inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>colour out of range for &apos;%1&apos; (0 to $00FFFFFF, or a system colour $80000000 to $800000FF)</source>
        <translation>couleur hors limites pour &apos;%1&apos; (0 à $00FFFFFF, ou une couleur système $80000000 à $800000FF)</translation>
    </message>
    <message>
        <source>expected a colour name or number for &apos;%1&apos;</source>
        <translation>nom ou numéro de couleur attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected the name of an event handler for &apos;%1&apos;</source>
        <translation>nom d&apos;un gestionnaire d&apos;événement attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected a component name for &apos;%1&apos;</source>
        <translation>nom de composant attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; would read as no handler</source>
        <translation>le gestionnaire &apos;%1&apos; serait lu comme aucun gestionnaire</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; is not a public slot of the form&apos;s root</source>
        <translation>le gestionnaire &apos;%1&apos; n&apos;est pas un slot public de la racine du formulaire</translation>
    </message>
    <message>
        <source>the handler &apos;%1&apos; does not fit the event: expected a public slot %2</source>
        <translation>le gestionnaire &apos;%1&apos; ne convient pas à l&apos;événement : un slot public %2 est attendu</translation>
    </message>
    <message>
        <source>expected a picture&apos;s file name in quotes for &apos;%1&apos;</source>
        <translation>nom de fichier d&apos;image entre guillemets attendu pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>octet 0x%1</translation>
    </message>
    <message>
        <source>unexpected %1</source>
        <translation>%1 inattendu</translation>
    </message>
    <message>
        <source>expected a name after &apos;.&apos;</source>
        <translation>nom attendu après &apos;.&apos;</translation>
    </message>
    <message>
        <source>expected a number after &apos;-&apos;</source>
        <translation>nombre attendu après &apos;-&apos;</translation>
    </message>
    <message>
        <source>expected hex digits after &apos;$&apos;</source>
        <translation>chiffres hexadécimaux attendus après &apos;$&apos;</translation>
    </message>
    <message>
        <source>invalid number &apos;%1&apos;</source>
        <translation>nombre non valide &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation>chaîne non terminée</translation>
    </message>
    <message>
        <source>control character in a string; write it as #%1</source>
        <translation>caractère de contrôle dans une chaîne ; écrivez-le #%1</translation>
    </message>
    <message>
        <source>invalid UTF-8 in string</source>
        <translation>UTF-8 non valide dans une chaîne</translation>
    </message>
    <message>
        <source>expected a character code after &apos;#&apos;</source>
        <translation>code de caractère attendu après &apos;#&apos;</translation>
    </message>
    <message>
        <source>character code out of range</source>
        <translation>code de caractère hors limites</translation>
    </message>
    <message>
        <source>expected the end of the form after &apos;end&apos;</source>
        <translation>fin du formulaire attendue après &apos;end&apos;</translation>
    </message>
    <message>
        <source>expected &apos;object&apos;</source>
        <translation>&apos;object&apos; attendu</translation>
    </message>
    <message>
        <source>objects nested deeper than %1 levels</source>
        <translation>objets imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>expected a component name after &apos;object&apos;</source>
        <translation>nom de composant attendu après &apos;object&apos;</translation>
    </message>
    <message>
        <source>expected &apos;:&apos; after the component name</source>
        <translation>&apos;:&apos; attendu après le nom du composant</translation>
    </message>
    <message>
        <source>expected a class name after &apos;:&apos;</source>
        <translation>nom de classe attendu après &apos;:&apos;</translation>
    </message>
    <message>
        <source>expected &apos;object&apos; or &apos;end&apos;: properties come before the objects inside</source>
        <translation>&apos;object&apos; ou &apos;end&apos; attendu : les propriétés précèdent les objets contenus</translation>
    </message>
    <message>
        <source>unterminated object &apos;%1&apos;: expected &apos;end&apos;</source>
        <translation>objet &apos;%1&apos; non terminé : &apos;end&apos; attendu</translation>
    </message>
    <message>
        <source>expected a property, &apos;object&apos; or &apos;end&apos;</source>
        <translation>propriété, &apos;object&apos; ou &apos;end&apos; attendu</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a component name: it means no component</source>
        <translation>&apos;%1&apos; ne peut pas être un nom de composant : il signifie aucun composant</translation>
    </message>
    <message>
        <source>expected class %1, found &apos;%2&apos;</source>
        <translation>classe %1 attendue, &apos;%2&apos; trouvé</translation>
    </message>
    <message>
        <source>unknown class &apos;%1&apos;</source>
        <translation>classe inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>duplicate component name &apos;%1&apos;</source>
        <translation>nom de composant en double &apos;%1&apos;</translation>
    </message>
    <message>
        <source>more than %1 objects in one form</source>
        <translation>plus de %1 objets dans un formulaire</translation>
    </message>
    <message>
        <source>control &apos;%1&apos; must be inside a form or a control, not inside &apos;%2&apos;</source>
        <translation>le contrôle &apos;%1&apos; doit se trouver dans un formulaire ou un contrôle, pas dans &apos;%2&apos;</translation>
    </message>
    <message>
        <source>unknown property &apos;%1&apos; of class %2</source>
        <translation>propriété inconnue &apos;%1&apos; de la classe %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is an object: set its properties one by one, as in &apos;%1.Name&apos;</source>
        <translation>&apos;%1&apos; est un objet : définissez ses propriétés une à une, comme dans &apos;%1.Name&apos;</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; holds no object</source>
        <translation>la propriété &apos;%1&apos; ne contient aucun objet</translation>
    </message>
    <message>
        <source>expected &apos;%1.Strings&apos; for a string list</source>
        <translation>&apos;%1.Strings&apos; attendu pour une liste de chaînes</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; has no sub-properties</source>
        <translation>la propriété &apos;%1&apos; n&apos;a pas de sous-propriétés</translation>
    </message>
    <message>
        <source>expected &apos;=&apos; after property name</source>
        <translation>&apos;=&apos; attendu après le nom de propriété</translation>
    </message>
    <message>
        <source>expected a string after &apos;+&apos;</source>
        <translation>chaîne attendue après &apos;+&apos;</translation>
    </message>
    <message>
        <source>expected a name in the set</source>
        <translation>nom attendu dans l&apos;ensemble</translation>
    </message>
    <message>
        <source>expected &apos;,&apos; or &apos;]&apos; in the set</source>
        <translation>&apos;,&apos; ou &apos;]&apos; attendu dans l&apos;ensemble</translation>
    </message>
    <message>
        <source>unterminated list: expected &apos;)&apos;</source>
        <translation>liste non terminée : &apos;)&apos; attendu</translation>
    </message>
    <message>
        <source>expected a string or &apos;)&apos; in the list</source>
        <translation>chaîne ou &apos;)&apos; attendu dans la liste</translation>
    </message>
    <message>
        <source>expected a value after &apos;=&apos;</source>
        <translation>valeur attendue après &apos;=&apos;</translation>
    </message>
    <message>
        <source>unknown event handler &apos;%1&apos;: %2 has no public slot of that name</source>
        <translation>gestionnaire d&apos;événement inconnu &apos;%1&apos; : %2 n&apos;a aucun slot public de ce nom</translation>
    </message>
    <message>
        <source>event handler &apos;%1&apos; does not fit &apos;%2&apos;: expected a public slot %3</source>
        <translation>le gestionnaire d&apos;événement &apos;%1&apos; ne convient pas à &apos;%2&apos; : un slot public %3 est attendu</translation>
    </message>
    <message>
        <source>unknown component &apos;%1&apos;</source>
        <translation>composant inconnu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a %2, but &apos;%3&apos; takes a %4</source>
        <translation>&apos;%1&apos; est un %2, mais &apos;%3&apos; prend un %4</translation>
    </message>
    <message>
        <source>form larger than 1 MiB</source>
        <translation>formulaire de plus de 1 Mio</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Stack position</source>
        <translation>Position dans la pile</translation>
    </message>
    <message>
        <source>Setup</source>
        <extracomment>app/template.form, line 7</extracomment>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>app/template.form, line 22</extracomment>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Save Setup Sheet as PDF...</source>
        <extracomment>app/template.form, line 24</extracomment>
        <translation>Enregistrer la fiche de configuration en PDF...</translation>
    </message>
    <message>
        <source>Print Setup Sheet...</source>
        <extracomment>app/template.form, line 28</extracomment>
        <translation>Imprimer la fiche de configuration...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>app/template.form, line 32</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>app/template.form, line 37</extracomment>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <extracomment>app/template.form, line 39</extracomment>
        <translation>&amp;Mode d&apos;emploi de ce programme</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <extracomment>app/template.form, line 43</extracomment>
        <translation>Assistance &amp;technique</translation>
    </message>
    <message>
        <source>between 8:00 a.m. and 5:00 p.m. Pacific Time at (503) 555-0104</source>
        <extracomment>app/template.form, line 52</extracomment>
        <translation>entre 8 h 00 et 17 h 00, heure du Pacifique, au (503) 555-0104</translation>
    </message>
    <message>
        <source>PCI/104 Connector</source>
        <extracomment>app/template.form, line 72</extracomment>
        <translation>Connecteur PCI/104</translation>
    </message>
    <message>
        <source>PC/104 Connector</source>
        <extracomment>app/template.form, line 81</extracomment>
        <translation>Connecteur PC/104</translation>
    </message>
    <message>
        <source>Header 1</source>
        <extracomment>app/template.form, line 90</extracomment>
        <translation>Barrette 1</translation>
    </message>
    <message>
        <source>Header 2</source>
        <extracomment>app/template.form, line 99</extracomment>
        <translation>Barrette 2</translation>
    </message>
    <message>
        <source>Dip Switches</source>
        <extracomment>app/template.form, line 107</extracomment>
        <translation>Commutateurs DIP</translation>
    </message>
    <message>
        <source>This is the PCI/104 connector for the board</source>
        <extracomment>app/template.form, line 115</extracomment>
        <translation>Ceci est le connecteur PCI/104 de la carte</translation>
    </message>
    <message>
        <source>This is the PC/104 pass through connector. Any signal passing through this connector is ignored by the board.</source>
        <extracomment>app/template.form, line 125</extracomment>
        <translation>Ceci est le connecteur PC/104 traversant. La carte ignore tout signal qui passe par ce connecteur.</translation>
    </message>
    <message>
        <source>This is the connector for Ports A through D on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 135</extracomment>
        <translation>Ceci est le connecteur des ports A à D de la carte. Pour plus d&apos;informations, consultez le manuel.</translation>
    </message>
    <message>
        <source>This is the connector for Ports E through H on the board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 145</extracomment>
        <translation>Ceci est le connecteur des ports E à H de la carte. Pour plus d&apos;informations, consultez le manuel.</translation>
    </message>
    <message>
        <source>The DIP switch MUST be set to reflect the board&apos;s position relative to the processor board. For more information please see the manual.</source>
        <extracomment>app/template.form, line 155</extracomment>
        <translation>Le commutateur DIP DOIT être réglé selon la position dans la pile de la carte par rapport à la carte processeur. Pour plus d&apos;informations, consultez le manuel.</translation>
    </message>
    <message>
        <source>Position 0 (directly on processor board)</source>
        <extracomment>app/template.form, line 177</extracomment>
        <translation>Position 0 (sur la carte processeur)</translation>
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
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation>Afficher les cartes %1 installées</translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <translation>Programme de réglage de la série %1</translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <translation>Programme de réglage %1</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation>Aucune carte de la série %1 trouvée</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Aucune %1 trouvée</translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <extracomment>The help text&apos;s title: %1 is the company, %2 the card.</extracomment>
        <translation>Programme de réglage de la série %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <translation>Programme de réglage %1 %2</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Ce programme vous aide à configurer les cavaliers d&apos;option et les réglages de ce produit. Ayez le produit en main lors de la première utilisation de ce programme.</translation>
    </message>
    <message>
        <source>%1 provide information on configuring jumpers and switches.</source>
        <extracomment>%1 is &quot;Yellow circles&quot;, in bold yellow.</extracomment>
        <translation>%1 renseignent sur le réglage des cavaliers et des commutateurs.</translation>
    </message>
    <message>
        <source>Yellow circles</source>
        <translation>Les cercles jaunes</translation>
    </message>
    <message>
        <source>%1 are informational only. They provide information on standard and optional features of the product family.</source>
        <extracomment>%1 is &quot;Blue circles&quot;, in bold blue.</extracomment>
        <translation>%1 sont purement informatifs. Ils renseignent sur les fonctions standard et optionnelles de la famille de produits.</translation>
    </message>
    <message>
        <source>Blue circles</source>
        <translation>Les cercles bleus</translation>
    </message>
    <message>
        <source>%1 handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the %2 (using the same settings) to configure this program, then perform the %3.</source>
        <extracomment>%1 is &quot;Red circles&quot; in bold red, %2 &quot;setup circles&quot; in yellow, %3 &quot;calibration circles&quot; in red.</extracomment>
        <translation>%1 traitent le calibrage et les réglages qui exigent de piloter réellement le matériel. Relancez ce programme de réglage une fois la carte installée. Refaites les %2 (avec les mêmes réglages) pour configurer ce programme, puis effectuez les %3.</translation>
    </message>
    <message>
        <source>Red circles</source>
        <translation>Les cercles rouges</translation>
    </message>
    <message>
        <source>setup circles</source>
        <translation>cercles de configuration</translation>
    </message>
    <message>
        <source>calibration circles</source>
        <translation>cercles de calibrage</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for %1, %2, and %3. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <extracomment>%1, %2 and %3 are &quot;setup&quot; in yellow, &quot;features&quot; in blue and &quot;calibration&quot; in red.</extracomment>
        <translation>Survolez les cercles de repérage avec la souris pour voir les fenêtres de configuration ou d&apos;information pour %1, %2 et %3. Cliquez sur un cercle pour que sa fenêtre reste à l&apos;écran. Vous pouvez garder à l&apos;écran autant de ces fenêtres que vous le souhaitez.</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>la configuration</translation>
    </message>
    <message>
        <source>features</source>
        <translation>les fonctions</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>le calibrage</translation>
    </message>
    <message>
        <source>%1 Make sure to set the jumpers for each option group — the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <extracomment>%1 is &quot;Note:&quot;, large and bold.</extracomment>
        <translation>%1 Veillez à régler les cavaliers de chaque groupe d&apos;options — les options de configuration de chaque port se règlent de la même façon ; ce programme ne montre la configuration qu&apos;une fois, mais vous devez l&apos;effectuer pour chaque groupe d&apos;options de votre appareil.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Remarque :</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <extracomment>%1 is the card, %2 the File menu&apos;s entry &quot;Display %1 Cards Installed&quot;.</extracomment>
        <translation>Pour voir la liste des cartes %1 installées, cliquez sur « %2 » dans le menu Fichier.</translation>
    </message>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Instructions du programme de réglage</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>Mode d&apos;emploi de ce programme</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Assistance technique</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <translation>Il existe plusieurs moyens d&apos;obtenir une assistance technique. Le premier et le plus rapide est de parcourir les sections du manuel qui vous concernent. Certaines questions demandent toutefois une aide personnelle, et %1 est prêt à vous l&apos;apporter. Vous pouvez nous appeler %2 pour toute question sur votre produit.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation>Pour que nous puissions vous aider au mieux et au plus vite, soyez devant votre ordinateur lors de votre appel, avec le manuel du produit %1 et le CD Software Master à portée de main.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <translation>Cartes %1 installées</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Aucune carte trouvée</translation>
    </message>
    <message>
        <source>The driver reported %1 cards; only the first %2 were asked for.</source>
        <translation>Le pilote a signalé %1 cartes ; seules les %2 premières ont été interrogées.</translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation>Erreur : le calibrage a commencé, mais OnGetCalibString n&apos;est pas attribué.</translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation>OnGetCalibString non attribué</translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Panne totale du convertisseur A/N. La carte n&apos;est peut-être pas installée, ou elle l&apos;est à une autre adresse de base.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Panne totale du convertisseur A/N</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canal %1</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>%1: cannot use the card&apos;s translation: %2</source>
        <translation>%1 : impossible d&apos;utiliser la traduction de la carte : %2</translation>
    </message>
    <message>
        <source>it leads out of the card&apos;s folder</source>
        <translation>elle sort du dossier de la carte</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB</source>
        <translation>elle dépasse %1 Kio</translation>
    </message>
    <message>
        <source>it is not a Qt translation file (.qm)</source>
        <translation>ce n&apos;est pas un fichier de traduction Qt (.qm)</translation>
    </message>
</context>
</TS>
