"""Writes the worst cases of the access search into a directory: an old
msgarea.ctl whose areas share one message base, with the fastecho.txt and
tolvane.cfg of a run that writes every one of them anew.

  access_cases.py <shape> <directory>

Shapes:
  every-form  4,096 areas, rules of up to 119 characters naming names,
              aliases, levels (numbers and classes, every comparison) and
              keys (held and lacked); the run gives each a rule of its own
  key-cubes   4,096 areas whose rules hold one set each of 12 keys (all of
              them together let in every user of level 30 and above), with
              qualifiers that never pass; the run writes Normal: no gain,
              proved only by every set
  key-pairs   one area whose rule is 11 pairs of keys that exclude each
              other (/1!2|/!12|...) and never-passing qualifiers; the run
              writes Normal
  key-levels  106 areas of 300 key qualifiers (/ab!c) with levels of their own
  names       1,024 areas whose rules name a name and an alias each
  levels      256 areas whose rules name a name, an alias and a level each
"""
import os
import random
import sys

CLASSES = ['Transient', 'Demoted', 'Limited', 'Normal', 'Worthy', 'Privil', 'Favored', 'Extra',
           'Clerk', 'AsstSysop', 'Sysop', 'Hidden']
KEYS = '12345678ABCDEFGHIJKLMNOPQRSTUVWX'


def qualifier(r):
    form = r.randrange(6)
    if form == 0:
        return 'name=User_%d' % r.randrange(4096)
    if form == 1:
        return 'alias=Nick%d' % r.randrange(4096)
    text = r.choice(['', '>', '>=', '<', '<=', '=', '!=', '<>', '!'])
    text += r.choice([str(r.randrange(300)), r.choice(CLASSES)])
    if form >= 4:
        text += '/' + ''.join(('!' if r.random() < 0.3 else '') + r.choice(KEYS)
                              for _ in range(r.randrange(1, 4)))
    return text


def rule(r, length):
    text = qualifier(r)
    while True:
        more = r.choice(['|', '&', ',']) + qualifier(r)
        if len(text) + len(more) > length:
            return text
        text += more


def pairs(n):
    return '|'.join('/%s!%s|/!%s%s' % (KEYS[2 * i], KEYS[2 * i + 1], KEYS[2 * i], KEYS[2 * i + 1])
                    for i in range(n))


def main(shape, out):
    r = random.Random(20270103)
    count = {'every-form': 4096, 'key-cubes': 4096, 'key-pairs': 1, 'key-levels': 106,
             'names': 1024, 'levels': 256}[shape]
    old, new = [], []
    for i in range(count):
        if shape == 'every-form':
            old.append(rule(r, 119))
            new.append(rule(r, 40))
        elif shape == 'key-cubes':
            held = ''.join(('' if (i >> b) & 1 else '!') + KEYS[b] for b in range(12))
            old.append('>=30/%s|name=U%d=x|=70000' % (held, i))
        elif shape == 'key-pairs':
            old.append(pairs(11) + '|name=x=y|alias=z=w|>=70000')
        elif shape == 'key-levels':
            old.append('|'.join('>=%d/%s%s!%s' % (i * 3 + j, r.choice(KEYS), r.choice(KEYS),
                                                  r.choice(KEYS)) for j in range(3)))
        elif shape == 'names':
            old.append('name=User_%d|alias=Nick%d' % (i, i))
        else:
            old.append('name=User_%d|alias=Nick%d|>=%d' % (i, i, i + 10))
    os.makedirs(os.path.join(out, 'max'), exist_ok=True)
    os.makedirs(os.path.join(out, 'fe'), exist_ok=True)
    with open(os.path.join(out, 'fastecho.txt'), 'w') as f:
        f.write('akas\n  aka 2:240/100\ngroups\n  group A "Local"\n')
        for i in range(count):
            f.write('area AREA.%d group=A base=squish kind=local path=/m/one desc="Area %d"\n' % (i, i))
    with open(os.path.join(out, 'tolvane.cfg'), 'w') as f:
        f.write('FEPATH fe\nMAXPATH max\nfegroup A\n acs Normal\nend fegroup\n')
        for i, text in enumerate(new):
            f.write('area AREA.%d\n acs %s\nend area\n' % (i, text))
    with open(os.path.join(out, 'max', 'msgarea.ctl'), 'w') as f:
        for i, text in enumerate(old):
            f.write('MsgArea A%d\nTag AREA.%d\nPath /m/one\nACS %s\nStyle Squish Local\n'
                    'End MsgArea\n' % (i, i, text))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
