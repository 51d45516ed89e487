"""kestran: the seasonal-adjustment workbench from Python.

The same routines as the programs kestran and brixold, on numpy arrays and pandas Series:

- trends: :func:`hodrick_prescott`, :func:`butterworth`, :func:`polynomial`, :func:`smooth`
  and :func:`lowpass`, each returning a :class:`TrendResult` (trend, residuals);
- seasonal filters on detrended values: :func:`basic`, :func:`smoothing`, :func:`twopass`,
  :func:`triple` and :func:`stopband`, each returning a :class:`SeasonalResult` (seasonal,
  adjusted);
- :func:`periodogram` and the gain of every filter on a frequency grid (the ``*_gain``
  functions, each returning a :class:`Gain`);
- series and recipes: :func:`read`, :class:`Recipe` and :func:`batch`, and
  :func:`kestran.dask.run` for a batch spread over a ``dask.distributed`` cluster.

A setting the programs refuse raises :class:`Refused` (a ``ValueError``) with the programs'
sentence; an argument of the wrong type raises ``TypeError`` and one of the wrong shape
``ValueError``. The numerical work runs with the GIL released.
"""

from __future__ import annotations

import os
import re
import tempfile
from collections import namedtuple
from typing import Iterable, Optional, Sequence

import numpy as np

from . import _kestran

__all__ = [
    "Refused", "TrendResult", "SeasonalResult", "Gain", "Periodogram",
    "hodrick_prescott", "butterworth", "polynomial", "smooth", "lowpass",
    "basic", "smoothing", "twopass", "triple", "stopband", "periodogram",
    "hodrick_prescott_gain", "butterworth_gain", "seasonal_gain", "stopband_gain",
    "lowpass_gain", "read", "Recipe", "batch", "BatchResult", "diagnostics", "Diagnostics",
    "Test",
]

Refused = _kestran.Refused
Refused.__module__ = "kestran"
Refused.__doc__ = ("A setting or a series that the workbench refuses; the message is the "
                   "programs' sentence. A subclass of ValueError.")

TrendResult = namedtuple("TrendResult", ["trend", "residuals"])
TrendResult.__doc__ = "A trend and the residuals it leaves (the data less the trend)."
SeasonalResult = namedtuple("SeasonalResult", ["seasonal", "adjusted"])
SeasonalResult.__doc__ = ("The seasonal component and the seasonally adjusted values (the "
                          "values less the seasonal component).")
Gain = namedtuple("Gain", ["frequency", "gain"])
Gain.__doc__ = "The gain of a filter at frequencies (radians) from 0 to pi."
Periodogram = namedtuple("Periodogram", ["frequency", "ordinate"])
Periodogram.__doc__ = ("The periodogram at the Fourier frequencies 2 pi j / T, j = 0 .. T // 2 "
                       "(the ordinate at 0, the mean, is shown as 0).")

# The number of periods a year of each frequency the workbench knows.
_PERIODS = {"annual": 1, "quarterly": 4, "monthly": 12}


def _periods_a_year(frequency) -> int:
    """The periods a year of a frequency given as a name or a number (1, 4, 12)."""
    if isinstance(frequency, str):
        if frequency not in _PERIODS:
            raise ValueError("frequency must be 'annual', 'quarterly' or 'monthly', not %r"
                             % frequency)
        return _PERIODS[frequency]
    if isinstance(frequency, (bool, np.bool_)) or not isinstance(frequency, (int, np.integer)):
        raise TypeError("frequency must be a name or a number of periods a year")
    if int(frequency) not in (1, 4, 12):
        raise ValueError("frequency must be 1, 4 or 12 periods a year")
    return int(frequency)


