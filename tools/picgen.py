#!/usr/bin/env python3
"""Writes the SVG sources of every picture that is not taken from the flag set.

Usage: picgen.py OUTDIR

For each picture it writes OUTDIR/<number>.svg and prints one manifest line
"<number> <width> <height> <kind> <name>" on standard output; a picture in
DOUBLED gets a second one, "<number>@2x" at twice the size, from the same
drawing, for displays of two device pixels per unit. make_pictures.sh
renders the SVGs with rsvg-convert and finishes each PNG by its kind:
  flag   opaque 25 x 16 flag, framed like the flags of the flag set
  plain  opaque picture
  alpha  picture with an alpha channel (shapes that are not rectangles)
  white  white-transparent picture: opaque, and pure white
         (#FFFFFF) only where the program is to show the background

Geometry that must meet the window layouts (bracket page, statistics page)
is computed here from the layout numbers.
Only the Python standard library is used.
"""

import math
import os
import sys

FONT = "DejaVu Sans"


def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def pentagon(cx, cy, r, rotation_deg=-90.0):
    points = []
    for k in range(5):
        a = math.radians(rotation_deg + 72 * k)
        points.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(points)


def football(cx, cy, r, uid):
    """A classic black and white football of radius r centred at (cx, cy)."""
    inner = r * 0.36  # the black pentagons
    outer_dist = r  # the five outer pentagons, cut by the outline
    seam = max(r * 0.06, 0.55)
    defs = (
        f'<clipPath id="{uid}c"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
        f'<radialGradient id="{uid}g" cx="0.38" cy="0.32" r="0.75">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#f1f1f1"/>'
        '<stop offset="1" stop-color="#b9b9b9"/></radialGradient>'
        f'<radialGradient id="{uid}s" cx="0.38" cy="0.32" r="0.8">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.3"/>'
        '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000000" stop-opacity="0.25"/></radialGradient>'
    )
    body = [
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{uid}g)"/>',
        f'<g clip-path="url(#{uid}c)" fill="#1b1b1b">',
        f'<polygon points="{pentagon(cx, cy, inner)}"/>',
    ]
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        vx, vy = cx + inner * math.cos(a), cy + inner * math.sin(a)
        px, py = cx + outer_dist * math.cos(a), cy + outer_dist * math.sin(a)
        body.append(f'<line x1="{vx:.2f}" y1="{vy:.2f}" x2="{px:.2f}" y2="{py:.2f}" '
                    f'stroke="#555555" stroke-width="{seam:.2f}"/>')
        body.append(f'<polygon points="{pentagon(px, py, inner * 1.05, -90 + 72 * k + 180)}"/>')
    body.append("</g>")
    body.append(
        f'<circle cx="{cx}" cy="{cy}" r="{r - 0.35:.2f}" fill="url(#{uid}s)" '
        f'stroke="#2a2a2a" stroke-width="0.7"/>'
    )
    return defs, "\n".join(body)


# ---------------------------------------------------------------- 169 trophy

