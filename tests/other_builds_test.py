#!/usr/bin/env python3
"""The tests of another build folder (the page's, the release's, the native one of the Windows
build) require the check that names the folder and the workflow that makes it, and do not run
without it.

usage: other_builds_test.py SOURCE_DIR
  configures the project afresh, in a folder of this test's own, with the page's and the
  release's folders absent, reads its list of tests back and runs two of them: they say which
  folder is missing and how to make it, and do not run.
usage: other_builds_test.py --listed BUILD_DIR FIXTURE=FOLDER...
  reads BUILD_DIR's list of tests: every test that uses a FOLDER requires its FIXTURE.
"""
import json
import os
import subprocess
import sys
import tempfile

failures = []


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=240)


def check_listed(build, folders):
    """Every test of BUILD that names one of FOLDERS (FIXTURE: FOLDER) requires its FIXTURE."""
    listed = json.loads(run("ctest", "--test-dir", build, "--show-only=json-v1").stdout)
    for test in listed["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        required = properties.get("FIXTURES_REQUIRED", []) + properties.get("FIXTURES_SETUP", [])
        values = test.get("command", []) + [
            v.split("=", 1)[-1] for v in properties.get("ENVIRONMENT", [])]
        for fixture, folder in folders.items():
            uses = any(v == folder or v.startswith(folder + "/") for v in values)
            if uses and fixture not in required:
                failures.append(f"{test['name']} uses {folder} but does not require {fixture}")
    if not listed["tests"]:
        failures.append(f"no tests in {build}")


def check_fresh(source, work):
    build = os.path.join(work, "build")
    folders = {"web_build": (os.path.join(work, "no-web"), "web"),
               "dist_build": (os.path.join(work, "no-dist"), "dist")}
    configured = run("cmake", "-S", source, "-B", build, "-DBUILD_TESTING=ON",
                     f"-DFRACTALS_WEB_BUILD={folders['web_build'][0]}",
                     f"-DFRACTALS_DIST_BUILD={folders['dist_build'][0]}")
    if configured.returncode != 0:
        sys.exit(f"FAIL: the configure failed:\n{configured.stderr}")
    check_listed(build, {fixture: folder for fixture, (folder, _) in folders.items()})

    ran = run("ctest", "--test-dir", build, "--output-on-failure",
              "-R", r"^web\.node_traces\.murvane$|^install\.prefix$")
    said = ran.stdout + ran.stderr
    if ran.returncode == 0:
        failures.append("ctest passed without the folders")
    for folder, preset in folders.values():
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


if sys.argv[1] == "--listed":
    check_listed(os.path.realpath(sys.argv[2]), dict(a.split("=", 1) for a in sys.argv[3:]))
else:
    with tempfile.TemporaryDirectory() as work:
        check_fresh(os.path.realpath(sys.argv[1]), work)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("the tests of missing build folders require the check that says which and how to make it")