def _values(y, name="y"):
    """The series as a one-dimensional array of doubles, and its pandas index if any (the native
    part refuses values that are not finite)."""
    if type(y) is np.ndarray and y.dtype == np.float64 and y.ndim == 1 and y.size:
        return y, None  # the common case, checked no further here
    index = getattr(y, "index", None) if hasattr(y, "to_numpy") else None
    if hasattr(y, "to_numpy"):
        y = y.to_numpy()
    if isinstance(y, (str, bytes)) or y is None:
        raise TypeError("%s must be a sequence of numbers, not %s" % (name, type(y).__name__))
    try:
        a = np.asarray(y)
    except Exception as e:  # ragged nesting and the like
        raise ValueError("%s cannot be made an array of numbers: %s" % (name, e)) from None
    if a.dtype == object or a.dtype.kind not in "biuf":
        raise TypeError("%s must hold numbers, not %s" % (name, a.dtype))
    if a.ndim != 1:
        raise ValueError("%s must be one-dimensional, not of shape %s" % (name, a.shape))
    if a.size == 0:
        raise ValueError("%s holds no values" % name)
    return np.ascontiguousarray(a, dtype=np.float64), index


def _integer(x, name):
    if isinstance(x, (bool, np.bool_)) or not isinstance(x, (int, np.integer)):
        raise TypeError("%s must be an integer, not %s" % (name, type(x).__name__))
    if not -2**31 <= int(x) < 2**31:
        raise ValueError("%s lies outside the range of the workbench's integers" % name)
    return int(x)


def _number(x, name):
    if isinstance(x, (bool, np.bool_)) or not isinstance(x, (int, float, np.integer, np.floating)):
        raise TypeError("%s must be a number, not %s" % (name, type(x).__name__))
    return float(x)


def _choice(x, name, choices):
    if not isinstance(x, str):
        raise TypeError("%s must be a string, not %s" % (name, type(x).__name__))
    if x not in choices:
        raise ValueError("%s must be one of %s, not %r" % (name, ", ".join(map(repr, choices)), x))
    return x


def _shaped(arrays, index, cls):
    """The arrays as the named result, pandas Series on the index when the input had one and
    the lengths agree."""
    if index is not None:
        import pandas as pd
        arrays = [pd.Series(a, index=index) if len(a) == len(index) else a for a in arrays]
    return cls(*arrays)


# ---- Trends

def hodrick_prescott(y, lamb: float = 1600) -> TrendResult:
    """The Hodrick-Prescott trend of a series.

    Parameters
    ----------
    y : array_like or pandas.Series
        The series (at least 3 points).
    lamb : float, default 1600
        The smoothing parameter, above 0 and no greater than 20,000.

    Returns
    -------
    TrendResult
        ``trend`` and ``residuals`` (the series less the trend).
    """
    a, index = _values(y)
    return _shaped(_kestran.hodrick_prescott(a, _number(lamb, "lamb")), index, TrendResult)


def butterworth(y, order: int, cutoff: float) -> TrendResult:
    """The trend of the digital Butterworth lowpass filter.

    Parameters
    ----------
    y : array_like or pandas.Series
        The series (at least 3 points).
    order : int
        The order of the filter, from 1 to 15.
    cutoff : float
        The nominal cut-off frequency in degrees, above 0 and at most 180 (from order 3 on,
        no sharper than the precision carried can solve: the refusal names the lowest).

    Returns
    -------
    TrendResult
    """
    a, index = _values(y)
    return _shaped(_kestran.butterworth(a, _integer(order, "order"), _number(cutoff, "cutoff")),
                   index, TrendResult)


_WEIGHTS = ("uniform", "quadratic", "crenellated", "cosine-bell")


def polynomial(y, degree: int, weights: Optional[str] = None, min_weight: float = 1,
               max_weight: float = 1, middle: Optional[float] = None) -> TrendResult:
    """A polynomial trend in time fitted by (weighted) least squares.

    Parameters
    ----------
    y : array_like or pandas.Series
    degree : int
        The degree of the polynomial, from 1 to 15 (and below the number of points).
    weights : {None, 'uniform', 'quadratic', 'crenellated', 'cosine-bell'}
        None or 'uniform' for ordinary least squares; the others are U-shaped profiles,
        ``max_weight`` at both ends and ``min_weight`` in the middle.
    min_weight, max_weight : float, default 1
        No less than unity, the maximum no less than the minimum.
    middle : float, optional
        The percentage of the sample, in its middle, at the minimum weight, from 0 to 80
        (default: 50 for the crenellated weights, the profile's own for the others).

    Returns
    -------
    TrendResult
    """
    a, index = _values(y)
    w = "uniform" if weights is None else _choice(weights, "weights", _WEIGHTS)
    if middle is None:
        middle = 50 if w == "crenellated" else 0
    return _shaped(_kestran.polynomial(a, _integer(degree, "degree"), w,
                                       _number(min_weight, "min_weight"),
                                       _number(max_weight, "max_weight"),
                                       _number(middle, "middle")), index, TrendResult)


