#!/usr/bin/python3
"""The layer checker run on trees made for each case in a fresh directory, its
output and exit status compared whole; and on a copy of the real tree with
one include planted against its list.

check_layers_test.py CHECKER SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = SOURCE_DIR = None

LIST = 'base\nmiddle\ntop\n'


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write(text)


def run_checker(*arguments):
    done = subprocess.run(['/usr/bin/python3', CHECKER, *arguments], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


# Each case: the tree (layers.txt included), the exit status, the output.
CASES = {
    'downward and sideways includes pass': (
        {'layers.txt': LIST,
         'base/a.hpp': '',
         'middle/b.hpp': '#include "base/a.hpp"\n',
         'middle/b.cpp': '#include "middle/b.hpp"\n#include "base/a.hpp"\n',
         'top/c.cpp': '#include "middle/b.hpp"\n#include <vector>\n'},
        0, '4 includes in 3 layers follow {root}/layers.txt, with no include circle\n'),
    'an upward include is refused with its line': (
        {'layers.txt': LIST,
         'base/a.hpp': '#pragma once\n\n#include "top/c.hpp"\n',
         'middle/b.hpp': '',
         'top/c.hpp': ''},
        1, 'base/a.hpp:3: includes top/c.hpp, but base stands below top in the layer list\n'),
    'an include written beside its file is resolved there': (
        {'layers.txt': LIST,
         'base/a.hpp': '',
         'middle/b.hpp': '#include "../top/c.hpp"\n',
         'top/c.hpp': ''},
        1, 'middle/b.hpp:1: includes top/c.hpp, but middle stands below top in the layer list\n'),
    'quoted includes of files outside the tree are not edges': (
        {'layers.txt': LIST,
         'base/a.hpp': '#include "httplib.h"\n',
         'middle/b.hpp': '', 'top/c.hpp': ''},
        0, '0 includes in 3 layers follow {root}/layers.txt, with no include circle\n'),
    'a circle inside one folder is refused': (
        {'layers.txt': LIST,
         'base/a.hpp': '#include "base/b.hpp"\n',
         'base/b.hpp': '', 'base/b.cpp': '#include "base/a.hpp"\n',
         'middle/m.hpp': '', 'top/c.hpp': ''},
        1, 'include circle: base/a <-> base/b\n'),
    'a unit including its own header is no circle': (
        {'layers.txt': LIST,
         'base/a.hpp': '', 'base/a.cpp': '#include "base/a.hpp"\n',
         'middle/m.hpp': '', 'top/c.hpp': ''},
        0, '1 includes in 3 layers follow {root}/layers.txt, with no include circle\n'),
    'a folder missing from the list is refused': (
        {'layers.txt': LIST,
         'base/a.hpp': '', 'middle/b.hpp': '', 'top/c.hpp': '',
         'stray/d.cpp': '#include "base/a.hpp"\n'},
        1, 'stray/: holds sources but is not in the layer list\n'),
    'a listed folder missing from the tree is refused': (
        {'layers.txt': LIST + 'gone\n',
         'base/a.hpp': '', 'middle/b.hpp': '', 'top/c.hpp': ''},
        1, 'gone/: in the layer list but not in the tree\n'),
    'a subfolder belongs to its folder unless listed': (
        {'layers.txt': 'base\nmiddle/inner\nmiddle\ntop\n',
         'base/a.hpp': '',
         'middle/b.hpp': '#include "middle/inner/i.hpp"\n',
         'middle/inner/i.hpp': '#include "middle/b.hpp"\n',
         'top/c.hpp': '', 'top/deep/e.hpp': '#include "top/c.hpp"\n'},
        1, 'middle/inner/i.hpp:1: includes middle/b.hpp, but middle/inner stands below middle in the layer list\n'
           'include circle: middle/b <-> middle/inner/i\n'),
    'the programs at the root include anything, and nothing includes them': (
        {'layers.txt': LIST,
         'main.cpp': '#include "top/c.hpp"\n#include "base/a.hpp"\n',
         'base/a.hpp': '', 'middle/b.hpp': '',
         'top/c.hpp': '#include "main.cpp"\n'},
        1, 'top/c.hpp:1: includes main.cpp, a file of the programs above every layer\n'
           'include circle: main <-> top/c\n'),
}


class LayerChecker(unittest.TestCase):
    def test_cases(self):
        for name, (files, status, output) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                self.assertEqual(run_checker(root), (status, output.format(root=root), ''))

    def test_a_list_given_apart_and_a_bad_list(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {'tree/base/a.hpp': '#include "top/c.hpp"\n', 'tree/top/c.hpp': '',
                             'upside_down.txt': 'top\nbase\n', 'twice.txt': 'base\ntop\nbase\n'})
            tree = os.path.join(root, 'tree')
            self.assertEqual(run_checker(tree, os.path.join(root, 'upside_down.txt')),
                             (0, '1 includes in 2 layers follow %s/upside_down.txt, with no include circle\n'
                              % root, ''))
            self.assertEqual(run_checker(tree, os.path.join(root, 'twice.txt')),
                             (2, '', 'check_layers.py: %s/twice.txt:3: base is listed twice\n' % root))
            self.assertEqual(run_checker(tree)[0], 2)
            self.assertEqual(run_checker()[0], 2)

    def test_the_real_tree_with_one_include_planted_against_it(self):
        with tempfile.TemporaryDirectory() as root:
            copy = os.path.join(root, 'src')
            shutil.copytree(SOURCE_DIR, copy)
            status, output, _ = run_checker(copy)
            self.assertEqual(status, 0, output)
            header = os.path.join(copy, 'common', 'status.hpp')
            with open(header, encoding='utf-8') as source:
                lines = source.read().count('\n')
            with open(header, 'a', encoding='utf-8') as source:
                source.write('#include "web/server.hpp"\n')
            status, output, _ = run_checker(copy)
            self.assertEqual(status, 1)
            self.assertIn('common/status.hpp:%d: includes web/server.hpp, but common stands below web in the '
                          'layer list\n' % (lines + 1), output)


if __name__ == '__main__':
    CHECKER, SOURCE_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
