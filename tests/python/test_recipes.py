"""Series and recipes: kestran.read, Recipe.run against the files of kestran --batch bit for bit,
kestran.batch against the program's batch byte for byte, and their refusals."""

import os

import numpy as np
import pandas as pd
import pytest

import kestran
from conftest import EXAMPLES, cli_batch, folder_bytes

# The example series: the file, its read step, and how kestran.read reads it alike.
SERIES = [
    ("elnino_monthly_table.txt", "read frequency=monthly start=1971-01 join=yes",
     {"frequency": "monthly", "start": "1971-01"}),
    ("us_real_gdp_quarterly.txt", "read frequency=quarterly start=1959-Q1",
     {"frequency": "quarterly", "start": "1959-Q1"}),
    ("eu_electrical_equipment_monthly.csv", "read", {}),
]

BODIES = [
    "hodrick-prescott lambda=1600\nstopband profile=sigmoid power=3 partyears=proceed\n"
    "save adjusted\nsave seasonal\nsave trend\n",
    "polynomial degree=2\nbasic rho=0.9 lambda=0.5 partyears=proceed\nsave seasonal\n"
    "save adjusted format=text\n",
    "butterworth order=8 cutoff=30\ntwopass rho=0.8 lambda=0.5 offset=2 partyears=proceed\n"
    "save adjusted\nsave residuals format=text\n",
    "polynomial degree=3\nextend kind=taper points=12\nlowpass kind=ideal cutoff=20\n"
    "save cycle\nsave trend\nsave residuals\n",
    "delete start=2 end=0\nlog\nhodrick-prescott lambda=1600\n"
    "smoothing rho=0.8 lambda=0.5 span=13 partyears=proceed\nsave seasonal\nsave data\n"
    "figure periodogram format=eps\n",
    "difference\nmean\nsmooth profile=bell lambda=1600 centre1=100 width1=12 lambda1=10 "
    "doubtful=proceed\ntriple rho=0.8 lambda=0.5 above=3 below=2.5 partyears=proceed\n"
    "save adjusted\nsave seasonal\n",
]


def file_values(path, index_kind):
    """The values of a saved component and, for CSV, its periods."""
    raw = open(path, "rb").read().decode()
    lines = raw.split("\r\n")
    assert lines[-1] == ""
    if path.endswith(".csv"):
        assert lines[0] == "date,value"
        rows = [line.split(",") for line in lines[1:-1]]
        return [r[0] for r in rows], np.array([float(r[1]) for r in rows]), raw
    return None, None, raw


def as_text(values):
    """A component as the programs write it without dates: x:6:4, one a line, CR LF."""
    return "".join("%6.4f\r\n" % v for v in values)


def period_text(p):
    if p.freqstr.startswith("M"):
        return "%04d-%02d" % (p.year, p.month)
    if p.freqstr.startswith("Q"):
        return "%04d-Q%d" % (p.year, p.quarter)
    return "%04d" % p.year


@pytest.mark.parametrize("body", BODIES, ids=["stopband", "basic", "twopass", "lowpass",
                                              "smoothing", "triple"])
def test_recipe_run_gives_the_batch_outputs(workdir, body):
    outputs = os.path.join(workdir, "out")
    for name, read_step, how in SERIES:
        text = "# kestran recipe 1\n" + read_step + "\n" + body
        recipe_file = os.path.join(workdir, os.path.splitext(name)[0] + ".recipe")
        with open(recipe_file, "w") as f:
            f.write(text)
        path = os.path.join(EXAMPLES, name)
        done = cli_batch(recipe_file, [path], outputs)
        assert done.status == 0, done
        stem = os.path.splitext(name)[0]
        series = kestran.read(path, **how)
        frame = kestran.Recipe(text).run(series, name=stem)
        saved = [w.split()[1] for w in body.splitlines() if w.startswith("save ")]
        assert list(frame.columns) == saved
        for word in saved:
            column = frame[word].dropna()
            csv = os.path.join(outputs, "%s-%s.csv" % (stem, word))
            txt = os.path.join(outputs, "%s-%s.txt" % (stem, word))
            if os.path.exists(csv):
                periods, values, _ = file_values(csv, "dated")
                assert values.tobytes() == column.to_numpy().tobytes(), (name, word)
                assert periods == [period_text(p) for p in column.index], (name, word)
            else:
                assert open(txt, "rb").read().decode() == as_text(column.to_numpy()), (name, word)


def test_batch_in_process_is_the_programs_batch(workdir):
    recipe = os.path.join(workdir, "adjust.recipe")
    with open(recipe, "w") as f:
        f.write("# kestran recipe 1\nread frequency=monthly start=1995-01\n"
                "hodrick-prescott lambda=1600\nstopband profile=sigmoid power=3\n"
                "save adjusted\nsave seasonal\n")
    folder = os.path.join(workdir, "in")
    os.makedirs(folder)
    for name in ("eu_electrical_equipment_monthly.csv", "us_real_gdp_quarterly.txt"):
        with open(os.path.join(EXAMPLES, name), "rb") as src, \
                open(os.path.join(folder, name), "wb") as dst:
            dst.write(src.read())
    with open(os.path.join(folder, "bad.txt"), "wb") as f:
        f.write(b"\x01\x02\x03")
    program = cli_batch(recipe, [folder], os.path.join(workdir, "program"), jobs=2)
    ours = kestran.batch(kestran.Recipe.from_file(recipe), [folder],
                         os.path.join(workdir, "module"), jobs=2)
    assert ours.status == program.status == 1
    assert [l.replace("/module", "/program") for l in ours.lines] == program.lines
    assert any(l.startswith(os.path.join(folder, "bad.txt") + ": 0 points: line 2: ")
               for l in ours.lines)
    assert folder_bytes(os.path.join(workdir, "module")) == \
        folder_bytes(os.path.join(workdir, "program"))