def smooth(y, lamb: float, breaks: Sequence = (), profile: str = "triangle",
           doubtful: str = "refuse", frequency=None) -> TrendResult:
    """The Hodrick-Prescott trend with a smoothing parameter that dips inside break intervals.

    Parameters
    ----------
    y : array_like or pandas.Series
    lamb : float
        The regular smoothing parameter, above 0.
    breaks : sequence of (centre, width, lamb)
        Up to three break intervals: the centre (a point of the series, from 0), the width in
        points, and the smoothing value inside (0 is taken as 0.001).
    profile : {'triangle', 'square', 'bell'}
        How the parameter dips inside an interval.
    doubtful : {'refuse', 'proceed'}
        What to answer the programs' questions about doubtful smoothing values: 'refuse'
        raises Refused with the question, 'proceed' answers Yes.
    frequency : {None, 'annual', 'quarterly', 'monthly'}
        The frequency of the data, which the questions about doubtful values take into account.

    Returns
    -------
    TrendResult
    """
    a, index = _values(y)
    rows = []
    for b in breaks:
        if len(b) != 3:
            raise ValueError("a break interval is (centre, width, lamb)")
        rows.append([float(_integer(b[0], "centre")), float(_integer(b[1], "width")),
                     _number(b[2], "lamb")])
    f = 0 if frequency is None else _periods_a_year(frequency)
    return _shaped(_kestran.smooth(a, _number(lamb, "lamb"), rows,
                                   _choice(profile, "profile", ("triangle", "square", "bell")),
                                   _choice(doubtful, "doubtful", ("refuse", "proceed")) == "proceed",
                                   f),
                   index, TrendResult)


def _lowpass_settings(cutoff, lower, upper, power):
    if cutoff is not None and (lower is not None or upper is not None):
        raise TypeError("give either cutoff (the ideal filter) or lower and upper (the sigmoid)")
    if cutoff is None and (lower is None or upper is None):
        raise TypeError("give cutoff (the ideal filter), or lower and upper (the sigmoid)")
    ideal = cutoff is not None
    return (ideal, _number(cutoff, "cutoff") if ideal else 0.0,
            0.0 if ideal else _number(lower, "lower"), 0.0 if ideal else _number(upper, "upper"),
            _integer(power, "power"))


def lowpass(y, cutoff: Optional[float] = None, lower: Optional[float] = None,
            upper: Optional[float] = None, power: int = 3) -> TrendResult:
    """The cycle of detrended values by a lowpass filter in the frequency domain.

    The ideal filter keeps the Fourier frequencies up to ``cutoff``; the sigmoid filter passes
    everything below ``lower`` and nothing above ``upper``, with a transition of the given
    power between them. All in degrees, in (0, 180].

    Parameters
    ----------
    y : array_like or pandas.Series
        Detrended values (residuals from a trend).
    cutoff : float, optional
        The ideal filter's cut-off.
    lower, upper : float, optional
        The sigmoid filter's transition band (lower no greater than upper).
    power : int, default 3
        The sigmoid's power parameter, from 1 to 6.

    Returns
    -------
    TrendResult
        ``trend``: the cycle; ``residuals``: the values less the cycle.
    """
    a, index = _values(y)
    return _shaped(_kestran.lowpass(a, *_lowpass_settings(cutoff, lower, upper, power)),
                   index, TrendResult)


# ---- Seasonal filters