def coppa_del_mondo():
    w, h = 42, 83
    cx = 19  # the two rightmost columns lie over the ranking box's border
    defs = (
        '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#6e4c0b"/><stop offset="0.22" stop-color="#c9951f"/>'
        '<stop offset="0.42" stop-color="#fff2b0"/><stop offset="0.58" stop-color="#f2cf5a"/>'
        '<stop offset="0.85" stop-color="#a8760f"/><stop offset="1" stop-color="#5c3f08"/>'
        '</linearGradient>'
        '<linearGradient id="goldv" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7a560e"/><stop offset="0.5" stop-color="#e9c24f"/>'
        '<stop offset="1" stop-color="#8a6412"/></linearGradient>'
        '<linearGradient id="inside" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#5c3f08"/><stop offset="1" stop-color="#b8871a"/>'
        '</linearGradient>'
        '<linearGradient id="stone" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#03301c"/><stop offset="0.45" stop-color="#1c8a55"/>'
        '<stop offset="1" stop-color="#032616"/></linearGradient>'
    )
    outline = 'stroke="#5a3d06" stroke-width="0.8"'
    body = f"""
<g fill="none" stroke="#5a3d06" stroke-width="4.2" stroke-linecap="round">
  <path d="M7,11 C0.5,10 0.5,22 11,28"/>
  <path d="M{2*cx-7},11 C{2*cx-0.5},10 {2*cx-0.5},22 {2*cx-11},28"/>
</g>
<g fill="none" stroke="url(#goldv)" stroke-width="2.6" stroke-linecap="round">
  <path d="M7,11 C0.5,10 0.5,22 11,28"/>
  <path d="M{2*cx-7},11 C{2*cx-0.5},10 {2*cx-0.5},22 {2*cx-11},28"/>
</g>
<path d="M4.5,7 C4.5,23 11,32 {cx-3.5},36.5 L{cx+3.5},36.5 C{2*cx-11},32 {2*cx-4.5},23 {2*cx-4.5},7 Z"
      fill="url(#gold)" {outline}/>
<ellipse cx="{cx}" cy="7" rx="{cx-4.5}" ry="3" fill="url(#gold)" {outline}/>
<ellipse cx="{cx}" cy="7.3" rx="{cx-6.3}" ry="1.9" fill="url(#inside)"/>
<path d="M8,12 C9,22 12,28 15,31" fill="none" stroke="#fffbe0" stroke-opacity="0.7"
      stroke-width="1.2" stroke-linecap="round"/>
<path d="M{cx-3},36.5 L{cx+3},36.5 L{cx+1.8},50 L{cx-1.8},50 Z" fill="url(#gold)" {outline}/>
<ellipse cx="{cx}" cy="42.5" rx="4.2" ry="1.9" fill="url(#gold)" {outline}/>
<path d="M{cx-2},49.5 L{cx+2},49.5 C{cx+3},54 {cx+9},55.5 {cx+11},58 L{cx-11},58 C{cx-9},55.5 {cx-3},54 {cx-2},49.5 Z"
      fill="url(#gold)" {outline}/>
<rect x="{cx-13}" y="58" width="26" height="3.2" rx="0.8" fill="url(#gold)" {outline}/>
<path d="M{cx-12},61 L{cx+12},61 L{cx+13.5},77 L{cx-13.5},77 Z" fill="url(#stone)" stroke="#021a0f" stroke-width="0.8"/>
<rect x="{cx-6}" y="65.5" width="12" height="6" rx="0.8" fill="url(#gold)" stroke="#5a3d06" stroke-width="0.6"/>
<path d="M{cx-4},68.5 h8" stroke="#6e4c0b" stroke-width="0.7"/>
<rect x="{cx-15}" y="77" width="30" height="4" rx="1" fill="url(#gold)" {outline}/>
<g fill="#fffbe6">
  <path d="M11,15 l0.7,1.8 l1.8,0.7 l-1.8,0.7 l-0.7,1.8 l-0.7,-1.8 l-1.8,-0.7 l1.8,-0.7 Z"/>
  <path d="M{cx+8},{47} l0.5,1.3 l1.3,0.5 l-1.3,0.5 l-0.5,1.3 l-0.5,-1.3 l-1.3,-0.5 l1.3,-0.5 Z" fill-opacity="0.8"/>
</g>
"""
    return w, h, "alpha", svg(w, h, body, defs)


# ------------------------------------------------- 170, 226 statistics table
# Canvas5 (26,113) 175 x 321 and Canvas7 (201,113) 160 x 321.
# Row r of the table covers canvas rows 3 + 20r to 18 + 20r; rows 4g to 4g+3
# are the teams of group g. Rules between rows lie at y = 20r (r = 1..15).

ROWS = 16
ROW_RULE = "#cfd3dc"
GROUP_RULE = "#5a6275"
HEADER_BLUE = "#2F40D8"


def row_rules(x0, x1, skip_group=False):
    out = []
    for r in range(1, ROWS):
        y = 20 * r + 0.5
        colour = GROUP_RULE if r % 4 == 0 else ROW_RULE
        if r % 4 == 0 and skip_group:
            continue
        out.append(f'<path d="M{x0},{y} H{x1}" stroke="{colour}" stroke-width="1"/>')
    return out


def griglia_statistiche():
    w, h = 160, 321
    # Counter columns (cells at x = 1, 24, 47, 70, 92, 115, 138, 19 wide) with the
    # header's rules at x = 0, 22, 44, 67, 90, 113, 136 and the right edge at 159.
    rules = [0, 22, 44, 67, 90, 113, 136, 159]
    tints = ["#FFFDD1", "#EAEAFF", "#F9F9F9", "#F2F2F2", "#EAEAEA", "#FFF2F2", "#FFE5DB"]
    body = [f'<g shape-rendering="crispEdges">', f'<rect width="{w}" height="{h}" fill="#ffffff"/>']
    for i, tint in enumerate(tints):
        x = rules[i] + 1
        body.append(f'<rect x="{x}" y="0" width="{rules[i + 1] - x}" height="{h}" fill="{tint}"/>')
    # a faint band on every other row eases reading across the seven columns
    for r in range(1, ROWS, 2):
        body.append(f'<rect x="1" y="{20 * r + 1}" width="158" height="19" fill="#000000" fill-opacity="0.035"/>')
    body += row_rules(1, 159)
    for i, x in enumerate(rules):
        colour = "#000000" if i in (0, len(rules) - 1) else "#9aa1b2"
        body.append(f'<path d="M{x + 0.5},0 V{h}" stroke="{colour}" stroke-width="1"/>')
    body.append("</g>")
    return w, h, "plain", svg(w, h, "\n".join(body))


