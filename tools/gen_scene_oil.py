"""The oil field's templates, for tools/gen-scene.

    Factory/factory_oil_<look>     the field: ground, roads, seal, rock
                                   blocks, routes, tanker, car
    Floor/Floor_Oil_L, Floor_Oil_R a well (odd floors on the left road,
                                   even ones on the right)
    Product/OilTank_<1..10>        the barrel of each product
    Particles/block, DigPlane, FX_Dig_2_1 .. FX_Dig_2_3

Wells stand in a row that recedes from the camera, between two roads; the
car drives up the left road and back down the right one, and unloads into
the tanker at the front. The seal is the dark ground over what is not dug
yet: its far end is fixed and it shortens towards the back as levels
complete. The numbers the code uses (well spacing 2.63 from z = 14.4, the
wells' x, the route stops at x = -2 and 3.66, the seal's scale and the
tanker's drive) are repeated here; `build(h)` gets gen-scene's builders.
"""

import math

# The wells' places as the floor view puts them (in "Floors" space).
WELL_STEP = 2.63
WELL_SPAWN = (-0.5, -2.95, 14.4)
WELL_OFFSET_X = 2.4
# "Floors" sits this far forward so that a well is uncovered by the seal
# once its dig level completes.
FLOORS_Z = -6.7
GROUND_Y = -2.95
ROAD_X = (-2.0, 3.66)
SEAL_SCALE = (5.776841, 1.184, 31.7)
SEAL_FAR_Z = 6.229 + 31.7  # the seal's far end: its near end is startZ + its length
SEAL_X = 0.83
# The dig panel's anchor on the middle line of the camera's sideways travel
# (x from -1.5 to 1.5: it swings to the side of the next well to open): the
# panel is 520 of 750 pixels wide, and anchored on the seal's middle it ran
# off the right edge while the camera stood on the left.
PANEL_SHIFT_X = -SEAL_X
# The wells' floor panels: their lane's distance from the well (outwards),
# the canvas scaler's reference (larger is smaller on screen) and the unlock
# button's offset from the panel's point in reference pixels (inwards, down).
# The camera swings between x = -1.5 and 1.5, left of the field's middle
# (0.83): the right lane keeps closer to its wells so that its panels stay
# on the screen while the camera stands on the left.
PANEL_LANE_X = (1.8, 0.9)  # left, right
PANEL_Z = 2.0
PANEL_REFERENCE = (1300, 2312)
UNLOCK_POS_PX = (0, -6)
# The oil field's dig panel holds only the dig button (no diggers to hire or
# count): its board is cut to the button's size, drawn a little smaller than
# an upright factory's, and it floats higher and further back than the
# seal's edge, clear of the unlock button of the well dug last.
DIG_PANEL_SIZE = (178, 140)
DIG_PANEL_REFERENCE = (900, 1601)
DIG_PANEL_LIFT = (1.5, 1.2)  # up, back
TANKER_WAIT = (0.9189997, -3.042999, 5.487)
BARREL_H = 0.1578  # one layer of barrels
CAR_SLOTS = 6
BARREL_SCALE = 1.8

# The barrel of each product: its paint.
BARREL_COLOURS = ["#F0483E", "#3D8BFD", "#3CC65A", "#FFC800", "#9B5DE5", "#FF7100", "#20C9B0", "#FF6FB1",
                  "#5B6577", "#2B2D42"]
# The rock layers, top first (the sparks take the same colours).
ROCK = ["#EBCF7B", "#F2BE93", "#F1A687", "#F08674", "#2D2827"]


def well_pos(index):
    """Floor index 0..9 -> its place in the factory (Floors offset applied)."""
    x, y, z = WELL_SPAWN
    if index % 2:
        x += WELL_OFFSET_X
    if index > 4:
        z += 3.5
    if index > 5:
        z += 0.5
    z += index * WELL_STEP
    return (x, y, z + FLOORS_Z)


