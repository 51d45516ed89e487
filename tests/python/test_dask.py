"""kestran.dask.run on a LocalCluster of two worker processes: a 200-file batch with one bad file
gives the outputs of kestran --batch byte for byte, names the bad file and leaves nothing of it."""

import os

import numpy as np
import pytest

import kestran
import kestran.dask
from conftest import EXAMPLES, cli_batch, folder_bytes

distributed = pytest.importorskip("distributed")

RECIPE = ("# kestran recipe 1\nread frequency=monthly start=1971-01\n"
          "hodrick-prescott lambda=1600\nbasic rho=0.9 lambda=0.5\n"
          "save seasonal\nsave adjusted\n")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, silence_logs=50) as cluster, \
            distributed.Client(cluster) as c:
        yield c


def make_files(folder, count, bad):
    """count monthly series of whole years cut from the El Nino table, one of them not a series."""
    y = kestran.read(os.path.join(EXAMPLES, "elnino_monthly_table.txt")).to_numpy()
    rng = np.random.default_rng(7)
    os.makedirs(folder)
    for i in range(count):
        name = os.path.join(folder, "s%03d.txt" % i)
        if i == bad:
            with open(name, "wb") as f:
                f.write(b"\x01\x02\x03 not a series")
            continue
        with open(name, "w") as f:
            years = 10 + i % 10
            start = rng.integers(0, 40 - years + 1) * 12
            f.write("".join("%.2f\n" % (v + rng.normal(0, 0.1)) for v in y[start:start + 12 * years]))


def test_a_distributed_batch_is_the_batch_of_the_program(workdir, client):
    folder = os.path.join(workdir, "in")
    make_files(folder, 200, bad=117)
    recipe_file = os.path.join(workdir, "adjust.recipe")
    with open(recipe_file, "w") as f:
        f.write(RECIPE)
    program = cli_batch(recipe_file, [folder], os.path.join(workdir, "program"), jobs=2)
    got = kestran.dask.run(kestran.Recipe.from_file(recipe_file), [folder],
                           os.path.join(workdir, "dask"), client)
    assert got.status == program.status == 1
    assert got.lines == program.lines
    bad = os.path.join(folder, "s117.txt")
    assert [l for l in got.lines if not l.endswith(" points: ok")] == \
        [l for l in got.lines if l.startswith(bad + ": ")]
    assert got.lines[117].startswith(bad + ": 0 points: line 2: ")
    made = folder_bytes(os.path.join(workdir, "dask"))
    assert made == folder_bytes(os.path.join(workdir, "program"))
    # The recipe, two outputs of each good file, and the run's summary and report.
    assert len(made) == 1 + 2 * 199 + 2 and not any(n.startswith("s117") for n in made)
    assert "s117.txt,refused," in made["summary.csv"].decode()
    assert not any(n.startswith(".") for n in made)

    # Several files a task: the same outputs and lines.
    grouped = kestran.dask.run(recipe_file, [folder], os.path.join(workdir, "grouped"), client,
                               files_per_task=7)
    assert grouped.lines == [l.replace("/dask/", "/grouped/") for l in got.lines]
    assert folder_bytes(os.path.join(workdir, "grouped")) == made

    # Run again into the same folder: every output is there already, and none is overwritten.
    again = kestran.dask.run(recipe_file, [folder], os.path.join(workdir, "dask"), client)
    assert again.status == 1
    kept = folder_bytes(os.path.join(workdir, "dask"))
    run_files = ("summary.csv", "report.html")  # the run's own, written afresh
    assert {n: b for n, b in kept.items() if n not in run_files} == \
        {n: b for n, b in made.items() if n not in run_files}
    assert "s000.txt,refused,the output folder already holds" in kept["summary.csv"].decode()
    assert "already holds s000-seasonal.csv" in again.lines[0]


def test_a_bad_recipe_or_folder_runs_no_file(workdir, client):
    bad = os.path.join(workdir, "bad.recipe")
    with open(bad, "w") as f:
        f.write("# kestran recipe 1\nfly away\n")
    got = kestran.dask.run(bad, [EXAMPLES], os.path.join(workdir, "out"), client)
    assert got.status == 2 and got.lines == [] and "line 2: " in got.errors
    blocked = os.path.join(workdir, "file")
    open(blocked, "w").close()
    got = kestran.dask.run(kestran.Recipe(RECIPE), [EXAMPLES], blocked, client)
    assert got.status == 2 and "is not a folder" in got.errors
