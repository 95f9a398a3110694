#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The documents' checks: that what README.md, CHANGELOG.md and docs/ say still holds.

- Every link between them, and every picture, leads somewhere: the file, and the heading an
  anchor names (as the forge makes anchors of headings).
- Every path of the tree a document names in backticks (a check, a script) exists.
- Every figure a document quotes, written <!--f:NAME-->value<!--/f-->, is the figure the checks
  measured (the figures.json files they leave, tests/site/lib.js, shell/figures.sh), within its
  tolerance, and no size, time or ratio is written in by hand outside such a quote; the
  version is the project's, in every file name that carries it; the accessibility statement's
  rate is the one of its own table of criteria, the differential corpus's size the tree's.
- The README is 150 lines at the most.

  tests/docs/check.py [--update] FIGURES.json...

--update writes the figures the checks measured into the documents, and the pictures they took
into docs/images/, instead of checking them (the pictures are not checked: each run draws other
exercises).
"""
import json
import os
import re
import shutil
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
README_LINES = 150
# The pictures the documents show, each taken by the site's checks (tests/site/drill.js,
# tests/site/touch.js), into build-web/checks/.
PICTURES = {
    'exercice.png': '02-exercise.png',
    'verdict.png': '03-verdict-box.png',
    'etape.png': '04-step.png',
    'simplifier.png': '05-second-stage.png',
    'calculettes.png': '07-calculators.png',
    'erreur.png': '08-error-box.png',
    'tablette.png': '04-an-iPad-upright-bravo.png',
}
FIGURE = re.compile(r'<!--f:([\w.-]+)-->(.*?)<!--/f-->', re.S)
LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)\)')
TREE_PATH = re.compile(r'`((?:tests|scripts|packaging|web|screen|engine|platform|ui|app|shell|'
                       r'debian|bench|fuzz|cmake|docs)/[\w./-]*)`')
# A size, a time or a ratio: a number and its unit. Percentages are not among them: the
# documents' are zoom levels and display scales, which are set, not measured.
BY_HAND = re.compile(r'(?<![\w.,-])\d[\d.,\u202f\u00a0]*[ \u202f\u00a0]?'
                     r'(?:[kKMG]i?B|[KMG]o|ms|µs|ns|s|min|h|times|fois)(?!\w)')
FILE_VERSION = re.compile(r'(?:TIBRANOK-|tibranok_)(\d+\.\d+\.\d+)')


def documents():
    found = ['README.md', 'CHANGELOG.md']
    found += sorted(os.path.join('docs', name) for name in os.listdir(os.path.join(ROOT, 'docs'))
                    if name.endswith('.md'))
    return found


def read(relative):
    with open(os.path.join(ROOT, relative), encoding='utf-8') as file:
        return file.read()


def project_version():
    match = re.search(r'project\(\s*tibranok\s+VERSION\s+([\d.]+)', read('CMakeLists.txt'), re.I)
    if not match:
        sys.exit('CMakeLists.txt: no project version')
    return match.group(1)


def anchors(text):
    """The anchors the forge makes of a Markdown text's headings."""
    made = {}
    result = set()
    in_code = False
    for line in text.split('\n'):
        if line.startswith('```'):
            in_code = not in_code
        match = re.match(r'(#{1,6})\s+(.*?)\s*#*\s*$', line)
        if in_code or not match:
            continue
        title = re.sub(r'<[^>]+>', '', match.group(2)).strip().lower()
        slug = ''.join(c for c in title if c in ' -_' or unicodedata.category(c)[0] in 'LN')
        slug = slug.replace(' ', '-')
        count = made.get(slug, 0)
        made[slug] = count + 1
        result.add(slug if count == 0 else f'{slug}-{count}')
    return result


def check_links(relative, text, problems):
    here = os.path.dirname(relative)
    prose = re.sub(r'```.*?```', '', text, flags=re.S)
    for target in LINK.findall(prose):
        if re.match(r'[a-z]+:', target):
            continue  # another site: not followed
        path, _, anchor = target.partition('#')
        linked = os.path.normpath(os.path.join(here, path)) if path else relative
        if not os.path.exists(os.path.join(ROOT, linked)):
            problems.append(f'{relative}: the link to {target} leads to no file')
        elif anchor and linked.endswith('.md') and anchor not in anchors(read(linked)):
            problems.append(f'{relative}: the link to {target} leads to no heading')
    for path in TREE_PATH.findall(prose):
        if not os.path.exists(os.path.join(ROOT, path.rstrip('/'))):
            problems.append(f'{relative}: names {path}, which is not in the tree')


def check_by_hand(relative, text, problems):
    """Figures written in by hand: a size, a time or a ratio outside a quote of the checks'
    figures, in the prose (code is left alone: it shows commands and their options)."""
    prose = FIGURE.sub('', re.sub(r'```.*?```', '', text, flags=re.S))
    prose = re.sub(r'`[^`\n]*`', '', prose)
    for found in BY_HAND.finditer(prose):
        problems.append(f'{relative}: "{found.group(0)}" is written in by hand, not quoted from '
                        'the checks\' figures')


