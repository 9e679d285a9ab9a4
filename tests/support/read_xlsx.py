#!/usr/bin/python3
# Reads a workbook with openpyxl, a reader independent of GRIDLY, and prints what the tests
# compare, one fact a line, fields separated by tabs:
#   sheet   NAME
#   cell    ADDRESS  TYPE  VALUE  NUMBER_FORMAT  HORIZONTAL_ALIGNMENT  CACHED_TYPE  CACHED
#   column  LETTER   WIDTH  HIDDEN    (each column a line, also where a range of them shares one)
#   pane    TOP_LEFT_CELL_OF_FROZEN_PANE   (only when frozen)
#   view    ACTIVE_CELL  TOP_LEFT_CELL
#   name    NAME  VALUE
# It reads each workbook it is given in turn, after a line "file PATH".
# TYPE is openpyxl's data type (n number, d number in a date format, s string, f formula,
# e error, b boolean); for a
# formula VALUE is its text and CACHED the stored result. Numbers are written with repr(),
# the shortest text that reads back as the same double; text with its tabs, line ends and
# backslashes escaped.
import sys
import openpyxl
from openpyxl.utils import get_column_letter
from openpyxl.worksheet import _reader

# A number in a date or time format is kept as the number it is stored as (its type stays
# "d", which says that openpyxl takes the format for one of dates), so that it can be
# compared exactly: openpyxl would make it a datetime, to the microsecond.
_reader.from_excel = lambda value, *args, **kwargs: value


def text(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main(path):
    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    for sheet in book.worksheets:
        values = cached[sheet.title]
        print("sheet\t" + sheet.title)
        for row in sheet.iter_rows():
            for cell in row:
                # An empty cell counts when it carries a style (an empty label's alignment).
                if cell.value is None and not cell.has_style:
                    continue
                stored = values[cell.coordinate]
                print("\t".join(["cell", cell.coordinate, cell.data_type, text(cell.value),
                                 cell.number_format, cell.alignment.horizontal or "",
                                 stored.data_type, text(stored.value)]))
        for dimension in sheet.column_dimensions.values():
            if dimension.min is None:
                continue
            for index in range(dimension.min, dimension.max + 1):
                print("\t".join(["column", get_column_letter(index), repr(dimension.width),
                                  "1" if dimension.hidden else "0"]))
        view = sheet.sheet_view
        if view.pane is not None and view.pane.state == "frozen":
            print("pane\t" + (view.pane.topLeftCell or ""))
        # The selection of the pane that is active (the one below and right of frozen titles).
        pane = view.pane.activePane if view.pane is not None else None
        chosen = [s for s in view.selection if s.pane == pane] or view.selection
        active = chosen[0].activeCell if chosen else ""
        print("\t".join(["view", active or "", view.topLeftCell or ""]))
    for name in book.defined_names.definedName:
        print("\t".join(["name", name.name, name.attr_text]))


if __name__ == "__main__":
    for path in sys.argv[1:]:
        print("file\t" + path)
        main(path)