def build(h):
    """Every oil template as {content path: tree}."""
    files = {}
    for look in h.LOOKS:
        files["Factory/factory_oil_%s.prefab.json" % look] = oil_factory(h, look)
    files["Floor/Floor_Oil_L.prefab.json"] = oil_floor(h, "L")
    files["Floor/Floor_Oil_R.prefab.json"] = oil_floor(h, "R")
    for pid in range(1, 11):
        files["Product/OilTank_%d.prefab.json" % pid] = barrel(h, pid)
    files["Particles/block.prefab.json"] = block_sparks(h)
    files["Particles/DigPlane.prefab.json"] = dig_plane(h)
    for i, colour in enumerate(["#C8A27A", "#9C6B3F", "#6E5A4A"]):
        files["Particles/FX_Dig_2_%d.prefab.json" % (i + 1)] = dig_dust(h, "FX_Dig_2_%d" % (i + 1), colour)
    return files


# ---------------------------------------------------------------------------
# Barrels and effects
# ---------------------------------------------------------------------------

def barrel(h, pid):
    c = BARREL_COLOURS[pid - 1]
    return h.group("OilTank_%d" % pid, [
        h.cyl("body", (0, BARREL_H / 2, 0), 0.13, BARREL_H * 0.96, c),
        h.cyl("bandLow", (0, BARREL_H * 0.3, 0), 0.135, 0.014, h.shade(c, -0.3)),
        h.cyl("bandHigh", (0, BARREL_H * 0.7, 0), 0.135, 0.014, h.shade(c, -0.3)),
        h.cyl("lid", (0, BARREL_H * 0.98, 0), 0.1, 0.01, h.STEEL_LIGHT),
    ])


def block_sparks(h):
    """The grinding spark under a drill bit; "Sparks" takes the rock's colour."""
    return h.node("block", rot=(-90, 0, 0), comps=[
        h.particles("#FFE27A", loop=True, emissionRate=30, burst=0, duration=1, startSpeed=1.6, startSize=0.05,
                    startLifetime=0.35, gravityModifier=0.6, coneAngle=70, maxParticles=30)], children=[
        h.node("Sparks", comps=[h.particles(ROCK[0], loop=True, emissionRate=24, burst=0, duration=1, startSpeed=1.2,
                                            startSize=0.08, startLifetime=0.5, gravityModifier=1.0, coneAngle=80,
                                            maxParticles=30)])])


def dig_plane(h):
    """The seal's break: a little wall of seal chunks that drop away, a calm
    fog and a burst of stones."""
    pieces = []
    n = 0
    for row in range(3):
        for col in range(4):
            x = -1.7 + col * 1.13 + (0.3 if row % 2 else 0)
            y = 0.2 + row * 0.36
            pieces.append(h.node("seal%d" % n, pos=(x, y, 0), rot=(0, 8 * ((n % 3) - 1), 4 * ((n % 2) * 2 - 1)),
                                 comps=[h.shape("Box", "#5A3A22" if row % 2 else "#6E4A2E"),
                                        {"type": "Rigidbody", "isKinematic": True, "useGravity": True}],
                                 scale=(1.0, 0.32, 0.4)))
            n += 1
    fog = h.node("FogCalm", pos=(0, 0.3, 0), rot=(-90, 0, 0), comps=[
        h.particles("#D8CBB8", duration=1.2, burst=20, startSpeed=0.6, startSize=0.5, startLifetime=1.4,
                    gravityModifier=-0.05, coneAngle=80, maxParticles=30)])
    stones = h.node("stones", rot=(-90, 0, 0), comps=[
        h.particles("#7E4A1E", burst=14, startSpeed=2.6, startSize=0.12, startLifetime=0.8, gravityModifier=1.2,
                    coneAngle=50, maxParticles=40)])
    return h.group("DigPlane", pieces + [fog, stones], pos=(SEAL_X, GROUND_Y, 0),
                   comps=[{"type": "DigPlaneProxy"}])


def dig_dust(h, name, colour):
    return h.node(name, rot=(-90, 0, 0), comps=[
        h.particles(colour, burst=18, startSpeed=1.4, startSize=0.14, startLifetime=0.7, gravityModifier=0.8,
                    coneAngle=60, maxParticles=24)])


# ---------------------------------------------------------------------------
# A well
# ---------------------------------------------------------------------------

