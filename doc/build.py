#!/usr/bin/python3
"""Builds one book (the manual or the reference) as a PDF.

    doc/build.py BOOK_DIR --images DIR --data DIR --out FILE.pdf

BOOK_DIR holds title.txt (title, subtitle) and the chapters NN-*.md, taken
in the order of their names. In the chapters

    {{NAME:PATH|FORMAT}}  a figure of the data file DIR/NAME.json; PATH is a
                          dotted path (list items by number, or by name as
                          name=土木一式); FORMAT is n (whole number, grouped,
                          half away from zero), d1/d2 (decimals) or left out
    {{file:NAME}}         the text of DIR/NAME (command output)
    ![説明](NAME.png)     a picture of DIR/NAME.png (the images folder), with
                          its caption; a width may follow in the title:
                          ![説明](NAME.png "60%"), or a page of its own
                          turned sideways: ![説明](NAME.png "landscape")

A placeholder that names nothing stops the build: no figure is typed in.
"""
import argparse
import datetime
import decimal
import html
import json
import pathlib
import re
import sys

import markdown
from weasyprint import HTML

WEIGHTS = {"X1": 0.35, "X2": 0.1, "Y": 0.2, "Z": 0.2, "W": 0.15}


class BuildError(Exception):
    pass


def round_half_away(value, places=0):
    # The figures come as binary fractions (807.4999999999999): read them
    # at nine decimals first, as the program's own rounding does.
    d = decimal.Decimal(repr(float(value))).quantize(decimal.Decimal("1e-9"))
    return d.quantize(decimal.Decimal(1).scaleb(-places), rounding=decimal.ROUND_HALF_UP)


def with_p_terms(keishin):
    """Adds to every work type the weighted terms of P and their sum."""
    for wt in keishin.get("workTypes", []):
        scores = {"X1": wt["X1"], "X2": keishin["X2"], "Y": keishin["Y"]["Y"],
                  "Z": wt["Z"], "W": keishin["W"]}
        terms = {k: WEIGHTS[k] * v for k, v in scores.items()}
        wt["scores"] = scores
        wt["terms"] = terms
        wt["termSum"] = sum(terms.values())
        wt["Pshown"] = round_half_away(wt["P"])
        # The average of completed works X1 is read from: two or three years
        # as chosen on the 経審結果 tab (m1).
        three = keishin["choices"]["m1"] == 1
        years = [wt["year1"], wt["year2"]] + ([wt["year3"]] if three else [])
        wt["averageName"] = "3年平均" if three else "2年平均"
        wt["average"] = sum(years) / len(years)
    return keishin


def load_data(folder):
    data = {}
    for f in sorted(folder.glob("*.json")):
        doc = json.loads(f.read_text(encoding="utf-8"))
        if f.stem.startswith("keishin"):
            doc = with_p_terms(doc)
        data[f.stem] = doc
    return data


def lookup(doc, path, where):
    node = doc
    for part in path.split("."):
        if isinstance(node, list):
            if "=" in part:
                key, value = part.split("=", 1)
                found = [x for x in node if str(x.get(key)) == value]
                if not found:
                    raise BuildError(f"{where}: {part} がありません")
                node = found[0]
            else:
                node = node[int(part)]
        elif isinstance(node, dict) and part in node:
            node = node[part]
        else:
            raise BuildError(f"{where}: {part} がありません")
    return node


def format_value(value, fmt):
    if fmt == "n":
        return f"{round_half_away(value):,}"
    if fmt in ("d1", "d2", "d3"):
        return f"{round_half_away(value, int(fmt[1])):,}"
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    if isinstance(value, (decimal.Decimal, int, float, str)):
        return str(value)
    raise BuildError(f"{value!r} は数値ではありません")


def expand(text, data, data_dir, where):
    def one(m):
        src, rest = m.group(1), m.group(2)
        if src == "file":
            f = data_dir / rest
            if not f.is_file():
                raise BuildError(f"{where}: {rest} がありません")
            return f.read_text(encoding="utf-8").rstrip("\n")
        if src not in data:
            raise BuildError(f"{where}: データ {src} がありません")
        path, _, fmt = rest.partition("|")
        return format_value(lookup(data[src], path, f"{where} {src}"), fmt)

    return re.sub(r"\{\{([\w-]+):([^}]+)\}\}", one, text)


