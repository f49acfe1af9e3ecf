#!/usr/bin/env python3
"""Draws the home-screen icons of the web page from the game's own art: the ride-on mower on the
lawn under the sun, on a sky that fills the whole square (so a launcher may cut it to a circle or a
rounded square: everything that matters sits inside the middle 80%). Writes
apps/lawnpatch-web/icons/icon-SIZE.png and the apple touch icon, rendered by headless Chromium.
  tools/make-icons.py [CHROMIUM]        (default: the first chromium on PATH)"""
import base64, os, shutil, subprocess, sys, tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
art = os.path.join(root, 'assets', 'art')
out = os.path.join(root, 'apps', 'lawnpatch-web', 'icons')
chromium = sys.argv[1] if len(sys.argv) > 1 else shutil.which('chromium') or shutil.which('chromium-browser')
if not chromium:
    sys.exit('make-icons: no chromium on PATH (tools/setup.sh installs it)')


def picture(name, x, y, w, h):
    data = base64.b64encode(open(os.path.join(art, name + '.svg'), 'rb').read()).decode()
    return (f'<image href="data:image/svg+xml;base64,{data}" x="{x}" y="{y}" width="{w}" height="{h}" '
            f'preserveAspectRatio="xMidYMid meet"/>')


# A 100 x 100 square; the middle 80 (10..90) holds the sun, the mower and its wheels.
icon = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
        '<rect width="100" height="100" fill="#8fd3ff"/>'
        '<rect y="66" width="100" height="34" fill="#5cbf3a"/>'
        '<rect y="64" width="100" height="4" fill="#7ed957"/>'
        + picture('sun', 14, 12, 30, 30)
        + picture('l4_mower', 22, 34, 60, 42)
        + picture('l3_wheel', 28, 57, 16, 16)
        + picture('l3_wheel', 65.5, 57, 16, 16)
        + '</svg>')
os.makedirs(out, exist_ok=True)
with tempfile.TemporaryDirectory() as tmp:
    for name, size in [('icon-192', 192), ('icon-512', 512), ('apple-touch-icon', 180)]:
        page = os.path.join(tmp, name + '.html')
        with open(page, 'w') as f:
            f.write('<!doctype html><html><body style="margin:0;overflow:hidden">'
                    f'<div style="width:{size}px;height:{size}px">{icon}</div></body></html>')
        args = [chromium, '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--hide-scrollbars', f'--user-data-dir={tmp}/profile',
                f'--window-size={size},{size}', f'--screenshot={os.path.join(out, name + ".png")}', 'file://' + page]
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print('make-icons:', os.path.join(out, name + '.png'))