def derrick(h):
    """The drilling rig: a lattice tower and, first, the spinning head with
    the bit (tagged "Bit") and the point where the rock's sparks fly."""
    head = h.node("head", pos=(0, 0.72, 0), comps=[
        h.animator([{"name": "Spin", "length": 1, "loop": True}], []),
        {"type": "RotateProxy", "speed": [0, 360, 0]}], children=[
        h.cyl("shaft", (0, 0.35, 0), 0.06, 0.7, h.STEEL_LIGHT),
        h.cyl("collar", (0, 0.1, 0), 0.14, 0.06, h.GOLD),
        dict(h.node("bit", pos=(0, -0.04, 0), comps=[
            h.shape("Cylinder", h.STEEL_DARK),
            {"type": "BoxCollider", "size": [1.2, 1.2, 1.2]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False}], scale=(0.1, 0.07, 0.1)), tag="Bit"),
        h.node("Spark", pos=(0, -0.08, 0)),
    ])
    legs = []
    for i, (x, z) in enumerate([(-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22)]):
        legs.append(h.box("leg%d" % i, (x * 0.7, 0.75, z * 0.7), (0.04, 1.5, 0.04), "#E3E6EB",
                          rot=(z * 12, 0, -x * 12)))
    rungs = [h.box("rung%d" % i, (0, 0.35 + i * 0.4, 0), (0.34 - i * 0.06, 0.03, 0.34 - i * 0.06), "#F0483E")
             for i in range(3)]
    top = h.box("crown", (0, 1.52, 0), (0.2, 0.08, 0.2), "#F0483E")
    base = h.box("floor", (0, 0.04, 0), (0.62, 0.08, 0.62), h.STEEL)
    return h.group("drilling", [head] + legs + rungs + [top, base], comps=[
        h.animator([{"name": "Idle", "length": 1, "loop": True}, {"name": "DrillingDown", "length": 3},
                    {"name": "DrillingUp", "length": 1}], [{"from": "DrillingUp", "to": "Idle", "onEnd": True}])])


def pumpjack(h, scale, colour, name="pump", animated_children=True):
    """A nodding pump: the beam's head bobs while "Pump" plays."""
    s = scale
    head = h.group("beam", [
        h.box("bar", (0, 0, 0), (0.9 * s, 0.07 * s, 0.1 * s), colour),
        h.box("horse", (0.47 * s, -0.08 * s, 0), (0.12 * s, 0.26 * s, 0.12 * s), colour),
        h.box("weight", (-0.42 * s, -0.1 * s, 0), (0.16 * s, 0.18 * s, 0.16 * s), h.STEEL_DARK),
    ], pos=(0, 0.78 * s, 0), comps=[{"type": "StateMotion", "state": "Pump", "fromPos": [0, 0.78 * s, 0],
                                     "toPos": [0, 0.7 * s, 0], "pingPong": True, "easeOut": False}])
    wheel = h.node("wheel", pos=(-0.32 * s, 0.32 * s, -0.12 * s), comps=[{"type": "RotateProxy", "speed": [0, 0, 180]}],
                   children=[h.box("crank", (0, 0, 0), (0.3 * s, 0.06 * s, 0.04 * s), h.STEEL_DARK)])
    parts = [
        h.box("pad", (0, 0.04 * s, 0), (1.1 * s, 0.08 * s, 0.5 * s), h.STEEL_DARK),
        h.box("postA", (0, 0.4 * s, -0.1 * s), (0.06 * s, 0.75 * s, 0.06 * s), h.STEEL),
        h.box("postB", (0, 0.4 * s, 0.1 * s), (0.06 * s, 0.75 * s, 0.06 * s), h.STEEL),
        h.cyl("wellhead", (0.47 * s, 0.2 * s, 0), 0.1 * s, 0.4 * s, h.STEEL_LIGHT),
        head, wheel,
    ]
    return h.group(name, parts, comps=[h.animator([{"name": "Pump", "length": 1.4, "loop": True}], [])])


