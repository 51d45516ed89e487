#!/usr/bin/env python3
"""10,000 monthly series of 240 points through recipe.run in one process, against kestran
--batch --jobs 1 on the same series as files. The goal: recipe.run at 50% of the batch's
throughput or more.

Usage: PYTHONPATH=build/release/python/site python3 bench/python/recipe_throughput.py \\
           build/release/pages/kestran [COUNT]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
import pandas as pd

import kestran

program = sys.argv[1] if len(sys.argv) > 1 else shutil.which("kestran")
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
TEXT = ("# kestran recipe 1\nread frequency=monthly start=2000-01\nhodrick-prescott lambda=1600\n"
        "stopband profile=sigmoid power=3\nsave adjusted\nsave seasonal\n")
rng = np.random.default_rng(3)
index = pd.period_range("2000-01", periods=240, freq="M")
t = np.arange(240)
series = [pd.Series(100 + np.cumsum(rng.normal(size=240)) + 5 * np.sin(2 * np.pi * t / 12),
                    index=index) for _ in range(count)]

recipe = kestran.Recipe(TEXT)
start = time.perf_counter()
for s in series:
    recipe.run(s)
python_rate = count / (time.perf_counter() - start)

with tempfile.TemporaryDirectory(dir=".") as work:
    folder = os.path.join(work, "in")
    os.makedirs(folder)
    for i, s in enumerate(series):
        with open(os.path.join(folder, "s%05d.txt" % i), "w") as f:
            f.write("".join("%.6f\n" % v for v in s))
    with open(os.path.join(work, "r.recipe"), "w") as f:
        f.write(TEXT)
    start = time.perf_counter()
    subprocess.run([program, "--batch", os.path.join(work, "r.recipe"), "--out",
                    os.path.join(work, "out"), "--jobs", "1", folder],
                   check=True, stdout=subprocess.DEVNULL)
    batch_rate = count / (time.perf_counter() - start)

print("recipe.run %8.0f series/s   kestran --batch --jobs 1 %8.0f series/s   ratio %5.1f%% "
      "(goal >= 50%%)" % (python_rate, batch_rate, 100 * python_rate / batch_rate))