def gironi_abcd():
    w, h = 175, 321
    strip = 162  # letters strip: x 162 .. 174, right of the name column (32 .. 161)
    body = [f'<g shape-rendering="crispEdges">', f'<rect width="{w}" height="{h}" fill="#ffffff"/>']
    for r in range(1, ROWS, 2):
        body.append(f'<rect x="1" y="{20 * r + 1}" width="{strip - 1}" height="19" fill="#2F40D8" fill-opacity="0.06"/>')
    body += row_rules(1, strip)
    body.append(f'<rect x="{strip}" y="0" width="{w - strip}" height="{h}" fill="{HEADER_BLUE}"/>')
    for g in range(1, 4):
        body.append(f'<path d="M{strip},{80 * g + 0.5} H{w}" stroke="#ffffff" stroke-width="1"/>')
        body.append(f'<path d="M1,{80 * g + 0.5} H{strip}" stroke="{GROUP_RULE}" stroke-width="1"/>')
    body.append(f'<path d="M{strip + 0.5},0 V{h}" stroke="#1c2896" stroke-width="1"/>')
    body.append(f'<path d="M0.5,0 V{h}" stroke="#000000" stroke-width="1"/>')
    body.append("</g>")
    for g, letter in enumerate("ABCD"):
        cy = 80 * g + 40.5
        body.append(
            f'<text x="{strip + (w - strip) / 2 + 0.5}" y="{cy + 4.5}" font-family="{FONT}" font-weight="bold" '
            f'font-size="12" fill="#ffffff" text-anchor="middle">{letter}</text>'
        )
    return w, h, "plain", svg(w, h, "\n".join(body))


# ------------------------------------------------ 227, 228 bracket connectors
# Bracket page geometry: a match box with origin (X, Y) has its
# middle line at y = Y + 19; quarter-final boxes end at x = X + 155 = 190,
# semi-final boxes start at x = 210 and end at 365, the final box starts at 385
# with its middle line at y = 230.

QUARTERS_Y = [72, 176, 280, 384]
SEMIS_Y = [120, 328]
FINAL_MIDDLE = 230
LINE = "#000000"


def connector(canvas_x, canvas_y, w, h, joins):
    """joins: list of ((y_a, y_b), y_target) in window coordinates."""
    # no background: what is not a line becomes pure white, the transparent colour
    body = ['<g shape-rendering="crispEdges" fill="' + LINE + '">']
    mid = w // 2 - 1  # the 2-pixel vertical bar stands in the middle of the gap
    for (ya, yb), yt in joins:
        a, b, t = ya - canvas_y, yb - canvas_y, yt - canvas_y
        # 2-pixel lines on rows y and y + 1, so the box's 1-pixel middle line
        # (row y) runs straight into them
        body.append(f'<rect x="0" y="{a}" width="{mid + 2}" height="2"/>')
        body.append(f'<rect x="0" y="{b}" width="{mid + 2}" height="2"/>')
        body.append(f'<rect x="{mid}" y="{a}" width="2" height="{b - a + 2}"/>')
        body.append(f'<rect x="{mid}" y="{t}" width="{w - mid}" height="2"/>')
    body.append("</g>")
    return w, h, "white", svg(w, h, "\n".join(body))


def linee_quarti_semifinali():
    # Canvas2 (191, 60) 19 x 364
    return connector(191, 60, 19, 364, [
        ((QUARTERS_Y[0] + 19, QUARTERS_Y[1] + 19), SEMIS_Y[0] + 19),
        ((QUARTERS_Y[2] + 19, QUARTERS_Y[3] + 19), SEMIS_Y[1] + 19),
    ])


def linee_semifinali_finale():
    # Canvas3 (366, 109) 19 x 284
    return connector(366, 109, 19, 284, [
        ((SEMIS_Y[0] + 19, SEMIS_Y[1] + 19), FINAL_MIDDLE),
    ])


# ----------------------------------------------------------- dialog icons

