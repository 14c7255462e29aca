#!/usr/bin/python3
"""Holds the #includes of a source tree to its list of layers.

check_layers.py SOURCE_DIR [LAYER_LIST]

LAYER_LIST (SOURCE_DIR/layers.txt unless given) names the folders of
SOURCE_DIR bottom first, one a line, '#' beginning a comment. A quoted
#include that names a file of the tree is an edge from the including file's
layer to the included file's: it must stay in its layer or go to one listed
before it. A file's layer is the longest listed folder that holds it; files
directly under SOURCE_DIR stand above every layer. Every folder that holds a
source file must be listed, or be under a listed one, and every listed
folder must be there.

A unit is a file without its extension (x.hpp and x.cpp are one unit); units
that reach themselves through includes form a circle, which is refused as
well, whatever the layers.

Prints one line for each fault and exits 1 when there is any, else prints
what it checked and exits 0. Exits 2 when it cannot read its arguments.
"""

import os
import re
import sys

SOURCE_SUFFIXES = ('.cpp', '.hpp', '.h', '.cc')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def read_layers(path):
    """Returns the listed folders, bottom first, each once."""
    layers = []
    with open(path, encoding='utf-8') as listing:
        for number, line in enumerate(listing, 1):
            name = line.split('#', 1)[0].strip()
            if not name:
                continue
            if name in layers:
                raise ValueError('%s:%d: %s is listed twice' % (path, number, name))
            layers.append(name.rstrip('/'))
    return layers


def source_files(root):
    """Returns every source file under root, as paths relative to it."""
    found = []
    for folder, subfolders, names in os.walk(root):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return found


def included_files(root, path):
    """Returns (line number, included path relative to root) for each quoted
    #include of path that names a file of the tree: as written from root, or
    else relative to the including file's folder."""
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
        text = source.read()
    edges = []
    for match in INCLUDE.finditer(text):
        written = match.group(1)
        line = text.count('\n', 0, match.start()) + 1
        beside = os.path.normpath(os.path.join(os.path.dirname(path), written))
        for candidate in (os.path.normpath(written), beside):
            if os.path.isfile(os.path.join(root, candidate)):
                edges.append((line, candidate))
                break
    return edges


def layer_of(path, layers):
    """Returns the longest listed folder holding path, '' for a file directly
    under the root, None for a file of an unlisted folder."""
    folder = os.path.dirname(path)
    if not folder:
        return ''
    best = None
    for layer in layers:
        if folder == layer or folder.startswith(layer + '/'):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def unit_circles(edges):
    """Returns the strongly connected sets of more than one unit (Tarjan's
    algorithm, iterative so that no tree is too deep for it)."""
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    circles.append(sorted(members))
    return sorted(circles)


def check(root, layers):
    """Returns the faults of the tree at root against layers, one text each,
    and the number of includes checked."""
    rank = {layer: position for position, layer in enumerate(layers)}
    faults, unit_edges, checked = [], {}, 0
    unlisted = set()
    for path in source_files(root):
        layer = layer_of(path, layers)
        if layer is None:
            unlisted.add(os.path.dirname(path))
            continue
        unit = os.path.splitext(path)[0]
        for line, target in included_files(root, path):
            checked += 1
            target_unit = os.path.splitext(target)[0]
            if target_unit != unit:
                unit_edges.setdefault(unit, set()).add(target_unit)
            target_layer = layer_of(target, layers)
            if target_layer is None or layer == '' or target_layer == layer:
                continue
            if target_layer == '':
                faults.append('%s:%d: includes %s, a file of the programs above every layer'
                              % (path, line, target))
            elif rank[target_layer] > rank[layer]:
                faults.append('%s:%d: includes %s, but %s stands below %s in the layer list'
                              % (path, line, target, layer, target_layer))
    for folder in sorted(unlisted):
        faults.append('%s/: holds sources but is not in the layer list' % folder)
    for layer in layers:
        if not os.path.isdir(os.path.join(root, layer)):
            faults.append('%s/: in the layer list but not in the tree' % layer)
    for circle in unit_circles(unit_edges):
        faults.append('include circle: %s' % ' <-> '.join(circle))
    return faults, checked


def main(arguments):
    if len(arguments) not in (2, 3):
        print('usage: check_layers.py SOURCE_DIR [LAYER_LIST]', file=sys.stderr)
        return 2
    root = arguments[1]
    listing = arguments[2] if len(arguments) == 3 else os.path.join(root, 'layers.txt')
    try:
        layers = read_layers(listing)
    except (OSError, ValueError) as error:
        print('check_layers.py: %s' % error, file=sys.stderr)
        return 2
    faults, checked = check(root, layers)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print('%d includes in %d layers follow %s, with no include circle' % (checked, len(layers), listing))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
