#!/usr/bin/env python3
"""Checks that targets built alone build every server they create at run time.

A server a program creates by ProgID or CLSID through the registry is no
link dependency: only the rows of cmake/created_servers.cmake make the
program depend on it. This check configures a scratch tree of the source
(it builds nothing), asks CMake for the targets' dependency closure through
its file API, and reads the code: a target whose sources (or the private
headers they include) include a server's `<server>_ids.h` or name one of its
ProgIDs creates that server, and every server created by a target of the
closure must be in the closure.

    created_servers_test.py SOURCE SCRATCH demo       the targets scripts/demo builds
    created_servers_test.py SOURCE SCRATCH programs   every program but the tests
    created_servers_test.py SOURCE SCRATCH fuzz       every fuzz target and seed writer

Exit status 0 when every closure holds its servers, 1 when one does not
(each missing server named with the file that creates it), 77 when the
tree cannot be configured as asked (fuzz targets need clang).
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
INCLUDE = re.compile(r'#\s*include\s+"([^"]+)"')
QUOTED = re.compile(r'"((?:[A-Za-z0-9_]+\.){1,3}[A-Za-z0-9_]+)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
PROGID = re.compile(r'ProgID\|@=(\S+)')


def configure(source, scratch, options, environment=None):
    """Configures `scratch` afresh with a codemodel query; the reply folder."""
    shutil.rmtree(scratch, ignore_errors=True)
    query = os.path.join(scratch, '.cmake', 'api', 'v1', 'query')
    os.makedirs(query)
    open(os.path.join(query, 'codemodel-v2'), 'w').close()
    command = ['cmake', '-S', source, '-B', scratch] + options
    if shutil.which('ninja'):
        command += ['-G', 'Ninja']
    run = subprocess.run(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stdout)
        raise SystemExit('created_servers_test: the scratch tree did not configure')
    return os.path.join(scratch, '.cmake', 'api', 'v1', 'reply')


def registered_servers(scratch):
    """The servers whose registration the tree checks (kestrane_com_server)."""
    listing = subprocess.run(['ctest', '--test-dir', scratch, '--show-only=json-v1'], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, check=True).stdout
    suffix = '_registration'
    return {t['name'][:-len(suffix)] for t in json.loads(listing)['tests'] if t['name'].endswith(suffix)}


def read_targets(reply):
    index = json.load(open(glob.glob(os.path.join(reply, 'codemodel-v2-*.json'))[0]))
    configuration = index['configurations'][0]
    targets = {}
    for entry in configuration['targets']:
        target = json.load(open(os.path.join(reply, entry['jsonFile'])))
        targets[target['name']] = target
    return targets


class Code:
    """What the sources of each target create."""

    def __init__(self, source, targets, servers):
        self.source = source
        self.targets = targets
        self.servers = {name for name in servers if name in targets}
        self.ids_headers = {}
        self.progids = {}
        goldens = {}
        for server in self.servers:
            folder = targets[server]['paths']['source']
            header = os.path.join(folder, server + '_ids.h')
            if os.path.exists(os.path.join(source, header)):
                self.ids_headers[header] = server
            # A registration file belongs to the server of the nearest folder above it.
            for golden in glob.glob(os.path.join(source, folder, '**', 'registration.txt'), recursive=True):
                if len(folder) >= len(goldens.get(golden, ('', ''))[1]):
                    goldens[golden] = (server, folder)
        for golden, (server, _) in goldens.items():
            for line in open(golden, errors='replace'):
                found = PROGID.search(line)
                if found:
                    self.progids.setdefault(found.group(1), server)
        self.texts = {}

    def text(self, path):
        if path not in self.texts:
            try:
                with open(os.path.join(self.source, path), errors='replace') as f:
                    self.texts[path] = COMMENT.sub('', f.read())
            except OSError:
                self.texts[path] = ''
        return self.texts[path]

    def scan(self, path, top, seen, found):
        """Servers `path` creates, with the private headers below `top` it includes."""
        if path in seen:
            return
        seen.add(path)
        text = self.text(path)
        for literal in QUOTED.findall(text):
            if literal in self.progids:
                found.setdefault(self.progids[literal], path)
        for header in INCLUDE.findall(text):
            if header in self.ids_headers:
                found.setdefault(self.ids_headers[header], path)
            elif (header + '/').startswith(top + '/') and os.path.exists(os.path.join(self.source, header)):
                self.scan(header, top, seen, found)

    def created_by(self, name):
        """{server: file} for what the target's own code creates."""
        target = self.targets[name]
        top = target['paths']['source']
        own = {name, name[:-len('_core')] if name.endswith('_core') else name}
        found = {}
        for source in target.get('sources', []):
            if not os.path.isabs(source['path']):
                self.scan(source['path'], top, set(), found)
        return {server: path for server, path in found.items() if server not in own}


def closure(targets, name):
    by_id = {t['id']: n for n, t in targets.items()}
    seen, pending = set(), [name]
    while pending:
        current = pending.pop()
        if current not in seen:
            seen.add(current)
            pending.extend(by_id[d['id']] for d in targets[current].get('dependencies', []))
    return seen


def demo_targets(source):
    """The targets named on the demo's build line."""
    text = open(os.path.join(source, 'scripts', 'demo')).read()
    line = re.search(r'scripts/build"\s+Release\s+"\$out"\s+([^\n]+)', text)
    if not line:
        raise SystemExit('created_servers_test: scripts/demo has no build line')
    return line.group(1).split()


def check(targets, names):
    code = Code(SOURCE, targets, registered_servers(SCRATCH))
    failures = []
    for name in names:
        if name not in targets:
            failures.append('%s: no such target' % name)
            continue
        held = closure(targets, name)
        for member in sorted(held):
            for server, path in sorted(code.created_by(member).items()):
                if server not in held:
                    failures.append('%s: does not build %s, which %s creates (%s); add it to the row of %s in '
                                    'cmake/created_servers.cmake' % (name, server, member, path, member))
    for failure in failures:
        print(failure)
    print('%d targets, %d servers missing' % (len(names), len(failures)))
    return 1 if failures else 0


def main(case):
    if case == 'fuzz':
        compilers = [shutil.which('clang'), shutil.which('clang++')]
        if not all(compilers):
            print('fuzz targets need clang, which is not installed')
            return SKIP
        environment = dict(os.environ, CC=compilers[0], CXX=compilers[1])
        reply = configure(SOURCE, SCRATCH, ['-DCMAKE_BUILD_TYPE=Debug', '-DKESTRANE_BENCHMARKS=OFF',
                                            '-DKESTRANE_FUZZ=ON'], environment)
        targets = read_targets(reply)
        names = sorted(n for n in targets if n.endswith('_fuzz') or n.endswith('_fuzz_seeds'))
    else:
        reply = configure(SOURCE, SCRATCH, ['-DCMAKE_BUILD_TYPE=Release'])
        targets = read_targets(reply)
        if case == 'demo':
            names = demo_targets(SOURCE)
        else:
            names = sorted(n for n, t in targets.items() if t['type'] == 'EXECUTABLE' and not n.endswith('_tests'))
    return check(targets, names)


if __name__ == '__main__':
    if len(sys.argv) != 4 or sys.argv[3] not in ('demo', 'programs', 'fuzz'):
        raise SystemExit(__doc__)
    SOURCE, SCRATCH = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sys.exit(main(sys.argv[3]))
