#!/usr/bin/python3
"""tools/install-test-deps run with its real list in a fresh directory, with
dpkg-query, apt-get and id played by fakes on a PATH of their own: what it
installs, or prints, for each state of the machine, and its exit status.

install_test_deps_test.py SCRIPT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

FAKE_DPKG_QUERY = r'''#!/bin/sh
for package; do :; done
case " $FAKE_INSTALLED " in
  *" all "*|*" $package "*) printf 'install ok installed' ;;
  *)
    case " $FAKE_REMOVED " in
      *" $package "*) printf 'deinstall ok config-files' ;;
      *) echo "dpkg-query: no packages found matching $package" >&2; exit 1 ;;
    esac ;;
esac
'''
FAKE_APT_GET = '''#!/bin/sh
echo "$*" >> "$FAKE_APT_LOG"
[ "$1" = install ] && exit "${FAKE_APT_STATUS:-0}"
exit 0
'''
FAKE_ID = '''#!/bin/sh
echo "$FAKE_UID"
'''


def listed_packages():
    """The list's names in order, read apart from the script."""
    with open(os.path.join(os.path.dirname(SCRIPT), 'test-packages.txt'), encoding='utf-8') as listing:
        return [line.split('#')[0].strip() for line in listing if line.split('#')[0].strip()]


def run_script(root, uid, installed='', removed='', apt_status=0, dpkg=True):
    """Runs the script; gives its exit status, its standard error and the
    apt-get calls, one a line."""
    bin_dir = os.path.join(root, 'bin')
    os.makedirs(bin_dir, exist_ok=True)
    fakes = {'apt-get': FAKE_APT_GET, 'id': FAKE_ID}
    if dpkg:
        fakes['dpkg-query'] = FAKE_DPKG_QUERY
    for name, text in fakes.items():
        with open(os.path.join(bin_dir, name), 'w', encoding='utf-8') as fake:
            fake.write(text)
        os.chmod(os.path.join(bin_dir, name), 0o755)
    for tool in ('sed', 'dirname'):
        if not os.path.exists(os.path.join(bin_dir, tool)):
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
    log = os.path.join(root, 'apt.log')
    environment = {'PATH': bin_dir, 'FAKE_UID': str(uid), 'FAKE_INSTALLED': installed, 'FAKE_REMOVED': removed,
                   'FAKE_APT_STATUS': str(apt_status), 'FAKE_APT_LOG': log}
    done = subprocess.run(['/bin/sh', SCRIPT], capture_output=True, text=True, env=environment, cwd=root)
    calls = ''
    if os.path.exists(log):
        with open(log, encoding='utf-8') as made:
            calls = made.read()
    return done.returncode, done.stdout + done.stderr, calls


class InstallTestDeps(unittest.TestCase):
    def test_each_state_of_the_machine(self):
        packages = listed_packages()
        self.assertIn('libfann-dev', packages)
        everything = ' '.join(packages)
        # Two missing: one never installed, one removed with its settings kept.
        kept = ' '.join(packages[:2] + packages[4:])
        two = ' '.join(packages[2:4])
        cases = {
            'nothing missing, as root': (dict(uid=0, installed='all'), (0, '', '')),
            'nothing missing, as a user': (dict(uid=1000, installed='all'), (0, '', '')),
            'everything missing, as a user': (
                dict(uid=1000),
                (0, 'install-test-deps: the tests need packages that are not installed; as root, run\n'
                    '  apt-get install --no-install-recommends %s\n' % everything, '')),
            'two missing, as root': (
                dict(uid=0, installed=kept, removed=packages[3]),
                (0, 'install-test-deps: installing %s\n' % two,
                 'update -qq\ninstall -y -qq --no-install-recommends %s\n' % two)),
            'the installation fails': (
                dict(uid=0, installed=kept, apt_status=100),
                (100, 'install-test-deps: installing %s\n' % two,
                 'update -qq\ninstall -y -qq --no-install-recommends %s\n' % two)),
            'no dpkg-query': (
                dict(uid=0, dpkg=False),
                (0, 'install-test-deps: not a Debian system; the tests need the packages of %s\n'
                    % os.path.join(os.path.dirname(SCRIPT), 'test-packages.txt'), '')),
        }
        for name, (arguments, expected) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                self.assertEqual(run_script(root, **arguments), expected)


if __name__ == '__main__':
    SCRIPT = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
