#!/usr/bin/env python3
"""Butterworth trends in 50-digit arithmetic, for the tests of the sharp settings.

The trend is y - LamOne G Q W^-1 Q'y: Q the second differences (first differences for
order 1), W the band Toeplitz matrix of LamTwo M_n + LamOne S_n, G that of S_(n-2), with
L = cot(omega/2)^(2n), LamOne = min(1, L), LamTwo = min(1, 1/L). The cut-off omega is the
double that the program forms from the degrees, pi * degrees / 180, taken exactly.

Writes butterworth_reference.txt beside this script: for each series a line
"series <name> <T>" and its T values, one a line; then for each case a line
"case <name> <order> <degrees>" and the T values of the trend, one a line.
Run with: python3 butterworth_reference.py   (needs python3-mpmath)
"""
import math
import os
import sys

from mpmath import mp, mpf, cot

mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, '..', '..', 'examples')


def numbers(name):
    """The last number on every line that has one, thousands separators dropped; a line of
    many numbers gives them all (the joined table layout)."""
    values = []
    with open(os.path.join(EXAMPLES, name)) as f:
        for line in f:
            words = line.replace(',', '').split()
            nums = []
            for w in words:
                try:
                    nums.append(float(w))
                except ValueError:
                    nums = []
            if len(words) > 2:
                values.extend(nums)
            elif nums:
                values.append(nums[-1])
    return values


def series():
    gdp = numbers('us_real_gdp_quarterly.txt')            # 203 quarters
    turnover = numbers('eu_electrical_equipment_monthly.txt')  # 257 months
    elnino = numbers('elnino_monthly_table.txt')          # 480 months
    assert len(gdp) == 203 and len(turnover) == 257 and len(elnino) == 480
    return {
        'turnover100': turnover[:100],
        'gdp203': gdp,
        # 521 points: forty years of months, then the first 41 months once more.
        'elnino521': elnino + elnino[:41],
    }


def binomial_half(n, sign):
    return [mpf(math.comb(2 * n, n + j)) * (-1 if sign < 0 and j % 2 else 1)
            for j in range(n + 1)]


def band_solve(w, b):
    """Solves the symmetric band Toeplitz system of w[0 .. q] by LDL' without pivoting."""
    n, q = len(b), len(w) - 1
    d = [mpf(0)] * n
    l = [dict() for _ in range(n)]  # l[t][i]: multiplier of row t, column i < t
    for t in range(n):
        for i in range(max(0, t - q), t + 1):
            s = w[t - i]
            for k in range(max(0, t - q), i):
                if k in l[i]:
                    s -= l[t][k] * l[i][k] * d[k]
            if i == t:
                d[t] = s
            else:
                l[t][i] = s / d[i]
    x = list(b)
    for t in range(n):
        for i, m in l[t].items():
            x[t] -= m * x[i]
    x = [x[t] / d[t] for t in range(n)]
    for t in reversed(range(n)):
        for k in range(t + 1, min(n, t + q + 1)):
            x[t] -= l[k][t] * x[k]
    return x


def trend(y, order, degrees):
    omega = mpf(math.pi * degrees / 180)  # the double, exactly
    L = cot(omega / 2) ** (2 * order)
    lam_one, lam_two = (mpf(1), 1 / L) if L > 1 else (L, mpf(1))
    m, s = binomial_half(order, 1), binomial_half(order, -1)
    w = [lam_two * m[j] + lam_one * s[j] for j in range(order + 1)]
    T = len(y)
    y = [mpf(v) for v in y]
    diff = [1, -1] if order == 1 else [1, -2, 1]
    k = len(diff) - 1
    b = [sum(diff[i] * y[t + i] for i in range(k + 1)) for t in range(T - k)]
    x = band_solve(w, b)
    r = [mpf(0)] * T
    for c in range(T - k):
        for i in range(k + 1):
            r[c + i] += diff[i] * x[c]
    if order >= 2:
        g = binomial_half(order - 2, -1)
        q = order - 2
        r = [sum(g[abs(i - j)] * r[j] for j in range(max(0, i - q), min(T, i + q + 1)))
             for i in range(T)]
    return [y[t] - lam_one * r[t] for t in range(T)]


def cases(all_series):
    """Every order with a moderate cut-off and the lowest cut-off the program accepts for
    it (given on the command line as 'order:degrees' pairs, or the defaults below)."""
    names = list(all_series)
    out = []
    lowest = LOWEST
    for order in range(1, 16):
        cuts = [60, 30, 15, lowest[order]]
        cuts = sorted({c for c in cuts if c >= lowest[order]}, reverse=True)
        for i, cut in enumerate(cuts):
            out.append((names[(order + i) % 3], order, cut))
        # The sharpest accepted setting on every series.
        for name in names:
            if (name, order, lowest[order]) not in out:
                out.append((name, order, lowest[order]))
    # Order 8 at 30 degrees, solved by refinement against the exact band, on the longest
    # series too.
    out.append(('elnino521', 8, 30))
    return out


# The program refuses, from order 3 on, a cut-off whose L = cot(omega/2)^(2n) passes
# SHARPEST; the lowest cut-off it accepts is this bound rounded up to a tenth of a degree.
# Orders 1 and 2 are never refused: a very sharp setting stands for them.
SHARPEST = 1e22


def lowest_cut(order):
    if order <= 2:
        return {1: 0.01, 2: 0.05}[order]
    degrees = math.ceil(360 / math.pi * math.atan(SHARPEST ** (-0.5 / order)) * 10) / 10
    if (1 / math.tan(math.pi * degrees / 360)) ** (2 * order) > SHARPEST:
        degrees += 0.1
    return round(degrees, 1)


LOWEST = {order: lowest_cut(order) for order in range(1, 16)}


def main():
    all_series = series()
    path = os.path.join(HERE, 'butterworth_reference.txt')
    with open(path, 'w') as f:
        for name, y in all_series.items():
            f.write('series %s %d\n' % (name, len(y)))
            for v in y:
                f.write(repr(v) + '\n')
        for name, order, cut in cases(all_series):
            y = all_series[name]
            values = trend(y, order, cut)
            f.write('case %s %d %s\n' % (name, order, repr(float(cut))))
            for v in values:
                f.write(mp.nstr(v, 15, min_fixed=-30, max_fixed=30) + '\n')
            print(name, order, cut, file=sys.stderr)


if __name__ == '__main__':
    main()
