"""The field pattern: a jittered grid of fields, the roads along some of its lines, which
cells are open ground (village, bases) or woods, and the hedgerow lines with their gates."""


import geom

CELLS = 12                 # fields per side of the grid
STEP = 160.0               # metres between grid lines before jitter
HALF_SPAN = CELLS * STEP / 2  # the grid covers -960..960 on both axes
NODE_JITTER = 30.0         # metres a field corner may move
ROAD_NODE_JITTER = 10.0    # metres a road node may move across its road
MAIN_ROAD_WIDTH = 6.0
LANE_WIDTH = 4.0
HEDGE_WIDTH = 3.0          # metres, the bank and its bushes
ROAD_HEDGE_GAP = 2.0       # metres of verge between a road's edge and its hedge
ROAD_NODE_TRIM = 6.0       # metres a roadside hedge stops short of a road node (a field entrance)
JUNCTION_CLEARANCE = 6.0   # metres kept free beside a road where a field hedge meets it
GATE_WIDTH = 8.0           # wide enough for a tank
GATE_CHANCE = 0.7
MIN_GATED_LENGTH = 40.0    # shorter hedges get no gate of their own

CENTRE = (6, 6)
# (width, grid nodes along the road)
ROADS = (
    (MAIN_ROAD_WIDTH, [(6, j) for j in range(0, CELLS + 1)]),
    (MAIN_ROAD_WIDTH, [(i, 6) for i in range(0, CELLS + 1)]),
    (LANE_WIDTH, [(3, j) for j in range(6, CELLS + 1)]),
    (LANE_WIDTH, [(9, j) for j in range(0, 7)]),
    (LANE_WIDTH, [(i, 9) for i in range(6, 11)]),
    (LANE_WIDTH, [(i, 3) for i in range(2, 7)]),
)
VILLAGE_CELLS = {(5, 5), (6, 5), (5, 6), (6, 6)}
US_BASE_CELLS = {(5, 0), (6, 0), (5, 1), (6, 1)}
RU_BASE_CELLS = {(5, 10), (6, 10), (5, 11), (6, 11)}
WOOD_CELLS = {(11, 7), (0, 4)}
POINT_A_CELL = (3, 6)          # the fields that hold the free capture points west and east
POINT_C_CELL = (8, 5)          # of the village; they stay whole
POINT_CELLS = {POINT_A_CELL, POINT_C_CELL}
SPLIT_CHANCE = 0.55            # share of the other fields split in two by a hedge across
SPLIT_RANGE = (0.35, 0.65)     # where along its edges a split runs
CROPS = ("pasture", "pasture", "pasture", "pasture", "meadow", "wheat", "barley", "ploughed", "ploughed")


def uniform(rng, lo, hi):
    return lo + (hi - lo) * rng.random()


def edge_key(a, b):
    return (a, b) if a < b else (b, a)


class Cell:
    """One square of the grid; a field cell may be split into two fields."""

    def __init__(self, ij, corners, kind):
        self.ij = ij
        self.corners = corners
        self.kind = kind  # "field", "village", "base", "wood"
        self.centroid = geom.polygon_centroid(corners)
        self.parts = [(corners, "pasture")]  # (outline, crop) of each field in the cell
        self.cut = None  # for a split cell: ((grid edge, point), (grid edge, point)) of the cut

    @property
    def open(self):
        return self.kind in ("village", "base")


class HedgeLine:
    """A straight hedgerow from `a` to `b` with openings as (start, end) metres along it."""

    def __init__(self, a, b, gates=(), on_road=False):
        self.a, self.b = a, b
        self.gates = list(gates)
        self.on_road = on_road
        self.cells = (None, None)  # the grid cells on its two sides, for edge hedges

    @property
    def length(self):
        return geom.distance(self.a, self.b)

    def pieces(self):
        """The hedged stretches between the gates, as (start, end) points."""
        cuts, start = [], 0.0
        for g0, g1 in sorted(self.gates):
            if g0 > start:
                cuts.append((start, g0))
            start = max(start, g1)
        if start < self.length:
            cuts.append((start, self.length))
        d = geom.normalised(geom.sub(self.b, self.a))
        return [(geom.add(self.a, geom.scale(d, s)), geom.add(self.a, geom.scale(d, e))) for s, e in cuts if e - s > 1.0]