def _seasonal(kind, y, seasonality, rho, lamb, offset=0.0, above=(0.0,), below=(0.0,),
              average="binomial", span=5, mu=0.7, cycle="overwrite"):
    a, index = _values(y)
    s = _periods_a_year(seasonality)
    above = [_number(x, "above") for x in np.atleast_1d(above).tolist()]
    below = [_number(x, "below") for x in np.atleast_1d(below).tolist()]
    return _shaped(_kestran.seasonal(kind, a, s, _number(rho, "rho"), _number(lamb, "lamb"),
                                     _number(offset, "offset"), above, below,
                                     _choice(average, "average", ("binomial", "mu")),
                                     _integer(span, "span"), _number(mu, "mu"),
                                     _choice(cycle, "cycle", ("overwrite", "keep")) == "keep"),
                   index, SeasonalResult)


def basic(y, seasonality=12, rho: float = 0.8, lamb: float = 0.5) -> SeasonalResult:
    """The basic time-domain seasonal filter on detrended values.

    Parameters
    ----------
    y : array_like or pandas.Series
        Detrended values (residuals from a trend), at most 521 points.
    seasonality : {12, 4, 'monthly', 'quarterly'}
    rho : float, default 0.8
        The pole parameter, in [0, 1].
    lamb : float, default 0.5
        The smoothing parameter, in [0, 1].

    Returns
    -------
    SeasonalResult
    """
    return _seasonal("basic", y, seasonality, rho, lamb)


def smoothing(y, seasonality=12, rho: float = 0.8, lamb: float = 0.5, average: str = "binomial",
              span: int = 5, mu: float = 0.7, cycle: str = "overwrite") -> SeasonalResult:
    """The basic filter followed by a symmetric moving average.

    Parameters
    ----------
    y, seasonality, rho, lamb
        As for :func:`basic`.
    average : {'binomial', 'mu'}
        The binomial average of an odd ``span`` from 3 to 23 (an even span is taken as the odd
        span above it), or the average built on 1 + (1 + mu) z + mu z^2 of span 2 or 4.
    span : int, default 5
    mu : float, default 0.7
        In [0, 1], for the 'mu' average.
    cycle : {'overwrite', 'keep'}
        'overwrite': the adjusted values are the smoothed cycle; 'keep': the basic filter's
        seasonal component and adjusted values, the cycle left beside them.

    Returns
    -------
    SeasonalResult
    """
    return _seasonal("smoothing", y, seasonality, rho, lamb, average=average, span=span, mu=mu,
                     cycle=cycle)


def twopass(y, seasonality=12, rho: float = 0.8, lamb: float = 0.5,
            offset: float = 0) -> SeasonalResult:
    """The two-pass filter: zeros offset by ``offset`` degrees (0 to 4) either side of each
    seasonal frequency. Other parameters as for :func:`basic`."""
    return _seasonal("twopass", y, seasonality, rho, lamb, offset=offset)


def triple(y, seasonality=12, rho: float = 0.8, lamb: float = 0.5, above=0,
           below=0) -> SeasonalResult:
    """The triple filter: the central filter and two passes offset above and below each
    seasonal frequency.

    ``above`` and ``below`` are one offset in degrees for every seasonal frequency, or one for
    each (6 monthly, 2 quarterly), each from 0 to 180 / seasonality. Other parameters as for
    :func:`basic`.
    """
    return _seasonal("triple", y, seasonality, rho, lamb, above=above, below=below)


_PROFILES = ("none", "sigmoid", "upper-cosine", "lower-cosine")


def _widths(widths):
    if widths is None:
        return []
    rows = np.asarray(widths)
    if rows.dtype.kind not in "iu" and not (rows.dtype.kind == "f" and (rows == np.round(rows)).all()):
        raise TypeError("the widths are whole degrees")
    rows = rows.astype(np.int64)
    if rows.ndim == 1:
        rows = rows[None, :]
    if rows.ndim != 2 or rows.shape[1] != 4:
        raise ValueError("widths are groups of four: lower transition, lower stop, upper stop, "
                         "upper transition")
    return [[_integer(int(x), "width") for x in row] for row in rows]


