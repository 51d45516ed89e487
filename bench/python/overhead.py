#!/usr/bin/env python3
"""The call overhead of the module's functions: a call of kestran.hodrick_prescott and of
kestran.butterworth on a numpy array of 240 points against the same operation run in C++ alone
(kestran._kestran.time_native), per call. The goal: at most 5 microseconds more.

Usage: PYTHONPATH=build/release/python/site python3 bench/python/overhead.py"""

import time

import numpy as np

import kestran
from kestran import _kestran

N = 20000
y = np.cumsum(np.random.default_rng(1).normal(size=240)) + 100

for name, call in (("hodrick_prescott", lambda: kestran.hodrick_prescott(y)),
                   ("butterworth", lambda: kestran.butterworth(y, 2, 30))):
    call()
    best_py = best_c = float("inf")
    for _ in range(5):
        t = time.perf_counter()
        for _ in range(N):
            call()
        best_py = min(best_py, (time.perf_counter() - t) / N)
        best_c = min(best_c, _kestran.time_native(name, y, N) / N)
    print("%-17s python %8.2f us   C++ %8.2f us   overhead %6.2f us (goal <= 5)"
          % (name, best_py * 1e6, best_c * 1e6, (best_py - best_c) * 1e6))
