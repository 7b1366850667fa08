#!/usr/bin/python3
"""tools/check_questions.py against a small bank, whole and with one fault at a time.

Each fault must make the checker exit 1 and name the fault on a line that
carries the file's line number, so a failing CTest run points at the line
to mend; the whole bank must pass and be counted by subject.
"""

import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_questions.py"

GOOD = [
    "Test bank",
    "",
    "1!. One minute of latitude is equal to about:",
    "",
    "A. One statute mile",
    "B. One nautical mile",
    "C. One kilometre",
    "D. Ten nautical miles",
    "#ANSWER:B",
    "@ Question 1 - Navigation @",
    "%SUBJECT NAVIGATION",
    "%REF FAA-H-8083-25C, Chapter 16 (Navigation)",
    "%WHY A degree of latitude is 60 NM.",
    "",
    "2!. Night VFR fuel reserve:",
    "",
    "A. 30 minutes",
    "B. 45 minutes",
    "C. 60 minutes",
    "D. None",
    "#ANSWER:B",
    "@ Question 2 - Regulations @",
    "%SUBJECT REGULATIONS",
    "%REF 14 CFR 91.151; AIM 3-2-3",
    "%WHY 45 minutes at night,",
    "%WHY 30 by day.",
]


def replace(old, new):
    """The bank with the first line equal to old replaced by the lines new."""
    def change(lines):
        index = lines.index(old)
        return lines[:index] + new + lines[index + 1:]
    return change


def encode(lines, ending="\r\n"):
    return "".join(line + ending for line in lines).encode("latin-1")


# reason, change to the bank's lines, expected message, its line number
FAULTS = [
    ("a gap in the numbers", replace("2!. Night VFR fuel reserve:", ["3!. Night VFR fuel reserve:"]),
     "where question 2 was expected", 15),
    ("a digit-and-! line inside a block is taken for a header",
     replace("A. One statute mile", ["2! miles", "A. One statute mile"]),
     "header '2' repeats the one on line 5", 16),
    ("the header without '. '", replace("1!. One minute of latitude is equal to about:",
                                        ["1! One minute of latitude is equal to about:"]),
     "header is not '1!. '", 3),
    ("only three choices", replace("D. Ten nautical miles", []), "expected A B C D", 3),
    ("a fifth choice", replace("D. Ten nautical miles", ["D. Ten nautical miles", "E. A yard"]),
     "beyond the four choices", 9),
    ("choices out of order", replace("A. One statute mile", ["C. One statute mile"]),
     "expected A B C D", 3),
    ("the answer names no choice A to D", replace("#ANSWER:B", ["#ANSWER:E"]),
     "X one of A to D", 9),
    ("a lower-case answer cannot be typed", replace("#ANSWER:B", ["#ANSWER:b"]),
     "cannot be typed", 9),
    ("two answer lines", replace("#ANSWER:B", ["#ANSWER:B", "#ANSWER:C"]),
     "2 answer lines", 3),
    ("the last block never closes", replace("@ Question 2 - Regulations @", []),
     "no closing '@' line", 15),
    ("a title naming another number", replace("@ Question 2 - Regulations @",
                                              ["@ Question 3 - Regulations @"]),
     "title is not '@ Question 2 - Topic @'", 22),
    ("a shown line wider than the window", replace("C. One kilometre", ["C. " + "k" * 73]),
     "shown line of 76 characters", 7),
    ("more shown lines than the window has",
     replace("A. One statute mile", [""] * 6 + ["A. One statute mile"]), "12 shown lines", 3),
    ("a '!' vanishes from a block", replace("C. One kilometre", ["C. One kilometre!"]),
     "'!' is removed", 7),
    ("a non-ASCII character", replace("%WHY A degree of latitude is 60 NM.",
                                      ["%WHY A degree of latitude is 60 NM \xb0."]),
     "outside printable ASCII", 13),
    ("a tab", replace("%WHY 30 by day.", ["%WHY 30\tby day."]), "tab character", 26),
    ("no subject", replace("%SUBJECT NAVIGATION", []), "0 %SUBJECT lines", 10),
    ("two subjects", replace("%SUBJECT NAVIGATION", ["%SUBJECT NAVIGATION", "%SUBJECT RADIO"]),
     "2 %SUBJECT lines", 10),
    ("a subject outside the nine", replace("%SUBJECT NAVIGATION", ["%SUBJECT GEOGRAPHY"]),
     "subject 'GEOGRAPHY' is not one of", 11),
    ("no reference", replace("%REF FAA-H-8083-25C, Chapter 16 (Navigation)", []),
     "0 %REF lines", 10),
    ("a reference to no FAA text", replace("%REF FAA-H-8083-25C, Chapter 16 (Navigation)",
                                           ["%REF Some prep book, page 12"]),
     "not a known FAA source form", 12),
    ("one good and one unknown source", replace("%REF 14 CFR 91.151; AIM 3-2-3",
                                                ["%REF 14 CFR 91.151; the internet"]),
     "'the internet' is not a known FAA source form", 24),
    ("no explanation", replace("%WHY A degree of latitude is 60 NM.", []), "0 %WHY lines", 10),
    ("seven explanation lines", replace("%WHY 30 by day.", ["%WHY more."] * 7),
     "8 %WHY lines", 22),
    ("an explanation line too wide", replace("%WHY 30 by day.", ["%WHY " + "w" * 71]),
     "note of 76 characters", 26),
    ("an unknown note", replace("%WHY 30 by day.", ["%SEE 30 by day."]),
     "unknown note '%SEE'", 26),
    ("stray text between blocks", replace("%WHY A degree of latitude is 60 NM.",
                                          ["%WHY A degree of latitude is 60 NM.", "Remember."]),
     "stray line between blocks", 14),
    ("a note inside a block is shown", replace("#ANSWER:B", ["%WHY early", "#ANSWER:B"]),
     "'%' line inside the block", 9),
    ("a note before the first question", replace("Test bank", ["%WHY orphan"]),
     "note before the first question", 1),
]


def run_checker(data):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "SKTEST.QST"
        path.write_bytes(data)
        result = subprocess.run([sys.executable, str(CHECKER), str(path)], capture_output=True,
                                text=True, check=False)
        return result.returncode, result.stdout.replace(str(path), "BANK")


class CheckQuestionsTest(unittest.TestCase):
    def test_a_clean_bank_passes_and_is_counted_by_subject(self):
        status, output = run_checker(encode(GOOD))
        self.assertEqual(status, 0, output)
        self.assertRegex(output, r"BANK: 2 questions")
        self.assertRegex(output, r"NAVIGATION +1\n")
        self.assertRegex(output, r"REGULATIONS +1\n")
        self.assertRegex(output, r"AEROMEDICAL +0\n")

    def test_each_fault_is_reported_at_its_line(self):
        for reason, change, message, line in FAULTS:
            with self.subTest(reason):
                status, output = run_checker(encode(change(list(GOOD))))
                self.assertEqual(status, 1, output)
                hits = [text for text in output.splitlines() if message in text]
                self.assertTrue(hits, f"no '{message}' in:\n{output}")
                self.assertTrue(any(text.startswith(f"BANK:{line}: ") for text in hits),
                                f"'{message}' not reported at line {line}:\n{output}")

    def test_lf_line_ends_are_reported(self):
        status, output = run_checker(encode(GOOD, "\n"))
        self.assertEqual(status, 1, output)
        self.assertIn("last line does not end with CR LF", output)
        self.assertIn("lone CR or LF", output)


if __name__ == "__main__":
    unittest.main()
