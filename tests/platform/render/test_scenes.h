/*
 * Builds small scenes in the current world for tests that need something to draw. BuildDiorama is
 * the full picture: it places the camera, then each object through AddModel and AddShadow, which
 * create components on game objects and leave ownership with the world. Meshes are all white and
 * take their colour from the material. Positions, particle time and camera are fixed numbers, so
 * changing one changes the picture for whoever compares it.
 */
#pragma once
// Test scenes built from the stand-in primitives, in the game's palette and camera.

#include "platform/core/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "tests/platform/render/test_shapes.h"

namespace quarrow::test {

// The position is local to the parent, or a world position without one. Every call uploads its
// mesh anew, so two models of the same form do not share a mesh.
inline platform::MeshRenderer* AddModel(const char* aName, const Mesh& aMesh,
                                        std::shared_ptr<platform::Material> aMaterial,
                                        const platform::Vector3& aPosition,
                                        platform::Transform* aParent = nullptr) {
    platform::GameObject* go = platform::GameObject::Create(aName, aParent);
    go->transform()->SetLocalPosition(aPosition);
    platform::MeshRenderer* r = go->AddComponent<platform::MeshRenderer>();
    r->Set(Upload(aMesh, aName), std::move(aMaterial));
    return r;
}

inline void AddShadow(platform::GameObject* aObject, float aRadius) {
    aObject->AddComponent<platform::BlobShadow>()->SetRadius(aRadius);
}

// The game's camera rig: pitch 55, yaw -90, looking at aTarget from aDistance, vertical FOV 55, clear
// colour grass.
inline platform::Camera* AddGameCamera(const platform::Vector3& aTarget, float aDistance) {
    using namespace platform;
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag(Camera::kMainCameraTag);
    const Quaternion orbit = EulerToRotation({55.0f, -90.0f, 0.0f});
    // Steps back from the target against the view direction. At distance 11 and pitch 55 the
    // camera is 11 * sin 55 = 9.0 above the target and 11 * cos 55 = 6.3 to its +X side.
    go->transform()->SetPositionAndRotation(aTarget + orbit * Vector3(0.0f, 0.0f, -aDistance), orbit);
    Camera* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(55.0f);
    cam->SetClipPlanes(0.5f, 90.0f);
    cam->SetBackgroundColor(HexColor(0x7DB957));
    return cam;
}

// A yard with a crate, a tree, a rock, a guard-like bean, a red cone roof, a half-faded glass block, blob
// shadows under all of them and a build poof 0.25 s into its burst. The camera looks along -X, so +Z is
// to the right of the picture and -X up it.
inline void BuildDiorama() {
    using namespace platform;
    using platform::ShadingMode;
    auto flat = [](uint32_t aRgb) { return Material::Lit(HexColor(aRgb), ShadingMode::Flat); };
    auto smooth = [](uint32_t aRgb) { return Material::Lit(HexColor(aRgb), ShadingMode::Smooth); };

    AddGameCamera({0.0f, 0.5f, 0.0f}, 11.0f);
    AddModel("Yard", Plane(9.0f, 7.0f, Color::White()), flat(0xDCC896), {0.0f, 0.0f, 0.0f});
    // Raised by 0.005 above the yard, as two planes at the same height would flicker through each
    // other.
    AddModel("Foundation", Plane(2.0f, 2.0f, Color::White()), flat(0xCDB57E), {1.6f, 0.005f, -1.6f});

    MeshRenderer* crate =
        AddModel("Crate", Box({0.9f, 0.72f, 0.9f}, Color::White()), flat(0xC98B4A), {-0.4f, 0.36f, 1.7f});
    // Rests on the crate: half the crate's height, 0.36, plus half the lid's, 0.05, gives 0.41
    // above the crate's centre.
    AddModel("Lid", Box({0.96f, 0.1f, 0.96f}, Color::White()), flat(0x8E5A2C), {0.0f, 0.41f, 0.0f},
             crate->transform());
    AddShadow(crate->gameObject(), 0.0f);
    crate->GetComponent<BlobShadow>()->SetRadius(0.7f);
    // The crate's origin is its centre, 0.36 above the ground, so the floor is given explicitly.
    // The tree and the hero have their origin at ground level.
    crate->GetComponent<BlobShadow>()->SetFloorHeight(0.0f);

    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition({-2.2f, 0.0f, -1.0f});
    AddModel("Trunk", Cylinder(0.17f, 1.5f, Color::White(), 8), flat(0x8B5A2B), {0, 0, 0}, tree->transform());
    AddModel("LeafLow", Sphere(0.95f, Color::White(), 7, 5), flat(0x5FAF4A), {0.0f, 1.75f, 0.0f},
             tree->transform());
    AddModel("LeafMid", Sphere(0.72f, Color::White(), 7, 5), flat(0x6DBE54), {0.12f, 2.4f, -0.08f},
             tree->transform());
    AddModel("LeafTop", Sphere(0.48f, Color::White(), 7, 5), flat(0x7FCB5E), {-0.08f, 2.92f, 0.06f},
             tree->transform());
    AddShadow(tree, 0.9f);

    MeshRenderer* rock =
        AddModel("Rock", Sphere(0.55f, Color::White(), 6, 4), flat(0x9EA3A8), {1.9f, 0.3f, 1.4f});
    // Flattens the ball to a half height of about 0.55 * 0.7 = 0.385. With its centre at 0.3 the
    // rock is sunk a little into the ground.
    rock->transform()->SetLocalScale({1.1f, 0.7f, 0.95f});
    rock->transform()->SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    AddShadow(rock->gameObject(), 0.6f);
    rock->GetComponent<BlobShadow>()->SetFloorHeight(0.0f);

    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({0.3f, 0.0f, -0.2f});
    MeshRenderer* body = AddModel("Body", Sphere(0.3f, Color::White()), smooth(0x2F4A7A), {0.0f, 0.55f, 0.0f},
                                  hero->transform());
    body->transform()->SetLocalScale({1.0f, 1.5f, 0.85f});
    AddModel("Head", Sphere(0.22f, Color::White()), smooth(0xF2C39B), {0.0f, 1.25f, 0.0f}, hero->transform());
    AddModel("Cap", Cylinder(0.215f, 0.1f, Color::White()), smooth(0x2F4A7A), {0.0f, 1.36f, 0.0f},
             hero->transform());
    AddShadow(hero, 0.4f);

    MeshRenderer* hut =
        AddModel("Hut", Box({1.0f, 0.8f, 1.0f}, Color::White()), flat(0xDCE1E7), {-1.2f, 0.4f, 0.6f});
    // Four sides make the cone a pyramid. Its base edge is 0.85 * 1.41 = 1.2, so it overhangs the
    // hut's walls of 1.0, and 0.4 puts it on top of a box 0.8 high.
    AddModel("Roof", Cone(0.85f, 0.5f, Color::White(), 4), flat(0xFA5C5C), {0.0f, 0.4f, 0.0f},
             hut->transform())
        ->transform()
        ->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    AddShadow(hut->gameObject(), 0.8f);

    auto glass = flat(0xA8D8EA);
    // Changed on the material after it is made, so it needs one of its own and must not be shared
    // with the opaque models.
    glass->blend = BlendMode::Transparent;
    glass->color.a = 0.5f;
    AddModel("Glass", Box({0.12f, 0.9f, 1.1f}, Color::White()), glass, {0.4f, 0.45f, 1.9f});

    GameObject* poof = particle_presets::Create(ParticlePreset::BuildPoof);
    poof->transform()->SetPosition({1.6f, 0.05f, -1.6f});
    ParticleSystem* ps = poof->GetComponent<ParticleSystem>();
    ps->Play();
    // Advances the burst by a set time instead of by rendered frames, so the particles do not
    // depend on frame timing. Play has to come first to start it.
    ps->Simulate(0.25f);
}

}  // namespace quarrow::test
