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

The bank's own rules are checked as well: the header "N!. ", four choices
A. to D. in order, one answer line "#ANSWER:X" naming one of them, the
title "@ Question N - Topic @", and after the title line (where the reader
passes over them) exactly one %SUBJECT of the nine subjects, one %REF to a
public FAA text and one to six %WHY lines of explanation.

Usage:
    check_questions.py [QUESTION_FILE] [--text FILE ...] [--width N]

--text also checks plain text files (chapters, help files) for CR LF line
ends, printable ASCII without tabs and lines of at most --width characters
(default 70, the width of the chapter and help viewers).

Every problem is printed with its file and line number and the exit status
is 1; a clean file prints the questions per subject and exits 0.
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

# The bank's own form.
CHOICES = "ABCD"
HEADER_FORM = re.compile(r"^\d+!\. \S")
ANSWER_FORM = re.compile(r"^#ANSWER:([A-Z])$")
TITLE_FORM = re.compile(r"^@ Question (\d+) - (\S.*\S|\S) @$")
CHOICE_FORM = re.compile(r"^([A-N])\. ")
SUBJECTS = ("REGULATIONS", "AIRSPACE", "WEATHER", "NAVIGATION", "AERODYNAMICS",
            "PERFORMANCE", "SYSTEMS", "RADIO", "AEROMEDICAL")
MAX_NOTE_WIDTH = 75           # a %REF or %WHY line, keyword included
MAX_WHY_LINES = 6

# The public FAA texts a %REF may name; several are joined with "; ".
# FAA-H-8083: 2 Risk Management, 3 Airplane Flying, 15 Instrument Flying,
# 25 Pilot's Handbook of Aeronautical Knowledge, 28 Aviation Weather.
_SECTION = r"\d+\.\d+[a-z]?(\([a-z0-9]+\))*"
REFERENCE_FORMS = (
    re.compile(rf"^14 CFR ({_SECTION}|part \d+)$"),
    re.compile(rf"^49 CFR {_SECTION}$"),
    re.compile(r"^AIM \d{1,2}-\d{1,2}-\d{1,2}$"),
    re.compile(r"^AIM, Pilot/Controller Glossary$"),
    re.compile(r"^FAA-H-8083-(2|3|15|25|28)[A-C]?, (Chapter \d+|Appendix [A-Z])( \([^()]+\))?$"),
    re.compile(r"^AC \d{2}-\d{1,3}[A-Z]?$"),
    re.compile(r"^FAA Aeronautical Chart User's Guide$"),
)


def trim_control(text):
    """Both ends, every character with a code of 0 to 32."""
    return text.strip("".join(chr(c) for c in range(33)))


def split_dos_lines(data, name, problems):
    """Lines as the DOS text reader gives them, with CR LF checked."""
    end = data.find(b"\x1a")
    if end >= 0:
        data = data[:end]
    body = data[:-2] if data.endswith(b"\r\n") else data
    lines = body.split(b"\r\n") if data else []
    if data and not data.endswith(b"\r\n"):
        problems.append(f"{name}:{len(lines)}: last line does not end with CR LF")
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


def check_choices(name, number, block, shown, problems):
    """Four choices A. to D., once each and in order, and nothing beyond D."""
    header_index = block[0][0]
    letters = []
    for index, text in shown:
        match = CHOICE_FORM.match(text)
        if match:
            letters.append(match.group(1))
            if match.group(1) not in CHOICES:
                problems.append(f"{name}:{index}: question {number}: choice "
                                f"{match.group(1)}. beyond the four choices A to D")
        elif text.startswith("%"):
            problems.append(f"{name}:{index}: question {number}: '%' line inside the block "
                            f"is shown as question text (notes follow the '@' line)")
    wanted = list(CHOICES)
    if [letter for letter in letters if letter in CHOICES] != wanted:
        problems.append(f"{name}:{header_index}: question {number}: choices "
                        f"{' '.join(letters) or 'none'}, expected A B C D once each in order")


