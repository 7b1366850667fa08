#!/usr/bin/python3
"""Check the ground school's question file the way SKSCHOOL reads it.

The test finds a question by scanning the file from the top for the first
trimmed line that begins with the typed digits and "!", keeps every line up
to the first one that begins with "@", takes the answer from field 2 of the
"#" line split at ":" and shows the other lines in rows 13 to 23 of a window
whose text starts at column 4.  A file that reads well in an editor can
still fail there (a stray "!" vanishes, a block never closes, a lower-case
answer can never be typed), so this script replays that reading for every
question number and reports what the pilot would meet.

Usage:
    check_questions.py [QUESTION_FILE] [--text FILE ...] [--width N]

--text also checks plain text files (chapters, help files) for CR LF line
ends, printable ASCII without tabs and lines of at most --width characters
(default 70, the width of the chapter and help viewers).
"""

import argparse
import pathlib
import re
import sys

# Limits of the question window and its reader.
MAX_BLOCK_LINES = 32          # header, answer and "@" lines included
MAX_SHOWN_LINES = 11          # rows 13 to 23
MAX_SHOWN_WIDTH = 75          # columns 4 to 78
MAX_TITLE_WIDTH = 75          # the frame line of a 77-column interior
ANSWER_KEYS = "ABCDEFGHIJKLMN"  # the prompt takes these and Q (quit)
HEADER = re.compile(r"^(\d+)!")


def trim_control(text):
    """Both ends, every character with a code of 0 to 32."""
    return text.strip("".join(chr(c) for c in range(33)))


def split_dos_lines(data, name, problems):
    """Lines as the DOS text reader gives them, with CR LF checked."""
    end = data.find(b"\x1a")
    if end >= 0:
        data = data[:end]
    if data and not data.endswith(b"\r\n"):
        problems.append(f"{name}: last line does not end with CR LF")
    body = data[:-2] if data.endswith(b"\r\n") else data
    lines = body.split(b"\r\n") if data else []
    for number, raw in enumerate(lines, 1):
        if b"\r" in raw or b"\n" in raw:
            problems.append(f"{name}:{number}: lone CR or LF (line ends must be CR LF)")
        if b"\t" in raw:
            problems.append(f"{name}:{number}: tab character")
        if any(b < 32 or b > 126 for b in raw.replace(b"\r", b"").replace(b"\n", b"")):
            problems.append(f"{name}:{number}: character outside printable ASCII")
    return [raw.decode("latin-1") for raw in lines]


def find_block(lines, number_text):
    """Replay the search for one typed number; None means "Exceeds Questions"."""
    key = number_text + "!"
    found = False
    block = []
    for index, raw in enumerate(lines, 1):
        line = trim_control(raw)
        if line.startswith(key):
            found = True
            key = ""
        if found:
            block.append((index, line))
            if line.startswith("@"):
                return block
    return None


def answer_field(line):
    """Field 2 of the line split at ":" (empty when there is none)."""
    fields = line.split(":")
    return fields[1] if len(fields) > 1 else ""


def check_block(name, number, block, problems):
    where = f"{name}: question {number}"
    if len(block) > MAX_BLOCK_LINES:
        problems.append(f"{where}: {len(block)} lines, at most {MAX_BLOCK_LINES} fit the reader")
    shown = [(i, l.replace("!", "")) for i, l in block if not l.startswith(("#", "@"))]
    answers = [(i, l) for i, l in block if l.startswith("#")]
    title = block[-1][1].replace("@", "")
    if len(shown) > MAX_SHOWN_LINES:
        problems.append(f"{where}: {len(shown)} shown lines, the window has {MAX_SHOWN_LINES} rows")
    for index, text in shown:
        if len(text) > MAX_SHOWN_WIDTH:
            problems.append(f"{name}:{index}: shown line of {len(text)} characters "
                            f"(at most {MAX_SHOWN_WIDTH})")
    header_index, header = block[0]
    if "!" in HEADER.sub("", header, count=1):
        problems.append(f"{name}:{header_index}: '!' is removed from every line of a block")
    for index, line in block[1:]:
        if "!" in line:
            problems.append(f"{name}:{index}: '!' is removed from every line of a block")
    if not title.strip():
        problems.append(f"{where}: empty window title")
    if len(title) > MAX_TITLE_WIDTH:
        problems.append(f"{where}: title of {len(title)} characters (at most {MAX_TITLE_WIDTH})")
    if len(answers) != 1:
        problems.append(f"{where}: {len(answers)} answer lines, expected exactly one")
        return
    answer = answer_field(answers[0][1].replace("!", ""))
    if len(answer) != 1 or answer not in ANSWER_KEYS:
        problems.append(f"{where}: answer {answer!r} cannot be typed at the prompt "
                        f"(one upper-case letter A to N)")
        return
    if not any(text.startswith(answer + ".") for _, text in shown):
        problems.append(f"{where}: answer {answer} names no shown choice '{answer}.'")


def check_questions(path, problems):
    name = str(path)
    lines = split_dos_lines(path.read_bytes(), name, problems)
    headers = []
    for index, raw in enumerate(lines, 1):
        match = HEADER.match(trim_control(raw))
        if match:
            headers.append((index, match.group(1)))
    if not headers:
        problems.append(f"{name}: no question header found")
        return 0
    for position, (index, digits) in enumerate(headers, 1):
        if digits != str(position):
            problems.append(f"{name}:{index}: header {digits!r} where question "
                            f"{position} was expected (numbers run 1, 2, 3 ... in order)")
    count = len(headers)
    if count > 99:
        problems.append(f"{name}: {count} questions, the number field takes two digits")
    for number in range(1, count + 1):
        block = find_block(lines, str(number))
        if block is None:
            problems.append(f"{name}: question {number} is not found or its block "
                            f"has no closing '@' line")
            continue
        if block[0][0] != headers[number - 1][0]:
            problems.append(f"{name}: typing {number} finds line {block[0][0]}, "
                            f"not the header on line {headers[number - 1][0]}")
        check_block(name, number, block, problems)
    if find_block(lines, str(count + 1)) is not None:
        problems.append(f"{name}: typing {count + 1} finds a question beyond the last one")
    return count


def check_text(path, width, problems):
    name = str(path)
    lines = split_dos_lines(path.read_bytes(), name, problems)
    for number, line in enumerate(lines, 1):
        if len(line) > width:
            problems.append(f"{name}:{number}: {len(line)} characters (at most {width})")
    return len(lines)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "content/school/SKTEST.QST"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("questions", nargs="?", type=pathlib.Path, default=default)
    parser.add_argument("--text", nargs="*", type=pathlib.Path, default=[])
    parser.add_argument("--width", type=int, default=70)
    args = parser.parse_args()

    problems = []
    count = check_questions(args.questions, problems)
    print(f"{args.questions}: {count} questions")
    for path in args.text:
        print(f"{path}: {check_text(path, args.width, problems)} lines")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
