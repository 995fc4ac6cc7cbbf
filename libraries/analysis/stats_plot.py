#!/usr/bin/env python3
"""The log-log plot of N(r) of a run's figures, as a small SVG: the measured radii (filled where
the fit used them) and the fitted line, with the dimension and its uncertainty.

usage: stats_plot.py STATS.csv TITLE OUT.svg   (STATS.csv as headless --stats writes it)
"""
import csv
import math
import sys


def main(stats, title, svg_path):
    with open(stats, encoding="ascii", newline="") as f:
        rows = list(csv.DictReader(f))
    fit = next(r for r in rows if r["kind"] == "fit" and r["method"] == "mass_radius")
    points = [(float(s["scale"]), float(s["count"]), s["fitted"] == "1")
              for s in rows if s["kind"] == "scale" and s["method"] == "mass_radius"
              and float(s["count"]) > 0]
    width, height, left, bottom, pad = 360, 260, 48, 36, 12
    lx = [math.log10(r) for r, _, _ in points]
    ly = [math.log10(n) for _, n, _ in points]
    x0, x1 = math.floor(min(lx)), math.ceil(max(lx))
    y0, y1 = math.floor(min(ly)), math.ceil(max(ly))

    def sx(v):
        return left + (v - x0) / (x1 - x0) * (width - left - pad)

    def sy(v):
        return height - bottom - (v - y0) / (y1 - y0) * (height - bottom - pad - 18)

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="11">',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    for d in range(x0, x1 + 1):
        out.append(f'<line x1="{sx(d):.1f}" y1="{sy(y0):.1f}" x2="{sx(d):.1f}" '
                   f'y2="{sy(y1):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{sx(d):.1f}" y="{sy(y0) + 14:.1f}" '
                   f'text-anchor="middle">{10 ** d:g}</text>')
    for d in range(y0, y1 + 1):
        out.append(f'<line x1="{sx(x0):.1f}" y1="{sy(d):.1f}" x2="{sx(x1):.1f}" '
                   f'y2="{sy(d):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 4}" y="{sy(d) + 4:.1f}" text-anchor="end">{10 ** d:g}</text>')
    out.append(f'<text x="{(left + width - pad) / 2:.0f}" y="{height - 6}" '
               f'text-anchor="middle">r, cells from the seed</text>')
    out.append(f'<text x="12" y="{(height - bottom) / 2:.0f}" text-anchor="middle" '
               f'transform="rotate(-90 12 {(height - bottom) / 2:.0f})">N(r)</text>')
    dimension, intercept = float(fit["dimension"]), float(fit["intercept"])
    ends = [math.log10(float(fit["from"])), math.log10(float(fit["to"]))]
    # The fitted line is in natural logarithms: ln N = intercept + D ln r.
    line = [(e, (intercept + dimension * e * math.log(10)) / math.log(10)) for e in ends]
    out.append(f'<line x1="{sx(line[0][0]):.1f}" y1="{sy(line[0][1]):.1f}" '
               f'x2="{sx(line[1][0]):.1f}" y2="{sy(line[1][1]):.1f}" stroke="#c00" '
               f'stroke-width="2"/>')
    for (x, y), (_, _, fitted) in zip(zip(lx, ly), points):
        fill = "#036" if fitted else "white"
        out.append(f'<circle cx="{sx(x):.1f}" cy="{sy(y):.1f}" r="3" fill="{fill}" '
                   f'stroke="#036"/>')
    out.append(f'<text x="{left}" y="14">{title}: D = {dimension:.2f} ± '
               f'{float(fit["uncertainty"]):.2f} (r {float(fit["from"]):.1f} to '
               f'{float(fit["to"]):.1f})</text>')
    out.append("</svg>")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