def check_block(name, number, block, problems):
    header_index, header = block[0]
    where = f"{name}:{header_index}: question {number}"
    if len(block) > MAX_BLOCK_LINES:
        problems.append(f"{where}: {len(block)} lines, at most {MAX_BLOCK_LINES} fit the reader")
    shown = [(i, l.replace("!", "")) for i, l in block if not l.startswith(("#", "@"))]
    answers = [(i, l) for i, l in block if l.startswith("#")]
    title_index, title_line = block[-1]
    title = title_line.replace("@", "")
    if len(shown) > MAX_SHOWN_LINES:
        problems.append(f"{where}: {len(shown)} shown lines, the window has {MAX_SHOWN_LINES} rows")
    for index, text in shown:
        if len(text) > MAX_SHOWN_WIDTH:
            problems.append(f"{name}:{index}: shown line of {len(text)} characters "
                            f"(at most {MAX_SHOWN_WIDTH})")
    if not HEADER_FORM.match(header):
        problems.append(f"{where}: header is not '{number}!. ' followed by the question")
    if "!" in HEADER.sub("", header, count=1):
        problems.append(f"{name}:{header_index}: '!' is removed from every line of a block")
    for index, line in block[1:]:
        if "!" in line:
            problems.append(f"{name}:{index}: '!' is removed from every line of a block")
    if not title.strip():
        problems.append(f"{name}:{title_index}: empty window title")
    if len(title) > MAX_TITLE_WIDTH:
        problems.append(f"{name}:{title_index}: title of {len(title)} characters "
                        f"(at most {MAX_TITLE_WIDTH})")
    match = TITLE_FORM.match(title_line)
    if not match or match.group(1) != str(number):
        problems.append(f"{name}:{title_index}: title is not '@ Question {number} - Topic @'")
    check_choices(name, number, block, shown, problems)
    if len(answers) != 1:
        problems.append(f"{where}: {len(answers)} answer lines, expected exactly one")
        return
    answer_index, answer_line = answers[0]
    answer = answer_field(answer_line.replace("!", ""))
    if len(answer) != 1 or answer not in ANSWER_KEYS:
        problems.append(f"{name}:{answer_index}: answer {answer!r} cannot be typed at the prompt "
                        f"(one upper-case letter A to N)")
        return
    if not ANSWER_FORM.match(answer_line) or answer not in CHOICES:
        problems.append(f"{name}:{answer_index}: answer line is not '#ANSWER:X' with X one of "
                        f"A to D")
    if not any(text.startswith(answer + ".") for _, text in shown):
        problems.append(f"{name}:{answer_index}: answer {answer} names no shown choice '{answer}.'")


def reference_problem(text):
    """Why a %REF text names no known FAA source, or None."""
    if not text:
        return "empty reference"
    for part in text.split("; "):
        if not any(form.match(part) for form in REFERENCE_FORMS):
            return (f"reference {part!r} is not a known FAA source form (14 CFR 91.155, "
                    f"AIM 3-2-3, FAA-H-8083-25C, Chapter 5, AC 00-45H ...)")
    return None


