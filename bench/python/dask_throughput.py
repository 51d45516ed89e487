#!/usr/bin/env python3
"""kestran.dask.run on a LocalCluster of two worker processes against kestran --batch --jobs 2,
on 10,000 monthly files of 240 points. The goal: the cluster within 1.5 times the batch's time.

Usage: PYTHONPATH=build/release/python/site python3 bench/python/dask_throughput.py \\
           build/release/pages/kestran [COUNT]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from distributed import Client, LocalCluster

import kestran
import kestran.dask

program = sys.argv[1] if len(sys.argv) > 1 else shutil.which("kestran")
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
TEXT = ("# kestran recipe 1\nread frequency=monthly start=2000-01\nhodrick-prescott lambda=1600\n"
        "stopband profile=sigmoid power=3\nsave adjusted\nsave seasonal\n")

if __name__ == "__main__":
    rng = np.random.default_rng(5)
    t = np.arange(240)
    with tempfile.TemporaryDirectory(dir=".") as work:
        folder = os.path.join(work, "in")
        os.makedirs(folder)
        for i in range(count):
            y = 100 + np.cumsum(rng.normal(size=240)) + 5 * np.sin(2 * np.pi * t / 12)
            with open(os.path.join(folder, "s%05d.txt" % i), "w") as f:
                f.write("".join("%.6f\n" % v for v in y))
        recipe = os.path.join(work, "r.recipe")
        with open(recipe, "w") as f:
            f.write(TEXT)
        start = time.perf_counter()
        subprocess.run([program, "--batch", recipe, "--out", os.path.join(work, "cli"),
                        "--jobs", "2", folder], check=True, stdout=subprocess.DEVNULL)
        cli = time.perf_counter() - start
        with LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            client.run(lambda: __import__("kestran"))  # the workers ready, as a running cluster is
            for per_task in (1, 50):
                start = time.perf_counter()
                result = kestran.dask.run(recipe, [folder], os.path.join(work, "dask%d" % per_task),
                                          client, files_per_task=per_task)
                dask = time.perf_counter() - start
                assert result.status == 0, result.lines[:3]
                print("kestran --batch --jobs 2 %7.2f s   LocalCluster of 2 workers, %2d file(s) a "
                      "task %7.2f s   ratio %4.2f (goal <= 1.5)" % (cli, per_task, dask, dask / cli))
