#!/usr/bin/env python3
"""plover-run ended by a signal while it writes: no output is left
half-written, the run's temporary folder goes, and it says what ended it.

    signals_test.py PLOVER_RUN DOCUMENT SCRATCH

For SIGTERM, SIGINT and SIGHUP: a large --image is on its way when the
signal comes (its staged folder has appeared); the process then dies of
the signal, its stderr names it, and neither the output folder nor the
run's TMPDIR holds anything. Exit status 0 when every case holds, 1 with
each that does not.
"""
import os
import shutil
import signal
import subprocess
import sys
import time


def staged(folder):
    return any(name.startswith('.plover-run-') for name in os.listdir(folder))


def main(program, document, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    failures = 0
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        out = os.path.join(scratch, number.name, 'out')
        temp = os.path.join(scratch, number.name, 'temp')
        os.makedirs(out)
        os.makedirs(temp)
        run = subprocess.Popen([program, '--size', '8000x8000', '--image', os.path.join(out, 'big.png'), document],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               env=dict(os.environ, TMPDIR=temp))
        deadline = time.time() + 120
        while not staged(out) and run.poll() is None and time.time() < deadline:
            time.sleep(0.02)
        was_writing = staged(out)
        run.send_signal(number)
        _, errors = run.communicate(timeout=120)
        errors = errors.decode('utf-8', 'replace')
        left = sorted(os.listdir(out)) + sorted(os.listdir(temp))
        if not was_writing or run.returncode != -number or number.name not in errors or left:
            failures += 1
            print('%s: writing %s, status %d, left %s, said\n  %s' % (number.name, was_writing, run.returncode, left,
                                                                     errors))
    print('3 cases, %d failed' % failures)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