class Fields:
    def __init__(self, rng):
        self.road_edges = {}
        self.road_nodes = {}
        for width, nodes in ROADS:
            for a, b in zip(nodes, nodes[1:]):
                self.road_edges[edge_key(a, b)] = width
            for n in nodes:
                self.road_nodes[n] = max(self.road_nodes.get(n, 0.0), width)
        self.nodes = self._place_nodes(rng)
        self.cells = self._make_cells(rng)
        self.roads = [(width, [self.nodes[n] for n in nodes]) for width, nodes in ROADS]
        self.hedges = self._make_hedges(rng)

    # Grid -------------------------------------------------------------------------------

    def _road_axes(self, n):
        """Which axes the roads through node n run along: 'x' for east-west, 'z' for north-south."""
        axes = set()
        for (a, b) in self.road_edges:
            if n in (a, b):
                axes.add("x" if a[1] == b[1] else "z")
        return axes

    def _place_nodes(self, rng):
        nodes = {}
        for j in range(CELLS + 1):
            for i in range(CELLS + 1):
                jx = uniform(rng, -NODE_JITTER, NODE_JITTER)
                jz = uniform(rng, -NODE_JITTER, NODE_JITTER)
                axes = self._road_axes((i, j))
                if "z" in axes:  # a north-south road only wanders a little sideways
                    jx *= ROAD_NODE_JITTER / NODE_JITTER
                if "x" in axes:
                    jz *= ROAD_NODE_JITTER / NODE_JITTER
                if i in (0, CELLS) or (i, j) == CENTRE:
                    jx = 0.0
                if j in (0, CELLS) or (i, j) == CENTRE:
                    jz = 0.0
                nodes[(i, j)] = (-HALF_SPAN + i * STEP + jx, -HALF_SPAN + j * STEP + jz)
        return nodes

    def _make_cells(self, rng):
        cells = {}
        for j in range(CELLS):
            for i in range(CELLS):
                ij = (i, j)
                kind = "field"
                if ij in VILLAGE_CELLS:
                    kind = "village"
                elif ij in US_BASE_CELLS or ij in RU_BASE_CELLS:
                    kind = "base"
                elif ij in WOOD_CELLS:
                    kind = "wood"
                n = self.nodes
                cell = Cell(ij, [n[(i, j)], n[(i + 1, j)], n[(i + 1, j + 1)], n[(i, j + 1)]], kind)
                if kind == "field":
                    cell.parts = [(cell.corners, self._crop(rng))]
                    if ij not in POINT_CELLS and rng.random() < SPLIT_CHANCE:
                        self._split(cell, rng)
                cells[ij] = cell
        return cells

    @staticmethod
    def _crop(rng):
        return CROPS[int(rng.random() * len(CROPS))]

    def _split(self, cell, rng):
        """Cuts the cell in two across its longer direction; the cut ends on two opposite
        edges, given as (grid edge, point) so that the hedge can stop at a roadside hedge."""
        c0, c1, c2, c3 = cell.corners
        i, j = cell.ij
        wide = geom.distance(c0, c1) + geom.distance(c3, c2) > geom.distance(c1, c2) + geom.distance(c0, c3)
        t, u = uniform(rng, *SPLIT_RANGE), uniform(rng, *SPLIT_RANGE)
        if wide:  # cut from the south edge to the north edge
            p, q = geom.lerp(c0, c1, t), geom.lerp(c3, c2, u)
            cell.parts = [([c0, p, q, c3], cell.parts[0][1]), ([p, c1, c2, q], self._crop(rng))]
            cell.cut = ((edge_key((i, j), (i + 1, j)), p), (edge_key((i, j + 1), (i + 1, j + 1)), q))
        else:     # cut from the west edge to the east edge
            p, q = geom.lerp(c0, c3, t), geom.lerp(c1, c2, u)
            cell.parts = [([c0, c1, q, p], cell.parts[0][1]), ([p, q, c2, c3], self._crop(rng))]
            cell.cut = ((edge_key((i, j), (i, j + 1)), p), (edge_key((i + 1, j), (i + 1, j + 1)), q))

    def edges(self):
        """Every grid edge with the cells on its two sides (None outside the grid)."""
        for j in range(CELLS + 1):
            for i in range(CELLS):
                yield (i, j), (i + 1, j), self.cells.get((i, j - 1)), self.cells.get((i, j))
        for i in range(CELLS + 1):
            for j in range(CELLS):
                yield (i, j), (i, j + 1), self.cells.get((i - 1, j)), self.cells.get((i, j))

    # Hedgerows --------------------------------------------------------------------------

    def _field_end_trim(self, n):
        """How far a field hedge stops short of node n: clear of any road there, else it runs
        half a hedge past the corner so that corners close."""
        if n in self.road_nodes:
            return self.road_nodes[n] / 2 + JUNCTION_CLEARANCE
        return -HEDGE_WIDTH / 2

    def _trimmed(self, a, b, trim_a, trim_b):
        pa, pb = self.nodes[a], self.nodes[b]
        d = geom.normalised(geom.sub(pb, pa))
        return geom.add(pa, geom.scale(d, trim_a)), geom.sub(pb, geom.scale(d, trim_b))

    def _make_hedges(self, rng):
        hedges = []
        gated_cells = {}
        for a, b, left, right in self.edges():
            key = edge_key(a, b)
            if key in self.road_edges:
                width = self.road_edges[key]
                pa, pb = self._trimmed(a, b, ROAD_NODE_TRIM, ROAD_NODE_TRIM)
                side = geom.right_of(geom.normalised(geom.sub(pb, pa)))
                offset = width / 2 + ROAD_HEDGE_GAP + HEDGE_WIDTH / 2
                for cell in (left, right):
                    if cell is None or cell.open:
                        continue
                    # Each field gets a roadside hedge on its own side of the road.
                    toward = geom.sub(cell.centroid, geom.lerp(pa, pb, 0.5))
                    s = 1.0 if toward[0] * side[0] + toward[1] * side[1] > 0 else -1.0
                    shift = geom.scale(side, s * offset)
                    hedges.append(HedgeLine(geom.add(pa, shift), geom.add(pb, shift), on_road=True))
                continue
            if left is not None and right is not None and left.open and right.open:
                continue
            pa, pb = self._trimmed(a, b, self._field_end_trim(a), self._field_end_trim(b))
            line = HedgeLine(pa, pb)
            boundary = left is None or right is None
            if not boundary and line.length >= MIN_GATED_LENGTH and rng.random() < GATE_CHANCE:
                self._add_gate(line, rng)
                gated_cells.setdefault(left.ij, []).append(right.ij)
                gated_cells.setdefault(right.ij, []).append(left.ij)
            line.cells = (left, right)
            hedges.append(line)
        for ij in sorted(self.cells):
            if self.cells[ij].cut is not None:
                hedges.append(self._cut_hedge(self.cells[ij].cut, rng))
        self._connect(hedges, gated_cells, rng)
        return hedges

    def _cut_hedge(self, cut, rng):
        """The hedge between the two fields of a split cell, always with a gate: it reaches
        into the hedges it meets, or stops at the roadside hedge of a road edge."""
        (edge_p, p), (edge_q, q) = cut
        d = geom.normalised(geom.sub(q, p))

        def reach(edge):
            if edge in self.road_edges:
                return self.road_edges[edge] / 2 + ROAD_HEDGE_GAP + HEDGE_WIDTH / 2
            return -HEDGE_WIDTH / 2

        line = HedgeLine(geom.add(p, geom.scale(d, reach(edge_p))), geom.sub(q, geom.scale(d, reach(edge_q))))
        self._add_gate(line, rng)
        return line

    @staticmethod
    def _add_gate(line, rng):
        centre = uniform(rng, 0.3, 0.7) * line.length
        line.gates.append((centre - GATE_WIDTH / 2, centre + GATE_WIDTH / 2))

    def _touches_road(self, cell):
        i, j = cell.ij
        corners = [(i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)]
        return any(c in self.road_nodes for c in corners)

    def _connect(self, hedges, gated, rng):
        """Adds gates until every cell can be walked to from the roads."""
        parent = {ij: ij for ij in self.cells}
        parent["road"] = "road"

        def root(x):
            while parent[x] != x:
                parent[x] = parent[parent[x]]
                x = parent[x]
            return x

        def join(x, y):
            parent[root(x)] = root(y)

        for ij, cell in self.cells.items():
            if self._touches_road(cell):
                join(ij, "road")
            for other in gated.get(ij, []):
                join(ij, other)
        for a, b, left, right in self.edges():
            if left is not None and right is not None and left.open and right.open:
                join(left.ij, right.ij)
        closed = [h for h in hedges if not h.on_road and not h.gates and None not in h.cells
                  and h.length >= MIN_GATED_LENGTH]
        changed = True
        while changed:
            changed = False
            for h in closed:
                left, right = h.cells
                if h.gates or root(left.ij) == root(right.ij):
                    continue
                if root(left.ij) == root("road") or root(right.ij) == root("road"):
                    self._add_gate(h, rng)
                    join(left.ij, right.ij)
                    changed = True
        stranded = [ij for ij in self.cells if root(ij) != root("road")]
        if stranded:
            raise RuntimeError(f"fields cannot be reached from the roads: {stranded}")
