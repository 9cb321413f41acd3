#!/usr/bin/env python3
"""Builds the server fuzzer's seed corpus and dictionary (tests/fuzz/README.md).

Every request line of the replay scripts (tests/replay/*.jsonl) and of the
hand-made seeds (tests/fuzz/seeds.jsonl, same line format) becomes one corpus
file: the command name, a newline, the request text; runs of consecutive
requests of a script become files of several requests, separated by "%%"
lines, with the clock moved as the script moves it ("@seconds"). A request that names its
own GID or token keeps them: its command line starts with '!' (the fuzzer
then fills only the identity keys the request lacks). Captured values ("${name}") are replaced by
a value that fits what the capture took. The corpus folder is rewritten
whole, so the tool can be run again whenever the scripts change:

    tools/fuzz_corpus/fuzz_corpus.py            # from anywhere in the tree
"""

import hashlib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPTS = sorted((ROOT / "tests" / "replay").glob("*.jsonl"))
SEEDS = ROOT / "tests" / "fuzz" / "seeds.jsonl"
CORPUS = ROOT / "tests" / "fuzz" / "corpus"
DICTIONARY = ROOT / "tests" / "fuzz" / "server.dict"
COMMAND_TABLE = ROOT / "src" / "ShareClientServer" / "Operations" / "CommandTable.h"
CONSTANTS = ROOT / "src" / "ShareClientServer" / "GameConstants.h"

# Placeholders the fuzzer replaces with its test account's number and the
# other account's.
TEST_GID = "${gid}"
OTHER_GID = "${otherGid}"
MAX_FILE_BYTES = 2048
# The line between two requests of one corpus file, and how many requests a
# file made of a script's consecutive lines holds.
SEPARATOR = "\n%%\n"
SEQUENCE = 3
# The corpus stays small: at most this many single requests of one command
# from the scripts (the hand-made seeds are all kept), and this many runs of
# one script.
MAX_PER_COMMAND = 4
MAX_RUNS_PER_SCRIPT = 6

# What a capture of a given answer path stands for in the fuzzer's world.
CAPTURE_VALUES = [
    (re.compile(r"GID$"), TEST_GID),
    (re.compile(r"Battle\.ID$"), "${battle}"),
    (re.compile(r"^petNames\.\d+$"), "Pet_Chuot"),
    (re.compile(r"Gold$|Gem$|Val$|Num$"), 100),
]
IDENTITY_KEYS = ("GID", "token")
# Placeholders the fuzzer fills itself; left as they are.
FUZZER_PLACEHOLDERS = {"gid", "token", "otherGid", "otherToken", "item", "battle"}


def property_keys():
    return re.findall(r'PROP_(?!UNUSED)\w+ = "([^"]+)"', CONSTANTS.read_text())


def capture_value(path):
    for pattern, value in CAPTURE_VALUES:
        if pattern.search(path):
            return value
    return "x"


def substitute(value, captures):
    if isinstance(value, str):
        m = re.fullmatch(r"\$\{(\w+)\}", value)
        if not m or m.group(1) in FUZZER_PLACEHOLDERS:
            return value
        return captures.get(m.group(1), "x")
    if isinstance(value, dict):
        return {k: substitute(v, captures) for k, v in value.items()}
    if isinstance(value, list):
        return [substitute(v, captures) for v in value]
    return value


def request_text(record, captures, offset):
    """One request of a corpus file: the command line and the request text."""
    command = record["cmd"] + (f"@{offset}" if offset else "")
    if "raw" in record:
        return command + "\n" + record["raw"]
    request = dict(record.get("req", {}))
    own = any(key in request for key in IDENTITY_KEYS)
    if isinstance(request.get("GID"), str):
        request["GID"] = OTHER_GID  # a request that names an account reaches for another one
    request = substitute(request, captures)
    return ("!" if own else "") + command + "\n" + json.dumps(request, separators=(",", ":"), ensure_ascii=False)


def script_lines(path):
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        try:
            yield number, json.loads(line)
        except json.JSONDecodeError as error:
            sys.exit(f"{path}:{number}: not JSON: {error}")


def entries(path, runs=True):
    """(name, text) for each request line of a script, then for runs of
    SEQUENCE requests of it (with the clock moved as the script moves it,
    broken by restarts; only when runs is set); a line {"seq": [...]} is
    one such run."""
    captures = {"ALL_PROPS": property_keys()}
    offset = 0
    run = []  # (line number, request text) since the last restart
    for number, record in script_lines(path):
        if "advance" in record:
            offset += int(record["advance"])
        elif "restart" in record:
            yield from sequences(path, run if runs else [])
            run, offset = [], 0
        elif "seq" in record:
            texts = [request_text(r, captures, 0) for r in record["seq"]]
            yield f"{path.stem}-{number:03d}", SEPARATOR.join(texts)
        elif "cmd" in record:
            text = request_text(record, captures, offset)
            yield f"{path.stem}-{number:03d}", text
            run.append((number, text))
            for name, answer_path in record.get("capture", {}).items():
                captures[name] = capture_value(answer_path)
    yield from sequences(path, run if runs else [])


def sequences(path, run):
    for start in range(0, len(run) - 1, SEQUENCE):
        window = run[start:start + SEQUENCE]
        yield f"{path.stem}-{window[0][0]:03d}-seq", SEPARATOR.join(text for _, text in window)


def dictionary_words(texts, commands):
    words = set(commands)
    for text in texts:
        words.update(re.findall(r'"([A-Za-z_][A-Za-z0-9_]*)"\s*:', text))
    words.update(property_keys())
    return sorted(words)


def main():
    commands = re.findall(r"^\s*X\((\w+),", COMMAND_TABLE.read_text(), re.M)
    CORPUS.mkdir(parents=True, exist_ok=True)
    for old in CORPUS.iterdir():
        old.unlink()
    seen = set()
    per_command = {}
    runs_of = {}
    written = 0
    for source, runs in [*((script, True) for script in SCRIPTS), (SEEDS, False)]:
        for name, text in entries(source, runs):
            data = text.encode()
            digest = hashlib.sha1(data).hexdigest()
            if digest in seen or len(data) > MAX_FILE_BYTES:
                continue
            if source != SEEDS:
                if SEPARATOR in text:
                    runs_of[source] = runs_of.get(source, 0) + 1
                    if runs_of[source] > MAX_RUNS_PER_SCRIPT:
                        continue
                else:
                    command = text.split("\n", 1)[0].lstrip("!").split("@", 1)[0]
                    per_command[command] = per_command.get(command, 0) + 1
                    if per_command[command] > MAX_PER_COMMAND:
                        continue
            seen.add(digest)
            (CORPUS / name).write_bytes(data)
            written += 1
    texts = [p.read_text() for p in CORPUS.iterdir()]
    words = dictionary_words(texts, commands)
    DICTIONARY.write_text("# Made by tools/fuzz_corpus/fuzz_corpus.py: command names and request keys.\n" +
                          "".join(f'"{w}"\n' for w in words))
    print(f"fuzz_corpus: {written} corpus files in {CORPUS.relative_to(ROOT)}, "
          f"{len(words)} dictionary words")


if __name__ == "__main__":
    main()
