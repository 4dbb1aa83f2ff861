"""Templates of the purchase windows and the shop's purchase groups.

Run from the repository root: python3 tools/content_iap.py
It writes content/ui/Win_IAPWaitWindow.prefab.json and
Win_NotAdsWindow.prefab.json, and fills the shop's "IAP" and "NoAds" groups
(content/ui/Win_ShopWindow.prefab.json) from its time-warp group."""

import copy
import json
import os

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")
DARK = "#2B2D42FF"


def rect(amin, amax, pivot, pos, size):
    return {"anchorMin": amin, "anchorMax": amax, "pivot": pivot, "pos": pos, "size": size}


def text(name, r, value, size, align="MiddleCenter", color=DARK, key=True, wrap=True):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
              "wrap": wrap, "bestFit": True, "raycastTarget": False}]
    if key:
        comps.append({"type": "LangProxy"})
    return {"name": name, "rect": r, "components": comps}


def image(name, r, sprite, color="#FFFFFFFF", sliced=False):
    comp = {"type": "Image", "sprite": "Atlas/UI/" + sprite, "color": color, "raycastTarget": False}
    if sliced:
        comp["imageType"] = "Sliced"
    else:
        comp["preserveAspect"] = True
    return {"name": name, "rect": r, "components": [comp]}


def buy_button(name, r, label="txtCount", text_value=""):
    return {"use": "ui/Prefab/ButtonPrimary", "name": name, "rect": r,
            "overrides": {"Label": {"name": label, "components": [{"type": "Text", "text": text_value}]}}}


def centered(w, h, x=0, y=0):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, y], [w, h])


def offer(name, desc, with_time):
    """One ad-removal offer row: icon, description, buy button, (time)."""
    bg_children = [
        {"name": "bg", "rect": rect([0, 0.5], [0, 0.5], [0, 0.5], [14, 0], [124, 124]),
         "components": [{"type": "Image", "sprite": "Atlas/UI/kit_round", "color": "#3B4A6BFF",
                         "raycastTarget": False, "imageType": "Sliced"}],
         "children": [image("icon", centered(96, 96), "ads06")]},
        text("txtDesc", rect([0, 0.5], [0, 0.5], [0, 0.5], [152, 0], [266, 110]), desc, 32, "MiddleLeft"),
        buy_button("btnBuy", rect([1, 0.5], [1, 0.5], [1, 0.5], [-14, 0], [200, 104])),
    ]
    if with_time:
        bg_children.append(text("txtTime", rect([0, 0.5], [1, 0.5], [0, 0.5], [152, 0], [-180, 110]), "", 32,
                                "MiddleLeft", "#2A64C4FF", key=False))
    return {"name": name, "rect": rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 150]),
            "components": [{"type": "LayoutElement", "preferredHeight": 150}],
            "children": [{"name": "BG", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                          "components": [{"type": "Image", "sprite": "Atlas/UI/kit_round", "color": "#FFFFFFFF",
                                          "raycastTarget": False, "imageType": "Sliced"}],
                          "children": bg_children}]}


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def shop_groups(shop):
    groups = find(shop, "groups")
    warp = find(groups, "TimeWarp")
    iap = copy.deepcopy(warp)
    iap["name"] = "IAP"
    iap["active"] = False
    find(iap, "title")["children"][0]["components"][0]["text"] = "Diamonds"
    bg = find(find(iap, "item"), "BG")
    bg["children"] = [c for c in bg["children"] if c["name"] != "coin"]
    btn = find(bg, "btnBuy")
    btn["children"] = [c for c in btn["children"] if c["name"] != "icon"]
    btn["overrides"]["Label"]["rect"]["pos"] = [0, 4]
    btn["overrides"]["Label"]["rect"]["size"] = [-24, -8]
    find(bg, "txtCount")["rect"]["pos"] = [152, 0]
    noads = copy.deepcopy(warp)
    noads["name"] = "NoAds"
    noads["active"] = False
    find(noads, "title")["children"][0]["components"][0]["text"] = "Remove Ads"
    find(noads, "plane")["children"] = [offer("noads", "Remove Ads", False),
                                        offer("noadsplus", "Remove all ads forever", False),
                                        offer("limitnotads", "No ads for 7 days", True)]
    groups["children"] = [iap if c["name"] == "IAP" else noads if c["name"] == "NoAds" else c
                          for c in groups["children"]]


def window(name, root_children, modal=True):
    return {"name": name, "rect": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            "components": [{"type": "CanvasGroup"},
                           {"type": "WindowInfo", "windowType": "Modal" if modal else "Normal",
                            "openAnimType": "ScaleAndAlpha", "closeAnimType": "ScaleAndAlpha",
                            "animTime": 0.3, "mask": True},
                           {"type": name}],
            "children": root_children}


def wait_window():
    bg = {"use": "ui/Prefab/Panel", "name": "BG", "rect": centered(620, 460), "children": [
        {"use": "ui/Prefab/TitleBar", "name": "Title",
         "overrides": {"Title": {"components": [{"type": "LangProxy", "key": "Purchase"}]}}},
        text("txtDesc", centered(540, 200, 0, 10), "Waiting...", 36),
        buy_button("btnClose", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 40], [300, 104]), "Text", "OK"),
    ]}
    return window("IAPWaitWindow", [bg])


def not_ads_window():
    plane = {"name": "plane", "rect": rect([0, 1], [1, 1], [0.5, 1], [0, -176], [-40, 320]),
             "components": [{"type": "VerticalLayoutGroup", "spacing": 16, "childControlWidth": True,
                             "childForceExpandWidth": True}],
             "children": [offer("noadsplus", "Remove all ads forever", False),
                          offer("limitnotads", "No ads for 7 days", False)]}
    bg = {"use": "ui/Prefab/Panel", "name": "BG", "rect": centered(680, 560), "children": [
        {"use": "ui/Prefab/TitleBar", "name": "Title",
         "overrides": {"Title": {"components": [{"type": "LangProxy", "key": "Remove Ads"}]}}},
        {"use": "ui/Prefab/CloseButton", "name": "btnClose",
         "rect": rect([1, 1], [1, 1], [1, 1], [-20, -64], [96, 96])},
        plane,
    ]}
    root = {"name": "Root", "rect": centered(680, 560), "children": [bg]}
    return window("NotAdsWindow", [root])


def write(name, doc):
    with open(os.path.join(UI, name), "w", encoding="utf-8") as fh:
        json.dump(doc, fh, indent=2, ensure_ascii=False)
        fh.write("\n")


def main():
    path = os.path.join(UI, "Win_ShopWindow.prefab.json")
    with open(path, encoding="utf-8") as fh:
        shop = json.load(fh)
    shop_groups(shop)
    write("Win_ShopWindow.prefab.json", shop)
    write("Win_IAPWaitWindow.prefab.json", wait_window())
    write("Win_NotAdsWindow.prefab.json", not_ads_window())


if __name__ == "__main__":
    main()
