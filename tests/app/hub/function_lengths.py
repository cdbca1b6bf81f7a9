#!/usr/bin/env python3
"""Fails when a function of the C++ files of a folder is as long as the limit or longer.

    function_lengths.py FOLDER LIMIT

A function's length is counted from the first line of its head to its closing brace. Comments, strings and
preprocessor lines are read as blank; a block is a function's body when what comes before its brace at the level of
a file, namespace or class ends with a parameter list (and const, override, noexcept or a constructor's
initialisers). Lambdas and blocks inside a function count as part of it.
"""
import pathlib
import re
import sys

HEAD_END = re.compile(r"\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(final\s*)?$")
SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b")


def blanked(text):
    """The text with comments, string and character literals and preprocessor lines made spaces (newlines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and text[i:].lstrip(" \t").startswith("#"):
            end = text.find("\n", i)
            end = n if end < 0 else end
            while end < n and text[end - 1] == "\\":
                nxt = text.find("\n", end + 1)
                end = n if nxt < 0 else nxt
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c in "\"'":
            raw = c == '"' and text[max(0, i - 1)] == "R"
            if raw:
                delim = text[i + 1:text.index("(", i)]
                end = text.index(")" + delim + '"', i) + len(delim) + 2
            else:
                end = i + 1
                while end < n and text[end] != c:
                    end += 2 if text[end] == "\\" else 1
                end += 1
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            line_start = False
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def functions(text):
    """(name, first line, length) of each function body outside another function."""
    code = blanked(text)
    found = []
    # Each open block: whether it is a function body (or inside one), and where its head began.
    stack = []
    head_start = 0
    for i, c in enumerate(code):
        if c in ";{}":
            in_function = any(f for f, _ in stack)
            if c == "{":
                head = code[head_start:i].strip()
                is_function = not in_function and bool(HEAD_END.search(head)) and not SCOPE.match(head)
                start = head_start + (len(code[head_start:i]) - len(code[head_start:i].lstrip()))
                stack.append((is_function or in_function, start if is_function else None))
            elif c == "}" and stack:
                _, start = stack.pop()
                if start is not None:
                    first = code.count("\n", 0, start) + 1
                    last = code.count("\n", 0, i) + 1
                    name = re.search(r"([\w:~]+)\s*\(", code[start:i])
                    found.append((name.group(1) if name else "?", first, last - first + 1))
            head_start = i + 1
    return found


def main():
    folder, limit = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    long_ones = []
    counted = 0
    for path in sorted(folder.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for name, first, length in functions(path.read_text(encoding="utf-8")):
            counted += 1
            if length >= limit:
                long_ones.append(f"{path}:{first}: {name} is {length} lines")
    print(f"{counted} functions in {folder}, the longest allowed {limit - 1} lines")
    for line in long_ones:
        print(line)
    return 1 if long_ones or counted == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
