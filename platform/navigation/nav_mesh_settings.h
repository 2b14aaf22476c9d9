#pragma once
// NavMeshSettings: the agent a navigation mesh is built for, and how finely.

#include "platform/core/fields.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"

namespace platform {

struct NavMeshSettings {
    // Metres and degrees. The walkable area keeps agentRadius away from walls; steps up to agentClimb
    // are climbed; slopes steeper than agentMaxSlope are not walkable.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Voxel size across and up; 0 picks agentRadius / 3 and half of the cell size.
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    // Islands smaller than this (square metres) are dropped.
    float minRegionArea = 1.0f;
    // Which static colliders count when building from the level.
    LayerMask layers = LayerMask::Everything();
    // Of those, the ones whose surfaces may be walked on (floors); the others only block (walls,
    // furniture: their tops are never walkable, however low and flat).
    LayerMask walkableLayers = LayerMask::Everything();
    // The mesh is cut into square tiles of this many cells a side, so that a change rebuilds only the
    // tiles it touches.
    int tileSize = 64;
    // Tiles built per frame while a level's mesh is built or brought up to date (the rest wait for the
    // next frames; a whole level at once is BuildFromLevel's synchronous form).
    int tilesPerFrame = 6;
    // How far (half extents) a path's start or target may lie from the mesh and still be on it.
    Vector3 searchExtents{2.0f, 2.0f, 2.0f};

    static void DeclareFields(Fields<NavMeshSettings>& f) {
        f.Add("agentRadius", &NavMeshSettings::agentRadius);
        f.Add("agentHeight", &NavMeshSettings::agentHeight);
        f.Add("agentClimb", &NavMeshSettings::agentClimb);
        f.Add("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
        f.Add("cellSize", &NavMeshSettings::cellSize);
        f.Add("cellHeight", &NavMeshSettings::cellHeight);
        f.Add("minRegionArea", &NavMeshSettings::minRegionArea);
        f.Add("layers", &NavMeshSettings::layers);
        f.Add("walkableLayers", &NavMeshSettings::walkableLayers);
        f.Add("tileSize", &NavMeshSettings::tileSize);
        f.Add("tilesPerFrame", &NavMeshSettings::tilesPerFrame);
        f.Add("searchExtents", &NavMeshSettings::searchExtents);
    }
};

}  // namespace platform
