#!/usr/bin/python3
"""Writes a pseudo-translation of a Qt Linguist file: every text wrapped in the markers « and ».

    pseudo_translate.py INPUT.ts OUTPUT.ts

Any text a window shows without the markers never went through the translation system. The
translations of INPUT.ts are ignored; only its source texts count."""
import sys
import xml.etree.ElementTree as ET

OPEN, CLOSE = "\u00ab", "\u00bb"


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tree = ET.parse(sys.argv[1])
    root = tree.getroot()
    root.set("language", "en_XA")
    root.attrib.pop("sourcelanguage", None)
    for context in root.iter("context"):
        for message in list(context.iter("message")):
            translation = message.find("translation")
            if translation is None:
                translation = ET.SubElement(message, "translation")
            if translation.get("type") in ("obsolete", "vanished"):
                context.remove(message)
                continue
            translation.attrib.pop("type", None)
            translation.text = OPEN + (message.findtext("source") or "") + CLOSE
    tree.write(sys.argv[2], encoding="utf-8", xml_declaration=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
