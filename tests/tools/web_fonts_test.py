#!/usr/bin/python3
"""tools/web-fonts on a small content folder: the faces it cuts draw the texts' characters, and
--check fails, naming the character, once a text has one the cut faces lack or a face is gone.

    web_fonts_test.py TOOL
"""
import os
import subprocess
import sys
import tempfile


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="factory-web-fonts-") as tmp:
        content = os.path.join(tmp, "content")
        out = os.path.join(tmp, "fonts")
        sources = os.path.join(tmp, "src")  # no game sources: only the table's texts count
        os.makedirs(sources)
        os.makedirs(os.path.join(content, "refdata"))
        table = os.path.join(content, "refdata", "language.tsv")
        with open(table, "w", encoding="utf-8") as f:
            f.write("key\ten\tzh\tja\tko\tth\nGold\tGold\t金币\tゴールド\t골드\tทอง\n")
        made = run(tool, "--out", out, "--content", content, "--sources", sources)
        if made.returncode != 0:
            failures.append(f"--out failed: {made.stderr}")
        checked = run(tool, "--check", out, "--content", content, "--sources", sources)
        if checked.returncode != 0:
            failures.append(f"--check of fresh faces failed: {checked.stderr}")

        # a new text with a character the cut faces do not have
        with open(table, "a", encoding="utf-8") as f:
            f.write("Mood\tMood\t忧郁\t憂鬱\t우울\tเศร้า\n")
        stale = run(tool, "--check", out, "--content", content, "--sources", sources)
        if stale.returncode == 0:
            failures.append("--check passed though a text has characters the faces lack")
        for name in ("U+9B31", "U+C6B0", "NotoSansCJK-JP-Regular.otf", "NotoSansCJK-KR-Bold.otf"):
            if name not in stale.stderr:
                failures.append(f"--check did not name {name}: {stale.stderr}")

        # one face gone
        os.remove(os.path.join(out, "NotoSansCJK-TC-Bold.otf"))
        gone = run(tool, "--check", out, "--content", content, "--sources", sources)
        if gone.returncode == 0 or "NotoSansCJK-TC-Bold.otf: missing" not in gone.stderr:
            failures.append(f"--check did not notice a missing face: {gone.returncode} {gone.stderr}")
    for f in failures:
        print(f"FAIL: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
