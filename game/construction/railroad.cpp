/*
 * Keeps a railroad in two forms: a grid of cells that may hold tiles, and one line of points from
 * which a place along the track is read. Rails and obstacles are entered by world position;
 * UpdateBindings then links cells whose tiles touch, and BuildRailroad follows those links to fill
 * the points, so the calls need that order. BuildIn extends the track later: it links a new cell
 * to the last one, picks tiles that fit the connections of both and relays the tail of the points.
 * Both end by recomputing the segment lengths and the cells open for building.
 */
#include "game/construction/railroad.h"

#include <algorithm>
#include <cmath>

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "platform/assets/instantiate.h"

namespace quarrow {

using moxwork::core::MoxEngine;
using moxwork::utils::A;

namespace {
// Within aTolerance on every axis (a hair more, so that ends authored exactly that far apart count).
bool Same(const platform::Vector3& aA, const platform::Vector3& aB, float aTolerance) {
    aTolerance += 1e-5f;
    return std::fabs(aA.x - aB.x) <= aTolerance && std::fabs(aA.y - aB.y) <= aTolerance &&
           std::fabs(aA.z - aB.z) <= aTolerance;
}
float Distance(const platform::Vector3& aA, const platform::Vector3& aB) {
    const platform::Vector3 d = aA - aB;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
const char* Bool(bool aValue) {
    return aValue ? "True" : "False";
}
}  // namespace

std::string Railroad::BoolMask::ToString() const {
    return std::string("top:") + Bool(top) + ", right:" + Bool(right) + ", bottom:" + Bool(bottom) +
           ", left:" + Bool(left);
}

void Railroad::Awake() {
    BuildGrid();
}

// Drops everything entered so far, rails, obstacles and finish marks included, so they must be
// added again afterwards. A negative size gives an empty grid, on which every index lookup returns
// null.
void Railroad::BuildGrid() {
    _cells.assign(static_cast<size_t>(std::max(0, cols) * std::max(0, rows)), Cell{});
    _points.clear();
    _length = 0.0f;
    _lastCellIndex = -1;
    _cellsAvailForBuild = {-1, -1, -1, -1};
}

// Columns run along z and rows along x: with a cellSize of 2, x = 5 and z = 3 give row 2, column
// 1. Positions outside the grid are clamped to the border cell, so callers get a cell there too,
// not a failure.
Railroad::CellPosition Railroad::GetCellByPosition(const platform::Vector3& aPosition) const {
    const int col = static_cast<int>(std::floor(aPosition.z / cellSize));
    const int row = static_cast<int>(std::floor(aPosition.x / cellSize));
    return {std::clamp(col, 0, std::max(0, cols - 1)), std::clamp(row, 0, std::max(0, rows - 1))};
}

int Railroad::GetCellIndexByPosition(const platform::Vector3& aPosition) const {
    const CellPosition c = GetCellByPosition(aPosition);
    return GetCellIndex(c.col, c.row);
}

Railroad::Cell* Railroad::GetCellByIndex(int aIndex) {
    return aIndex >= 0 && aIndex < static_cast<int>(_cells.size()) ? &_cells[static_cast<size_t>(aIndex)]
                                                                   : nullptr;
}

const Railroad::Cell* Railroad::GetCellByIndex(int aIndex) const {
    return aIndex >= 0 && aIndex < static_cast<int>(_cells.size()) ? &_cells[static_cast<size_t>(aIndex)]
                                                                   : nullptr;
}

// The corner of the cell with the lowest x and z, not its middle: with a cellSize of 2, column 1
// and row 2 give (4, 0, 2), and CellCentre gives (5, 0, 3).
platform::Vector3 Railroad::GetPositionByCell(int aCol, int aRow) const {
    return {cellSize * static_cast<float>(aRow), 0.0f, cellSize * static_cast<float>(aCol)};
}

platform::Vector3 Railroad::CellCentre(int aIndex) const {
    const CellPosition c = PositionOf(aIndex);
    return GetPositionByCell(c.col, c.row) + platform::Vector3(cellSize / 2.0f, 0.0f, cellSize / 2.0f);
}

// A cell holds one rail: a second one at the same place takes over the cell. The rail must already
// stand where it belongs, as only its current position is read.
void Railroad::AddRail(Rail* aRail) {
    if (!aRail) return;
    if (Cell* cell = GetCellByIndex(GetCellIndexByPosition(aRail->Position()))) {
        cell->hasRail = true;
        cell->rail = aRail;
    }
}

void Railroad::AddStaticObstacle(const platform::Vector3& aPosition) {
    if (Cell* cell = GetCellByIndex(GetCellIndexByPosition(aPosition))) cell->hasStaticObstacle = true;
}

void Railroad::AddObstacle(const platform::Vector3& aPosition) {
    if (Cell* cell = GetCellByIndex(GetCellIndexByPosition(aPosition))) ++cell->obstacleCount;
}

// The count never drops below zero. IsCellCleared is raised whenever the cell ends up empty and is
// not lowered here.
void Railroad::RemoveObstacle(const platform::Vector3& aPosition) {
    Cell* cell = GetCellByIndex(GetCellIndexByPosition(aPosition));
    if (!cell) return;
    if (cell->obstacleCount > 0) --cell->obstacleCount;
    if (cell->obstacleCount == 0) IsCellCleared = true;
}

bool Railroad::HasObstacle(const platform::Vector3& aPosition) const {
    const Cell* cell = GetCellByIndex(GetCellIndexByPosition(aPosition));
    return cell && cell->obstacleCount > 0;
}

void Railroad::MarkFinishCell(const platform::Vector3& aPosition) {
    if (Cell* cell = GetCellByIndex(GetCellIndexByPosition(aPosition))) cell->isFinish = true;
}

// Records the link on both sides, because MaskOf reads the other cell's list while WalkFrom reads
// its own. New links go to the back and duplicates are dropped, so the front stays the oldest one,
// which BuildIn relies on.
void Railroad::Link(Cell& aA, int aAIndex, Cell& aB, int aBIndex) {
    if (std::find(aA.neighbors.begin(), aA.neighbors.end(), aBIndex) == aA.neighbors.end())
        aA.neighbors.push_back(aBIndex);
    if (std::find(aB.neighbors.begin(), aB.neighbors.end(), aAIndex) == aB.neighbors.end())
        aB.neighbors.push_back(aAIndex);
}

// Links cells that lie side by side and whose tiles share an end, in whichever direction each tile
// was authored. Old links are cleared first, so it can be run again after rails change. Each pair
// is met from both sides; Link keeps that from doubling the entries.
void Railroad::UpdateBindings() {
    for (Cell& c : _cells)
        c.neighbors.clear();
    const int count = static_cast<int>(_cells.size());
    for (int i = 0; i < count; ++i) {
        Cell& cell = _cells[static_cast<size_t>(i)];
        const Rail* rail = cell.rail.Get();
        if (!cell.hasRail || !rail) continue;
        const CellPosition p = PositionOf(i);
        // Tested by flat index: an index outside the grid is skipped.
        const int around[4] = {GetCellIndex(p.col, p.row + 1), GetCellIndex(p.col + 1, p.row),
                               GetCellIndex(p.col, p.row - 1), GetCellIndex(p.col - 1, p.row)};
        for (int n : around) {
            if (n < 0 || n >= count) continue;
            Cell& other = _cells[static_cast<size_t>(n)];
            const Rail* otherRail = other.rail.Get();
            if (!other.hasRail || !otherRail) continue;
            const platform::Vector3 ends[2] = {rail->First(), rail->Last()};
            const platform::Vector3 otherEnds[2] = {otherRail->First(), otherRail->Last()};
            bool joined = false;
            for (const auto& a : ends) {
                for (const auto& b : otherEnds)
                    joined = joined || Same(a, b, kSamePoint);
            }
            if (joined) Link(cell, i, other, n);
        }
    }
}

// Skips a point that coincides with the end of the track, so a joint is stored once and leaves no
// zero-length segment: two tiles of 3 points sharing an end add 5 points, not 6.
void Railroad::Append(const Rail& aRail, bool aReverse) {
    const int count = aRail.Count();
    for (int k = 0; k < count; ++k) {
        const platform::Vector3 p = aRail.Item(aReverse ? count - 1 - k : k);
        if (!_points.empty() && Same(_points.back().position, p, kSamePoint)) continue;
        _points.push_back({p, 0.0f, 0.0f});
    }
}

// Extends the points tile by tile from aCell, whose own points must already be at the end of the
// track. A neighbour that starts at the end is laid forwards; only if there is none is one that
// finishes there laid backwards. It stops where no neighbour joins, and kMaxSteps ends the walk on
// a closed loop.
void Railroad::WalkFrom(int aCell) {
    int current = aCell;
    for (int step = 0; step < kMaxSteps && !_points.empty(); ++step) {
        const Cell* cell = GetCellByIndex(current);
        if (!cell) return;
        const platform::Vector3 end = _points.back().position;
        int next = -1;
        bool reverse = false;
        for (int n : cell->neighbors) {
            const Cell* other = GetCellByIndex(n);
            if (other && other->rail && Distance(other->rail->First(), end) <= kJoinDistance) {
                next = n;
                break;
            }
        }
        if (next < 0) {
            for (int n : cell->neighbors) {
                const Cell* other = GetCellByIndex(n);
                if (other && other->rail && Distance(other->rail->Last(), end) <= kJoinDistance) {
                    next = n;
                    reverse = true;
                    break;
                }
            }
        }
        if (next < 0) return;
        Append(*GetCellByIndex(next)->rail, reverse);
        current = next;
    }
}

// Each point stores the length of the segment it starts and its heading in degrees, measured from
// +z towards +x: a step of (0, 0, 1) gives 0 and one of (1, 0, 0) gives 90. The last point starts
// no segment and is left alone.
void Railroad::UpdateLengths() {
    _length = 0.0f;
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        Point& p = _points[i];
        const platform::Vector3 d = _points[i + 1].position - p.position;
        p.distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        p.angle = std::atan2(d.x, d.z) * 57.29577951308232f;
        _length += p.distance;
    }
}

// The four slots keep a fixed order (row - 1, column + 1, row + 1, column - 1), and GetAvailCell's
// index refers to it. A side that is off the grid, has a rail or has a static obstacle becomes -1.
// Counted obstacles do not close a cell; GetAvailCell reports their number instead.
void Railroad::UpdateBuildable() {
    if (_lastCellIndex < 0) return;
    const CellPosition p = PositionOf(_lastCellIndex);
    const CellPosition around[4] = {
        {p.col, p.row - 1}, {p.col + 1, p.row}, {p.col, p.row + 1}, {p.col - 1, p.row}};
    for (int i = 0; i < 4; ++i) {
        const CellPosition c = around[i];
        int index = -1;
        if (Inside(c.col, c.row)) {
            const Cell& cell = _cells[static_cast<size_t>(GetCellIndex(c.col, c.row))];
            if (!cell.hasRail && !cell.hasStaticObstacle) index = GetCellIndex(c.col, c.row);
        }
        _cellsAvailForBuild[static_cast<size_t>(i)] = index;
    }
}

// The track starts at the rail with the lowest z and its end cell is the lastTile rail with the
// highest z; on a tie the lower cell index wins. The walk depends on links made beforehand by
// UpdateBindings.
void Railroad::BuildRailroad() {
    _points.clear();
    int first = -1;
    float lowest = 9999.0f;
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
        const Cell& c = _cells[static_cast<size_t>(i)];
        if (c.hasRail && c.rail && c.rail->Position().z < lowest) {
            lowest = c.rail->Position().z;
            first = i;
        }
    }
    if (first < 0) {
        A::Warning("Can't find the first rail on the scene!", kSender, this);
        return;
    }
    // Laid backwards, so the first tile's First() becomes the open end that the walk continues
    // from.
    Append(*_cells[static_cast<size_t>(first)].rail, true);
    WalkFrom(first);
    UpdateLengths();
    _lastCellIndex = -1;
    float highest = -9999.0f;
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
        const Cell& c = _cells[static_cast<size_t>(i)];
        if (c.hasRail && c.rail && c.rail->lastTile && c.rail->Position().z > highest) {
            highest = c.rail->Position().z;
            _lastCellIndex = i;
        }
    }
    UpdateBuildable();
}

