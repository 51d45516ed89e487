"""Batches spread over a ``dask.distributed`` cluster: one task a file.

:func:`run` is ``kestran --batch`` with the files run by the workers of a Dask client: the same
outputs, byte for byte, each file's placed all or none by the worker that ran it, and the end of
the batch written by the caller once every file is done. The workers need the module kestran
and must see the files and the output folder under the same names (one machine, or a shared
file system).
"""

from __future__ import annotations

import functools
import os
import tempfile
import threading
import uuid

from . import BatchResult, Recipe, _file_list, _kestran, _recipe_file

__all__ = ["run"]


@functools.lru_cache(maxsize=8)
def _parsed(text: str):
    # A worker checks a recipe once, not once a file.
    return _kestran.ParsedRecipe(text)


# The runners of this process, a worker thread's for each batch: a runner keeps its staging
# folder from file to file, as a job of kestran --batch does, and is let go at the batch's end.
_RUNNERS = {}
_RUNNERS_LOCK = threading.Lock()


def _run_one(text: str, out: str, batch: str, file: str, named: str, from_folder: bool,
             index: int) -> bytes:
    """One file of the batch, on a worker: its outputs placed, and its result."""
    key = (batch, threading.get_ident())
    with _RUNNERS_LOCK:
        runner = _RUNNERS.get(key)
        if runner is None:
            runner = _RUNNERS[key] = _kestran.FileRunner(_parsed(text), out)
    return runner.run(file, named, from_folder, index)


def _run_some(text: str, out: str, batch: str, work) -> list:
    """Several files of the batch, one after another, on a worker."""
    return [_run_one(text, out, batch, *item) for item in work]


def _let_go(batch: str) -> int:
    """On every worker at the batch's end: the files placed wait to reach the disk, and the
    runners' staging folders go."""
    with _RUNNERS_LOCK:
        runners = [_RUNNERS.pop(k) for k in list(_RUNNERS) if k[0] == batch]
    for runner in runners:
        runner.wait()
    del runners
    return 0


def run(recipe, files, out, client, *, files_per_task: int = 1,
        priority: int = 0) -> BatchResult:
    """Runs a recipe over files on the workers of a ``dask.distributed`` client.

    Parameters
    ----------
    recipe : Recipe or str
        The recipe, or the name of its file.
    files : sequence of str
        Series files; a folder stands for the series files in it, as for the batch.
    out : str
        The output folder, made when missing; the recipe is copied into it (a Recipe of text as
        ``recipe.recipe``).
    client : distributed.Client
        The client of the cluster whose workers run the files.
    files_per_task : int, default 1
        How many files a task runs, one after another (each file's outputs are still placed
        all or none). Dask spends a few milliseconds on each task: on many small series, some
        tens of files a task bring a cluster's time near that of ``kestran --batch``.

    Returns
    -------
    kestran.BatchResult
        The exit status of ``kestran --batch``, the line of each file (a file refused is named
        with the sentence of why) and what was said of the recipe or the folder.
    """
    files = _file_list(files)
    if not isinstance(out, (str, os.PathLike)):
        raise TypeError("out must be a folder name, not %s" % type(out).__name__)
    out = os.fspath(out)
    with tempfile.TemporaryDirectory() as scratch:
        path = _recipe_file(recipe, scratch)
        name = os.path.basename(path)
        status, said = _kestran.prepare(path, out)
        if status != 0:
            return BatchResult(status, [], said)
    # Checked by prepare as the batch checks it; the workers take its text.
    text = (recipe if isinstance(recipe, Recipe) else Recipe.from_file(path)).text
    listed, from_folder, decided, said = _kestran.list_files(out, files)
    where = os.path.abspath(out)
    batch = uuid.uuid4().hex
    if isinstance(files_per_task, bool) or not isinstance(files_per_task, int):
        raise TypeError("files_per_task must be an integer")
    if files_per_task < 1:
        raise ValueError("files_per_task must be 1 or more")
    todo = [i for i in range(len(listed)) if not decided[i]]
    groups = [todo[k:k + files_per_task] for k in range(0, len(todo), files_per_task)]
    futures = []
    try:
        for group in groups:
            work = [(os.path.abspath(listed[i]), listed[i], from_folder[i], i) for i in group]
            if len(work) == 1:
                futures.append(client.submit(_run_one, text, where, batch, *work[0], pure=False,
                                             priority=priority))
            else:
                futures.append(client.submit(_run_some, text, where, batch, work, pure=False,
                                             priority=priority))
        gathered = client.gather(futures)
    finally:
        client.run(_let_go, batch)
    results = list(decided)
    for group, result in zip(groups, gathered):
        for i, one in zip(group, result if len(group) > 1 else [result]):
            results[i] = one
    lines = [_kestran.line(r) for r in results]
    status, ended = _kestran.finish(text, name, out, results)
    return BatchResult(status, lines, said + ended)
