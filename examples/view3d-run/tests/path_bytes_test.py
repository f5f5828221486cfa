#!/usr/bin/env python3
"""Names that are not valid UTF-8 given to the programs: each is refused
with "the name is not valid UTF-8" and nothing is written (the suite would
read or write it under another name). Names in UTF-8 beyond ASCII are read
and written as given.

    path_bytes_test.py BIN_FOLDER SCRATCH

Exit status 0 when every case holds, 1 with each that does not.
"""
import os
import shutil
import struct
import subprocess
import sys


def bmp(path):
    """A 2 x 2 picture, 24 bits."""
    rows = b'\xff\x00\x00\x00\xff\x00\x00\x00' * 2
    header = struct.pack('<2sIHHIIiiHHIIiiII', b'BM', 54 + len(rows), 0, 0, 54, 40, 2, 2, 1, 24, 0, len(rows),
                         2835, 2835, 0, 0)
    open(path, 'wb').write(header + rows)


def main(bin_folder, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    here = os.fsencode(scratch)
    name = lambda raw: os.path.join(here, raw)
    program = lambda p: os.path.join(os.fsencode(bin_folder), p)
    subprocess.run([program(b'qvm-dump'), b'--write', name(b'good.qvm')], stdout=subprocess.DEVNULL, check=True)
    os.link(name(b'good.qvm'), name(b'in\xe9.qvm'))
    bmp(name(b'plan.bmp'))
    os.link(name(b'plan.bmp'), name(b'plan\xe9.bmp'))
    cases = [
        ('an input', [program(b'view3d-run'), name(b'in\xe9.qvm')], 2),
        ('an image', [program(b'view3d-run'), b'--image', name(b'out\xe9.png'), name(b'good.qvm')], 2),
        ('a package', [program(b'view3d-run'), b'--save', name(b'out\xe9.3D'), name(b'good.qvm')], 2),
        ('a converter document', [program(b'transmute'), b'', b'', b'', name(b'good.qvm'), name(b'd\xe9.3D'),
                                  name(b'result.xml')], 1),
        ('a workspace package', [program(b'workspace-run'), b'list', name(b'in\xe9.qvm')], 2),
        ('a 2D input', [program(b'plover-run'), name(b'plan\xe9.bmp')], 2),
        ('a 2D output', [program(b'plover-run'), b'--emf', name(b'out\xe9.emf'), name(b'plan.bmp')], 2),
    ]
    before = sorted(os.listdir(here))
    failures = 0
    for what, command, status in cases:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        said = done.stdout.decode('utf-8', 'replace')
        wrote = sorted(set(os.listdir(here)) - set(before))
        if done.returncode != status or 'the name is not valid UTF-8' not in said or wrote:
            failures += 1
            print('%s: status %d (expected %d), wrote %s, said\n  %s' % (what, done.returncode, status, wrote, said))
    # Names in UTF-8 beyond ASCII: each output appears under its own name.
    readable = [
        ('a 3D input and image', [program(b'view3d-run'), b'--size', b'64x48', b'--image',
                                  name('vue ü 表.png'.encode()), name('modèle 表.qvm'.encode())], 'vue ü 表.png'),
        ('a 2D input and metafile', [program(b'plover-run'), b'--emf', name('Seite ü 表.emf'.encode()),
                                     name('plan é 表.bmp'.encode())], 'Seite ü 表.emf'),
    ]
    os.link(name(b'good.qvm'), name('modèle 表.qvm'.encode()))
    os.link(name(b'plan.bmp'), name('plan é 表.bmp'.encode()))
    for what, command, output in readable:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        if done.returncode != 0 or not os.path.isfile(name(output.encode())):
            failures += 1
            print('%s: status %d, said\n  %s' % (what, done.returncode, done.stdout.decode('utf-8', 'replace')))
    print('%d cases, %d failed' % (len(cases) + len(readable), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
