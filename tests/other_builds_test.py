#!/usr/bin/env python3
"""The tests of another build folder (the page's, the release's) name the folder and the
workflow that makes it when it is missing, and do not run: a fresh configure of the project in a
folder of this test's own, with those folders absent, its list of tests read back, and two of
them run. Every test that uses such a folder requires its check.

usage: other_builds_test.py SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

source = os.path.realpath(sys.argv[1])
failures = []


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=240)


with tempfile.TemporaryDirectory() as work:
    build = os.path.join(work, "build")
    folders = {"web_build": (os.path.join(work, "no-web"), "web"),
               "dist_build": (os.path.join(work, "no-dist"), "dist")}
    configured = run("cmake", "-S", source, "-B", build, "-DBUILD_TESTING=ON",
                     f"-DFRACTALS_WEB_BUILD={folders['web_build'][0]}",
                     f"-DFRACTALS_DIST_BUILD={folders['dist_build'][0]}")
    if configured.returncode != 0:
        sys.exit(f"FAIL: the configure failed:\n{configured.stderr}")

    listed = json.loads(run("ctest", "--test-dir", build, "--show-only=json-v1").stdout)
    for test in listed["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        required = properties.get("FIXTURES_REQUIRED", []) + properties.get("FIXTURES_SETUP", [])
        uses = " ".join(test.get("command", []) + properties.get("ENVIRONMENT", []))
        for fixture, (folder, _) in folders.items():
            if folder in uses and fixture not in required:
                failures.append(f"{test['name']} uses {folder} but does not require {fixture}")

    ran = run("ctest", "--test-dir", build, "--output-on-failure",
              "-R", r"^web\.node_traces\.murvane$|^install\.prefix$")
    said = ran.stdout + ran.stderr
    if ran.returncode == 0:
        failures.append("ctest passed without the folders")
    for fixture, (folder, preset) in folders.items():
        message = f"needs {folder}/: run cmake --workflow --preset {preset}"
        if message not in said.splitlines():
            failures.append(f"no line {message!r}")
    for dependent in ("web.node_traces.murvane", "install.prefix"):
        if not any(dependent in line and "Not Run" in line for line in said.splitlines()):
            failures.append(f"{dependent} was not left unrun")
    if "Error processing file" in said:
        failures.append("a bare CMake error reached the output")
    if failures:
        print(said, file=sys.stderr)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("the tests of missing build folders say which folder and how to make it, and do not run")