def globe(cx, cy, r, uid):
    defs = (
        f'<radialGradient id="{uid}sea" cx="0.36" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#9fdcff"/><stop offset="0.45" stop-color="#2f8fe0"/>'
        '<stop offset="1" stop-color="#0b3c8c"/></radialGradient>'
        f'<radialGradient id="{uid}land" cx="0.36" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#b8f07a"/><stop offset="0.6" stop-color="#3fa83a"/>'
        '<stop offset="1" stop-color="#1d6620"/></radialGradient>'
        f'<clipPath id="{uid}clip"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    )
    s = r / 13.0  # continents are drawn for r = 13 around (0, 0)
    land = (
        "M-7,-11 C-3,-12 0,-10 -1,-7 C-2,-5 -5,-5 -5,-2 C-5,1 -2,2 -3,5 C-4,8 -6,9 -7,7 "
        "C-9,4 -11,2 -11,-2 C-11,-6 -10,-9 -7,-11 Z "
        "M2,-9 C5,-11 9,-9 11,-6 C12,-3 9,-2 7,-3 C5,-4 3,-2 4,1 C5,3 8,3 8,6 "
        "C8,9 5,11 3,10 C1,9 1,6 0,4 C-1,1 -1,-2 0,-5 C0,-7 1,-8 2,-9 Z"
    )
    body = (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{uid}sea)"/>'
        f'<g clip-path="url(#{uid}clip)">'
        f'<path transform="translate({cx},{cy}) scale({s:.3f})" d="{land}" fill="url(#{uid}land)"/>'
        f'<g fill="none" stroke="#e6f6ff" stroke-opacity="0.55" stroke-width="{0.7 * max(s, 0.8):.2f}">'
        f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.45:.2f}" ry="{r}"/>'
        f'<path d="M{cx},{cy - r} V{cy + r} M{cx - r},{cy} H{cx + r} '
        f'M{cx - r * 0.87:.2f},{cy - r * 0.5:.2f} H{cx + r * 0.87:.2f} '
        f'M{cx - r * 0.87:.2f},{cy + r * 0.5:.2f} H{cx + r * 0.87:.2f}"/>'
        '</g></g>'
        f'<circle cx="{cx}" cy="{cy}" r="{r - 0.4:.2f}" fill="none" stroke="#08306e" stroke-width="0.8"/>'
    )
    return defs, body


def clock(cx, cy, r, uid, rim="#2F40D8", hands=(305, 60)):
    """A clock face; hands gives the angles of the hour and minute hands (degrees, 0 = up)."""
    defs = (
        f'<radialGradient id="{uid}face" cx="0.4" cy="0.35" r="0.7">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfe6f2"/></radialGradient>'
        f'<linearGradient id="{uid}rim" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#7d8cff"/><stop offset="1" stop-color="{rim}"/></linearGradient>'
    )
    rim_w = max(r * 0.22, 1.4)
    pieces = [
        f'<circle cx="{cx}" cy="{cy}" r="{r - rim_w / 2:.2f}" fill="url(#{uid}face)" '
        f'stroke="url(#{uid}rim)" stroke-width="{rim_w:.2f}"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r - 0.25:.2f}" fill="none" stroke="#101a66" stroke-width="0.5"/>',
    ]
    if r >= 7:
        for k in range(12):
            a = math.radians(30 * k)
            r1, r2 = r - rim_w - 0.4, r - rim_w - (1.8 if k % 3 == 0 else 1.0)
            pieces.append(
                f'<line x1="{cx + r1 * math.sin(a):.2f}" y1="{cy - r1 * math.cos(a):.2f}" '
                f'x2="{cx + r2 * math.sin(a):.2f}" y2="{cy - r2 * math.cos(a):.2f}" '
                f'stroke="#44507a" stroke-width="{0.9 if k % 3 == 0 else 0.5}"/>'
            )
    hour, minute = hands
    for angle, length, width in ((hour, 0.48, max(r * 0.16, 1.3)), (minute, 0.7, max(r * 0.1, 1.0))):
        a = math.radians(angle)
        L = (r - rim_w) * length / 0.8
        pieces.append(
            f'<line x1="{cx}" y1="{cy}" x2="{cx + L * math.sin(a):.2f}" y2="{cy - L * math.cos(a):.2f}" '
            f'stroke="#151515" stroke-width="{width:.2f}" stroke-linecap="round"/>'
        )
    pieces.append(f'<circle cx="{cx}" cy="{cy}" r="{max(r * 0.1, 0.9):.2f}" fill="#c80000"/>')
    return defs, "".join(pieces)


def internet_big():
    w = h = 32
    gd, gb = globe(15, 15, 13.5, "g")
    defs = gd + (
        '<linearGradient id="arrow" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8ee06a"/><stop offset="1" stop-color="#1f8a1c"/></linearGradient>'
        '<linearGradient id="arrow2" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffd86a"/><stop offset="1" stop-color="#d88400"/></linearGradient>'
    )
    arrows = (
        '<g stroke-linejoin="round" stroke-width="0.9">'
        '<path d="M20.5,31 L16.5,26.5 H19 V20 H22 V26.5 H24.5 Z" fill="url(#arrow)" stroke="#0f4d0e"/>'
        '<path d="M27.5,18.5 L31.5,23 H29 V29.5 H26 V23 H23.5 Z" fill="url(#arrow2)" stroke="#7a4a00"/>'
        '</g>'
    )
    return w, h, "white", svg(w, h, gb + arrows, defs)