bool Railroad::IsCanBuildIn(const platform::Vector3& aPosition) const {
    const int index = GetCellIndexByPosition(aPosition);
    return std::find(_cellsAvailForBuild.begin(), _cellsAvailForBuild.end(), index) !=
           _cellsAvailForBuild.end();
}

Railroad::AvailableCell Railroad::GetAvailCell(int aIndex) const {
    if (aIndex < 0 || aIndex >= 4) return {};
    const int cell = _cellsAvailForBuild[static_cast<size_t>(aIndex)];
    if (cell < 0) return {};
    return {cell, _cells[static_cast<size_t>(cell)].obstacleCount, CellCentre(cell)};
}

// Finds the segment that contains aLength and blends its heading into the next point's. If the
// first segment is 2 long with heading 0 and the next point has 90, length 1 gives the middle of
// the segment and an angle of 45. A length exactly on a joint belongs to the earlier segment.
// Outside the track, or with fewer than two points, the result is a zero position and angle.
void Railroad::GetOrientation(float aLength, platform::Vector3& aPosition, float& aAngle) const {
    aPosition = platform::Vector3(0.0f);
    aAngle = 0.0f;
    float a = 0.0f;
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        const Point& p = _points[i];
        const float b = a + p.distance;
        if (a <= aLength && aLength <= b) {
            const float along = aLength - a;
            const float radians = p.angle / 57.29577951308232f;
            aPosition = {p.position.x + along * std::sin(radians), p.position.y,
                         p.position.z + along * std::cos(radians)};
            const float k = p.distance > 0.0f ? along / p.distance : 0.0f;
            aAngle = p.angle + (_points[i + 1].angle - p.angle) * k;
            return;
        }
        a = b;
    }
}

