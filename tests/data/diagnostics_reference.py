#!/usr/bin/python3
"""The seasonality tests of real and synthetic series by scipy and statsmodels, for the test of
the diagnostics of residual seasonality (freqdomain/diagnostics), and the chi-square and F tail
probabilities by scipy, for the test of their own functions.

Every test is made on the first differences d[i] = x[i + 1] - x[i] of a series whose first point
is in period P (1 .. S), difference i belonging to the period of point i + 1:
  QS        statsmodels' acf (mean removed, sums over n), QS = 0 when r[S] <= 0, else
            n (n + 2) (r[S]^2 / (n - S) + max(0, r[2S])^2 / (n - 2S)); p by chi2.sf(QS, 2)
  F         scipy.stats.f_oneway of the differences grouped by period
  KW        scipy.stats.kruskal on the same groups
  Friedman  scipy.stats.friedmanchisquare of the columns (periods) of the complete years
            (rows beginning with period 1; the incomplete years at either end left out)
  peaks     numpy's FFT of the differences less their mean, I[k] = |X[k]|^2 / n; at each
            seasonal frequency j = 1 .. S / 2, k = floor((2 j n + S) / 2S) capped at n div 2,
            I[k] over the median of I[m], m = 1 .. n div 2, m != k, 2 S |m - k| <= n

Writes diagnostics_reference.txt beside this script:
  "series NAME S P N" then N lines of values (as read, or generated as exact binary
  fractions), then the line "tests QS pQS F pF KW pKW FR pFR", then "peaks r1 .. r(S/2)";
  then lines "chi2 x dof sf" and "f x d1 d2 sf" for the tail functions.
Run with: /usr/bin/python3 diagnostics_reference.py   (Debian's Python, which has the packages)
(needs python3-scipy, python3-statsmodels and python3-numpy; only this script needs them)
"""
import math
import os

import numpy as np
from scipy import stats
from statsmodels.tsa.stattools import acf

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, '..', '..', 'examples')


def real_series():
    """The series of examples/ as the reader takes them."""
    out = []
    with open(os.path.join(EXAMPLES, 'eu_electrical_equipment_monthly.csv')) as f:
        lines = f.read().split('\n')[1:]
        values = [float(l.split(',')[1]) for l in lines if l.strip()]
    out.append(('eu_electrical_equipment', 12, 1, values))
    with open(os.path.join(EXAMPLES, 'us_real_gdp_quarterly.txt')) as f:
        lines = f.read().split('\n')[1:]
        values = [float(l.replace(',', '')) for l in lines if l.strip()]
    out.append(('us_real_gdp', 4, 1, values))
    with open(os.path.join(EXAMPLES, 'elnino_monthly_table.txt')) as f:
        values = [float(w) for w in f.read().split()]
    out.append(('elnino', 12, 1, values))
    return out


def generator(seed):
    state = seed
    while True:
        state = (1103515245 * state + 12345) % 2**31
        yield state


def synthetic_series():
    """White noise, a seasonal pattern over a slope, a series rounded so that it ties, and
    quarterly and monthly series that begin in the middle of a year; all binary fractions."""
    pattern12 = [-1.5, -0.75, 0.25, 1.5, 2.25, 1.75, 0.5, -1.25, -3.0, -3.25, -1.75, -0.5]
    pattern4 = [-2.0, 1.25, 2.5, -1.75]
    out = []
    g = generator(7)
    out.append(('white_noise', 12, 1, [(next(g) % 4096) / 256.0 for _ in range(240)]))
    g = generator(11)
    out.append(('seasonal_monthly', 12, 4,
                [100 + 0.25 * t + 4 * pattern12[(t + 3) % 12] + (next(g) % 1024) / 512.0
                 for t in range(181)]))
    g = generator(13)
    out.append(('ties', 12, 7, [float(next(g) % 9) + (t % 12 == 5) * 2 for t in range(100)]))
    g = generator(17)
    out.append(('seasonal_quarterly', 4, 3,
                [50 + pattern4[(t + 2) % 4] + (next(g) % 2048) / 256.0 for t in range(43)]))
    g = generator(19)
    out.append(('short_quarterly', 4, 2, [(next(g) % 512) / 64.0 for t in range(10)]))
    return out


def tests(values, S, P):
    x = np.array(values, dtype=float)
    d = np.diff(x)
    n = len(d)
    period = [(P + t) % S for t in range(n)]  # of difference t, from 0
    r = acf(d, nlags=2 * S, fft=False)
    if r[S] <= 0:
        qs = 0.0
    else:
        qs = n * (n + 2) * (r[S] ** 2 / (n - S) + max(0.0, r[2 * S]) ** 2 / (n - 2 * S))
    groups = [d[[t for t in range(n) if period[t] == g]] for g in range(S)]
    f = stats.f_oneway(*groups)
    kw = stats.kruskal(*groups)
    first = (S - P % S) % S
    years = (n - first) // S
    table = d[first:first + years * S].reshape(years, S)
    fr = stats.friedmanchisquare(*[table[:, g] for g in range(S)])
    X = np.fft.rfft(d - d.mean())
    I = np.abs(X) ** 2 / n
    half = n // 2
    peaks = []
    for j in range(1, S // 2 + 1):
        k = min(half, (2 * j * n + S) // (2 * S))
        around = [I[m] for m in range(1, half + 1) if m != k and 2 * S * abs(m - k) <= n]
        peaks.append(I[k] / np.median(around))
    return [qs, stats.chi2.sf(qs, 2), f.statistic, f.pvalue, kw.statistic, kw.pvalue,
            fr.statistic, fr.pvalue], peaks


def text(v):
    return repr(float(v))


def main():
    lines = []
    for name, S, P, values in real_series() + synthetic_series():
        lines.append('series %s %d %d %d' % (name, S, P, len(values)))
        lines += [text(v) for v in values]
        t, peaks = tests(values, S, P)
        lines.append('tests ' + ' '.join(text(v) for v in t))
        lines.append('peaks ' + ' '.join(text(v) for v in peaks))
    for x, dof in [(0.5, 2), (3.0, 2), (40.0, 2), (700.0, 2), (0.01, 3), (2.0, 3), (11.0, 11),
                   (30.0, 11), (150.0, 11), (900.0, 11), (1e-3, 11), (5.0, 1)]:
        lines.append('chi2 %s %s %s' % (text(x), text(dof), text(stats.chi2.sf(x, dof))))
    for x, d1, d2 in [(1.0, 11, 228), (0.2, 11, 228), (3.0, 11, 228), (40.0, 11, 228),
                      (250.0, 11, 500), (0.9, 3, 40), (12.0, 3, 40), (1e-4, 3, 6),
                      (2.5, 11, 1000), (90.0, 3, 7)]:
        lines.append('f %s %s %s %s' % (text(x), text(d1), text(d2),
                                        text(stats.f.sf(x, d1, d2))))
    with open(os.path.join(HERE, 'diagnostics_reference.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