def statuses(text, marker):
    """How many items of the table between <!--MARKER--> and <!--/MARKER--> have each status
    (its third column). An item is a row's first cell, or each of its comma-separated parts; a
    range ("4.1 – 4.13") counts every number in it."""
    table = re.search(rf'<!--{marker}-->(.*?)<!--/{marker}-->', text, re.S)
    counts = {}
    if not table:
        return counts
    for row in table.group(1).strip().split('\n')[2:]:
        cells = [cell.strip() for cell in row.strip().strip('|').split('|')]
        number = 0
        for item in cells[0].split(','):
            first, _, last = item.partition('–')
            number += int(last.split('.')[-1]) - int(first.split('.')[-1]) + 1 if last else 1
        counts[cells[2]] = counts.get(cells[2], 0) + number
    return counts


def table_figures(text):
    """The figures the accessibility statement computes from its own tables: the site's RGAA
    criteria met, not met and not applicable, and its rate; the desktop's EN 301 549 clauses."""
    figures = {}
    rgaa = statuses(text, 'rgaa')
    if rgaa:
        met, unmet = rgaa.get('C', 0), rgaa.get('NC', 0)
        figures.update({'rgaa.conformes': met, 'rgaa.non-conformes': unmet,
                        'rgaa.non-applicables': rgaa.get('NA', 0),
                        'rgaa.taux': round(100 * met / (met + unmet)) if met + unmet else 100})
    clauses = statuses(text, 'en301549')
    if clauses:
        figures.update({'en301549.applicables': sum(n for status, n in clauses.items()
                                                    if status != 'Sans objet'),
                        'en301549.conformes': clauses.get('Conforme', 0)})
    return {name: {'value': value} for name, value in figures.items()}


def tree_figures():
    """The figures the tree itself holds: the cases of the extended arithmetic's differential
    corpus, one a line."""
    corpus = read(os.path.join('tests', 'differential', 'extended-corpus.txt'))
    cases = sum(1 for line in corpus.split('\n') if line.strip() and not line.startswith('#'))
    return {'differential.cases': {'value': cases}}


def as_number(text):
    return float(text.replace('\u202f', '').replace('\u00a0', '').replace(' ', '').replace(',', '.'))


def decimals(text):
    match = re.search(r'[.,](\d+)$', text.strip())
    return len(match.group(1)) if match else 0


def holds(quoted, figure):
    value = figure['value']
    if isinstance(value, str):
        return quoted.strip() == value
    try:
        number = as_number(quoted)
    except ValueError:
        return False
    allowed = max(figure.get('tolerance', 0) * abs(value), 0.5 * 10 ** -decimals(quoted))
    return abs(number - value) <= allowed + 1e-9


def main():
    arguments = sys.argv[1:]
    update = '--update' in arguments
    figures = {}
    for path in (argument for argument in arguments if argument != '--update'):
        if not os.path.exists(path):
            sys.exit(f'{path}: no figures (run the checks that write them first)')
        with open(path, encoding='utf-8') as file:
            figures.update(json.load(file))
    version = project_version()
    figures['version'] = {'value': version}
    figures.update(tree_figures())
    problems = []
    quoted = 0
    names = documents()
    for relative in names:
        text = read(relative)
        known = {**figures, **table_figures(text)}
        check_links(relative, text, problems)
        check_by_hand(relative, text, problems)
        if relative != 'CHANGELOG.md':
            for found in sorted(set(FILE_VERSION.findall(text)) - {version}):
                problems.append(f'{relative}: names version {found} in a file name, not {version}')

        def replace(match):
            name, shown = match.group(1), match.group(2)
            if name not in known:
                problems.append(f'{relative}: quotes {name}, which no check measured')
                return match.group(0)
            if update:
                return f'<!--f:{name}-->{written_like(shown, known[name])}<!--/f-->'
            if not holds(shown, known[name]):
                problems.append(f'{relative}: quotes {name} as {shown}; the checks found '
                                f'{known[name]["value"]}')
            return match.group(0)

        quoted += len(FIGURE.findall(text))
        changed = FIGURE.sub(replace, text)
        if update and changed != text:
            with open(os.path.join(ROOT, relative), 'w', encoding='utf-8') as file:
                file.write(changed)
            print(f'{relative}: figures written')
    lines = read('README.md').count('\n')
    if lines > README_LINES:
        problems.append(f'README.md: {lines} lines, more than {README_LINES}')
    if update:
        pictures()
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f'{len(names)} documents: every link leads somewhere, {quoted} figures quoted as '
          f'measured, version {version}, README.md {lines} lines')


def written_like(shown, figure):
    """FIGURE's value as SHOWN writes its number: as many decimals, the same separator."""
    value = figure['value']
    if isinstance(value, str):
        return value
    text = f'{value:.{decimals(shown)}f}'
    return text.replace('.', ',') if ',' in shown else text


def pictures():
    shots = os.path.join(ROOT, 'build-web', 'checks')
    folder = os.path.join(ROOT, 'docs', 'images')
    os.makedirs(folder, exist_ok=True)
    for name, shot in PICTURES.items():
        source = os.path.join(shots, shot)
        if not os.path.exists(source):
            sys.exit(f'{source}: no picture (run scripts/web first)')
        shutil.copyfile(source, os.path.join(folder, name))
        print(f'docs/images/{name}: from {shot}')


if __name__ == '__main__':
    main()