def system_alert():
    w = h = 32
    defs = (
        '<linearGradient id="y" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff2a0"/><stop offset="0.45" stop-color="#ffd21f"/>'
        '<stop offset="1" stop-color="#f0a000"/></linearGradient>'
    )
    body = (
        '<path d="M16,2.5 C17,2.5 17.6,3 18.2,4 L30.3,26.3 C31,27.6 30.3,29.5 28.6,29.5 '
        'L3.4,29.5 C1.7,29.5 1,27.6 1.7,26.3 L13.8,4 C14.4,3 15,2.5 16,2.5 Z" '
        'fill="url(#y)" stroke="#8a5a00" stroke-width="1.1" stroke-linejoin="round"/>'
        '<path d="M16,5.6 L28.2,27.2" stroke="#fffbe0" stroke-opacity="0.5" stroke-width="0.8" fill="none"/>'
        '<path d="M14.2,11.5 C14.2,10.4 15,9.8 16,9.8 C17,9.8 17.8,10.4 17.8,11.5 L17,21.2 '
        'C16.95,21.8 16.6,22.1 16,22.1 C15.4,22.1 15.05,21.8 15,21.2 Z" fill="#1a1a1a"/>'
        '<circle cx="16" cy="25.1" r="1.85" fill="#1a1a1a"/>'
    )
    return w, h, "white", svg(w, h, body, defs)


def world_timer():
    w = h = 32
    gd, gb = globe(13, 13, 12, "g")
    cd, cb = clock(22.5, 22.5, 9, "c", hands=(300, 60))
    shadow = '<circle cx="23" cy="23.3" r="9" fill="#000000" fill-opacity="0.25"/>'
    return w, h, "white", svg(w, h, gb + shadow + cb, gd + cd)


def time_zone_win():
    """Icon of the 36 x 21 "..." buttons: a clock, legible at 16 pixels."""
    w = h = 16
    cd, cb = clock(8, 8, 7.6, "c", hands=(300, 60))
    return w, h, "white", svg(w, h, cb, cd)


# -------------------------------------------------------------- 173 ball

def pallone():
    w = h = 15
    d, b = football(7.5, 7.5, 7.1, "b")
    return w, h, "white", svg(w, h, b, d)


# ------------------------------------------------------- 180, 218 own flags

def bandiera_alert():
    """The draw marker's flag: a warning sign on a yellow and black hazard field."""
    w, h = 25, 16
    defs = (
        '<pattern id="hz" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
        '<rect width="3" height="6" fill="#1a1a1a"/><rect x="3" width="3" height="6" fill="#ffcc00"/></pattern>'
        '<linearGradient id="tri" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f1f1f1"/></linearGradient>'
    )
    body = (
        f'<rect width="{w}" height="{h}" fill="url(#hz)"/>'
        '<rect x="3" y="2" width="19" height="12" fill="#ffcc00"/>'
        '<path d="M12.5,2.6 L19.3,13.6 H5.7 Z" fill="url(#tri)" stroke="#d40000" stroke-width="1.6" '
        'stroke-linejoin="round"/>'
        '<path d="M12.5,5.9 V10" stroke="#111" stroke-width="1.5"/>'
        '<rect x="11.75" y="11" width="1.5" height="1.5" fill="#111"/>'
    )
    return w, h, "flag", svg(w, h, body, defs)


def serbia_montenegro():
    """Serbia and Montenegro (2003-2006): blue, white and red horizontal stripes, 1:2."""
    w, h = 25, 16
    body = (
        '<rect width="25" height="16" fill="#ffffff"/>'
        '<rect width="25" height="5" fill="#0c4076"/>'
        '<rect y="11" width="25" height="5" fill="#c6363c"/>'
    )
    return w, h, "flag", svg(w, h, body)


# --------------------------------------------------------- 225 donate icon

