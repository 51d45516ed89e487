"""kestran.diagnostics: the numbers of the batch's diagnose step, the calendar of a pandas
Series, and its refusals."""

import csv
import os

import numpy as np
import pytest

import kestran
from conftest import EXAMPLES, cli_batch


def test_the_numbers_are_those_of_the_batchs_diagnose_step(workdir, equipment):
    recipe = os.path.join(workdir, "diagnose.recipe")
    with open(recipe, "w") as f:
        f.write("# kestran recipe 1\nread\nhodrick-prescott lambda=14400\n"
                "stopband profile=sigmoid power=3\nsave adjusted\ndiagnose\n")
    out = os.path.join(workdir, "out")
    path = os.path.join(EXAMPLES, "eu_electrical_equipment_monthly.csv")
    assert cli_batch(recipe, [path], out).status == 0
    with open(os.path.join(out, "eu_electrical_equipment_monthly-diagnostics.csv")) as f:
        rows = {r[0]: r[1:] for r in csv.reader(f)}
    adjusted = kestran.Recipe.from_file(recipe).run(equipment)["adjusted"]
    for series, column in ((equipment, 0), (adjusted, 2)):
        d = kestran.diagnostics(series)  # monthly from 1995-01, by its PeriodIndex
        assert (d.seasonality, d.differences, d.complete_years) == (12, 256, 20)
        for name, test in (("QS", d.qs), ("F (11, 244)", d.f), ("Kruskal-Wallis",
                           d.kruskal_wallis), ("Friedman", d.friedman)):
            assert test == (float(rows[name][column]), float(rows[name][column + 1])), name
        assert d.peaks.tolist() == [float(rows["peak at 2pi*%d/12" % j][column])
                                    for j in range(1, 7)]
        assert d.verdict == rows["verdict"][column]
    # The same values as a plain array, their calendar given.
    same = kestran.diagnostics(equipment.to_numpy(), "monthly", first_period=1)
    dated = kestran.diagnostics(equipment)
    assert same[:7] == dated[:7] and same.verdict == dated.verdict
    assert same.peaks.tolist() == dated.peaks.tolist()
    # Another first month groups the differences otherwise: F changes, QS does not.
    moved = kestran.diagnostics(equipment.to_numpy(), 12, first_period=4)
    assert moved.qs == same.qs and moved.f != same.f


def test_noise_has_none_and_a_pattern_has_residual_seasonality():
    draw = np.random.default_rng(5)
    assert kestran.diagnostics(draw.normal(size=240), 12).verdict == "none"
    pattern = np.tile([3.0, 1, -2, 0.5], 30) + draw.normal(scale=0.2, size=120)
    d = kestran.diagnostics(pattern, "quarterly")
    assert d.verdict == "residual seasonality" and len(d.peaks) == 2


@pytest.mark.parametrize("call, error", [
    (lambda: kestran.diagnostics(np.arange(40.0), 6), ValueError),
    (lambda: kestran.diagnostics(np.arange(20.0), 12), kestran.Refused),
    (lambda: kestran.diagnostics(np.arange(40.0), 12, first_period=13), kestran.Refused),
    (lambda: kestran.diagnostics(np.arange(40.0)), ValueError),
    (lambda: kestran.diagnostics(np.arange(40.0), 12, first_period=1.5), TypeError),
    (lambda: kestran.diagnostics("abc", 12), TypeError),
    (lambda: kestran.diagnostics(np.ones((5, 12)), 12), ValueError),
])
def test_refusals_and_wrong_arguments(call, error):
    with pytest.raises(error):
        call()
