#!/usr/bin/env python3
"""Damaged and hostile inputs through the programs a user runs: each refusal
keeps the text callers know first and gives the reader's reason after it.

    error_reasons_test.py BIN_FOLDER SCRATCH

view3d-run opens damaged packages, a package bomb and broken QVM files (the
control's Error events), workspace-run lists damaged packages (the
workspace's LastError), transmute converts a damaged package and broken QVM
files (the result file's description, which stays a failure) and plover-run
opens damaged packages and one it has no folder to unpack into (the 2D
control's error). Exit status 0 when every case holds, 1 with each that does
not.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

SCENE = ('<?xml version="1.0" encoding="UTF-8"?>\n<ks:OXSCENE xmlns:ks="http://www.orvane.com/kestrane" '
         'INFO="Kestrane " OX_BUILD="1347"></ks:OXSCENE>\n')
UNPACK = 'Kestrane was not able to uncompress the source 3D file: '


def write_zip(path, entries):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)


def patched(path, out, change):
    data = bytearray(open(path, 'rb').read())
    change(data)
    open(out, 'wb').write(bytes(data))


def every_header(data, signature, field, value, size):
    """Sets a field of each local (PK\\3\\4) or central (PK\\1\\2) header."""
    at = data.find(signature)
    while at >= 0:
        data[at + field:at + field + size] = value.to_bytes(size, 'little')
        at = data.find(signature, at + 4)


def bomb(path):
    """One entry declaring 4 GB, packed from 16 MiB of zeros."""
    zeros = b'\0' * (16 << 20)
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(zeros) + packer.flush()
    name = b'bomb.bin'
    crc = zlib.crc32(zeros)
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 0x5021, crc, len(packed), 4000000000,
                        len(name), 0) + name + packed
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 8, 0, 0x5021, crc, len(packed), 4000000000,
                          len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local), 0)
    open(path, 'wb').write(local + central + end)


def run(command, env):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=300)
    return done.stdout.decode('utf-8', 'replace')


def main(bin_folder, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    file = lambda name: os.path.join(scratch, name)
    env = dict(os.environ, TMPDIR=tempfile.mkdtemp(dir=scratch))
    program = lambda name: os.path.join(bin_folder, name)

    good = [('view3D.xml', SCENE), ('a.txt', 'some text ' * 100)]
    write_zip(file('slip.3D'), [('view3D.xml', SCENE), ('../../evil.txt', 'x')])
    write_zip(file('good.3D'), good)
    patched(file('good.3D'), file('crc.3D'), lambda d: every_header(d, b'PK\3\4', 14, 0x12345678, 4) or
            every_header(d, b'PK\1\2', 16, 0x12345678, 4))
    patched(file('good.3D'), file('locked.3D'), lambda d: every_header(d, b'PK\1\2', 8, 1, 2))
    patched(file('good.3D'), file('lzma.3D'), lambda d: every_header(d, b'PK\1\2', 10, 14, 2))
    patched(file('good.3D'), file('cut.3D'), lambda d: d.__delitem__(slice(len(d) - 30, len(d))))
    bomb(file('bomb.3D'))
    loops = ''.join('<!ENTITY l%d "%s">' % (i, ''.join('&l%d;' % (i - 1) for _ in range(10))) for i in range(1, 5))
    write_zip(file('loop.3D'), [('view3D.xml', '<!DOCTYPE ks:OXSCENE [<!ENTITY l0 "%s">%s]><ks:OXSCENE '
                                 'xmlns:ks="http://www.orvane.com/kestrane">&l4;</ks:OXSCENE>' % ('l' * 100, loops))])
    subprocess.run([program('qvm-dump'), '--write', file('sample.qvm')], stdout=subprocess.DEVNULL, env=env, check=True)
    sample = open(file('sample.qvm'), 'rb').read()
    open(file('newer.qvm'), 'wb').write(sample[:3] + b'01103' + sample[8:])
    open(file('short.qvm'), 'wb').write(sample[:200])

    viewer = lambda name: run([program('view3d-run'), file(name)], env)
    workspace = lambda name: run([program('workspace-run'), 'list', file(name)], env)

    def converter(name):
        result = file(name + '.result.xml')
        run([program('transmute'), '', '', '', file(name), file(name + '.converted.3D'), result], env)
        return open(result, 'rb').read().decode('utf-16-le') if os.path.exists(result) else ''

    def failed_conversion(name):
        # The outcome, then the description: a refusal is never a success.
        said = converter(name)
        return ('failed ' if 'Success="3"' in said else 'not failed ') + said[said.find('<KSERROR'):]

    plover = lambda name: run([program('plover-run'), file(name)], env)
    no_temp = lambda name: run([program('plover-run'), file(name)], dict(env, TMPDIR=file('absent/folder')))
    write_zip(file('plan.3D'), [('ks_catalog.xml', '<ks:CATALOG xmlns:ks="http://www.orvane.com/kestrane"/>')])

    cases = [
        ('a name leaving the package', viewer, 'slip.3D', UNPACK + 'entry "../../evil.txt" has a ".." component'),
        ('a CRC that fails', viewer, 'crc.3D', UNPACK + 'entry "view3D.xml" fails its CRC check'),
        ('an encrypted entry', viewer, 'locked.3D', UNPACK + 'entry "view3D.xml" is encrypted'),
        ('another compression method', viewer, 'lzma.3D', UNPACK + 'entry "view3D.xml" uses compression method 14'),
        ('a cut package', viewer, 'cut.3D', UNPACK + ''),
        ('a bomb', viewer, 'bomb.3D', UNPACK + 'entry "bomb.bin" would inflate to 4000000000 bytes'),
        ('a newer QVM', viewer, 'newer.qvm',
         'Scene Graph error #2\n' + file('newer.qvm') + ': version 1103 is newer than the newest this importer reads'),
        ('a cut QVM', viewer, 'short.qvm', 'Scene Graph error #3\n' + file('short.qvm') + ': '),
        ('the workspace: a name leaving the package', workspace, 'slip.3D',
         'Unknown error loading the file. entry "../../evil.txt" has a ".." component'),
        ('the workspace: a bomb', workspace, 'bomb.3D', 'Unknown error loading the file. entry "bomb.bin" would inflate'),
        ('the workspace: an entity loop', workspace, 'loop.3D',
         'Missing <ks:CATALOG> in XML. The XML does not parse: Detected an entity reference loop'),
        ('the converter: a name leaving the package', converter, 'slip.3D',
         'Unknown error loading the file. entry "../../evil.txt" has a ".." component'),
        ('the converter: a newer QVM', failed_conversion, 'newer.qvm',
         'failed <KSERROR Code="-1073086454" Type="1" ModuleName="Transmute.exe" Title="An error occured in '
         'Transmute.exe">Unspecified error. version 1103 is newer than the newest this importer reads (1102).'),
        ('the converter: a cut QVM', failed_conversion, 'short.qvm',
         'failed <KSERROR Code="-1073086454" Type="1" ModuleName="Transmute.exe" Title="An error occured in '
         'Transmute.exe">Unspecified error. ReadQWDAssyEntityInfo2 failed for the record at file byte 179'),
        ('the 2D control: a name leaving the package', plover, 'slip.3D',
         'was not loaded: ' + UNPACK + 'entry "../../evil.txt" has a ".." component'),
        ('the 2D control: a CRC that fails', plover, 'crc.3D', 'was not loaded: ' + UNPACK + 'entry "view3D.xml" fails'),
        ('the 2D control: no folder to unpack into', no_temp, 'plan.3D',
         'was not loaded: ' + UNPACK + 'Folder for workspace cannot be created (no temporary folder: '),
    ]
    failures = 0
    for what, reader, name, expected in cases:
        said = reader(name)
        if expected not in said:
            failures += 1
            print('%s (%s): expected\n  %s\nin\n  %s' % (what, name, expected, said.replace('\n', '\n  ')))
    print('%d cases, %d failed' % (len(cases), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
