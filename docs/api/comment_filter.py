#!/usr/bin/env python3
"""comment_filter.py HEADER: the header as doxygen reads it (doxygen's INPUT_FILTER).

The headers are written with plain // comments above what they describe; each full-line
// comment becomes a /// documentation comment. The comment that opens a header, right
below its #pragma once, describes the whole unit: it becomes the file's documentation
(the #pragma once line turns into a \\file command). Lines keep their numbers."""
import re
import sys

COMMENT = re.compile(r'^(\s*)//(?!/)')


def main():
    with open(sys.argv[1], encoding='utf-8', errors='replace') as f:
        lines = f.read().split('\n')
    out = []
    for i, line in enumerate(lines):
        if (i == 0 and line.strip() == '#pragma once' and len(lines) > 1
                and COMMENT.match(lines[1])):
            out.append('/// \\file')
            continue
        out.append(COMMENT.sub(r'\1///', line))
    sys.stdout.write('\n'.join(out))


if __name__ == '__main__':
    main()
