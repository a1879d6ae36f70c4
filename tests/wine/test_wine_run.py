"""The Wine wrapper's own failures: one line on standard error and exit status 125, so
that they are never taken for the program's exit code; silent when it works.

Usage: test_wine_run.py WRAPPER PROGRAM   (PROGRAM: a Windows console program that
prints its usage for --help, e.g. gridwell-trace.exe)
"""
import os
import subprocess
import sys
import unittest

WRAPPER = PROGRAM = None


def run(args, **environment):
    done = subprocess.run([WRAPPER] + args, capture_output=True, timeout=300,
                          env=dict(os.environ, **environment))
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class Failures(unittest.TestCase):
    def test_a_failure_of_the_wrapper_is_125_with_one_line(self):
        cases = [
            ("no program", [], {}),
            ("a missing program", ["missing.exe"], {}),
            ("no Wine session", [PROGRAM, "--help"], {"GRIDWELL_WINEPREFIX": "/dev/null/prefix"}),
        ]
        for name, args, environment in cases:
            with self.subTest(name):
                code, out, err = run(args, **environment)
                self.assertEqual(code, 125, err)
                self.assertEqual(out, "")
                self.assertEqual(len(err.strip().splitlines()), 1, err)

    def test_the_wrapper_is_silent_when_it_works(self):
        code, out, err = run([PROGRAM, "--help"])
        self.assertEqual(code, 0, err)
        self.assertNotEqual(out, "")
        self.assertEqual(err, "")


if __name__ == "__main__":
    WRAPPER, PROGRAM = sys.argv[1:3]
    del sys.argv[1:]
    unittest.main(verbosity=1)