def stopband(y, seasonality=12, profile: str = "sigmoid", power: int = 3,
             truncation: float = 0.5, widths=None) -> SeasonalResult:
    """The frequency-domain stop-band filter on detrended values.

    Parameters
    ----------
    y : array_like or pandas.Series
        Detrended values.
    seasonality : {12, 4, 'monthly', 'quarterly'}
    profile : {'none', 'sigmoid', 'upper-cosine', 'lower-cosine'}
        The transition profile of the bands.
    power : int, default 3
        The power parameter of the profiles with a transition, from 1 to 6.
    truncation : float, default 0.5
        The truncation parameter of the cosine profiles.
    widths : None or groups of four ints
        The widths in degrees (lower transition, lower stop, upper stop, upper transition) of
        the bands round every seasonal frequency (one group) or each of them; None for the
        profile's own.

    Returns
    -------
    SeasonalResult
    """
    a, index = _values(y)
    return _shaped(_kestran.stopband(a, _periods_a_year(seasonality),
                                     _choice(profile, "profile", _PROFILES),
                                     _integer(power, "power"), _number(truncation, "truncation"),
                                     _widths(widths)),
                   index, SeasonalResult)


# ---- Periodogram and gains

def periodogram(y) -> Periodogram:
    """The periodogram of a series (at least 10 points)."""
    a, _ = _values(y)
    return Periodogram(*_kestran.periodogram(a))


def hodrick_prescott_gain(lamb: float = 1600, points: int = 521) -> Gain:
    """The gain of the Hodrick-Prescott trend filter at ``points`` frequencies (2 to 521) from
    0 to pi."""
    return Gain(*_kestran.trend_gain("hodrick-prescott", _number(lamb, "lamb"), 0, 0.0,
                                     _integer(points, "points")))


def butterworth_gain(order: int, cutoff: float, points: int = 521) -> Gain:
    """The gain of the Butterworth trend filter (settings as :func:`butterworth`)."""
    return Gain(*_kestran.trend_gain("butterworth", 0.0, _integer(order, "order"),
                                     _number(cutoff, "cutoff"), _integer(points, "points")))


def seasonal_gain(kind: str = "basic", seasonality=12, rho: float = 0.8, lamb: float = 0.5,
                  offset: float = 0, above=0, below=0, average: str = "binomial", span: int = 5,
                  mu: float = 0.7, points: int = 521) -> Gain:
    """The gain of a time-domain seasonal filter: ``kind`` one of 'basic', 'smoothing',
    'twopass' and 'triple', with the settings of the function of that name."""
    kind = _choice(kind, "kind", ("basic", "smoothing", "twopass", "triple"))
    above = [_number(x, "above") for x in np.atleast_1d(above).tolist()]
    below = [_number(x, "below") for x in np.atleast_1d(below).tolist()]
    return Gain(*_kestran.seasonal_gain(kind, _periods_a_year(seasonality), _number(rho, "rho"),
                                        _number(lamb, "lamb"), _number(offset, "offset"), above,
                                        below, _choice(average, "average", ("binomial", "mu")),
                                        _integer(span, "span"), _number(mu, "mu"),
                                        _integer(points, "points")))


def stopband_gain(seasonality=12, profile: str = "sigmoid", power: int = 3,
                  truncation: float = 0.5, widths=None, points: int = 521) -> Gain:
    """The gain of the stop-band filter (settings as :func:`stopband`)."""
    return Gain(*_kestran.stopband_gain(_periods_a_year(seasonality),
                                        _choice(profile, "profile", _PROFILES),
                                        _integer(power, "power"),
                                        _number(truncation, "truncation"), _widths(widths),
                                        _integer(points, "points")))


def lowpass_gain(cutoff: Optional[float] = None, lower: Optional[float] = None,
                 upper: Optional[float] = None, power: int = 3, points: int = 521) -> Gain:
    """The gain of the lowpass filter (settings as :func:`lowpass`)."""
    return Gain(*_kestran.lowpass_gain(*_lowpass_settings(cutoff, lower, upper, power),
                                       _integer(points, "points")))


# ---- Diagnostics

Test = namedtuple("Test", ["statistic", "pvalue"])
Test.__doc__ = "A test's statistic and its p-value."
Diagnostics = namedtuple("Diagnostics", [
    "seasonality", "differences", "complete_years", "qs", "f", "kruskal_wallis", "friedman",
    "peaks", "verdict"])
