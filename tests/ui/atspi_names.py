#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the window's accessible tree over AT-SPI, from outside the process,
and checks what a screen reader would announce for the fields and arrows."""
import sys
import time

import pyatspi

TITLE = "Program do obliczania ilosci rezerwy do refermentacji. 2.1"
EXPECTED = {
    "Gęstosci brzeczki w °Blg, nastawnej": "text",
    "Gęstosc rezerwy, °Blg": "text",
    "Do rezerwy trzeba dodac, g cukru": "text",
    "zwiększ Temperatura, °C": "push button",
    "zmniejsz Objętosc, dm3": "push button",
    "Oblicz": "push button",
}


def walk(node, found):
    try:
        found.setdefault(node.name, set()).add(node.getRoleName())
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:  # a node that vanished while being read
        pass


def main():
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for frame in app:
                if frame is not None and frame.name == TITLE:
                    found = {}
                    walk(frame, found)
                    missing = [f"{name!r} as {role}" for name, role in EXPECTED.items()
                               if role not in found.get(name, set())]
                    fields = [n for n, roles in found.items() if "text" in roles and n]
                    if missing:
                        print("FAIL: not announced:", ", ".join(missing))
                        return 1
                    if len(fields) < 18:
                        print(f"FAIL: only {len(fields)} named fields: {fields}")
                        return 1
                    print(f"AT-SPI: {len(fields)} named fields, arrows and buttons as expected")
                    return 0
        time.sleep(0.3)
    print("FAIL: the window never appeared on the accessibility bus")
    return 1


sys.exit(main())