def site(h, step, side):
    """The well's pad at show step `step`: richer pads, tanks and pipes as the
    floor grows. level01 also holds the drill and the pump of the unlock."""
    L = ["#B8BEC8", "#9AD4F0", "#A8E6BE", "#FFD98A", "#D2B6F5"][step - 1]
    parts = [h.box("pad", (0, 0.03, 0), (1.5, 0.06, 1.3), h.shade(L, -0.1), extra=[h.blob((1.9, 1.6), 0.25)])]
    if step >= 2:
        parts.append(h.cyl("tankA", (side * 0.5, 0.25, 0.45), 0.32, 0.5, h.shade(L, 0.3)))
    if step >= 3:
        parts.append(h.cyl("tankB", (side * 0.5, 0.2, -0.05), 0.26, 0.4, h.shade(L, 0.1)))
        parts.append(h.box("pipe", (side * 0.25, 0.1, 0.45), (0.5, 0.05, 0.05), h.STEEL))
    if step >= 4:
        parts.append(h.box("shed", (-side * 0.45, 0.2, 0.45), (0.4, 0.4, 0.35), h.GOLD))
    if step >= 5:
        parts.append(h.ball("lamp", (-side * 0.45, 0.48, 0.45), 0.12, "#FFE27A", lit=False))
    if step == 1:
        # The pad grows in while "Show" plays; the drill stands clear of the
        # rock until it goes down.
        pad = h.group("site", parts, comps=[
            {"type": "StateMotion", "state": "Show", "fromScale": [0.4, 0.4, 0.4], "toScale": [1, 1, 1]}])
        return h.group("level01", [pad, derrick(h), dict(pumpjack(h, 1.4, "#F0483E"), active=False)], comps=[
            h.animator([{"name": "Show", "length": 0.6}], [])])
    # Bigger pumps from step 2 on; their animator is the one the floor's speed drives.
    parts.append(pumpjack(h, 1.4 + 0.12 * step, ["#3D8BFD", "#3CC65A", "#FFC800", "#9B5DE5"][step - 2], name="jack"))
    return h.group("level%02d" % step, parts, active=False,
                   comps=[h.animator([{"name": "Pump", "length": 1.2, "loop": True}], [])])


def oil_floor(h, side_letter):
    """Floor_Oil_L (odd floors, by the left road) and Floor_Oil_R."""
    side = -1 if side_letter == "L" else 1  # towards the road the car stops on
    slots = []
    for i in range(20):
        row, col = divmod(i, 4)
        x = (0.8 + col * 0.2) / BARREL_SCALE
        slots.append(h.node("slot%d" % i, pos=(side * x, 0.0, (-0.44 + row * 0.22) / BARREL_SCALE)))
    drop = (side * 1.1, 0, 0)
    root = h.group("Root", [
        h.group("road", [site(h, s, side) for s in range(1, 6)]),
        # Barrels and their slots are drawn larger than the layer numbers:
        # the layer height and the slots are in this scaled space.
        h.group("Products", slots, scale=(BARREL_SCALE, BARREL_SCALE, BARREL_SCALE)),
        h.node("StartPoint", pos=(0, 0.55, 0)),
        h.node("TargetPoint", pos=drop),
        h.box("oil area", (drop[0], 0.01, drop[2]), (0.85, 0.02, 1.2), "#3B2F2A"),
        h.node("coinCount", pos=(0, 1.7, -0.2), active=False, comps=[h.animator([{"name": "Show", "length": 1}], [])]),
        h.node("splash", pos=(drop[0], 0.15, drop[2]), rot=(-90, 0, 0), comps=[
            h.particles("#2B2D42", burst=8, startSpeed=1.0, startSize=0.06, startLifetime=0.4, gravityModifier=1.0,
                        coneAngle=60, maxParticles=16)]),
        h.node("Oil", pos=(0.66, 0.55, 0), rot=(-90, 0, 0), comps=[
            h.particles("#2B2D42", loop=True, emissionRate=6, burst=0, duration=1, startSpeed=0.6, startSize=0.06,
                        startLifetime=0.5, gravityModifier=0.9, coneAngle=20, maxParticles=12)]),
    ], active=False)
    panel = h.floor_panel(side)
    # The panel floats behind the well and higher, out over its own road:
    # the odd wells' panels make a lane on the left, the even ones' on the
    # right, so two wells in a row never put their panels over each other
    # (towards the middle, the two lanes overlapped wherever the wells
    # receded). A little smaller than an upright floor's: the field shows
    # more at once and the wells stay in sight.
    lane = PANEL_LANE_X[0] if side < 0 else PANEL_LANE_X[1]
    panel["transform"] = {"pos": h.r3((side * lane, 1.1, PANEL_Z))}
    for c in panel["components"]:
        if c["type"] == "CanvasScaler":
            c["referenceResolution"] = list(PANEL_REFERENCE)
        if c["type"] == "Canvas":
            # The near wells' lanes spread past the screen's sides when the
            # camera has swung the other way: those panels slide back in.
            c["keepInsideWidth"] = True
    # The unlock button stands where the panel will show.
    for child in panel["children"]:
        if child["name"] == "btnUnlock":
            child["rect"]["pos"] = [round(-side * UNLOCK_POS_PX[0], 2), UNLOCK_POS_PX[1]]
    return h.group("Floor_Oil_%s" % side_letter, [
        root, h.node("CarPoint", pos=(ROAD_X[0] if side < 0 else ROAD_X[1], 0, 0)), panel])