def logo_donazione():
    """Generic donation artwork: a heart and a stack of gold coins (no company logo)."""
    w, h = 56, 40
    defs = (
        '<radialGradient id="heart" cx="0.35" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#ff8a8a"/><stop offset="0.5" stop-color="#e01f2a"/>'
        '<stop offset="1" stop-color="#8e0a12"/></radialGradient>'
        '<linearGradient id="coin" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#fff0a0"/><stop offset="0.5" stop-color="#f2c230"/>'
        '<stop offset="1" stop-color="#a87208"/></linearGradient>'
        '<linearGradient id="coinside" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#8a5c05"/><stop offset="0.4" stop-color="#e8b52a"/>'
        '<stop offset="1" stop-color="#7a5004"/></linearGradient>'
    )
    coins = []
    # a stack of three coins seen slightly from above, lower right
    for k, y in enumerate((33, 29.5, 26)):
        coins.append(
            f'<path d="M33,{y} v2.6 a10,3.6 0 0 0 20,0 v-2.6 Z" fill="url(#coinside)" stroke="#6b4503" stroke-width="0.7"/>'
            f'<ellipse cx="43" cy="{y}" rx="10" ry="3.6" fill="url(#coin)" stroke="#6b4503" stroke-width="0.7"/>'
        )
    # a standing coin leaning on the stack, with a star
    star = pentagon(0, 0, 1)  # unused shape helper for symmetry
    del star
    star_pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = 4.2 if k % 2 == 0 else 1.8
        star_pts.append(f"{44 + rr * math.cos(a):.2f},{13.5 + rr * math.sin(a):.2f}")
    body = (
        '<ellipse cx="25" cy="36.5" rx="22" ry="2.6" fill="#000000" fill-opacity="0.18"/>'
        # heart
        '<path d="M22,36 C15,30 3,23 3,13.5 C3,7.5 7.5,3.5 12.5,3.5 C16.5,3.5 20,6 22,9.5 '
        'C24,6 27.5,3.5 31.5,3.5 C36.5,3.5 41,7.5 41,13.5 C41,23 29,30 22,36 Z" '
        'fill="url(#heart)" stroke="#6e0209" stroke-width="1" stroke-linejoin="round"/>'
        '<path d="M8,11.5 C8.5,8.5 11,7 13.5,7.3" fill="none" stroke="#ffffff" stroke-opacity="0.75" '
        'stroke-width="1.8" stroke-linecap="round"/>'
        + "".join(coins)
        + '<circle cx="44" cy="14" r="9.3" fill="#7a5004"/>'
        '<circle cx="43.3" cy="13.5" r="9" fill="url(#coin)" stroke="#6b4503" stroke-width="0.8"/>'
        '<circle cx="43.3" cy="13.5" r="6.8" fill="none" stroke="#a87208" stroke-width="0.8"/>'
        f'<polygon points="{" ".join(star_pts)}" fill="#fff6c8" stroke="#a87208" stroke-width="0.5" '
        'transform="translate(-0.7,0)"/>'
    )
    return w, h, "alpha", svg(w, h, body, defs)


# ------------------------------------------------------ 233 .. 240 group buttons

def group_button(letter, selected):
    w = h = 48
    if selected:
        top, mid, bottom, border = "#6f8cff", "#3657D1", "#1b2a8f", "#0d1659"
        text, shadow, ring = "#ffffff", "#0a1048", "#FFEA05"
    else:
        top, mid, bottom, border = "#ffffff", "#eef0f5", "#c9cedb", "#8a93a8"
        text, shadow, ring = "#3657D1", "#ffffff", None
    defs = (
        f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
        '<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0.05"/></linearGradient>'
    )
    pieces = [
        '<rect x="1.5" y="2.5" width="45" height="45" rx="8" fill="#000000" fill-opacity="0.18"/>',
        f'<rect x="1.5" y="1.5" width="45" height="44.5" rx="8" fill="url(#bg)" stroke="{border}" stroke-width="1"/>',
    ]
    if ring:
        pieces.append(f'<rect x="3.5" y="3.5" width="41" height="40.5" rx="6.5" fill="none" stroke="{ring}" stroke-width="2"/>')
    pieces.append('<path d="M3,10 C3,5.5 5.5,3 10,3 H38 C42.5,3 45,5.5 45,10 V18 C33,23 15,23 3,18 Z" fill="url(#gloss)"/>')
    dy = 1 if not selected else -1
    pieces.append(
        f'<text x="24" y="{35 + dy}" font-family="{FONT}" font-weight="bold" font-size="29" '
        f'text-anchor="middle" fill="{shadow}" fill-opacity="0.8">{letter}</text>'
    )
    pieces.append(
        f'<text x="24" y="35" font-family="{FONT}" font-weight="bold" font-size="29" '
        f'text-anchor="middle" fill="{text}">{letter}</text>'
    )
    return w, h, "alpha", svg(w, h, "".join(pieces), defs)


