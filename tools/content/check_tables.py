#!/usr/bin/env python3
"""Checks that assets/JsonData/ is what make_tables.py writes and that every text is translated.

make_tables.py runs into a temporary folder; this fails, one line per fault naming the table, the language and the
English text, when
- a fresh table differs from the shipped one (the deal tables tools/dealgen writes aside), or a shipped table is one
  make_tables.py no longer writes;
- `make_tables.py --untranslated CODE` lists a text for any translated language (a missing or empty entry);
- a translation file is not valid JSON, or holds an entry for an English text no table has;
- a translated text is the English one, unless translations/names.json lists it for that language (names of chefs
  and dishes, brand words, the game's title).

Usage: check_tables.py [--tables DIR]   (exit status 0 when every check passes)
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MAKE_TABLES = os.path.join(HERE, "make_tables.py")
TRANSLATIONS_DIR = os.path.join(HERE, "translations")
NAMES_FILE = os.path.join(TRANSLATIONS_DIR, "names.json")
# AppLanguage order, as make_tables.py writes the text lists.
LANGUAGE_CODES = ["kor", "eng", "jpn", "chs", "cht", "rus", "spa", "ger", "tur", "fra", "por", "ita", "ind"]
TRANSLATED = LANGUAGE_CODES[2:]
# Written with the deal files by tools/dealgen, each deal proved winnable by its solver, not by make_tables.py.
DEAL_TABLES = {"ExportKLONDIKE_EASY.json", "ExportKLONDIKE_HARD.json"}


def is_text_list(value):
    return isinstance(value, list) and len(value) == len(LANGUAGE_CODES) and all(isinstance(t, str) for t in value)


def row_name(row):
    """The row by its first key (its id in every table), for a reader to find it."""
    if isinstance(row, dict) and row:
        key, value = next(iter(row.items()))
        return f"{key} {json.dumps(value, ensure_ascii=False)}"
    return json.dumps(row, ensure_ascii=False)[:60]


def english_of(row):
    """The English text of a row's first text column, to name the row by what a player reads."""
    if isinstance(row, dict):
        for value in row.values():
            if is_text_list(value):
                return value[1]
    return None


def load_json(path, faults, name):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError, UnicodeDecodeError) as e:
        faults.append(f"{name} is not valid JSON: {e}")
        return None


def compare_rows(table, shipped, fresh, faults):
    if not isinstance(shipped, list):
        faults.append(f"{table}: the shipped table is not a list of rows")
        return
    for index in range(max(len(shipped), len(fresh))):
        if index >= len(fresh):
            faults.append(f"{table}: row {index + 1} ({row_name(shipped[index])}) is not one make_tables.py writes")
            continue
        if index >= len(shipped):
            faults.append(f"{table}: row {index + 1} ({row_name(fresh[index])}) is missing from the shipped table")
            continue
        old, new = shipped[index], fresh[index]
        if old == new:
            continue
        where = f"{table} row {row_name(new)}"
        english = english_of(new)
        if english is not None:
            where += f" \"{english}\""
        if not isinstance(old, dict):
            faults.append(f"{where}: the shipped row is not an object")
            continue
        for key in sorted(set(old) | set(new)):
            a, b = old.get(key), new.get(key)
            if a == b:
                continue
            if is_text_list(a) and is_text_list(b):
                for code, was, text in zip(LANGUAGE_CODES, a, b):
                    if was != text:
                        faults.append(f"{table}, {code}, \"{b[1]}\": the shipped {key} reads \"{was}\", "
                                      f"make_tables.py writes \"{text}\"")
            else:
                faults.append(f"{where}: the shipped {key} is {json.dumps(a, ensure_ascii=False)}, "
                              f"make_tables.py writes {json.dumps(b, ensure_ascii=False)}")


