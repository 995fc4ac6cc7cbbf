#!/usr/bin/env python3
"""Every test of the build runs with its home and caches in the build folder, never the user's:
ctest's own list of the tests, with their environments, read back. The unit tests get HOME; every
other test HOME, the XDG folders (the runtime folder too) and npm's cache.

usage: test_homes_test.py BUILD_DIR
"""
import json
import os
import subprocess
import sys

build = os.path.realpath(sys.argv[1])
home = os.path.join(build, "test-home")
listed = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                        capture_output=True, text=True, check=True, timeout=120).stdout
wanted_everywhere = {"HOME": home}
wanted_beyond_unit = {"XDG_CONFIG_HOME": f"{home}/.config", "XDG_CACHE_HOME": f"{home}/.cache",
                      "XDG_DATA_HOME": f"{home}/.local/share",
                      "XDG_STATE_HOME": f"{home}/.local/state",
                      "XDG_RUNTIME_DIR": f"{home}/.runtime",
                      "npm_config_cache": f"{home}/.npm"}
failures, count = [], 0
for test in json.loads(listed)["tests"]:
    count += 1
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    environment = dict(v.split("=", 1) for v in properties.get("ENVIRONMENT", []))
    wanted = dict(wanted_everywhere)
    if "unit" not in properties.get("LABELS", []):
        wanted.update(wanted_beyond_unit)
    wrong = {k: environment.get(k) for k, v in wanted.items() if environment.get(k) != v}
    if wrong:
        failures.append(f"{test['name']}: {wrong}")
for failure in failures[:20]:
    print("FAIL:", failure, file=sys.stderr)
if failures or count == 0:
    print(f"FAIL: {len(failures)} of {count} tests would write outside {home}", file=sys.stderr)
    sys.exit(1)
print(f"all {count} tests have their home and caches in {home}")