def check_notes(name, number, lines, first, last, problems):
    """The lines after question number's "@" line, up to the next header.

    first and last are 1-based line numbers (last may be first - 1 when
    there are none). Returns the subject, or None when it is missing."""
    where = f"{name}:{first - 1}: question {number}"
    subjects = []
    references = []
    whys = []
    for index in range(first, last + 1):
        line = trim_control(lines[index - 1])
        if not line:
            continue
        keyword, _, text = line.partition(" ")
        if keyword == "%SUBJECT":
            subjects.append((index, text))
        elif keyword == "%REF":
            references.append((index, text))
        elif keyword == "%WHY":
            whys.append((index, text))
        elif line.startswith("%"):
            problems.append(f"{name}:{index}: unknown note {keyword!r} (%SUBJECT, %REF or %WHY)")
            continue
        else:
            problems.append(f"{name}:{index}: stray line between blocks (only blank lines and "
                            f"% notes belong there)")
            continue
        if len(line) > MAX_NOTE_WIDTH:
            problems.append(f"{name}:{index}: note of {len(line)} characters "
                            f"(at most {MAX_NOTE_WIDTH})")
    if len(subjects) != 1:
        problems.append(f"{where}: {len(subjects)} %SUBJECT lines, expected exactly one")
    elif subjects[0][1] not in SUBJECTS:
        problems.append(f"{name}:{subjects[0][0]}: subject {subjects[0][1]!r} is not one of "
                        f"{', '.join(SUBJECTS)}")
    if len(references) != 1:
        problems.append(f"{where}: {len(references)} %REF lines, expected exactly one")
    else:
        problem = reference_problem(references[0][1])
        if problem:
            problems.append(f"{name}:{references[0][0]}: {problem}")
    if not 1 <= len(whys) <= MAX_WHY_LINES:
        problems.append(f"{where}: {len(whys)} %WHY lines, expected 1 to {MAX_WHY_LINES}")
    for index, text in whys:
        if not text.strip():
            problems.append(f"{name}:{index}: empty %WHY line")
    if len(subjects) == 1 and subjects[0][1] in SUBJECTS:
        return subjects[0][1]
    return None


def check_preamble(name, lines, last, problems):
    """Lines before the first header: free text, but no notes."""
    for index in range(1, last + 1):
        if trim_control(lines[index - 1]).startswith("%"):
            problems.append(f"{name}:{index}: note before the first question belongs to none")


def check_questions(path, problems):
    """Returns the number of questions and the count per subject."""
    name = str(path)
    lines = split_dos_lines(path.read_bytes(), name, problems)
    headers = []
    for index, raw in enumerate(lines, 1):
        match = HEADER.match(trim_control(raw))
        if match:
            headers.append((index, match.group(1)))
    counts = dict.fromkeys(SUBJECTS, 0)
    if not headers:
        problems.append(f"{name}: no question header found")
        return 0, counts
    seen = {}
    for position, (index, digits) in enumerate(headers, 1):
        if digits in seen:
            problems.append(f"{name}:{index}: header {digits!r} repeats the one on line "
                            f"{seen[digits]} (a line inside a block may begin with digits "
                            f"and '!')")
        seen.setdefault(digits, index)
        if digits != str(position):
            problems.append(f"{name}:{index}: header {digits!r} where question "
                            f"{position} was expected (numbers run 1, 2, 3 ... in order, and "
                            f"no other line may begin with digits and '!')")
    check_preamble(name, lines, headers[0][0] - 1, problems)
    count = len(headers)
    for number in range(1, count + 1):
        header_index = headers[number - 1][0]
        block = find_block(lines, str(number))
        if block is None:
            problems.append(f"{name}:{header_index}: question {number} is not found or its block "
                            f"has no closing '@' line")
            continue
        if block[0][0] != header_index:
            problems.append(f"{name}:{header_index}: typing {number} finds line {block[0][0]}, "
                            f"not this header")
        check_block(name, number, block, problems)
        block_end = block[-1][0]
        next_header = headers[number][0] if number < count else len(lines) + 1
        if block_end >= next_header:
            problems.append(f"{name}:{header_index}: question {number} runs into the next "
                            f"header on line {next_header} before its '@' line")
            continue
        subject = check_notes(name, number, lines, block_end + 1, next_header - 1, problems)
        if subject:
            counts[subject] += 1
    beyond = find_block(lines, str(count + 1))
    if beyond is not None:
        problems.append(f"{name}:{beyond[0][0]}: typing {count + 1} finds a question beyond "
                        f"the last one")
    return count, counts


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
    count, counts = check_questions(args.questions, problems)
    print(f"{args.questions}: {count} questions")
    for path in args.text:
        print(f"{path}: {check_text(path, args.width, problems)} lines")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    for subject in SUBJECTS:
        print(f"  {subject:<13} {counts[subject]:4d}")
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
