"""The river: its course across the map from west to east near z = 0, the terrain row its
channel follows in every column, the crossings, and the channel cut into the sampled ground.

The channel is cut on the sample grid itself: in each column the middle row is the bed and
the rows either side are its walls, each more than a soldier's slope limit below the next, so
that every terrain triangle touching the channel is too steep to walk. Only the fords, where
the walls are shallow ramps, and the bridge deck lead across."""

import math

from terrain import CELL, HEIGHT_SCALE, ORIGIN, SAMPLES, smoothstep

WATER_LEVEL = 17.5            # metres; the water surface is level from edge to edge
FLOOR = 20.0                  # metres; the valley floor the channel is cut into
WALL_DEPTH = 8.0              # metres the rows beside the bed lie below the floor (46 degree walls)
BED_DEPTH = 16.0              # metres the bed row lies below the floor
FORD_DEPTHS = (0.6, 0.4)      # metres below the water: a ford's bed row and the rows beside it
WATER_ROWS = 2                # rows either side of the bed that the water surface spans
BRIDGE_X = 0.0
STRAIGHT_REACH = (220.0, 420.0)  # metres from the bridge: straight within the first, meandering past the second
MEANDERS = ((46.0, 980.0), (18.0, 430.0))  # (amplitude, wavelength) metres of the course's bends
FORDS = (("Ford_West", -560.0), ("Ford_East", 580.0))  # (name, x) metres
FORD_COLUMNS = 4              # columns of shallow channel per ford


def column_x(col):
    return ORIGIN[0] + col * CELL


def row_z(row):
    return ORIGIN[1] + row * CELL


def column_of(x):
    return int(round((x - ORIGIN[0]) / CELL))


class Crossing:
    """A ford: `name`, its middle (x, z) and how far its shallows reach along the river, metres."""

    def __init__(self, name, at, half_width):
        self.name, self.at, self.half_width = name, at, half_width


class River:
    """The course as one bed row per terrain column (`rows`), straight through the village and
    meandering beyond it, with the fords' columns held to one row."""

    def __init__(self, rng):
        phases = [rng.random() * 2 * math.pi for _ in MEANDERS]

        def meander(x):
            bends = sum(a * math.sin(2 * math.pi * x / w + p) for (a, w), p in zip(MEANDERS, phases))
            return bends * smoothstep(*STRAIGHT_REACH, abs(x - BRIDGE_X))

        self.rows = [int(round((meander(column_x(c)) - ORIGIN[1]) / CELL)) for c in range(SAMPLES)]
        fixed = set()
        for c in range(SAMPLES):
            if abs(column_x(c) - BRIDGE_X) < STRAIGHT_REACH[0]:
                fixed.add(c)
        self.ford_columns = set()
        self.fords = []
        for name, x in FORDS:
            first = column_of(x) - FORD_COLUMNS // 2 + 1
            cols = list(range(first, first + FORD_COLUMNS))
            row = self.rows[column_of(x)]
            for c in cols:
                self.rows[c] = row
                self.ford_columns.add(c)
                fixed.add(c)
            middle = (column_x(cols[0]) + column_x(cols[-1])) / 2
            self.fords.append(Crossing(name, (middle, row_z(row)), (cols[-1] - cols[0]) * CELL / 2 + CELL))
        self._join(fixed)
        self.bridge_z = row_z(self.rows[column_of(BRIDGE_X)])

    def _join(self, fixed):
        """Moves free columns so that the channel steps at most one row between neighbours."""
        for order in (range(1, SAMPLES), range(SAMPLES - 2, -1, -1)):
            for c in order:
                if c in fixed:
                    continue
                prev = self.rows[c - 1] if order.step == 1 else self.rows[c + 1]
                self.rows[c] = max(prev - 1, min(prev + 1, self.rows[c]))
        for c in range(SAMPLES - 1):
            if abs(self.rows[c + 1] - self.rows[c]) > 1:
                raise RuntimeError(f"the river jumps {self.rows[c + 1] - self.rows[c]} rows at x = {column_x(c):.0f}")

    def centre(self, x):
        """z of the channel's bed line at x, between the columns' bed rows."""
        g = min(max((x - ORIGIN[0]) / CELL, 0.0), SAMPLES - 1.0)
        c = min(int(g), SAMPLES - 2)
        t = g - c
        return row_z(self.rows[c]) + (row_z(self.rows[c + 1]) - row_z(self.rows[c])) * t

    def distance(self, x, z):
        """Metres across the river from its bed line to (x, z)."""
        return abs(z - self.centre(x))

    def is_ford(self, col):
        return col in self.ford_columns

    def carve(self, heights):
        """Cuts the channel into the sampled terrain: a deep bed between steep walls, or a
        shallow ford."""
        for col in range(SAMPLES):
            bed = self.rows[col]
            if self.is_ford(col):
                depths = {0: WATER_LEVEL - FORD_DEPTHS[0], 1: WATER_LEVEL - FORD_DEPTHS[1]}
            else:
                depths = {0: FLOOR - BED_DEPTH, 1: FLOOR - WALL_DEPTH}
            for offset in (-1, 0, 1):
                heights.samples[(bed + offset) * SAMPLES + col] = round(depths[abs(offset)] / HEIGHT_SCALE, 6)

    def water_cells(self):
        """(x0, x1, z0, z1) of the water surface over each column step: the channel's rows
        and one row more either side, whose edges lie under the banks."""
        out = []
        for col in range(SAMPLES - 1):
            lo = min(self.rows[col], self.rows[col + 1]) - WATER_ROWS
            hi = max(self.rows[col], self.rows[col + 1]) + WATER_ROWS
            out.append((column_x(col), column_x(col + 1), row_z(lo), row_z(hi)))
        return out