Diagnostics.__doc__ = (
    "The diagnostics of residual seasonality of a series: its seasonality, the number of first "
    "differences and of complete years of them, the QS, F, Kruskal-Wallis and Friedman tests "
    "(each a Test), the spectral peak ratio at each seasonal frequency 2 pi j / S (j = 1 .. "
    "S / 2), and the verdict: 'residual seasonality' when the QS or the F p-value is below 0.01, "
    "'doubtful' when either is below 0.05, else 'none'.")


def diagnostics(y, seasonality=None, first_period: Optional[int] = None) -> Diagnostics:
    """The diagnostics of residual seasonality of a series, on its first differences, as the
    programs and the batch's ``diagnose`` step compute them.

    Parameters
    ----------
    y : array_like or pandas.Series
        The series (at least 2 S + 2 values), the data or a seasonally adjusted series.
    seasonality : {'monthly', 'quarterly', 12, 4}, optional
        The periods a year; taken from a pandas PeriodIndex of months or quarters when left out.
    first_period : int, optional
        The month (1 .. 12) or quarter (1 .. 4) of the first value, by which the F, Kruskal-Wallis
        and Friedman tests group the differences; from a PeriodIndex when left out, else 1.

    Returns
    -------
    kestran.Diagnostics
    """
    a, index = _values(y)
    periods = None
    if index is not None and hasattr(index, "freqstr") and len(index):
        periods = _FREQ_OF_PANDAS.get(str(index.freqstr)[0])
    if seasonality is None:
        if periods not in (4, 12):
            raise ValueError("seasonality must be given for a series without monthly or "
                             "quarterly periods")
        seasonality = periods
    seasonality = _periods_a_year(seasonality)
    if first_period is None:
        first_period = 1
        if periods == seasonality:
            first = index[0]
            first_period = first.month if seasonality == 12 else first.quarter
    first_period = _integer(first_period, "first_period")
    (s, n, years, qs, f, kw, fr, peaks, verdict) = _kestran.diagnostics(a, seasonality,
                                                                         first_period)
    return Diagnostics(s, n, years, Test(*qs), Test(*f), Test(*kw), Test(*fr), peaks, verdict)


# ---- Series and recipes

_FREQ_OF_PANDAS = {"A": 1, "Y": 1, "Q": 4, "M": 12}


def _index_of(kept, fallback):
    """The index of a kept component: its periods when dated, else the fallback's positions."""
    import pandas as pd
    if kept.frequency in (1, 4, 12):
        freq = {1: "A-DEC", 4: "Q-DEC", 12: "M"}[kept.frequency]
        start = pd.Period(year=kept.year, month=max(kept.period, 1) if kept.frequency == 12 else 1,
                          freq="M") if kept.frequency == 12 else (
            pd.Period(year=kept.year, quarter=kept.period, freq="Q-DEC")
            if kept.frequency == 4 else pd.Period(year=kept.year, freq="A-DEC"))
        return pd.period_range(start=start, periods=len(kept.values), freq=freq)
    if fallback is not None and len(fallback) == len(kept.values):
        return fallback
    return pd.RangeIndex(len(kept.values))


def _start_text(frequency, start):
    """start= of a read step, from a Period, a date-like or a text."""
    import pandas as pd
    if isinstance(start, str):
        return start
    p = pd.Period(start, freq={1: "A-DEC", 4: "Q-DEC", 12: "M"}[frequency])
    if frequency == 1:
        return "%04d" % p.year
    if frequency == 4:
        return "%04d-Q%d" % (p.year, p.quarter)
    return "%04d-%02d" % (p.year, p.month)


def _name_of_frequency(f):
    return {1: "annual", 4: "quarterly", 12: "monthly"}[f]


def _quoted(value: str) -> str:
    if re.search(r'[\s"#]', value) or value == "":
        return '"' + value.replace('"', "'") + '"'
    return value


