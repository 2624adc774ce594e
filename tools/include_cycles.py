#!/usr/bin/env python3
"""Fails when the folders of src/ include each other in a cycle, or when any of
them includes app/, the assembly on top of them all.

Each folder of src/ is a node (files at the top of src/ are the shell); an
edge A -> B means a file in A includes a header of B by its quoted path.
  tools/include_cycles.py [--graph | --why] [SRC]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SHELL = "shell"
TOP = "app"


def folder(src, path):
    rel = os.path.relpath(path, src)
    parts = rel.split(os.sep)
    if len(parts) == 1:
        return SHELL
    return "/".join(parts[:-1])


def graph(src):
    headers = {}
    for root, _, files in os.walk(src):
        for f in files:
            if f.endswith((".h", ".inc")):
                p = os.path.join(root, f)
                headers.setdefault(f, []).append(p)
    edges, why = {}, {}
    for root, _, files in os.walk(src):
        for f in files:
            if not f.endswith((".h", ".cpp", ".inc")):
                continue
            p = os.path.join(root, f)
            a = folder(src, p)
            edges.setdefault(a, set())
            with open(p, encoding="utf-8") as fh:
                text = fh.read()
            for inc in INCLUDE.findall(text):
                target = os.path.normpath(os.path.join(root, inc))
                if not os.path.exists(target):
                    target = os.path.normpath(os.path.join(src, inc))
                if not os.path.exists(target):
                    found = headers.get(os.path.basename(inc), [])
                    if len(found) != 1:
                        continue  # generated or outside src/
                    target = found[0]
                if not target.startswith(os.path.abspath(src) + os.sep):
                    continue
                b = folder(src, target)
                if b != a:
                    edges[a].add(b)
                    why.setdefault((a, b), []).append(os.path.relpath(p, src) + " includes " + inc)
    return edges, why


def cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, on, stack, out = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src"))
    edges, why = graph(src)
    if "--graph" in sys.argv or "--why" in sys.argv:
        for a in sorted(edges):
            for b in sorted(edges[a]):
                print(f"{a} -> {b}")
                if "--why" in sys.argv:
                    for w in why[(a, b)]:
                        print("    " + w)
    found = cycles(edges)
    for comp in found:
        print("include cycle between " + ", ".join(comp) + ":", file=sys.stderr)
        for a in comp:
            for b in sorted(edges[a]):
                if b in comp:
                    print(f"  {a} -> {b} ({why[(a, b)][0]})", file=sys.stderr)
    below = sorted(a for a in edges if a != TOP and TOP in edges[a])
    for a in below:
        print(f"{a} includes the app's assembly: {why[(a, TOP)][0]}", file=sys.stderr)
    return 1 if found or below else 0


if __name__ == "__main__":
    sys.exit(main())