def test_read_gives_periods_for_dated_files_and_positions_for_the_others(equipment):
    assert isinstance(equipment.index, pd.PeriodIndex)
    assert equipment.index[0] == pd.Period("1995-01", "M") and len(equipment) == 257
    assert equipment.iloc[0] == 66.19
    undated = kestran.read(os.path.join(EXAMPLES, "us_real_gdp_quarterly.txt"))
    assert isinstance(undated.index, pd.RangeIndex) and len(undated) == 203
    assert undated.iloc[0] == 2710.349
    dated = kestran.read(os.path.join(EXAMPLES, "us_real_gdp_quarterly.txt"),
                         frequency=4, start=pd.Period("1959Q1"))
    assert dated.index[0] == pd.Period("1959Q1", "Q") and dated.to_numpy().tobytes() == \
        undated.to_numpy().tobytes()
    table = kestran.read(os.path.join(EXAMPLES, "elnino_monthly_table.txt"))
    assert len(table) == 480


@pytest.mark.parametrize("call,error,sentence", [
    (lambda: kestran.read("/nonexistent/series.txt"), kestran.Refused, "the file "),
    (lambda: kestran.read(os.path.join(EXAMPLES, "eu_electrical_equipment_monthly.csv"),
                          frequency="quarterly"), kestran.Refused,
     "the file's dates show monthly data, but the recipe reads quarterly data."),
    (lambda: kestran.read(os.path.join(EXAMPLES, "us_real_gdp_quarterly.txt"), start="1959"),
     ValueError, "start needs the frequency"),
    (lambda: kestran.read(42), TypeError, None),
    (lambda: kestran.Recipe("# kestran recipe 1\nhodrick-prescott lambda=0\n"), kestran.Refused,
     "line 2: "),
    (lambda: kestran.Recipe("# kestran recipe 1\nfly away\n"), kestran.Refused, "line 2: "),
    (lambda: kestran.Recipe("not a recipe\n"), kestran.Refused, "line 1: "),
    (lambda: kestran.Recipe(b"# kestran recipe 1\n"), TypeError, None),
    (lambda: kestran.Recipe("# kestran recipe 1\nbasic rho=0.8 lambda=0.5\nsave adjusted\n")
     .run(pd.Series(np.arange(48.0))), kestran.Refused, "line 2: "),
    (lambda: kestran.Recipe("# kestran recipe 1\nsave data\n").run(pd.Series(["a", "b"])),
     TypeError, None),
    (lambda: kestran.Recipe("# kestran recipe 1\nsave data\n").run(
        pd.Series([1.0, 2.0], index=pd.period_range("2000-01-01", periods=2, freq="D"))),
     ValueError, None),
    (lambda: kestran.batch(42, [], "out"), TypeError, None),
])
def test_refusals_of_series_and_recipes(call, error, sentence):
    with pytest.raises(error) as raised:
        call()
    if sentence is not None:
        assert str(raised.value).startswith(sentence), str(raised.value)


def test_a_recipe_over_the_columns_of_a_frame(elnino):
    frame = pd.DataFrame({"a": elnino, "b": elnino * 2 + 1})
    recipe = kestran.Recipe("# kestran recipe 1\nhodrick-prescott lambda=1600\nsave trend\n")
    trends = frame.apply(lambda column: recipe.run(column)["trend"])
    assert trends.index.equals(frame.index)
    np.testing.assert_allclose(trends["b"], trends["a"] * 2 + 1, rtol=1e-12)
    # A recipe is taken by pickle, as the workers of a cluster take it.
    import pickle
    again = pickle.loads(pickle.dumps(recipe))
    assert again.run(elnino).equals(recipe.run(elnino))


def test_the_batch_copies_the_recipe_as_it_was_given(workdir):
    series = os.path.join(EXAMPLES, "eu_electrical_equipment_monthly.csv")
    text = "# kestran recipe 1\nhodrick-prescott lambda=1600\nsave trend\n"
    path = os.path.join(workdir, "mine.recipe")
    with open(path, "w") as f:
        f.write(text)
    read = kestran.Recipe.from_file(path)
    with open(path, "w") as f:  # changed on disk after it was read
        f.write(text.replace("1600", "100"))
    for recipe, name, out in ((kestran.Recipe(text), "recipe.recipe", "text"),
                              (read, "mine.recipe", "file")):
        done = kestran.batch(recipe, [series], os.path.join(workdir, out))
        assert done.status == 0, done
        assert open(os.path.join(workdir, out, name)).read() == text
    assert open(os.path.join(workdir, "text", "eu_electrical_equipment_monthly-trend.csv"),
                "rb").read() == open(os.path.join(workdir, "file",
                                                  "eu_electrical_equipment_monthly-trend.csv"),
                                     "rb").read()