def read(path, frequency=None, start=None, column: Optional[str] = None,
         join: bool = True):
    """Reads a series file as the programs read it.

    Parameters
    ----------
    path : str or os.PathLike
        A data file: plain numbers, a table of numbers a period a line, or a dated export
        (CSV, semicolon or TAB separated, with a date column).
    frequency : {None, 'annual', 'quarterly', 'monthly', 1, 4, 12}
        The frequency of an undated file (a dated file's must agree with its dates).
    start : str or pandas.Period, optional
        The first period of an undated file ('1971', '1971-Q1', '1971-01'); needs frequency.
    column : str, optional
        The value column of a dated file of several.
    join : bool, default True
        Join the rows of a table (twelve months a line, say) into one series.

    Returns
    -------
    pandas.Series
        On a PeriodIndex for dated data, else on a RangeIndex; named after the column read or
        the file.
    """
    import pandas as pd
    if not isinstance(path, (str, os.PathLike)):
        raise TypeError("path must be a file name, not %s" % type(path).__name__)
    path = os.fspath(path)
    settings = []
    f = None
    if frequency is not None:
        f = _periods_a_year(frequency)
        settings.append("frequency=" + _name_of_frequency(f))
    if start is not None:
        if f is None:
            raise ValueError("start needs the frequency")
        settings.append("start=" + _quoted(_start_text(f, start)))
    if column is not None:
        settings.append("column=" + _quoted(str(column)))
    settings.append("join=" + ("yes" if join else "no"))
    text = "# kestran recipe 1\nread %s\nsave data\n" % " ".join(settings)
    try:
        recipe = _kestran.ParsedRecipe(text)
    except Refused as e:
        raise Refused(str(e).split(": ", 1)[-1]) from None
    stem = os.path.splitext(os.path.basename(path))[0]
    try:
        kept, _ = recipe.run(path, None, 0, 0, 0, stem)
    except Refused as e:
        raise Refused(re.sub(r"^line \d+: ", "", str(e))) from None
    data = kept[0]
    name = column if column is not None else stem
    return pd.Series(data.values, index=_index_of(data, None), name=name)


class Recipe:
    """A recipe: the steps of an adjustment, as kestran saves them and ``kestran --batch`` runs
    them. It is checked whole when made; a refusal raises :class:`Refused` with the line.

    >>> r = kestran.Recipe('''# kestran recipe 1
    ... polynomial degree=2
    ... basic rho=0.9 lambda=0.5
    ... save adjusted
    ... ''')
    """

    def __init__(self, text: str, path: Optional[str] = None):
        if not isinstance(text, str):
            raise TypeError("a recipe is text, not %s" % type(text).__name__)
        self.text = text
        self.path = path
        self._data = None  # the bytes of the file it was read from
        self._parsed = _kestran.ParsedRecipe(text)

    @classmethod
    def from_file(cls, path) -> "Recipe":
        """Reads a recipe file (the name the batch copies it under is kept)."""
        if not isinstance(path, (str, os.PathLike)):
            raise TypeError("path must be a file name, not %s" % type(path).__name__)
        path = os.fspath(path)
        with open(path, "rb") as f:
            data = f.read()
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = data.decode("latin-1")
        recipe = cls(text, path)
        recipe._data = data
        return recipe

    def __getstate__(self):
        return {"text": self.text, "path": self.path, "data": self._data}

    def __setstate__(self, state):
        self.__init__(state["text"], state["path"])
        self._data = state.get("data")

    def __repr__(self):
        return "Recipe(%r)" % (self.path or self.text)

    def run(self, series, name: Optional[str] = None):
        """Runs the recipe on a series and returns what its save steps save.

        Parameters
        ----------
        series : pandas.Series or array_like
            On a PeriodIndex of annual, quarterly or monthly periods (dated data, as a dated
            file gives them), or any other index (undated data: the recipe's read gives the
            frequency and start, as for an undated file).
        name : str, optional
            The data's name (default: the series' name).

        Returns
        -------
        pandas.DataFrame
            One column a saved component ('trend', 'seasonal', 'adjusted', ...), in the order
            of the save steps, on the series' index (a component of another length, such as
            extended residuals or data shortened by a delete step, on its own periods or
            positions). Figure steps draw nothing here.
        """
        import pandas as pd
        a, index = _values(series, "series")
        f, year, period = 0, 0, 0
        if isinstance(index, pd.PeriodIndex):
            code = index.freqstr.split("-")[0]
            code = code[0] if code else code
            if code not in _FREQ_OF_PANDAS:
                raise ValueError("a PeriodIndex of annual, quarterly or monthly periods is "
                                 "needed for dated data, not %s" % index.freqstr)
            f = _FREQ_OF_PANDAS[code]
            first = index[0]
            year = first.year
            period = first.month if f == 12 else first.quarter if f == 4 else 0
            if len(index) > 1 and not (index == pd.period_range(first, periods=len(index),
                                                                 freq=index.freq)).all():
                raise ValueError("the periods of the series must follow one another")
        stem = name if name is not None else (getattr(series, "name", None) or "series")
        kept, _ = self._parsed.run("", a, f, year, period, str(stem))
        columns = {}
        for k in kept:
            columns[k.word] = pd.Series(k.values, index=_index_of(k, index))
        return pd.DataFrame(columns, index=index if index is not None and all(
            len(c) == len(index) for c in columns.values()) else None)


