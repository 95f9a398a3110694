#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The documents' check against texts made to fail it: what it takes for a figure written in by
hand, and when a quoted figure holds."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check  # noqa: E402


class ByHand(unittest.TestCase):
    CASES = [
        # (text, what is written in by hand)
        ('it takes 57 s on two cores', ['57 s']),
        ('1.2 MB, then 3,5 Mo and 620 kB', ['1.2 MB', '3,5 Mo', '620 kB']),
        ('9.0 times the floor, 27 µs a call, 4 min', ['9.0 times', '27 µs', '4 min']),
        ('24\u202f000 Ko', ['24\u202f000 Ko']),
        ('a figure quoted: <!--f:site.kb-->98<!--/f--> KB', []),
        ('zoom at 200 % and 400 %, Qt 6.8, Debian 12, 583 × 348', []),
        ('code is left alone: `brotli -q 11` and `sleep 5s`', []),
        ('```\ntime taskset -c 0,1 .ci/run  # 18 min\n```', []),
        ('words are not figures: three seconds, a 4-ms frame, v1.2s', []),
    ]

    def test_what_is_taken_for_a_figure_written_by_hand(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                problems = []
                check.check_by_hand('doc.md', text, problems)
                self.assertEqual([problem.split('"')[1] for problem in problems], expected)


class Holds(unittest.TestCase):
    CASES = [
        # (quoted, figure, holds)
        ('98', {'value': 97.912, 'tolerance': 0.05}, True),
        ('120', {'value': 118.7, 'tolerance': 0.05}, True),
        ('120', {'value': 110.0, 'tolerance': 0.05}, False),
        ('1.20', {'value': 1.25}, False),  # no tolerance: within the quote's last decimal
        ('1.20', {'value': 1.204}, True),
        ('3,94', {'value': 3.94}, True),  # a French decimal comma
        ('22424', {'value': 22424}, True),
        ('22424', {'value': 22425}, False),
        ('1.1.0', {'value': '1.1.0'}, True),
        ('1.1.1', {'value': '1.1.0'}, False),
        ('about', {'value': 3, 'tolerance': 1}, False),
    ]

    def test_a_quote_holds_within_its_tolerance_or_its_last_decimal(self):
        for quoted, figure, expected in self.CASES:
            with self.subTest(quoted=quoted, figure=figure):
                self.assertEqual(check.holds(quoted, figure), expected)

    def test_update_writes_the_figure_as_the_quote_writes_numbers(self):
        for shown, value, written in [('98', 97.912, '98'), ('1.20', 1.05, '1.05'),
                                      ('3,94', 4.126, '4,13'), ('1.1.0', '1.2.0', '1.2.0')]:
            with self.subTest(shown=shown):
                self.assertEqual(check.written_like(shown, {'value': value}), written)


if __name__ == '__main__':
    unittest.main()
