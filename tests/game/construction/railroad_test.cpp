// The rail grid: cells by position, tiles joined when their ends meet, the track walked from the first
// tile, distances and headings along it, and tiles built next to the end that turn the last one into
// whatever joins them. The train's lengths and the crafting car's result as data.
#include "game/construction/railroad.h"
#include "game/construction/craft_trailer.h"
#include "game/construction/train.h"
#include "tests/game/construction/construction_fixture.h"

using namespace quarrow;
using namespace quarrow::test;
using platform::Vector3;

namespace {

class Rails : public ConstructionTest {
protected:
    void SetUp() override {
        ConstructionTest::SetUp();
        platform::GameObject* parent = platform::World::Current().CreateObject("Stage");
        platform::GameObject* go = Authoring("Railroad");
        go->transform()->SetParent(parent->transform());
        railroad = go->AddComponent<Railroad>();
        railroad->cols = 6;
        railroad->rows = 6;
        railroad->cellSize = 5.0f;
        // Straight along z joins left (-z) and right (+z); along x joins top (-x) and bottom (+x); the
        // curve joins left and bottom; the end joins only its top.
        railroad->templates = {
            Template("straight_z", {Vector3(0, 0, -2.5f), Vector3(0, 0, 2.5f)}, {false, true, false, true}),
            Template("straight_x", {Vector3(-2.5f, 0, 0), Vector3(2.5f, 0, 0)}, {true, false, true, false}),
            Template("curve_lb", {Vector3(0, 0, -2.5f), Vector3(1.5f, 0, -1.0f), Vector3(2.5f, 0, 0)},
                     {false, false, true, true}),
            Template("end_top", {Vector3(-2.5f, 0, 0), Vector3(0, 0, 0)}, {true, false, false, false})};
        Activate(go, false);
    }
    Railroad::TileTemplate Template(const char* aName, std::vector<Vector3> aPoints,
                                    Railroad::BoolMask aMask) {
        platform::GameObject* t = Authoring(aName);
        auto* rail = t->AddComponent<Rail>();
        rail->points = std::move(aPoints);
        Railroad::TileTemplate tile;
        tile.name = aName;
        tile.template_ = platform::Template(t);
        tile.top = aMask.top;
        tile.right = aMask.right;
        tile.bottom = aMask.bottom;
        tile.left = aMask.left;
        return tile;
    }
    // A scene tile at aPosition with aPoints, put on the grid.
    Rail* Tile(const Vector3& aPosition, std::vector<Vector3> aPoints, bool aLast = false) {
        platform::GameObject* go = platform::World::Current().CreateObject("tile");
        go->transform()->SetPosition(aPosition);
        auto* rail = go->AddComponent<Rail>();
        rail->points = std::move(aPoints);
        rail->lastTile = aLast;
        railroad->AddRail(rail);
        return rail;
    }
    // Straight tiles along z in column cells 0..aCount-1 of row 1, the last one marked. The first tile
    // runs towards the start (its points are taken in reverse); the next ones run either way.
    void Line(int aCount) {
        for (int c = 0; c < aCount; ++c) {
            std::vector<Vector3> points{Vector3(0, 0, -2.5f), Vector3(0, 0, 2.5f)};
            if (c == 0 || c == 2) std::swap(points[0], points[1]);
            Tile({7.5f, 0, 2.5f + 5.0f * static_cast<float>(c)}, points, c == aCount - 1);
        }
        railroad->UpdateBindings();
        railroad->BuildRailroad();
    }
    Railroad* railroad = nullptr;
};

TEST_F(Rails, PositionsFallInTheirCellsAndOutsideOnesOnTheBorder) {
    struct Case {
        Vector3 position;
        int col, row;
    };
    const Case cases[] = {{{0, 0, 0}, 0, 0},
                          {{12, 0, 7}, 1, 2},
                          {{-3, 0, -40}, 0, 0},
                          {{99, 0, 99}, 5, 5},
                          {{4.99f, 0, 5}, 1, 0}};
    for (const Case& c : cases) {
        const Railroad::CellPosition p = railroad->GetCellByPosition(c.position);
        EXPECT_EQ(p.col, c.col) << c.position.x << "," << c.position.z;
        EXPECT_EQ(p.row, c.row) << c.position.x << "," << c.position.z;
    }
    EXPECT_EQ(railroad->GetCellIndex(1, 2), 13);
    EXPECT_EQ(railroad->GetPositionByCell(1, 2), Vector3(10, 0, 5));
    EXPECT_EQ(railroad->CellCentre(13), Vector3(12.5f, 0, 7.5f));
}

TEST_F(Rails, TilesJoinWhenTheirEndsMeetWithinFiveCentimetres) {
    for (float gap : {0.05f, 0.06f}) {
        railroad->BuildGrid();
        Tile({2.5f, 0, 2.5f}, {Vector3(0, 0, -2.5f), Vector3(0, 0, 2.5f)});
        Tile({2.5f, 0, 7.5f + gap}, {Vector3(0, 0, -2.5f), Vector3(0, 0, 2.5f)});
        railroad->UpdateBindings();
        const bool joined = !railroad->GetCellByIndex(0)->neighbors.empty();
        EXPECT_EQ(joined, gap <= 0.05f) << gap;
    }
}

TEST_F(Rails, TheTrackRunsFromTheLowestTileAndMeasuresItsLengthAndHeadings) {
    Line(3);
    ASSERT_EQ(railroad->Points().size(), 4u) << "shared ends are one point";
    EXPECT_EQ(railroad->Points().front().position, Vector3(7.5f, 0, 0));
    EXPECT_FLOAT_EQ(railroad->RailroadLength(), 15.0f);
    EXPECT_FLOAT_EQ(railroad->Points()[0].angle, 0.0f) << "along +z";
    EXPECT_EQ(railroad->LastCellIndex(), railroad->GetCellIndex(2, 1));
    // Buildable: up, right, down and left of the last cell, where free.
    EXPECT_EQ(railroad->CellsAvailForBuild(),
              (std::array<int, 4>{railroad->GetCellIndex(2, 0), railroad->GetCellIndex(3, 1),
                                  railroad->GetCellIndex(2, 2), -1}));
    EXPECT_EQ(railroad->GetAvailCell(1).worldPosition, railroad->CellCentre(railroad->GetCellIndex(3, 1)));
    EXPECT_EQ(railroad->GetAvailCell(3).cellIndex, -1);
    EXPECT_EQ(railroad->GetAvailCell(7).cellIndex, -1);
}

TEST_F(Rails, OrientationAlongTheTrack) {
    Line(2);
    Vector3 position;
    float angle = -1.0f;
    railroad->GetOrientation(0.0f, position, angle);
    EXPECT_EQ(position, Vector3(7.5f, 0, 0));
    EXPECT_FLOAT_EQ(angle, 0.0f);
    railroad->GetOrientation(5.0f, position, angle);
    EXPECT_NEAR(position.z, 5.0f, 1e-5f) << "the end of the first segment";
    railroad->GetOrientation(7.5f, position, angle);
    EXPECT_NEAR(position.z, 7.5f, 1e-5f);
    EXPECT_NEAR(position.x, 7.5f, 1e-5f);
    railroad->GetOrientation(11.0f, position, angle);
    EXPECT_EQ(position, Vector3(0.0f)) << "past the end: zero";
    EXPECT_FLOAT_EQ(angle, 0.0f);
}

TEST_F(Rails, BuildingNextToTheEndTurnsTheLastTileIntoWhatJoinsThem) {
    Line(2);
    const Rail* oldLast = railroad->GetCellByIndex(railroad->LastCellIndex())->rail.Get();
    // Down from the last cell (row + 1): the straight becomes the curve from left to bottom.
    const Vector3 down = railroad->CellCentre(railroad->GetCellIndex(1, 2));
    ASSERT_TRUE(railroad->IsCanBuildIn(down));
    railroad->MarkFinishCell(down);
    railroad->BuildIn(down, false);
    const Railroad::Cell* turned = railroad->GetCellByIndex(railroad->GetCellIndex(1, 1));
    ASSERT_NE(turned->rail.Get(), nullptr);
    EXPECT_NE(turned->rail.Get(), oldLast);
    EXPECT_FALSE(oldLast->gameObject()->activeSelf());
    EXPECT_EQ(turned->rail->gameObject()->name(), "curve_lb");
    const Rail* made = railroad->GetCellByIndex(railroad->GetCellIndex(1, 2))->rail.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "end_top");
    EXPECT_TRUE(railroad->FinalCellIsBusy);
    EXPECT_EQ(railroad->LastCellIndex(), railroad->GetCellIndex(1, 2));
    EXPECT_EQ(railroad->Points().back().position, Vector3(12.5f, 0, 7.5f))
        << "the track runs on into the new tile";
    EXPECT_NEAR(railroad->RailroadLength(), 5.0f + 2.1213f + 1.4142f + 2.5f, 1e-3f);
    // A cell that is not buildable is refused unless forced.
    railroad->BuildIn({0, 0, 28}, false);
    EXPECT_FALSE(railroad->GetCellByIndex(railroad->GetCellIndexByPosition({0, 0, 28}))->hasRail);
}

