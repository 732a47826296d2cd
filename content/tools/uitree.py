"""Helpers the content generators share to write scene and template trees: rect transforms, objects,
texts, references to objects and components, and JSON files."""
import json


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), scale=None, stretch=False):
    r = {"anchorMin": [0, 0] if stretch else list(anchor), "anchorMax": [1, 1] if stretch else list(anchor),
         "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": [0, 0] if stretch else list(size)}
    if scale is not None: r["localScale"] = [scale, scale, 1]
    return r

def node(name, r=None, comps=None, children=None, active=True):
    o = {"name": name, "layer": "UI"}
    if not active: o["active"] = False
    if r: o["rect"] = r
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def text(value, size=32, align="MiddleCenter", colour=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": list(colour),
                                       "raycastTarget": False}}

def ref(path, component=None):
    return {"ref": path, "component": component} if component else path

def write_json(path, data, indent=1):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=indent, ensure_ascii=False) + "\n")
