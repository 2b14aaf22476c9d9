#pragma once
// Railroad: a square grid over the level on which rail tiles join one cell at a time, each new tile next
// to the last one. It keeps the track as a polyline of points and tells where along the track a distance
// lies and at what heading.
//
// Grid: a world position (x, z) lies in the cell col = floor(z / cellSize), row = floor(x / cellSize),
// both clamped to the grid; the flat index is col + row * cols. A cell's centre is (cellSize * row +
// cellSize / 2, 0, cellSize * col + cellSize / 2), its corner (cellSize * row, 0, cellSize * col).
//
// No system of the game builds track; the level calls the operations (AddRail, UpdateBindings,
// BuildRailroad, BuildIn, the obstacle and finish marks).

#include <array>
#include <string>
#include <vector>

#include "framework/core/mox_node.h"
#include "game/construction/rail.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"

namespace quarrow {

class Railroad : public platform::Component {
    QUARROW_TYPE(Railroad, platform::Component)
public:
    static constexpr const char* kSender = "[Railroad]";
    // Two track points closer than this on every axis are the same point.
    static constexpr float kSamePoint = 0.05f;
    // A neighbour's tile joins the track when its end lies this close to the track's end.
    static constexpr float kJoinDistance = 0.1f;
    static constexpr int kMaxSteps = 101;

    struct BoolMask {
        bool top = false;
        bool right = false;
        bool bottom = false;
        bool left = false;
        bool operator==(const BoolMask&) const = default;
        // "top:{0}, right:{1}, bottom:{2}, left:{3}".
        std::string ToString() const;
    };
    struct TileTemplate {
        std::string name;
        platform::Template template_;
        // Euler degrees.
        platform::Vector3 rotation{0.0f};
        bool top = false;
        bool right = false;
        bool bottom = false;
        bool left = false;
        static void DeclareFields(platform::Fields<TileTemplate>& f) {
            f.Add("name", &TileTemplate::name);
            f.Add("template", &TileTemplate::template_);
            f.Add("rotation", &TileTemplate::rotation);
            f.Add("top", &TileTemplate::top);
            f.Add("right", &TileTemplate::right);
            f.Add("bottom", &TileTemplate::bottom);
            f.Add("left", &TileTemplate::left);
        }
        BoolMask Mask() const { return {top, right, bottom, left}; }
    };
    struct Cell {
        bool hasRail = false;
        bool hasStaticObstacle = false;
        bool isFinish = false;
        platform::Ref<Rail> rail;
        // Flat indices of the cells whose rails join this one.
        std::vector<int> neighbors;
        int obstacleCount = 0;
    };
    struct Point {
        platform::Vector3 position{0.0f};
        float angle = 0.0f;
        float distance = 0.0f;
    };
    struct CellPosition {
        int col = 0;
        int row = 0;
    };
    struct AvailableCell {
        int cellIndex = -1;
        int obstacleCount = 0;
        platform::Vector3 worldPosition{0.0f};
    };

    int cols = 10;
    int rows = 10;
    float cellSize = 5.0f;
    float offsetY = 0.5f;
    std::vector<TileTemplate> templates;

    static void DeclareFields(platform::Fields<Railroad>& f) {
        f.Add("cols", &Railroad::cols);
        f.Add("rows", &Railroad::rows);
        f.Add("cellSize", &Railroad::cellSize);
        f.Add("offsetY", &Railroad::offsetY);
        f.Add("templates", &Railroad::templates);
    }

    bool IsCellCleared = false;
    bool FinalCellIsBusy = false;

    // Makes the empty grid (also when the object is created).
    void BuildGrid();

    void AddRail(Rail* aRail);
    void AddStaticObstacle(const platform::Vector3& aPosition);
    void AddObstacle(const platform::Vector3& aPosition);
    void RemoveObstacle(const platform::Vector3& aPosition);
    bool HasObstacle(const platform::Vector3& aPosition) const;
    void MarkFinishCell(const platform::Vector3& aPosition);

    void UpdateBindings();
    void BuildRailroad();
    bool IsCanBuildIn(const platform::Vector3& aPosition) const;
    void BuildIn(const platform::Vector3& aPosition, bool aForce);

    int CountAvailCells() const { return 4; }
    AvailableCell GetAvailCell(int aIndex) const;
    // The point and heading (degrees, 0 along +z, 90 along +x) at aLength along the track; zero and 0
    // for a length outside it.
    void GetOrientation(float aLength, platform::Vector3& aPosition, float& aAngle) const;

    CellPosition GetCellByPosition(const platform::Vector3& aPosition) const;
    int GetCellIndexByPosition(const platform::Vector3& aPosition) const;
    Cell* GetCellByIndex(int aIndex);
    const Cell* GetCellByIndex(int aIndex) const;
    int GetCellIndex(int aCol, int aRow) const { return aCol + aRow * cols; }
    platform::Vector3 GetPositionByCell(int aCol, int aRow) const;
    platform::Vector3 CellCentre(int aIndex) const;

    float RailroadLength() const { return _length; }
    const std::vector<Point>& Points() const { return _points; }
    int LastCellIndex() const { return _lastCellIndex; }
    const std::array<int, 4>& CellsAvailForBuild() const { return _cellsAvailForBuild; }

protected:
    void Awake() override;

private:
    CellPosition PositionOf(int aIndex) const { return {aIndex % cols, aIndex / cols}; }
    bool Inside(int aCol, int aRow) const { return aCol >= 0 && aCol < cols && aRow >= 0 && aRow < rows; }
    void Append(const Rail& aRail, bool aReverse);
    void WalkFrom(int aCell);
    void UpdateLengths();
    void UpdateBuildable();
    BoolMask MaskOf(int aCell) const;
    const TileTemplate* FindTemplate(const BoolMask& aMask) const;
    Rail* MakeTile(int aCell, const TileTemplate& aTemplate);
    void RemoveTile(Cell& aCell);
    static void Link(Cell& aA, int aAIndex, Cell& aB, int aBIndex);

    std::vector<Cell> _cells;
    std::vector<Point> _points;
    float _length = 0.0f;
    int _lastCellIndex = -1;
    std::array<int, 4> _cellsAvailForBuild{-1, -1, -1, -1};
    // Wild tiles joined in a row (a chain of them is followed at most kMaxSteps deep).
    int _wildDepth = 0;
};

struct RailroadNode : moxwork::core::MoxNode {
    Railroad* railroad = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<RailroadNode>& aSlots) {
        aSlots.Add(&RailroadNode::railroad);
    }
};

}  // namespace quarrow
