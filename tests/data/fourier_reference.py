#!/usr/bin/env python3
"""Fourier coefficients, periodograms and syntheses in 50-digit arithmetic, for the test of
the transforms on short and long, odd and even, prime and composite lengths.

For each length T a monthly series x (a level, a slope, a seasonal pattern and an irregular
part, all binary fractions, so that the doubles the test reads are the values used here):
  a[0] = mean, a[j] = 2/T sum x[t] cos(2 pi j t / T), b[j] = 2/T sum x[t] sin(...),
  j = 1 .. T div 2, with no factor 2 on a[T/2] and b[T/2] = 0 for even T;
  p[0] = 0, p[j] = (a[j]^2 + b[j]^2) T / 2, the periodogram;
  full[t] = sum over j = 0 .. T div 2 of A[j] cos + B[j] sin, and band[t] the same sum over
  j = lo .. hi, where A and B are a and b rounded to doubles (the values the test reads),
  lo = min(1, T div 2) and hi = max(lo, T div 4).

Writes fourier_reference.txt beside this script: for each length a line "length T lo hi",
then T lines "x full band", then T div 2 + 1 lines "a b p".
Run with: python3 fourier_reference.py   (needs python3-mpmath)
"""
import os

from mpmath import mp, mpf, cos, sin, pi

mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
LENGTHS = list(range(1, 17)) + [59, 60, 61, 120, 509, 510, 511, 521]
PATTERN = [-1.5, -0.75, 0.25, 1.5, 2.25, 1.75, 0.5, -1.25, -3.0, -3.25, -1.75, -0.5]


def series(T):
    values, state = [], 12345
    for t in range(T):
        state = (1103515245 * state + 12345) % 2**31
        values.append(315.0 + 0.125 * t + PATTERN[t % 12] + (state % 1000) / 512.0)
    return values


def text(v):
    return mp.nstr(v, 25, min_fixed=-1, max_fixed=-1) if v != 0 else '0'


def main():
    lines = []
    for T in LENGTHS:
        N = T // 2
        x = [mpf(v) for v in series(T)]
        c = [cos(2 * pi * k / T) for k in range(T)]
        s = [sin(2 * pi * k / T) for k in range(T)]
        a, b = [], []
        for j in range(N + 1):
            cs = sum(x[t] * c[(j * t) % T] for t in range(T))
            ss = sum(x[t] * s[(j * t) % T] for t in range(T))
            single = j == 0 or 2 * j == T
            a.append(cs / T if single else 2 * cs / T)
            b.append(mpf(0) if single else 2 * ss / T)
        p = [mpf(0)] + [(a[j] ** 2 + b[j] ** 2) * T / 2 for j in range(1, N + 1)]
        A = [mpf(float(v)) for v in a]
        B = [mpf(float(v)) for v in b]
        lo = min(1, N)
        hi = max(lo, T // 4)

        def synthesis(first, last):
            return [sum(A[j] * c[(j * t) % T] + B[j] * s[(j * t) % T]
                        for j in range(first, last + 1)) for t in range(T)]

        full, band = synthesis(0, N), synthesis(lo, hi)
        lines.append(f'length {T} {lo} {hi}')
        lines += [f'{repr(float(x[t]))} {text(full[t])} {text(band[t])}' for t in range(T)]
        lines += [f'{text(a[j])} {text(b[j])} {text(p[j])}' for j in range(N + 1)]
    with open(os.path.join(HERE, 'fourier_reference.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