# ---------------------------------------------------------------------------
# The field
# ---------------------------------------------------------------------------

def rock_block(h, index):
    """Block under well `index`: five layers, top first; the DigProxy object
    is turned so its z is up, and each layer shrinks towards its bottom."""
    layers = []
    for k in range(5):
        top = (5 - k) * 0.11
        layers.append(h.node("layer%d" % (k + 1), pos=(0, 0, top - 0.11), children=[
            h.box("rock", (0, 0, 0.055), (0.9 - 0.04 * k, 0.9 - 0.04 * k, 0.11), ROCK[k])]))
    rock = h.node("rock", rot=(-90, 0, 0), comps=[
        {"type": "DigProxy"}, {"type": "BoxCollider", "center": [0, 0, 0.3], "size": [0.8, 0.8, 0.6],
                               "isTrigger": True}], children=layers)
    x, y, z = well_pos(index)
    return h.group("block%d" % (index + 1), [rock], pos=(x, y, z))


def routes(h):
    front, back_short, back_long = 3.0, well_pos(4)[2] + 2.0, well_pos(9)[2] + 2.2
    y = GROUND_Y

    def lap(back):
        return h.spline([(ROAD_X[0], y, front), (ROAD_X[0], y, back - 0.8), (ROAD_X[0] + 0.6, y, back),
                         (ROAD_X[1] - 0.6, y, back), (ROAD_X[1], y, back - 0.8), (ROAD_X[1], y, front + 1.2),
                         (TANKER_WAIT[0] + 1.3, y, TANKER_WAIT[2] - 1.6)])
    return h.group("Path", [h.node("1", comps=[lap(back_short)]), h.node("2", comps=[lap(back_long)])])


def tanker(h):
    """The tanker truck; it drives along x, so its cab faces +x."""
    return h.group("OilTank", [
        h.box("chassis", (0, 0.28, 0), (2.3, 0.14, 0.8), h.STEEL_DARK, extra=[h.blob((2.7, 1.2), 0.35, lift=-0.26)]),
        h.box("cab", (1.0, 0.62, 0), (0.55, 0.6, 0.78), "#F0483E"),
        h.box("windscreen", (1.2, 0.74, 0), (0.2, 0.24, 0.7), "#B5F3FF", lit=False),
        h.cyl("tank", (-0.3, 0.72, 0), (0.72, 0.72), 1.5, "#E3E6EB", rot=(0, 0, 90)),
        h.cyl("bandA", (-0.75, 0.72, 0), (0.75, 0.75), 0.06, "#F0483E", rot=(0, 0, 90)),
        h.cyl("bandB", (0.15, 0.72, 0), (0.75, 0.75), 0.06, "#F0483E", rot=(0, 0, 90)),
        h.cyl("hatch", (-0.3, 1.1, 0), 0.26, 0.08, h.STEEL),
        h.node("CoverPos", pos=(-0.3, 1.2, 0)),
    ] + [h.cyl("wheel%d" % i, (x, 0.2, z), 0.4, 0.14, h.INK, rot=(90, 0, 0))
         for i, (x, z) in enumerate([(-0.8, -0.4), (-0.8, 0.4), (0.9, -0.4), (0.9, 0.4)])],
        pos=TANKER_WAIT)