// Asks whether each side lists this cell rather than reading the cell's own links, so Link has to
// run before it. Sides off the grid count as unconnected.
Railroad::BoolMask Railroad::MaskOf(int aCell) const {
    const CellPosition p = PositionOf(aCell);
    auto lists = [&](int aCol, int aRow) {
        if (!Inside(aCol, aRow)) return false;
        const Cell& side = _cells[static_cast<size_t>(GetCellIndex(aCol, aRow))];
        return std::find(side.neighbors.begin(), side.neighbors.end(), aCell) != side.neighbors.end();
    };
    return {lists(p.col, p.row - 1), lists(p.col + 1, p.row), lists(p.col, p.row + 1),
            lists(p.col - 1, p.row)};
}

const Railroad::TileTemplate* Railroad::FindTemplate(const BoolMask& aMask) const {
    for (const TileTemplate& t : templates) {
        if (t.Mask() == aMask) return &t;
    }
    return nullptr;
}

// The old tile leaves the engine and is switched off, not destroyed. The cell's links and hasRail
// are kept, so a replacement tile takes over the same connections.
void Railroad::RemoveTile(Cell& aCell) {
    if (Rail* old = aCell.rail.Get()) {
        if (auto* entity = old->GetComponent<moxwork::core::MoxEntity>(); entity && entity->IsAddedToEngine())
            MoxEngine::RemoveEntity(entity);
        old->gameObject()->SetActive(false);
    }
    aCell.rail = nullptr;
}