FIGURE = re.compile(r'<p><img alt="([^"]*)" src="([^"]+)"(?: title="([^"]*)")? ?/?></p>')


def figures(body, images):
    def one(m):
        alt, src, width = m.group(1), m.group(2), m.group(3)
        if not (images / src).is_file():
            raise BuildError(f"画像 {src} がありません")
        if width == "landscape":
            return (f'<figure class="landscape"><img src="{src}" alt="{alt}">'
                    f"<figcaption>{alt}</figcaption></figure>")
        style = f' style="width:{width}"' if width else ""
        return (f'<figure><img src="{src}" alt="{alt}"{style}>'
                f"<figcaption>{alt}</figcaption></figure>")

    return FIGURE.sub(one, body)


def number_headings(chapters):
    """Numbers h1 (chapters) and h2 (sections), gives them ids, and returns
    the body and the entries of the table of contents."""
    toc = []
    out = []
    for n, body in enumerate(chapters, start=1):
        sec = 0

        def one(m):
            nonlocal sec
            level, given, text = m.group(1), m.group(2), m.group(3)
            if level == "1":
                number, ident = f"{n}", f"c{n}"
            else:
                sec += 1
                number, ident = f"{n}.{sec}", f"c{n}-{sec}"
            # A heading written with {#name} keeps its name: the program
            # opens the manual there (F1, サポート窓口).
            ident = given or ident
            toc.append((int(level), ident, number, text))
            return (f'<h{level} id="{ident}"><span class="num">{number}</span> '
                    f"{text}</h{level}>")

        out.append('<section class="chapter">'
                   + re.sub(r'<h([12])(?: id="([^"]+)")?>(.*?)</h\1>', one, body)
                   + "</section>")
    return "\n".join(out), toc


def toc_html(toc):
    rows = []
    for level, ident, number, text in toc:
        label = re.sub(r"<[^>]+>", "", text)
        rows.append(f'<li class="l{level}"><a href="#{ident}">'
                    f'<span class="num">{number}</span> {label}</a></li>')
    return ('<nav class="toc"><h1 class="toc-title">目次</h1><ul>'
            + "".join(rows) + "</ul></nav>")


def build(book, images, data_dir, out, css, version):
    title, subtitle = (book / "title.txt").read_text(encoding="utf-8").splitlines()[:2]
    data = load_data(data_dir)
    chapters = []
    for md in sorted(book.glob("[0-9][0-9]-*.md")):
        text = expand(md.read_text(encoding="utf-8"), data, data_dir, md.name)
        body = markdown.markdown(text, extensions=["tables", "fenced_code", "attr_list"])
        chapters.append(figures(body, images))
    if not chapters:
        raise BuildError(f"{book} に章がありません")
    body, toc = number_headings(chapters)
    today = datetime.date.today()
    page = f"""<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>{html.escape(title)}</title></head>
<body>
<section class="title-page">
  <p class="product">Q-NORDE</p>
  <h1 class="book-title">{html.escape(title)}</h1>
  <p class="subtitle">{html.escape(subtitle)}</p>
  <p class="edition">バージョン {html.escape(version)}<br>{today.year}年{today.month}月{today.day}日</p>
</section>
{toc_html(toc)}
{body}
</body></html>"""
    HTML(string=page, base_url=str(images) + "/").write_pdf(
        out, stylesheets=[str(css)])


def main():
    p = argparse.ArgumentParser(description="Q-NORDE の説明書を PDF にします")
    p.add_argument("book", type=pathlib.Path)
    p.add_argument("--images", type=pathlib.Path, required=True)
    p.add_argument("--data", type=pathlib.Path, required=True)
    p.add_argument("--out", type=pathlib.Path, required=True)
    p.add_argument("--version", default="")
    a = p.parse_args()
    css = pathlib.Path(__file__).resolve().parent / "style.css"
    try:
        build(a.book, a.images.resolve(), a.data.resolve(), a.out, css, a.version)
    except BuildError as e:
        print(f"doc/build.py: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
