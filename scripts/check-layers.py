#!/usr/bin/env python3
"""check-layers: each source folder (a folder with a CMakeLists.txt) may include only folders the build adds
before it. The order is the order of the add_subdirectory calls, followed from the top-level CMakeLists.txt.
Prints every include that reaches a later folder, and exits 1 if there is one. Run from the project checkout
or give it as the first argument."""
import os, re, sys

root = sys.argv[1] if len(sys.argv) > 1 else '.'
skip = {'tests', 'bench', 'build', '.git', 'packaging', 'scripts'}
addsub = re.compile(r'^\s*add_subdirectory\s*\(\s*([^\s)]+)', re.M)


def build_order(folder, order):
    text = open(os.path.join(root, folder, 'CMakeLists.txt')).read()
    for sub in addsub.findall(text):
        child = os.path.normpath(os.path.join(folder, sub))
        if child.split(os.sep)[0] in skip:
            continue
        order.append(child)
        build_order(child, order)
    return order


order = build_order('.', [])
rank = {u: i for i, u in enumerate(order)}
units = []
for d, dirs, files in os.walk(root):
    dirs[:] = [x for x in dirs if x not in skip and not x.startswith('build')]
    rel = os.path.relpath(d, root)
    if 'CMakeLists.txt' in files and rel != '.':
        units.append(rel)


def unit_of(path):
    best = None
    for u in units:
        if path == u or path.startswith(u + '/'):
            if best is None or len(u) > len(best):
                best = u
    return best


missing = [u for u in units if u not in rank]
headers = {}
for d, dirs, files in os.walk(root):
    dirs[:] = [x for x in dirs if x not in skip and not x.startswith('build')]
    for f in files:
        if f.endswith(('.h', '.hpp')):
            headers.setdefault(f, set()).add(os.path.relpath(d, root))

inc = re.compile(r'#\s*include\s*"([^"]+)"')
faults = set()
for d, dirs, files in os.walk(root):
    dirs[:] = [x for x in dirs if x not in skip and not x.startswith('build')]
    src = unit_of(os.path.relpath(d, root))
    if not src or src not in rank:
        continue
    for f in files:
        if not f.endswith(('.h', '.hpp', '.cpp', '.cc')):
            continue
        for m in inc.finditer(open(os.path.join(d, f), errors='replace').read()):
            for hd in headers.get(os.path.basename(m.group(1)), ()):
                dst = unit_of(hd)
                if dst and dst != src and dst in rank and rank[dst] > rank[src]:
                    faults.add(f'{src} includes {dst} ({m.group(1)}), which is built after it')
for u in missing:
    print(f'{u} has a CMakeLists.txt but no add_subdirectory reaches it')
for line in sorted(faults):
    print(line)
print(f'{len(order)} folders in build order, {len(faults)} includes of a later folder')
sys.exit(1 if faults or missing else 0)