// The copy becomes a sibling of the railroad and is placed before its entity is added, so code
// that reacts to the addition finds it in its cell. Returns null when no copy is made or the copy
// has no Rail.
Rail* Railroad::MakeTile(int aCell, const TileTemplate& aTemplate) {
    platform::Transform* parent = transform()->parent();
    platform::GameObject* copy = platform::Instantiate(aTemplate.template_, parent);
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(CellCentre(aCell),
                                              platform::EulerToRotation(aTemplate.rotation));
    if (auto* entity = copy->GetComponent<moxwork::core::MoxEntity>()) MoxEngine::AddEntity(entity);
    Rail* rail = copy->GetComponent<Rail>();
    Cell& cell = _cells[static_cast<size_t>(aCell)];
    cell.rail = rail;
    if (rail) rail->BuildAnimation();
    return rail;
}

// Makes the cell the new end of the track. Without aForce it accepts only the cells
// UpdateBuildable left open. The order matters: the link comes before the masks, the old end's
// points go before its tile is replaced, and the points are walked again only once both new tiles
// stand.
void Railroad::BuildIn(const platform::Vector3& aPosition, bool aForce) {
    const int index = GetCellIndexByPosition(aPosition);
    if (!aForce && !IsCanBuildIn(aPosition)) return;
    Cell* cell = GetCellByIndex(index);
    if (!cell) return;
    if (cell->rail) {
        RemoveTile(*cell);
        cell->neighbors.clear();
    }
    if (cell->isFinish) FinalCellIsBusy = true;
    cell->hasRail = true;

    int beforeLast = -1;
    if (Cell* last = GetCellByIndex(_lastCellIndex)) {
        Link(*cell, index, *last, _lastCellIndex);
        // The oldest link of the old end leads back along the track; if the only link is the one
        // just made, there is no tile before it.
        beforeLast = last->neighbors.empty() ? -1 : last->neighbors.front();
        if (beforeLast == index) beforeLast = -1;

        // The last tile is replaced by the one that matches its new connections, and its points leave the
        // end of the track.
        const BoolMask mask = MaskOf(_lastCellIndex);
        if (Rail* old = last->rail.Get()) {
            // One point fewer than the tile has, because its joint with the tile before must stay:
            // a 3-point tile gives up at most 2. Points that are not the old tile's end the
            // removal early.
            const int trailing = std::min(old->Count() - 1, kMaxSteps);
            for (int k = 0; k < trailing && !_points.empty(); ++k) {
                bool ours = false;
                for (int j = 0; j < old->Count() && !ours; ++j)
                    ours = Same(_points.back().position, old->Item(j), kSamePoint);
                if (!ours) break;
                _points.pop_back();
            }
        }
        RemoveTile(*last);
        if (const TileTemplate* t = FindTemplate(mask)) {
            MakeTile(_lastCellIndex, *t);
        } else {
            A::Warning("Update: Can't find the tile! " + mask.ToString() + ".", kSender, this);
        }
    }

    const BoolMask mask = MaskOf(index);
    Rail* made = nullptr;
    if (const TileTemplate* t = FindTemplate(mask)) {
        made = MakeTile(index, *t);
    } else {
        A::Warning("Create: Can't find the tile! " + mask.ToString() + ".", kSender, this);
    }

    if (beforeLast >= 0) {
        // Starts one tile before the old end, since that end was replaced: the walk appends its
        // new points and then those of the tile just made.
        WalkFrom(beforeLast);
    } else if (_points.empty() && made) {
        // The first tile of an empty track is the track, as BuildRailroad starts it.
        Append(*made, true);
    }
    _lastCellIndex = index;
    UpdateLengths();
    UpdateBuildable();

    // A wild tile next to the new end joins at once.
    const CellPosition p = PositionOf(index);
    const CellPosition around[4] = {
        {p.col, p.row - 1}, {p.col + 1, p.row}, {p.col, p.row + 1}, {p.col - 1, p.row}};
    for (const CellPosition& c : around) {
        if (!Inside(c.col, c.row)) continue;
        const Cell& side = _cells[static_cast<size_t>(GetCellIndex(c.col, c.row))];
        if (side.rail && side.rail->wildTile && _wildDepth < kMaxSteps) {
            ++_wildDepth;
            // Forced, because a cell that already has a rail is not open for building. The nested
            // call replaces the wild tile, makes its cell the end and looks for further wild tiles
            // itself, so this loop stops after one. _wildDepth limits the nesting to kMaxSteps.
            BuildIn(GetPositionByCell(c.col, c.row), true);
            --_wildDepth;
            return;
        }
    }
}

}  // namespace quarrow