def oil_car(h):
    """The car that fetches barrels: a flatbed; its "Pos" slots are scaled a
    tenth of the barrels' size, so a layer of barrels on it (0.1578 x 10 in
    slot space) is one barrel high."""
    k = 0.1 * BARREL_SCALE
    slots = [h.node("slot%d" % i, pos=(((i % 2) * 0.3 - 0.15) / k, 0, ((i // 2) * 0.28 - 0.34) / k))
             for i in range(CAR_SLOTS)]
    return h.group("Car", [
        h.box("bed", (0, 0.3, -0.1), (0.7, 0.08, 0.9), h.STEEL, extra=[h.blob((1.0, 1.5), 0.32, lift=-0.3)]),
        h.box("cab", (0, 0.45, 0.5), (0.66, 0.42, 0.38), "#FFC800"),
        h.box("window", (0, 0.55, 0.7), (0.56, 0.16, 0.02), "#B5F3FF", lit=False),
        h.box("rail", (0, 0.38, -0.56), (0.7, 0.08, 0.04), h.STEEL_DARK),
        h.group("Pos", slots, pos=(0, 0.34, -0.1), scale=(k, k, k)),
    ] + [h.cyl("wheel%d" % i, (x, 0.14, z), 0.28, 0.1, h.INK, rot=(0, 0, 90))
         for i, (x, z) in enumerate([(-0.36, -0.35), (0.36, -0.35), (-0.36, 0.45), (0.36, 0.45)])],
        pos=(ROAD_X[0], GROUND_Y, 3.0))


def field(h, look):
    """The ground, the roads, the rock blocks and the seal."""
    L = h.LOOKS[look]
    far = well_pos(9)[2] + 6
    mid = (far + 0.0) / 2
    parts = [
        # Wide and deep enough for any place the camera can take.
        h.box("ground", (0.8, GROUND_Y - 0.15, mid - 10), (40, 0.3, far + 50), L["surface"]),
        h.box("field", (SEAL_X, GROUND_Y + 0.005, mid + 1.5), (4.4, 0.01, far - 3), h.shade(L["earth"], 0.15)),
    ]
    for i, x in enumerate(ROAD_X):
        parts.append(h.box("road%d" % (i + 1), (x, GROUND_Y + 0.01, (far + 1.6) / 2), (0.9, 0.02, far - 1.6), "#6E6A66"))
        parts.append(h.box("line%d" % (i + 1), (x, GROUND_Y + 0.022, (far + 1.6) / 2), (0.06, 0.005, far - 1.6),
                           "#FFF4DC"))
    parts.append(h.box("crossing", ((ROAD_X[0] + ROAD_X[1]) / 2, GROUND_Y + 0.012, 2.2), (ROAD_X[1] - ROAD_X[0] + 1.1,
                                                                                        0.02, 1.2), "#6E6A66"))
    parts.append(h.group("Block", [rock_block(h, i) for i in range(10)]))
    # The seal: its pivot is the far end, its body reaches back towards the
    # camera by its z scale (the view sets it from the dig level).
    parts.append(h.group("seal", [
        h.box("body", (0, 0.45, -0.5), (0.8, 0.9, 1.0), L["earth_deep"]),
        h.box("crust", (0, 0.93, -0.5), (0.82, 0.08, 1.0), h.shade(L["earth_deep"], 0.12)),
        h.box("edge", (0, 0.5, -0.995), (0.84, 1.0, 0.01), h.shade(L["earth_deep"], -0.25)),
    ], pos=(SEAL_X, GROUND_Y, SEAL_FAR_Z), scale=(SEAL_SCALE[0], SEAL_SCALE[1], SEAL_SCALE[2] - 3.6)))
    return h.group("plane", parts)


def props(h, look):
    L = h.LOOKS[look]
    out = []
    spots = [(-4.2, 5.0, 1.0), (6.0, 7.5, 1.2), (-4.6, 13.0, 0.9), (6.4, 17.0, 1.1), (-4.3, 22.0, 1.0),
             (6.2, 27.0, 0.9), (-4.5, 31.0, 1.2), (6.3, 36.0, 1.0)]
    for i, (x, z, s) in enumerate(spots):
        if look == "desert":
            out.append(h.group("cactus%d" % i, [h.cyl("stem", (0, 0.55 * s, 0), 0.3 * s, 1.1 * s, L["prop"]),
                                                h.ball("flower", (0, 1.12 * s, 0), 0.18 * s, L["prop2"])],
                               pos=(x, GROUND_Y, z), comps=[h.blob((0.9 * s, 0.9 * s), 0.3)]))
        elif look == "peaks":
            out.append(h.group("pine%d" % i, [h.cyl("trunk", (0, 0.2 * s, 0), 0.14 * s, 0.4 * s, "#5B3A1E"),
                                              h.cyl("low", (0, 0.6 * s, 0), (0.9 * s, 0.9 * s), 0.5 * s, L["prop"]),
                                              h.cyl("snow", (0, 1.0 * s, 0), (0.5 * s, 0.5 * s), 0.3 * s, "#F4F9FF")],
                               pos=(x, GROUND_Y, z), comps=[h.blob((1.0 * s, 1.0 * s), 0.3)]))
        else:
            out.append(h.group("tree%d" % i, [h.cyl("trunk", (0, 0.3 * s, 0), 0.16 * s, 0.6 * s, "#7E4A1E"),
                                              h.ball("crown", (0, 0.85 * s, 0), 0.9 * s, L["prop"])],
                               pos=(x, GROUND_Y, z), comps=[h.blob((1.2 * s, 1.2 * s), 0.3)]))
    # Storage tanks by the front crossing. Painted steel with a band and a
    # lid: from the camera's height a plain pale drum read as a blank white
    # disc in the corner of the screen.
    for i, x in enumerate([-3.6, 5.3]):
        out.append(h.group("store%d" % i, [
            h.cyl("drum", (0, 0.5, 0), 1.2, 1.0, h.STEEL_LIGHT),
            h.cyl("band", (0, 0.62, 0), 1.24, 0.14, L["roof"]),
            h.cyl("roof", (0, 1.03, 0), 1.0, 0.06, h.STEEL),
            h.cyl("hatch", (0.2, 1.08, 0.1), 0.3, 0.06, h.STEEL_DARK),
            h.box("ladder", (0, 0.5, -0.61), (0.14, 1.0, 0.03), h.STEEL_DARK),
        ], pos=(x, GROUND_Y, 1.0), comps=[h.blob((1.5, 1.5), 0.3)]))
    return h.group("props", out)


def dig_panel(h):
    """The dig panel's parent: the view puts "Lock" at (0, 60, 32 per level
    (+400 from level 50)) in this space, so it is scaled to put the panel on
    the seal, just beyond its near edge (which moves 0.26 per level), and
    moved sideways onto the middle of the camera's travel."""
    k = 0.26 / 32
    panel = h.factory_ui((SEAL_X + PANEL_SHIFT_X, GROUND_Y + 0.6 + DIG_PANEL_LIFT[0], 7.229 + 1.2 + DIG_PANEL_LIFT[1]))
    panel["transform"]["scale"] = [k, k, k]
    lock = panel["children"][0]
    lock["rect"]["size"] = list(DIG_PANEL_SIZE)
    for c in lock["components"]:
        if c["type"] == "CanvasScaler":
            c["referenceResolution"] = list(DIG_PANEL_REFERENCE)
    for child in lock["children"]:
        if child["name"] == "btndig":
            # Centred on the cut board (it is anchored on the right edge).
            child["rect"]["pos"] = [-(DIG_PANEL_SIZE[0] - child["rect"]["size"][0]) / 2, 0]
    return panel


def oil_factory(h, look):
    camera = dict(DefaultPos=[0.9, 20.0, -10.5], DefaultEul=[56.0, 0.0, 0.0], dir="XZ", floorHeight=WELL_STEP,
                  FOV=40.0)
    return h.group("factory_oil_%s" % look, [
        h.group("Floors", [], pos=(0, 0, FLOORS_Z)),
        h.light(look),
        # The sky far behind the field: the camera looks down the road.
        h.node("sky", pos=(0.9, 4, 75), scale=(90, 30, 1), comps=[
            {"type": "SpriteRenderer", "sprite": "Atlas/Scene/sky_%s" % look, "pixelsPerUnit": 64}]),
        field(h, look),
        props(h, look),
        routes(h),
        tanker(h),
        oil_car(h),
        h.node("fx_stone", pos=(SEAL_X, GROUND_Y + 0.6, 9.8), rot=(-90, 0, 0), comps=[
            h.particles(h.LOOKS[look]["rock"], loop=True, emissionRate=22, burst=0, duration=1, startSize=0.12,
                        startSpeed=1.8, startLifetime=0.6, gravityModifier=1.0, coneAngle=55, maxParticles=30)]),
        dig_panel(h),
        h.camera_proxy(camera),
    ])
