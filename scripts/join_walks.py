#!/usr/bin/env python3
"""Writes the whole-game walkthroughs (round1.walk, round2.walk, extras.walk)
from their outlines in devtools/walkthrough/scripts/joined/*.walk.in and the
blocks of the levels' own walkthroughs, so each level's solution is written
once, in its level's script, and played both there and in the whole game.

An outline line `@block FILE KIND NAME` becomes the lines between
`# KIND: NAME begin` and `# KIND: NAME end` in FILE (a script beside the
joined ones); `@outline NAME` becomes the whole of another outline, joined
(round 2 plays on the data round 1 leaves); every other line is copied.
Standard library only.

  python3 scripts/join_walks.py           writes the joined scripts
  python3 scripts/join_walks.py --check   fails when one is not up to date
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "devtools" / "walkthrough" / "scripts"
OUTLINES = SCRIPTS / "joined"
BLOCK = re.compile(r"@block (\S+) (\S+) (.+)$")
OUTLINE = re.compile(r"@outline (\S+)$")


class JoinError(Exception):
    pass


def block(file_name, kind, name):
    path = SCRIPTS / file_name
    if not path.is_file():
        raise JoinError(f"{file_name}: no such script")
    lines = path.read_text(encoding="utf-8").splitlines()
    begin, end = f"# {kind}: {name} begin", f"# {kind}: {name} end"
    starts = [i for i, line in enumerate(lines) if line.strip() == begin]
    if len(starts) != 1:
        raise JoinError(f"{file_name}: {len(starts)} lines '{begin}', want one")
    ends = [i for i, line in enumerate(lines) if line.strip() == end and i > starts[0]]
    if not ends:
        raise JoinError(f"{file_name}: no '{end}' after '{begin}'")
    return lines[starts[0] + 1:ends[0]]


def joined_lines(outline, within=()):
    if outline.name in within:
        raise JoinError(f"{outline.name}: takes itself in")
    out = []
    for number, line in enumerate(outline.read_text(encoding="utf-8").splitlines(), 1):
        m = BLOCK.match(line)
        o = OUTLINE.match(line)
        try:
            if m:
                out += block(m.group(1), m.group(2), m.group(3).strip())
            elif o:
                other = OUTLINES / o.group(1)
                if not other.is_file():
                    raise JoinError(f"{o.group(1)}: no such outline")
                out += joined_lines(other, within + (outline.name,))
            else:
                out.append(line)
        except JoinError as e:
            raise JoinError(f"{outline.name}:{number}: {e}") from None
    return out


def joined(outline):
    return "\n".join(joined_lines(outline)) + "\n"


def main(argv):
    check = argv[1:] == ["--check"]
    stale = []
    try:
        for outline in sorted(OUTLINES.glob("*.walk.in")):
            target = SCRIPTS / outline.name[: -len(".in")]
            text = joined(outline)
            current = target.read_text(encoding="utf-8") if target.is_file() else None
            if text == current:
                continue
            if check:
                stale.append(target.name)
            else:
                target.write_text(text, encoding="utf-8")
                print(f"wrote {target.relative_to(ROOT)}")
    except JoinError as e:
        print(f"join_walks: {e}", file=sys.stderr)
        return 1
    if stale:
        print("join_walks: not up to date (run scripts/join_walks.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
