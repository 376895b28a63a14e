# SPDX-License-Identifier: MIT
"""The install and removal commands README.md gives a package manager, as the package tests run
them: each `sudo MANAGER VERB ...` span, without sudo, the package's version and processor in
place of the placeholders `<version>` and `<arch>`."""
import re
import shlex


def sudo_commands(text, managers, version, arch):
    """The commands in `text` (the README or a part of it) for `managers`, as {manager: {verb:
    words}}, and what is wrong with them: a verb given twice, no install or no remove."""
    commands, problems = {}, []
    for span in re.findall(r"`sudo ((?:%s) [^`]*)`" % "|".join(map(re.escape, managers)), text):
        words = shlex.split(span.replace("<version>", version).replace("<arch>", arch))
        verb = words[1]
        if verb in commands.setdefault(words[0], {}):
            problems.append(f"README.md gives `sudo {words[0]} {verb}` twice")
        commands[words[0]][verb] = words
    for manager in managers:
        for verb in ("install", "remove"):
            if verb not in commands.get(manager, {}):
                problems.append(f"README.md gives no `sudo {manager} {verb} ...`")
    return commands, problems