def tally(x, baseline, scale):
    """The banner over the pitch: 16 teams, 31 matches, 1 champion, told by
    numbers beside a pennant, a ball and a cup. One backdrop serves both
    editions, so it holds no words. Drawn at (0, 0) on the baseline, in the
    units of a 10.5-pixel bold digit (7.3 wide, 11 tall with the pictures)."""
    ink = 'fill="#ffffff" fill-opacity="0.92"'
    parts = []
    at = 0.0

    def count(text):
        nonlocal at
        parts.append(f'<text x="{at:.1f}" y="0" font-family="{FONT}" font-weight="bold" '
                     f'font-size="10.5" {ink}>{text}</text>')
        at += 7.3 * len(text) + 3.5

    def separator():
        nonlocal at
        parts.append(f'<circle cx="{at + 9:.1f}" cy="-3.8" r="1.1" {ink}/>')
        at += 18

    count("16")  # a pennant on its pole
    parts.append(f'<rect x="{at:.1f}" y="-11" width="1.3" height="11" {ink}/>'
                 f'<path d="M{at + 1.3:.1f},-11 h9 l-2.8,3 l2.8,3 h-9 Z" {ink}/>')
    at += 10.3
    separator()
    count("31")  # a ball
    parts.append(f'<circle cx="{at + 5.5:.1f}" cy="-5.5" r="5.5" {ink}/>'
                 f'<polygon points="{pentagon(at + 5.5, -5.5, 2.6)}" fill="#1b1b1b"/>')
    at += 11
    separator()
    count("1")  # the cup
    c = at + 5.5
    parts.append(
        f'<path d="M{c - 4.5:.1f},-11 H{c + 4.5:.1f} V-9.5 C{c + 4.5:.1f},-6 {c + 2.2:.1f},-4.4 {c:.1f},-4.4 '
        f'C{c - 2.2:.1f},-4.4 {c - 4.5:.1f},-6 {c - 4.5:.1f},-9.5 Z" {ink}/>'
        f'<path d="M{c - 4.5:.1f},-10 h-1.6 q0,3 2.5,3.6 M{c + 4.5:.1f},-10 h1.6 q0,3 -2.5,3.6" '
        'fill="none" stroke="#ffffff" stroke-opacity="0.92" stroke-width="1"/>'
        f'<rect x="{c - 0.8:.1f}" y="-4.6" width="1.6" height="2.4" {ink}/>'
        f'<rect x="{c - 3:.1f}" y="-2.2" width="6" height="2.2" {ink}/>'
    )
    return f'<g transform="translate({x} {baseline}) scale({scale})">{"".join(parts)}</g>'


# ------------------------------------------------------------ 232 splash
# 286 x 199. The splash and the about box write over it: the slogan in black
# at y 164..179 (centred, x 6..280), the credit line and the version in white
# from y 183 to the bottom.

def splash():
    w, h = 286, 199
    bd, bb = football(234, 92, 32, "ball")
    defs = bd + (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#0b1d5c"/><stop offset="1" stop-color="#2a4fc9"/></linearGradient>'
        '<linearGradient id="pitch" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f9a3c"/><stop offset="1" stop-color="#16642a"/></linearGradient>'
        '<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e3e9f7"/></linearGradient>'
        '<linearGradient id="foot" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#16246b"/><stop offset="1" stop-color="#08103a"/></linearGradient>'
        '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff6b0"/><stop offset="0.55" stop-color="#ffd21f"/>'
        '<stop offset="1" stop-color="#e09a00"/></linearGradient>'
        '<clipPath id="top"><rect width="286" height="158"/></clipPath>'
    )
    stripes = []
    # mowing stripes of a pitch seen in perspective, converging to a far point
    horizon, vx = 92, 143
    for k in range(-8, 9):
        x0, x1 = vx + k * 36, vx + (k + 1) * 36
        if k % 2 == 0:
            continue
        stripes.append(
            f'<path d="M{vx + k * 9},{horizon} L{vx + (k + 1) * 9},{horizon} L{x1},{158} L{x0},{158} Z" '
            'fill="#ffffff" fill-opacity="0.07"/>'
        )
    lights = "".join(
        f'<circle cx="{x}" cy="{y}" r="14" fill="url(#glow)"/><circle cx="{x}" cy="{y}" r="1.6" fill="#ffffff"/>'
        for x, y in ((18, 20), (68, 12), (118, 9))
    )
    crowd = "".join(
        f'<circle cx="{(i * 37) % 286}" cy="{84 + (i * 13) % 7}" r="1.1" fill="#ffffff" fill-opacity="{0.15 + (i % 5) * 0.07:.2f}"/>'
        for i in range(90)
    )
    body = f"""
<g clip-path="url(#top)">
  <rect width="286" height="158" fill="url(#sky)"/>
  {lights}
  <path d="M0,78 Q143,66 286,78 L286,93 L0,93 Z" fill="#0a1440" fill-opacity="0.75"/>
  {crowd}
  <rect y="92" width="286" height="66" fill="url(#pitch)"/>
  {''.join(stripes)}
  <g fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.2">
    <path d="M-20,158 L12,92 H274 L306,158"/>
    <path d="M0,121 H286"/>
    <ellipse cx="143" cy="121" rx="40" ry="11"/>
  </g>
  <ellipse cx="236" cy="125" rx="29" ry="4.5" fill="#000000" fill-opacity="0.3"/>
  {bb}
</g>
<text x="14" y="48" font-family="{FONT}" font-weight="bold" font-style="italic" font-size="40"
      fill="#000000" fill-opacity="0.45">Brisko</text>
<text x="12" y="46" font-family="{FONT}" font-weight="bold" font-style="italic" font-size="40"
      fill="#ffffff">Brisko</text>
<text x="17" y="82" font-family="{FONT}" font-weight="bold" font-style="italic" font-size="33"
      fill="#000000" fill-opacity="0.45">2008</text>
<text x="15" y="80" font-family="{FONT}" font-weight="bold" font-style="italic" font-size="33"
      fill="url(#gold)" stroke="#7a4a00" stroke-width="0.6">2008</text>
{tally(14, 148, 1.3)}
<rect y="158" width="286" height="24" fill="url(#band)"/>
<rect y="158" width="286" height="1" fill="#ffd21f"/>
<rect y="181" width="286" height="18" fill="url(#foot)"/>
<rect y="181" width="286" height="1" fill="#ffd21f"/>
"""
    return w, h, "plain", svg(w, h, body, defs)