def compare_tables(shipped_dir, fresh_dir, faults):
    fresh_names = sorted(n for n in os.listdir(fresh_dir) if n.endswith(".json"))
    shipped_names = sorted(n for n in os.listdir(shipped_dir) if n.endswith(".json"))
    for name in shipped_names:
        if name not in fresh_names and name not in DEAL_TABLES:
            faults.append(f"{name[:-5]}: shipped, but make_tables.py writes no such table")
    for name in fresh_names:
        table = name[:-5]
        shipped_path = os.path.join(shipped_dir, name)
        if not os.path.exists(shipped_path):
            faults.append(f"{table}: make_tables.py writes it, but it is not shipped")
            continue
        with open(shipped_path, "rb") as f:
            shipped_bytes = f.read()
        with open(os.path.join(fresh_dir, name), "rb") as f:
            fresh_bytes = f.read()
        if shipped_bytes == fresh_bytes:
            continue
        shipped = load_json(shipped_path, faults, f"assets/JsonData/{name}")
        fresh = json.loads(fresh_bytes.decode("utf-8"))
        if shipped is None:
            continue
        before = len(faults)
        compare_rows(table, shipped, fresh, faults)
        if len(faults) == before:
            faults.append(f"{table}: the same rows, written otherwise than make_tables.py writes them")


def text_tables(fresh_dir):
    """Each English text of the fresh tables and the tables that hold it."""
    where = {}
    for name in sorted(os.listdir(fresh_dir)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(fresh_dir, name), encoding="utf-8") as f:
            rows = json.load(f)
        for row in rows:
            for value in row.values():
                if is_text_list(value):
                    where.setdefault(value[1], set()).add(name[:-5])
    return where


def run_make_tables(*args):
    return subprocess.run([sys.executable, MAKE_TABLES, *args], capture_output=True, text=True, encoding="utf-8")


def check_translation_files(faults):
    """Each translation file parses as an object of texts; answers the parsed files."""
    files = {}
    for code in TRANSLATED:
        name = f"translations/{code}.json"
        path = os.path.join(TRANSLATIONS_DIR, code + ".json")
        if not os.path.exists(path):
            faults.append(f"{name} is missing")
            continue
        table = load_json(path, faults, name)
        if table is None:
            continue
        if not isinstance(table, dict) or not all(isinstance(v, str) for v in table.values()):
            faults.append(f"{name} must map each English text to its translation")
            continue
        files[code] = table
    return files


def load_names(faults):
    names = load_json(NAMES_FILE, faults, "translations/names.json") if os.path.exists(NAMES_FILE) else {}
    if names is None:
        return {}
    if not isinstance(names, dict) or not all(isinstance(v, list) for v in names.values()):
        faults.append("translations/names.json must map each English name to the languages that keep it")
        return {}
    for en, codes in names.items():
        for code in codes:
            if code not in TRANSLATED:
                faults.append(f"translations/names.json: \"{en}\" names an unknown language \"{code}\"")
    return {en: set(codes) for en, codes in names.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", default=os.path.join(ROOT, "assets", "JsonData"), help="the shipped tables")
    args = parser.parse_args()

    faults = []
    files = check_translation_files(faults)
    names = load_names(faults)
    if len(files) != len(TRANSLATED):
        report(faults)
        return

    with tempfile.TemporaryDirectory(prefix="vt_tables_") as fresh_dir:
        made = run_make_tables("--out", fresh_dir)
        if made.returncode != 0:
            faults.append(f"make_tables.py failed: {made.stderr.strip() or made.stdout.strip()}")
            report(faults)
            return
        compare_tables(args.tables, fresh_dir, faults)
        where = text_tables(fresh_dir)

    def tables_of(en):
        return ", ".join(sorted(where.get(en, ()))) or "no table"

    # One run lists what every language lacks.
    listed = run_make_tables("--untranslated", "all")
    if listed.returncode != 0:
        faults.append(f"make_tables.py --untranslated all failed: {listed.stderr.strip()}")
        report(faults)
        return
    untranslated = json.loads(listed.stdout)
    for code in TRANSLATED:
        for en in untranslated.get(code, ()):
            faults.append(f"{tables_of(en)}, {code}, \"{en}\": not translated (shown in English)")
        for en, text in sorted(files[code].items()):
            if en not in where:
                faults.append(f"translations/{code}.json, {code}, \"{en}\": no table has this English text")
            elif text == en and code not in names.get(en, ()):
                faults.append(f"{tables_of(en)}, {code}, \"{en}\": the translation is the English text "
                              f"(translate it, or list a name in translations/names.json)")
    report(faults)


def report(faults):
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_tables: {len(faults)} faults", file=sys.stderr)
        sys.exit(1)
    print("check_tables: the tables are fresh and every text is translated")


if __name__ == "__main__":
    main()
