"""The module's functions: the same numbers as the routines called directly, bit for bit; the
same refusals as the programs; TypeError and ValueError for arguments of the wrong type or
shape."""

import numpy as np
import pandas as pd
import pytest

import kestran
from conftest import reference


def same_bits(a, b):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    assert a.shape == b.shape
    assert a.tobytes() == b.tobytes(), "first difference at %d" % np.flatnonzero(a != b)[0]


# (function, its arguments after the series, the reference's command): trends of the data.
TRENDS = [
    (kestran.hodrick_prescott, {}, ["hp", 1600]),
    (kestran.hodrick_prescott, {"lamb": 14400}, ["hp", 14400]),
    (kestran.hodrick_prescott, {"lamb": 0.5}, ["hp", 0.5]),
    (kestran.butterworth, {"order": 2, "cutoff": 30}, ["butterworth", 2, 30]),
    (kestran.butterworth, {"order": 8, "cutoff": 15}, ["butterworth", 8, 15]),
    (kestran.butterworth, {"order": 1, "cutoff": 90}, ["butterworth", 1, 90]),
    (kestran.polynomial, {"degree": 1}, ["polynomial", 1]),
    (kestran.polynomial, {"degree": 3}, ["polynomial", 3]),
    (kestran.polynomial, {"degree": 12}, ["polynomial", 12]),
]


@pytest.mark.parametrize("series", ["elnino", "gdp"])
@pytest.mark.parametrize("function,settings,command", TRENDS)
def test_trends_are_the_routines(request, series, function, settings, command):
    y = request.getfixturevalue(series)
    got = function(y, **settings)
    assert isinstance(got, kestran.TrendResult)
    assert got.trend.index.equals(y.index) and got.residuals.index.equals(y.index)
    trend, residuals = reference(*command, values=y.to_numpy())
    same_bits(got.trend, trend)
    same_bits(got.residuals, residuals)


@pytest.mark.parametrize("series,seasonality", [("elnino", 12), ("gdp", 4)])
@pytest.mark.parametrize("kind,settings,command", [
    ("basic", {"rho": 0.8, "lamb": 0.5}, ["basic", "S", 0.8, 0.5]),
    ("basic", {"rho": 0.95, "lamb": 0.2}, ["basic", "S", 0.95, 0.2]),
    ("twopass", {"rho": 0.8, "lamb": 0.5, "offset": 2}, ["twopass", "S", 0.8, 0.5, 2]),
    ("triple", {"rho": 0.9, "lamb": 0.5, "above": 3, "below": 2.5},
     ["triple", "S", 0.9, 0.5, 3, 2.5]),
])
def test_seasonal_filters_are_the_routines(request, series, seasonality, kind, settings, command):
    y = request.getfixturevalue(series)
    detrended = kestran.polynomial(y, 2).residuals
    got = getattr(kestran, kind)(detrended, seasonality=seasonality, **settings)
    (seasonal,) = reference(*[seasonality if c == "S" else c for c in command],
                            values=detrended.to_numpy())
    same_bits(got.seasonal, seasonal)
    same_bits(got.adjusted, detrended.to_numpy() - seasonal)
    assert got.adjusted.index.equals(y.index)


@pytest.mark.parametrize("series,seasonality", [("elnino", 12), ("gdp", 4)])
@pytest.mark.parametrize("profile,code,power,truncation", [
    ("none", 1, 3, 0.5), ("sigmoid", 2, 3, 0.5), ("upper-cosine", 3, 2, 0.5),
    ("lower-cosine", 4, 4, 0.3)])
def test_stopband_is_the_routines(request, series, seasonality, profile, code, power, truncation):
    y = request.getfixturevalue(series)
    detrended = kestran.hodrick_prescott(y).residuals
    got = kestran.stopband(detrended, seasonality=seasonality, profile=profile, power=power,
                           truncation=truncation)
    (seasonal,) = reference("stopband", seasonality, code, power, truncation,
                            values=detrended.to_numpy())
    same_bits(got.seasonal, seasonal)
    same_bits(got.adjusted, detrended.to_numpy() - seasonal)


