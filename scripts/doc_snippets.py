#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the C++ code of the README and the guides against an installed Quor, so a guide
whose code does not compile fails.

    scripts/doc_snippets.py PREFIX [MARKDOWN...]

PREFIX is an install prefix of Quor with the widgets (`cmake --install build --prefix
PREFIX`); the markdown files are README.md and docs/*.md unless named.

Which blocks are C++: a fenced block whose info string is `cpp` (```cpp). Every other block,
fenced or indented, is shell, CMake, SQL or text, and is not built; one that holds `quor::`
or an `#include <...>` is reported, so C++ cannot slip past the test unmarked.

How a block is built:
  - a block with `main(` is a whole program: compiled as it stands and linked;
  - any other block is a fragment of statements, put into a function of its own
    (`void snippet_LINE() { ... }`) in one translation unit per markdown file, which
    includes <quor/quor.h>, <quor/widgets.h>, <cstdio>, <string> and <vector>.
HTML comments right above a block's fence (blank lines between are allowed) change that:
  <!-- snippet: file-scope -->          the block holds declarations (a class, a function):
                                        it goes at file scope, and the blocks after it in
                                        the same file see what it declares;
  <!-- snippet: body-of HEAD -->        the fragment is the body of HEAD instead, e.g.
                                        `void Window::SetUp()` for a block that uses `this`;
  <!-- snippet: context
  DECLARATIONS
  -->                                   C++ put at file scope before the block: what the
                                        guide's text refers to but does not show (a
                                        `Window` class, a `tableModel`).
Compiler messages name the markdown file and line (#line).
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

HEADERS = ["<quor/quor.h>", "<quor/widgets.h>", "<cstdio>", "<string>", "<vector>"]
FENCE = re.compile(r"^(\s*)(```+|~~~+)\s*([\w+-]*)")
DIRECTIVE = re.compile(r"<!--\s*snippet:\s*(file-scope|body-of|context)\b(.*?)-->", re.S)
ANY_DIRECTIVE = re.compile(r"<!--\s*snippet\b")
LOOKS_LIKE_CPP = re.compile(r"\bquor::|#include\s*<")


class Block:
    def __init__(self, path, line, text, language, directives):
        self.path, self.line, self.text = path, line, text  # line: of the first code line
        self.language, self.directives = language, directives

    def directive(self, name):
        """The (argument, line of the argument) of each directive NAME above the block."""
        return [(arg, line) for kind, arg, line in self.directives if kind == name]


class MarkdownError(Exception):
    pass


def comments_above(lines, index):
    """The snippet directives (kind, argument, line of the argument) of the HTML comments
    that end right above line INDEX, blank lines between them allowed."""
    found, end = [], index
    while True:
        while end > 0 and not lines[end - 1].strip():
            end -= 1
        if end == 0 or not lines[end - 1].rstrip().endswith("-->"):
            break
        start = end - 1
        while start > 0 and "<!--" not in lines[start]:
            start -= 1
        text = "".join(lines[start:end])
        directives = []
        for m in DIRECTIVE.finditer(text):
            argument = m.group(2)
            before = text[:m.start(2)] + argument[:len(argument) - len(argument.lstrip())]
            directives.append((m.group(1), argument.strip(), start + 1 + before.count("\n")))
        if len(directives) != len(ANY_DIRECTIVE.findall(text)):
            raise MarkdownError("%d: a snippet comment other than file-scope, body-of or "
                                "context" % (start + 1))
        found[:0] = directives
        end = start
    return found


def blocks_of(path):
    """Every code block of the markdown file PATH, fenced and indented."""
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    blocks, i = [], 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if fence:
            indent, marker, language = fence.group(1), fence.group(2), fence.group(3)
            j = i + 1
            while j < len(lines) and not lines[j].strip().startswith(marker):
                j += 1
            body = [line[len(indent):] if line.startswith(indent) else line.lstrip()
                    for line in lines[i + 1:j]]
            blocks.append(Block(path, i + 2, "".join(body), language.lower(),
                                comments_above(lines, i)))
            i = j + 1
            continue
        if lines[i].startswith("    ") and lines[i].strip() and (i == 0 or not lines[i - 1].strip()):
            j = i
            while j < len(lines) and (lines[j].startswith("    ") or not lines[j].strip()):
                j += 1
            blocks.append(Block(path, i + 1, "".join(lines[i:j]), "", []))
            i = j
            continue
        i += 1
    return blocks


def unit_of_fragments(path, blocks):
    """One translation unit with every fragment of the file PATH, in the file's order."""
    out = ["#include %s\n" % h for h in HEADERS]
    for block in blocks:
        for context, line in block.directive("context"):
            out.append('#line %d "%s"\n%s\n' % (line, path, context))
        if block.directive("file-scope"):
            out.append('#line %d "%s"\n%s\n' % (block.line, path, block.text))
            continue
        heads = block.directive("body-of")
        head = heads[0][0] if heads else "void snippet_%d()" % block.line
        out.append("%s {\n#line %d \"%s\"\n%s\n}\n" % (head, block.line, path, block.text))
    return "".join(out)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    prefix = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = sys.argv[2:] or [os.path.join(here, "README.md")] + sorted(
        glob.glob(os.path.join(here, "docs", "*.md")))

    pc = [os.path.dirname(p) for p in glob.glob(os.path.join(prefix, "**", "quor-widgets.pc"),
                                                 recursive=True)]
    if not pc:
        sys.exit("no quor-widgets.pc under %s: install Quor with its widgets there" % prefix)
    env = dict(os.environ, PKG_CONFIG_PATH=":".join(pc + [os.environ.get("PKG_CONFIG_PATH", "")]))

    def pkg_config(*arguments):
        return subprocess.run(["pkg-config"] + list(arguments), env=env, check=True,
                              capture_output=True, text=True).stdout.split()
    cflags = pkg_config("--cflags", "quor-widgets")
    libs = pkg_config("--libs", "quor-widgets") + [
        "-Wl,-rpath," + pkg_config("--variable=libdir", "quor")[0]]
    compiler = [os.environ.get("CXX", "g++"), "-std=c++17", "-fPIC"]

    failed = 0
    with tempfile.TemporaryDirectory() as work:
        def build(name, source, link):
            """Compiles SOURCE (and links it when LINK); NAME says what it is."""
            nonlocal failed
            unit = os.path.join(work, re.sub(r"[^\w.]", "_", name) + ".cpp")
            with open(unit, "w", encoding="utf-8") as f:
                f.write(source)
            output = unit[:-len(".cpp")]
            command = compiler + cflags + [unit]
            command += ["-o", output] + libs if link else ["-c", "-o", output + ".o"]
            result = subprocess.run(command, capture_output=True, text=True)
            if result.returncode != 0:
                sys.stdout.write(result.stdout + result.stderr)
                print("FAIL %s" % name)
                failed = 1
            else:
                print("ok   %s" % name)

        for path in files:
            shown = os.path.relpath(path, here)
            fragments = []
            try:
                blocks = blocks_of(path)
            except MarkdownError as error:
                print("FAIL %s:%s" % (shown, error))
                failed = 1
                continue
            for block in blocks:
                if block.language != "cpp":
                    if LOOKS_LIKE_CPP.search(block.text):
                        print("FAIL %s:%d: C++ outside a ```cpp block" % (shown, block.line))
                        failed = 1
                    continue
                if re.search(r"\bmain\s*\(", block.text):
                    build("%s:%d, a program" % (shown, block.line),
                          '#line %d "%s"\n%s' % (block.line, shown, block.text), link=True)
                else:
                    fragments.append(block)
            if fragments:
                build("%s, %d fragments" % (shown, len(fragments)),
                      unit_of_fragments(shown, fragments), link=False)
    sys.exit(failed)


if __name__ == "__main__":
    main()
