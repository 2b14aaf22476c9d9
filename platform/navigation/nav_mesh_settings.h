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
        f.Add("searchExtents", &NavMeshSettings::searchExtents);
    }
};

}  // namespace platform
