#!/usr/bin/env python3
"""Writes content/scenes/Lobby.json: tabs of game buttons that ask for a game as the host would."""
import json, pathlib

TABS = [
    ("Slots", ["zudyakrage", "zudqrvcrownmints", "zudhalvenorcoinwhirl"]),
    ("Roulette", ["zudeuroroulettepro", "zudamberjetroulette", "zudamericanroulette", "zudslidereuroroulette",
                  "zudminislidereuroroulette"]),
    ("Blackjack", ["zudvelvetblackjackprosp", "zudmhvelvetblackjack", "zudblackjackpro", "zudsliderblackjack"]),
]

def rect(anchor, pos, size):
    return {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}

def label(text):
    return {"name": "Label", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Text", "fields": {"text": text, "fontSize": 36, "raycastTarget": False}}]}

def button(name, pos, text, method, arg):
    return {"name": name, "layer": "UI", "rect": rect([0.5, 1], pos, [600, 110]),
            "components": [{"type": "Image", "fields": {"color": [0.2, 0.2, 0.25, 1]}},
                           {"type": "Button", "fields": {"onClick": [
                               {"target": "Lobby", "component": "Lobby", "method": method, "arg": arg}]}}],
            "children": [label(text)]}

tabs, pages, options = [], [], []
for i, (title, games) in enumerate(TABS):
    tabs.append(button(title + "Tab", [-360 + 360 * i, -80], title, "ClickTabOption", i))
    tabs[-1]["rect"]["sizeDelta"] = [340, 110]
    page = {"name": title, "layer": "UI", "active": i == 0,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -200], "anchoredPosition": [0, -100]},
            "children": [button(g, [0, -100 - 140 * k], g, "LoadGame", g) for k, g in enumerate(games)]}
    pages.append(page)
    options.append({"OptionWindow": "Canvas/Pages/" + title, "TabButton": "Canvas/Tabs/" + title + "Tab"})

scene = {"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "layer": "UI",
     "components": [{"type": "Canvas"},
                    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                        "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}}],
     "children": [
         {"name": "Loading", "layer": "UI", "components": [{"type": "Text", "fields": {"text": "Loading"}}]},
         {"name": "Tabs", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "children": tabs},
         {"name": "Pages", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "children": pages},
     ]},
    {"name": "Lobby", "components": [{"type": "Lobby", "fields": {
        "parentObject": "Canvas/Loading", "cameraColor": [0, 0, 0, 1], "options": options}}]},
]}
out = pathlib.Path(__file__).resolve().parent.parent / "scenes" / "Lobby.json"
out.write_text(json.dumps(scene, indent=1) + "\n")
print(out)