def _recipe_file(recipe, folder):
    """A file of the recipe for the batch: its own, or one written for a recipe of text."""
    if isinstance(recipe, (str, os.PathLike)):
        return os.fspath(recipe)
    if not isinstance(recipe, Recipe):
        raise TypeError("recipe must be a Recipe or a file name, not %s" % type(recipe).__name__)
    data = recipe._data if recipe._data is not None else recipe.text.encode("utf-8")
    if recipe.path is not None:
        try:
            with open(recipe.path, "rb") as f:
                if f.read() == data:
                    return recipe.path
        except OSError:
            pass
    # The recipe as it was read or given, under its own name when it has one.
    name = os.path.basename(recipe.path) if recipe.path is not None else "recipe.recipe"
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def _file_list(files):
    if isinstance(files, (str, os.PathLike)):
        files = [files]
    out = []
    for f in files:
        if not isinstance(f, (str, os.PathLike)):
            raise TypeError("files are file or folder names, not %s" % type(f).__name__)
        out.append(os.fspath(f))
    return out


BatchResult = namedtuple("BatchResult", ["status", "lines", "errors"])
BatchResult.__doc__ = ("What a batch came to: the exit status of ``kestran --batch`` (0 all "
                       "done, 1 some file refused, 2 a bad recipe or output folder), the line of "
                       "each file, and what the batch said of its recipe or folder.")


def batch(recipe, files, out, jobs: Optional[int] = None) -> BatchResult:
    """Runs a recipe over files as ``kestran --batch RECIPE --out OUT --jobs JOBS FILES`` does,
    in this process: the same outputs, each file's written all or none, and the recipe copied
    into ``out``. A folder among the files stands for the series files in it.

    A recipe of text (a Recipe not read from a file) is copied as ``recipe.recipe``. Figures in
    PDF, SVG or PNG need the program's painter: such a recipe is run by the kestran program.

    Returns
    -------
    BatchResult
    """
    files = _file_list(files)
    if not isinstance(out, (str, os.PathLike)):
        raise TypeError("out must be a folder name, not %s" % type(out).__name__)
    out = os.fspath(out)
    j = 0 if jobs is None else _integer(jobs, "jobs")
    if j < 0:
        raise ValueError("jobs must be positive")
    with tempfile.TemporaryDirectory() as scratch:
        path = _recipe_file(recipe, scratch)
        if _needs_painter(path):
            return _batch_by_program(path, files, out, j)
        run = _kestran.batch(path, out, files, j)
    return BatchResult(run.status, run.out.splitlines(), run.err)


def _needs_painter(path):
    return _kestran.needs_painter(path)


def _batch_by_program(path, files, out, jobs):
    import shutil
    import subprocess
    program = os.environ.get("KESTRAN") or shutil.which("kestran")
    if program is None:
        raise RuntimeError("the recipe draws PDF, SVG or PNG figures, which only the kestran "
                           "program can paint, and it was not found (set KESTRAN to it)")
    cmd = [program, "--batch", path, "--out", out] + (["--jobs", str(jobs)] if jobs else []) + files
    done = subprocess.run(cmd, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return BatchResult(done.returncode, done.stdout.splitlines(), done.stderr)