TEST_F(Rails, MissingTilesAndAMissingFirstRailAreReported) {
    railroad->BuildRailroad();
    EXPECT_TRUE(problems->Has("Can't find the first rail on the scene!"));
    Line(2);
    // Up from the last cell needs a curve from left to top and an end joined at its bottom: the set has
    // neither.
    railroad->BuildIn(railroad->CellCentre(railroad->GetCellIndex(1, 0)), false);
    EXPECT_TRUE(
        problems->Has("Update: Can't find the tile! top:True, right:False, bottom:False, left:True."));
    EXPECT_TRUE(
        problems->Has("Create: Can't find the tile! top:False, right:False, bottom:True, left:False."));
}

TEST_F(Rails, ObstaclesCountPerCell) {
    const Vector3 p{12, 0, 7};
    railroad->AddObstacle(p);
    railroad->AddObstacle(p);
    EXPECT_TRUE(railroad->HasObstacle(p));
    railroad->RemoveObstacle(p);
    EXPECT_FALSE(railroad->IsCellCleared);
    railroad->RemoveObstacle(p);
    EXPECT_TRUE(railroad->IsCellCleared);
    EXPECT_FALSE(railroad->HasObstacle(p));
    railroad->IsCellCleared = false;
    railroad->RemoveObstacle({0, 0, 0});
    EXPECT_TRUE(railroad->IsCellCleared) << "removing from an empty cell counts as cleared";
    EXPECT_EQ(railroad->GetCellByIndex(0)->obstacleCount, 0);
}

