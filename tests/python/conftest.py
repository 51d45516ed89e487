"""What the tests of the module share: the example series, the reference program, the batch of
the program, and a folder of their own for outputs."""

import os
import shutil
import subprocess
import uuid

import numpy as np
import pytest

import kestran

EXAMPLES = os.environ.get("KESTRAN_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..",
                                                             "examples"))


@pytest.fixture(scope="session")
def elnino():
    return kestran.read(os.path.join(EXAMPLES, "elnino_monthly_table.txt"), frequency="monthly",
                        start="1971-01")


@pytest.fixture(scope="session")
def gdp():
    return kestran.read(os.path.join(EXAMPLES, "us_real_gdp_quarterly.txt"), frequency="quarterly",
                        start="1959-Q1")


@pytest.fixture(scope="session")
def equipment():
    return kestran.read(os.path.join(EXAMPLES, "eu_electrical_equipment_monthly.csv"))


@pytest.fixture
def workdir(request):
    base = os.environ.get("KESTRAN_TEST_OUTPUT") or os.path.join(os.getcwd(), "pytest-output")
    path = os.path.join(base, request.node.name.replace("[", "-").replace("]", "") + "-" +
                        uuid.uuid4().hex[:6])
    os.makedirs(path)
    yield path
    shutil.rmtree(path, ignore_errors=True)


def reference(*args, values=None):
    """The routines called directly by the reference program: its results, exactly, or the
    sentence of its refusal."""
    program = os.environ.get("KESTRAN_REFERENCE")
    if not program:
        pytest.skip("KESTRAN_REFERENCE names no reference program")
    text = "" if values is None else "".join(float(v).hex() + "\n" for v in np.asarray(values))
    done = subprocess.run([program] + [str(a) for a in args], input=text, capture_output=True,
                          text=True, check=True)
    if done.stdout.startswith("refused: "):
        return done.stdout[len("refused: "):].rstrip("\n")
    parts = done.stdout.split("--\n")
    return [np.array([float.fromhex(x) for x in p.split()]) for p in parts]


def cli_batch(recipe_file, files, out, jobs=None):
    """kestran --batch: the program when the build made it, else the batch run in this process
    (the same runner)."""
    program = os.environ.get("KESTRAN_PROGRAM")
    if not program:
        return kestran.batch(recipe_file, files, out, jobs=jobs)
    cmd = [program, "--batch", recipe_file, "--out", out]
    if jobs:
        cmd += ["--jobs", str(jobs)]
    done = subprocess.run(cmd + list(files), capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return kestran.BatchResult(done.returncode, done.stdout.splitlines(), done.stderr)


def folder_bytes(folder):
    """Every file in a folder with its bytes (hidden ones too, to catch leftovers)."""
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        out[name] = open(path, "rb").read() if os.path.isfile(path) else "<folder>"
    return out
