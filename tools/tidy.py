#!/usr/bin/env python3
"""clang-tidy (checks in .clang-tidy) and clazy over the app's and the server's own sources.

Runs over the translation units of src/ and server/ in BUILD/compile_commands.json
(never the generated moc/qrc ones), in parallel. A unit found clean is remembered in
BUILD/tidy-cache with a key over its command, the check lists and every file it includes
(path, size, mtime, from the build's own dependency records), so a second run checks
only what changed. Prints each finding once and fails when there is any.
  tools/tidy.py BUILD [-j JOBS]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OWN = re.compile(r"^" + re.escape(ROOT) + r"/(src|server)/")
# Qt's own checks: clazy's level 1, less what misreads this code base.
CLAZY_CHECKS = ",".join([
    "level1",
    # Qt 6's erase() takes a const_iterator, so every erase(it) is taken for a mix.
    "no-strict-iterators",
    # The file-local constant strings and tables are built once at load, none from another.
    "no-non-pod-global-static",
    # clang-format writes Q_ARG(QObject *, x) spaced; invokeMethod normalizes it itself.
    "no-connect-not-normalized",
])
ANSI = re.compile(r"\x1b\[[0-9;]*m")
DIAGNOSTIC = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): ")


def object_deps(build):
    """Object file -> the files it was built from, as ninja recorded them."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                         text=True, check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if line and not line[0].isspace():
            current = line.split(":", 1)[0]
            deps[current] = []
        elif line.strip() and current is not None:
            deps[current].append(line.strip())
    return deps


def unit_key(entry, deps, config):
    h = hashlib.sha256(config)
    h.update(entry["command"].encode())
    for path in [entry["file"]] + deps:
        try:
            st = os.stat(path)
            h.update(f"{path}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
        except OSError:
            h.update(f"{path}\0missing\n".encode())
    return h.hexdigest()


def check(build, path):
    """The findings of both tools on one unit, as blocks of text, and whether they ran."""
    runs = [
        ["clang-tidy", "-p", build, "--quiet", "--header-filter=" + OWN.pattern, path],
        ["clazy-standalone", "-p", build, "-checks=" + CLAZY_CHECKS,
         "-header-filter=" + OWN.pattern, "-ignore-dirs=" + re.escape(build), path],
    ]
    blocks, ok = [], True
    for cmd in runs:
        proc = subprocess.run(cmd, capture_output=True, text=True)
        text = ANSI.sub("", proc.stdout + proc.stderr)
        found = []
        for line in text.splitlines():
            if DIAGNOSTIC.match(line):
                found.append([line])
            elif found and not re.match(r"^\d+ (warning|error)s? generated\.$", line) \
                    and not line.startswith(("Suppressed ", "Use -header-filter")):
                found[-1].append(line)
        blocks += ["\n".join(b) for b in found]
        if proc.returncode != 0 and not found:
            blocks.append(f"{' '.join(cmd[:1])} failed on {path}:\n{text.strip()}")
        ok = ok and proc.returncode == 0 and not found
    return blocks, ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as fh:
        entries = [e for e in json.load(fh) if OWN.match(e["file"])]
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as fh:
        config = fh.read() + CLAZY_CHECKS.encode()
    for tool in ("clang-tidy", "clazy-standalone"):
        config += subprocess.run([tool, "--version"], capture_output=True, check=True).stdout
    deps = object_deps(build)
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(cache, exist_ok=True)

    todo = []
    for e in entries:
        obj = shlex.split(e["command"])
        obj = obj[obj.index("-o") + 1] if "-o" in obj else ""
        key = unit_key(e, deps.get(obj, []), config)
        stamp = os.path.join(cache, hashlib.sha256(e["file"].encode()).hexdigest()[:20])
        try:
            with open(stamp, encoding="utf-8") as fh:
                if fh.read() == key:
                    continue
        except OSError:
            pass
        todo.append((e["file"], key, stamp))

    findings = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {pool.submit(check, build, f): (f, key, stamp) for f, key, stamp in todo}
        for job in concurrent.futures.as_completed(jobs):
            f, key, stamp = jobs[job]
            blocks, ok = job.result()
            for b in blocks:
                findings.setdefault(b.splitlines()[0], b)
            if ok:
                with open(stamp, "w", encoding="utf-8") as fh:
                    fh.write(key)
            else:
                try:
                    os.remove(stamp)
                except OSError:
                    pass

    print(f"tidy: {len(todo)} of {len(entries)} units checked, the rest unchanged since clean")
    for first in sorted(findings):
        print(findings[first].replace(ROOT + "/", ""))
    if findings:
        print(f"tidy: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
