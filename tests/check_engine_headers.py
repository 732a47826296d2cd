#!/usr/bin/env python3
"""Component headers of the engine must not pull in the JSON parser: only the tree-file loader
(engine/Serializer.h, engine/Registry.h) and the files that read JSON themselves include it."""
import os
import re
import sys

src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
include = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def includes(rel):
    path = os.path.join(src, rel)
    if not os.path.isfile(path):
        return []
    with open(path, encoding='utf-8') as f:
        return include.findall(f.read())


def reaches_json(rel, seen):
    for i in includes(rel):
        if i == 'nlohmann/json.hpp':
            return [rel]
        if i.startswith('engine/') and i not in seen:
            seen.add(i)
            chain = reaches_json(i, seen)
            if chain:
                return [rel] + chain
    return None


checked = ['engine/Component.h', 'engine/GameObject.h', 'engine/Asset.h', 'engine/BoundEvent.h',
           'engine/RegistryFwd.h']
for folder in ('engine/ui', 'engine/anim', 'engine/audio'):
    for name in sorted(os.listdir(os.path.join(src, folder))):
        if name.endswith('.h'):
            checked.append(folder + '/' + name)

failures = 0
for rel in checked:
    chain = reaches_json(rel, set())
    if chain:
        failures += 1
        print('%s parses json.hpp through %s' % (rel, ' -> '.join(chain)))
print('%d passed, %d failed' % (len(checked) - failures, failures))
sys.exit(1 if failures else 0)
