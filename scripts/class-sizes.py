#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Lists the largest classes of src/ by their public surface: public member
functions (constructors and destructors left out), public data members, and
every member. A plain reading of the headers, good enough to compare the
tree with itself over time.
    scripts/class-sizes.py [ROOT] [COUNT]"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
count = int(sys.argv[2]) if len(sys.argv) > 2 else 5


def strip(text):
    text = re.sub(r'//[^\n]*|/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', '""', text)
    return re.sub(r'^\s*#[^\n]*', ' ', text, flags=re.M)


def close(text, i):
    """Index after the brace that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        depth += {'{': 1, '}': -1}.get(text[j], 0)
        if depth == 0:
            return j + 1
    return len(text)


def top_level_commas(s):
    depth = 0
    n = 0
    for c in s:
        if c in '(<[{':
            depth += 1
        elif c in ')>]}':
            depth -= 1
        elif c == ',' and depth == 0:
            n += 1
    return n


def untemplate(s):
    while True:
        t = re.sub(r'<[^<>]*>', '', s)
        if t == s:
            return s
        s = t


def members(name, kind, body):
    access = 'public' if kind == 'struct' else 'private'
    methods = fields = total = 0
    i, statement = 0, ''
    while i < len(body):
        c = body[i]
        if c == '{':
            end = close(body, i)
            head = statement.strip()
            if re.match(r'(class|struct|union|enum)\b', head) or '(' not in head:
                if not re.match(r'(class|struct|union|enum)\b', head):
                    statement += body[i:end]  # a braced initialiser
                    i = end
                    continue
                i = end  # a nested type: its own members are not ours
                while i < len(body) and body[i] != ';':
                    i += 1
                statement = ''
                i += 1
                continue
            statement = head + ';'  # an inline function body
            i = end
            c = ';'
            i -= 1
        if c == ';':
            head = statement.strip()
            statement = ''
            i += 1
            m = re.match(r'(public|private|protected)\s*:\s*', head)
            while m:
                access = m.group(1)
                head = head[m.end():]
                m = re.match(r'(public|private|protected)\s*:\s*', head)
            if not head or re.match(r'(using|friend|static_assert|typedef|enum|class|struct)\b', head):
                continue
            head = untemplate(head)
            before_init = re.split(r'=|\{', head)[0]
            if '(' in before_init and not re.search(r'\[\s*\]\s*\(', before_init):
                total += 1
                ctor = re.match(r'(explicit\s+|constexpr\s+|virtual\s+)*~?' + name + r'\s*\(', head)
                if access == 'public' and not ctor:
                    methods += 1
            else:
                n = 1 + top_level_commas(head)
                total += n
                if access == 'public' and not head.startswith('static constexpr'):
                    fields += n
            continue
        m = re.match(r'(public|private|protected)\s*:(?!:)', body[i:])
        if m and not statement.strip():
            access = m.group(1)
            i += m.end()
            continue
        statement += c
        i += 1
    return methods, fields, total


rows = []
for path in sorted((root / 'src').rglob('*.h')):
    text = strip(path.read_text(encoding='utf-8', errors='replace'))
    for m in re.finditer(r'\b(class|struct)\s+(\w+)\s*(final\s*)?(:[^{;]*)?\{', text):
        start = m.end() - 1
        body = text[start + 1:close(text, start) - 1]
        methods, fields, total = members(m.group(2), m.group(1), body)
        rows.append((methods + fields, methods, fields, total, m.group(2), path.relative_to(root)))
rows.sort(key=lambda r: (-r[0], str(r[5])))
print(f"{'class':<20} {'public methods':>14} {'public fields':>13} {'all members':>11}  file")
for _, methods, fields, total, name, path in rows[:count]:
    print(f"{name:<20} {methods:>14} {fields:>13} {total:>11}  {path}")
