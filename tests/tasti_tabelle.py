"""The keys of the tables' table, on US and Italian layouts, shared by the real-desktop
checks of X and of Wine."""

# (layout, keys pressed, the table button that has the focus after them, what it checks)
TABLE_KEYS = [
    ("us", ["shift+3"], "13", "US: Shift+3 moves to 13"),
    ("us", ["KP_End"], "11", "US: keypad 1 with NumLock off moves to 11"),
    ("us", ["KP_Multiply"], "20", "US: keypad * moves to 20"),
    ("it", ["shift+5"], "15", "Italian: Shift+5 (%) moves to 15"),
    ("it", ["sterling"], "13", "Italian: Shift+3 (£) moves to 13"),
    ("it", ["asterisk"], "13", "Italian: the * over + is no key of the tables"),
    ("it", ["Caps_Lock", "4", "Caps_Lock"], "14", "Italian: Caps Lock+4 moves to 14"),
]