# ------------------------------------------------------ the application icon
# The splash's night sky, pitch and ball on a rounded square, drawn on a
# 256-unit grid and rendered at every size of the desktop's icon theme.

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def application_icon(size):
    bd, bb = football(128, 112, 74, "ball")
    defs = bd + (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#0b1d5c"/><stop offset="1" stop-color="#2a4fc9"/></linearGradient>'
        '<linearGradient id="pitch" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f9a3c"/><stop offset="1" stop-color="#16642a"/></linearGradient>'
        '<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="44"/></clipPath>'
    )
    # Thin lines vanish at the small sizes: they get wider as the icon shrinks.
    line = max(3.0, 256 / size * 1.1)
    body = f"""
<g clip-path="url(#tile)">
  <rect x="8" y="8" width="240" height="240" fill="url(#sky)"/>
  <rect x="8" y="168" width="240" height="80" fill="url(#pitch)"/>
  <path d="M8,168 H248" stroke="#ffffff" stroke-opacity="0.85" stroke-width="{line:.2f}"/>
  <ellipse cx="128" cy="208" rx="84" ry="22" fill="none" stroke="#ffffff" stroke-opacity="0.85"
           stroke-width="{line:.2f}"/>
  <ellipse cx="128" cy="190" rx="62" ry="10" fill="#000000" fill-opacity="0.3"/>
</g>
{bb}
<rect x="9" y="9" width="238" height="238" rx="43" fill="none" stroke="#08103a" stroke-width="{max(2.0, line * 0.7):.2f}"/>
"""
    return size, size, "alpha", svg(256, 256, body, defs).replace(
        'width="256" height="256"', f'width="{size}" height="{size}"', 1)


PICTURES = [
    (169, "CoppadelMondo", coppa_del_mondo),
    (170, "GrigliaStatistiche", griglia_statistiche),
    (171, "InternetBig", internet_big),
    (173, "Pallone", pallone),
    (174, "SystemAlert", system_alert),
    (177, "TimeZoneWIN", time_zone_win),
    (178, "WorldTimer", world_timer),
    (180, "BandieraAlert", bandiera_alert),
    (218, "SerbiaMontenegro", serbia_montenegro),
    (225, "logopaypalcombo", logo_donazione),
    (226, "GironiABCD", gironi_abcd),
    (227, "LineeQuartiSemiFinali", linee_quarti_semifinali),
    (228, "LineeSemiFinaliFinale", linee_semifinali_finale),
    (232, "Splash2008", splash),
    (233, "DP", lambda: group_button("D", True)),
    (234, "CP", lambda: group_button("C", True)),
    (235, "BP", lambda: group_button("B", True)),
    (236, "AP", lambda: group_button("A", True)),
    (237, "AN", lambda: group_button("A", False)),
    (238, "BN", lambda: group_button("B", False)),
    (239, "CN", lambda: group_button("C", False)),
    (240, "DN", lambda: group_button("D", False)),
] + [(f"icons/{size}", "ApplicationIcon", lambda size=size: application_icon(size)) for size in ICON_SIZES]


# Drawn at twice their size too: the dialogs' icons and the splash, which a
# display of two device pixels per unit would otherwise show pixel-doubled.
DOUBLED = {171, 174, 178, 232}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: picgen.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for number, name, make in PICTURES:
        w, h, kind, text = make()
        sizes = [(number, w, h)]
        if number in DOUBLED:
            sizes.append((f"{number}@2x", 2 * w, 2 * h))
        for file_name, width, height in sizes:
            path = os.path.join(out, f"{file_name}.svg")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print(file_name, width, height, kind, name)


if __name__ == "__main__":
    main()