def test_periodogram_is_the_routine(elnino, gdp):
    for y in (elnino, gdp, elnino[:101]):
        got = kestran.periodogram(y)
        (ordinates,) = reference("periodogram", values=y.to_numpy())
        same_bits(got.ordinate, ordinates)
        T = len(y)
        same_bits(got.frequency, 2 * np.pi * np.arange(T // 2 + 1) / T)


@pytest.mark.parametrize("gain,command", [
    (lambda: kestran.hodrick_prescott_gain(), ["hpgain", 1600, 521]),
    (lambda: kestran.hodrick_prescott_gain(lamb=100, points=50), ["hpgain", 100, 50]),
    (lambda: kestran.butterworth_gain(4, 20), ["butterworthgain", 4, 20, 521]),
    (lambda: kestran.butterworth_gain(12, 40, points=200), ["butterworthgain", 12, 40, 200]),
    (lambda: kestran.seasonal_gain(), ["seasonalgain", 12, 0.8, 0.5, 521]),
    (lambda: kestran.seasonal_gain(seasonality="quarterly", rho=0.9, lamb=0.3, points=64),
     ["seasonalgain", 4, 0.9, 0.3, 64]),
])
def test_gains_are_the_routines(gain, command):
    got = gain()
    (expected,) = reference(*command)
    same_bits(got.gain, expected)
    assert len(got.frequency) == len(expected)
    assert got.frequency[0] == 0 and abs(got.frequency[-1] - np.pi) < 1e-12


def test_gains_of_the_frequency_domain_filters():
    ideal = kestran.lowpass_gain(cutoff=30, points=181)
    # One point a degree: 1 up to and including the cut-off, 0 beyond.
    assert (ideal.gain[:31] == 1).all() and (ideal.gain[31:] == 0).all()
    sigmoid = kestran.lowpass_gain(lower=20, upper=40, points=181)
    assert sigmoid.gain[20] == 1 and abs(sigmoid.gain[30] - 0.5) < 1e-12 and sigmoid.gain[40] == 0
    stop = kestran.stopband_gain(profile="none", widths=[1, 2, 2, 1], points=181)
    # The stop band round 30 degrees and each harmonic; the mean passes.
    assert stop.gain[0] == 1 and (stop.gain[[30, 60, 90, 120, 150, 180]] == 0).all()
    assert stop.gain[45] == 1


@pytest.mark.parametrize("series", ["elnino", "gdp"])
def test_hodrick_prescott_agrees_with_statsmodels(request, series):
    hpfilter = pytest.importorskip("statsmodels.tsa.filters.hp_filter").hpfilter
    y = request.getfixturevalue(series)
    for lamb in (1600, 100, 14400):
        cycle, trend = hpfilter(y.to_numpy(), lamb)
        got = kestran.hodrick_prescott(y.to_numpy(), lamb=lamb)
        assert np.max(np.abs(got.trend - trend)) <= 1e-9 * max(1.0, np.max(np.abs(y)))
        assert np.max(np.abs(got.residuals - cycle)) <= 1e-9 * max(1.0, np.max(np.abs(y)))


RECIPE_OF = {
    "smoothing": "smoothing rho=0.8 lambda=0.5 span=13\nsave seasonal\n",
    "lowpass": "lowpass kind=sigmoid lower=20 upper=40 power=3\nsave cycle\n",
}


def test_frequency_domain_and_smoothing_filters_are_those_of_a_recipe(elnino):
    """The filters that the reference program does not call are checked against a recipe run,
    which the recipe tests check against kestran --batch."""
    detrended = kestran.polynomial(elnino, 2).residuals
    got = {
        "smoothing": kestran.smoothing(detrended, span=13).seasonal,
        "lowpass": kestran.lowpass(detrended, lower=20, upper=40).trend,
    }
    for name, steps in RECIPE_OF.items():
        recipe = kestran.Recipe("# kestran recipe 1\npolynomial degree=2\n" + steps)
        frame = recipe.run(elnino)
        same_bits(got[name], frame.iloc[:, 0])


def test_smooth_is_the_smoothing_of_a_recipe(elnino):
    got = kestran.smooth(elnino, 1600, [(100, 12, 10)], doubtful="proceed")
    frame = kestran.Recipe("# kestran recipe 1\nsmooth profile=triangle lambda=1600 centre1=100 width1=12 "
                           "lambda1=10 doubtful=proceed\nsave trend\nsave residuals\n").run(elnino)
    same_bits(got.trend, frame["trend"])
    same_bits(got.residuals, frame["residuals"])
    # With no break the smoother is the Hodrick-Prescott filter.
    plain = kestran.smooth(elnino, 1600)
    np.testing.assert_allclose(plain.trend, kestran.hodrick_prescott(elnino).trend, rtol=1e-12)


Y = np.linspace(0, 10, 48) + np.sin(np.arange(48))


@pytest.mark.parametrize("call,sentence", [
    (lambda: kestran.hodrick_prescott(Y, lamb=0),
     "The value must be greater than 0 and no greater than 20,000"),
    (lambda: kestran.hodrick_prescott(Y, lamb=20001),
     "The value must be greater than 0 and no greater than 20,000"),
    (lambda: kestran.hodrick_prescott(Y[:2]),
     "A trend filter needs a series of at least 3 and at most 521 points; this one has 2."),
    (lambda: kestran.butterworth(Y, 16, 30),
     "The order of a Butterworth filter must be a whole number from 1 to 15; order 16 gives no "
     "filter."),
    (lambda: kestran.butterworth(Y, 2, 0),
     "The cut-off frequency of a Butterworth filter must lie above 0 and at most 180 degrees."),
    (lambda: kestran.butterworth(Y, 15, 1),
     "For a Butterworth filter of order 15 the cut-off value must be at least 21.0 degrees"),
    (lambda: kestran.polynomial(Y, 0), "You must enter an integer number from 1 to 15"),
    (lambda: kestran.polynomial(Y, 2, weights="quadratic", min_weight=0.5, max_weight=2),
     "The minumum weight must be no less than unity"),
    (lambda: kestran.polynomial(Y, 2, weights="cosine-bell", min_weight=3, max_weight=2),
     "The maximum weight cannot be less than the minimum!"),
    (lambda: kestran.basic(Y, rho=1.5), "The pole parameter must lie in the interval (0.0, 1.0)"),
    (lambda: kestran.basic(Y, lamb=-1),
     "The smoothing parameter must lie in the interval (0.0, 1.0)"),
    (lambda: kestran.twopass(Y, offset=5), "The offset must be no more that 4 degrees"),
    (lambda: kestran.triple(Y, above=40),
     "An offset must lie from 0 to 15 degrees, short of the next seasonal frequency."),
    (lambda: kestran.smoothing(Y, span=30),
     "The span of the Binomial filter, which must be an odd number from 3 to 23"),
    (lambda: kestran.smoothing(Y, average="mu", span=3),
     "The span of the smoothing filter must be 2 or 4."),
    (lambda: kestran.stopband(Y, power=9),
     "The power parameter must be an integer in the inte;rval [1, 6]"),
    (lambda: kestran.lowpass(Y, cutoff=0), "The cut-off point must lie in the interval (0, 180]"),
    (lambda: kestran.lowpass(Y, lower=50, upper=20),
     "The lower bound must lie below the upperbound"),
    (lambda: kestran.smooth(Y, 1600, [(100, 10, 5)]),
     "The centre of the first band is beyond the limit of the data.\n"
     "The lower bound of the first interval falls beyond the limits of the data\n"
     "The upper bound of the first interval falls beyond the limits of the data"),
    (lambda: kestran.periodogram(Y[:3]),
     "There are 3 data points. More points are needed for calculating the periodogram"),
    (lambda: kestran.hodrick_prescott_gain(lamb=0),
     "The value must be greater than 0 and no greater than 20,000"),
    (lambda: kestran.hodrick_prescott(np.array([1e308, -1e308, 1e308, 5])),
     "The Hodrick-Prescott trend could not be computed: the result would hold numbers too large "
     "to be represented. Nothing has been changed."),
])
def test_refusals_carry_the_programs_sentence(call, sentence):
    with pytest.raises(kestran.Refused) as refused:
        call()
    assert str(refused.value) == sentence
    assert isinstance(refused.value, ValueError)


@pytest.mark.parametrize("call,error", [
    (lambda: kestran.hodrick_prescott("abc"), TypeError),
    (lambda: kestran.hodrick_prescott(None), TypeError),
    (lambda: kestran.hodrick_prescott(["a", "b", "c"]), TypeError),
    (lambda: kestran.hodrick_prescott(np.array([1 + 2j, 3, 4])), TypeError),
    (lambda: kestran.hodrick_prescott(np.ones((4, 5))), ValueError),
    (lambda: kestran.hodrick_prescott([]), ValueError),
    (lambda: kestran.hodrick_prescott([[1, 2], [3]]), ValueError),
    (lambda: kestran.hodrick_prescott([1.0, np.nan, 3.0]), ValueError),
    (lambda: kestran.hodrick_prescott([1.0, np.inf, 3.0]), ValueError),
    (lambda: kestran.hodrick_prescott(Y, lamb="1600"), TypeError),
    (lambda: kestran.butterworth(Y, 2.5, 30), TypeError),
    (lambda: kestran.butterworth(Y, 2**40, 30), ValueError),
    (lambda: kestran.polynomial(Y, 2, weights="linear"), ValueError),
    (lambda: kestran.basic(Y, seasonality=7), ValueError),
    (lambda: kestran.basic(Y, seasonality="weekly"), ValueError),
    (lambda: kestran.triple(Y, above=[1, 2, 3]), ValueError),
    (lambda: kestran.stopband(Y, widths=[1, 2, 3]), ValueError),
    (lambda: kestran.stopband(Y, widths=[[1, 2, 3, 4]] * 3), ValueError),
    (lambda: kestran.smooth(Y, 1600, [(1, 2)]), ValueError),
    (lambda: kestran.smooth(Y, 1600, [(1, 2, 3)] * 4), ValueError),
    (lambda: kestran.lowpass(Y), TypeError),
    (lambda: kestran.lowpass(Y, cutoff=20, lower=10, upper=30), TypeError),
    (lambda: kestran.hodrick_prescott_gain(points=1), ValueError),
    (lambda: kestran.hodrick_prescott_gain(points=10**6), ValueError),
])
def test_wrong_arguments_raise_type_or_value_errors(call, error):
    with pytest.raises(error):
        call()


def test_plain_sequences_give_arrays_and_series_keep_their_index():
    got = kestran.hodrick_prescott(list(Y))
    assert isinstance(got.trend, np.ndarray)
    s = pd.Series(Y, index=pd.RangeIndex(100, 148), name="x")
    assert kestran.hodrick_prescott(s).trend.index.equals(s.index)
    # Integers are taken as numbers.
    same_bits(kestran.hodrick_prescott(np.arange(30)).trend,
              kestran.hodrick_prescott(np.arange(30.0)).trend)


def test_work_runs_beside_other_threads(elnino):
    """The GIL is released: threads each running the filter give the numbers of one alone."""
    from concurrent.futures import ThreadPoolExecutor
    alone = kestran.butterworth(elnino, 8, 20).trend.to_numpy()
    with ThreadPoolExecutor(4) as pool:
        for got in pool.map(lambda _: kestran.butterworth(elnino, 8, 20).trend, range(16)):
            same_bits(got, alone)
