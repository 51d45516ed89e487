#!/usr/bin/env python3
"""Writes the example series from the datasets that Debian's python3-statsmodels ships.

Run it from this folder: python3 extract.py
It reads the CSV files directly (only the standard library is needed) and rewrites the
example files in the layouts the workbench reads: three undated ones, and two dated ones (a
monthly CSV file with ISO dates, and a quarterly file separated by semicolons with decimal
commas, as a European spreadsheet exports it).
"""
import csv
import os

DATASETS = "/usr/lib/python3/dist-packages/statsmodels/datasets"


def rows(name):
    with open(os.path.join(DATASETS, name, name + ".csv"), newline="") as f:
        return list(csv.DictReader(f))


def write(path, lines):
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def thousands(text):
    """1234.5 -> 1,234.5 (the reader takes commas as thousands separators)."""
    whole, _, fraction = text.partition(".")
    grouped = "{:,}".format(int(whole))
    return grouped + ("." + fraction if fraction else "")


# Quarterly US real GDP, 1959Q1 to 2009Q3, one value a line under a heading line.
macro = rows("macrodata")
write("us_real_gdp_quarterly.txt",
      ["US real GDP, billions of chained 2005 dollars, quarterly 1959Q1-2009Q3"]
      + [thousands(r["realgdp"]) for r in macro])

# Monthly euro-area turnover index of electrical equipment, 1995-01 to 2016-05, each value
# after its serial number.
elec = rows("elec_equip")
column = [c for c in elec[0] if c != "DATE"][0]
write("eu_electrical_equipment_monthly.txt",
      ["{} {}".format(i + 1, r[column]) for i, r in enumerate(elec)])

# El Nino (Nino 1+2) monthly sea surface temperatures, 1971 to 2010, a year a line.
months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
nino = [r for r in rows("elnino") if 1971 <= int(float(r["YEAR"])) <= 2010]
write("elnino_monthly_table.txt", [" ".join(r[m] for m in months) for r in nino])

# The same euro-area series as a monthly CSV file with ISO dates, as FRED and most statistical
# offices export them.
write("eu_electrical_equipment_monthly.csv",
      ["DATE,ELEC_EQUIP_TURNOVER_INDEX"]
      + ["{}-{:02d}-01,{}".format(1995 + i // 12, i % 12 + 1, r[column])
         for i, r in enumerate(elec)])

# The same US real GDP as a semicolon-separated file with decimal commas and quarter dates.
write("us_real_gdp_quarterly_semicolon.csv",
      ["Quarter;Real GDP (billions of chained 2005 dollars)"]
      + ["{}-Q{};{}".format(1959 + i // 4, i % 4 + 1, r["realgdp"].replace(".", ","))
         for i, r in enumerate(macro)])