TEST_F(Rails, ATrainIsAsLongAsItsLocomotiveAndTrailers) {
    std::vector<platform::Ref<Trailer>> cars;
    for (float length : {3.0f, 2.5f}) {
        platform::GameObject* go = Authoring("car");
        auto* car = go->AddComponent<Trailer>();
        car->length = length;
        car->frontPairOffset = 0.8f;
        car->backPairOffset = -0.7f;
        go->AddComponent<Inventory>();
        Activate(go, false);
        cars.push_back(car);
    }
    platform::GameObject* go = Authoring("loco");
    auto* loco = go->AddComponent<Locomotive>();
    loco->length = 4.0f;
    loco->trailers = cars;
    platform::GameObject* wheel = platform::World::Current().CreateObject("wheel", go->transform());
    loco->wheels.push_back({wheel->transform(), 90.0f, -1.0f});
    Activate(go, false);
    EXPECT_FLOAT_EQ(loco->TrainLength, 9.5f);
    EXPECT_FLOAT_EQ(cars[0]->DistanceBetweenWheels(), 1.5f);
    EXPECT_TRUE(cars[0]->IsHasInventory());
    EXPECT_FALSE(loco->IsHasInventory());
    loco->wheels[0].SetRotation(30.0f);
    const Vector3 e = wheel->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 330.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);

    platform::GameObject* crafter = Authoring("crafter");
    auto* trailer = crafter->AddComponent<CraftTrailer>();
    trailer->result = {{wood, 2}};
    Activate(crafter, false);
    EXPECT_TRUE(trailer->HasInResult(wood));
    EXPECT_FALSE(trailer->HasInResult(cash));
}

}  // namespace
