// The render components as authored data: every declared field reads and writes under its key, the
// defaults are the look's, materials are shared by look, and values out of range are brought back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/mesh/box.h"
#include "platform/mesh/mesh.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_renderer.h"
#include "tests/platform/render/field_test_support.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// The tests create objects and change render settings that live outside the fixture, so the scene
// is cleaned at both ends and one test's objects do not show up in the next.
class Authoring : public ::testing::Test {
protected:
    void SetUp() override {
        CleanScene();
    }
    void TearDown() override { CleanScene(); }

    // Looks the type up by name, as authored data would, and puts the component on a new object
    // each time, so two calls never share one. An unknown name records a failure and gives null;
    // callers that go on to use the result cast it to the type they named.
    static Component* Make(std::string_view aType) {
        const TypeInfo* type = TypeInfo::Find(aType);
        EXPECT_TRUE(type) << aType;
        return type ? GameObject::Create("Subject")->AddComponent(*type) : nullptr;
    }
};

// One field: the value authored, and what the component shows for it afterwards.
struct FieldCase {
    const char* type;
    const char* key;
    const char* json;
    // Reads the result through the component itself and not through the field, so a value stored
    // in the wrong place is noticed.
    std::function<bool(const Component&)> holds;
};

// Wraps a check on a concrete type as one on Component, so that rows for different types fit in
// one table. The cast is not checked at run time: the type named in a row must be the T given
// here.
template <class T>
std::function<bool(const Component&)> On(std::function<bool(const T&)> aCheck) {
    // The check is captured by value because the returned function outlives the parameter.
    return [aCheck](const Component& aComponent) { return aCheck(static_cast<const T&>(aComponent)); };
}

// The same colour as "#7DB957" in the rows below: 0x7D is 125, 0xB9 is 185 and 0x57 is 87, each
// over 255.
const Color kGrass{125.0f / 255.0f, 185.0f / 255.0f, 87.0f / 255.0f, 1.0f};

// A row should author something other than the default, or it would pass without the field being
// read; radius uses 0.9 where the default is 0.4. The cullingMask row shows how layer names become
// bits: "Default" is bit 0 and "UI" is bit 5, so the two together give 1 + 32 = 33.
std::vector<FieldCase> FieldCases() {
    return {
        {"Camera", "orthographic", "true", On<Camera>([](const Camera& c) { return c.orthographic(); })},
        {"Camera", "fieldOfView", "55", On<Camera>([](const Camera& c) { return c.fieldOfView() == 55.0f; })},
        {"Camera", "orthographicSize", "7.5",
         On<Camera>([](const Camera& c) { return c.orthographicSize() == 7.5f; })},
        {"Camera", "nearClipPlane", "0.5",
         On<Camera>([](const Camera& c) { return c.nearClipPlane() == 0.5f; })},
        {"Camera", "farClipPlane", "90",
         On<Camera>([](const Camera& c) { return c.farClipPlane() == 90.0f; })},
        {"Camera", "clearFlags", R"("DepthOnly")",
         On<Camera>([](const Camera& c) { return c.clearFlags() == CameraClearFlags::DepthOnly; })},
        {"Camera", "backgroundColor", R"("#7DB957")",
         On<Camera>([](const Camera& c) { return c.backgroundColor() == kGrass; })},
        {"Camera", "depth", "2", On<Camera>([](const Camera& c) { return c.depth() == 2.0f; })},
        {"Camera", "cullingMask", R"(["Default", "UI"])",
         On<Camera>([](const Camera& c) { return c.cullingMask() == ((1u << 0) | (1u << 5)); })},
        {"Camera", "rect", R"({"x": 0.5, "y": 0.25, "width": 0.5, "height": 0.75})",
         On<Camera>([](const Camera& c) {
             // All four numbers are exact in binary, so plain equality is enough.
             return c.rect().x == 0.5f && c.rect().y == 0.25f && c.rect().width == 0.5f &&
                    c.rect().height == 0.75f;
         })},
        {"BlobShadow", "radius", "0.9",
         On<BlobShadow>([](const BlobShadow& s) { return s.radius() == 0.9f; })},
        {"BlobShadow", "alpha", "0.5", On<BlobShadow>([](const BlobShadow& s) { return s.alpha() == 0.5f; })},
        {"BlobShadow", "useFloorHeight", "true",
         On<BlobShadow>([](const BlobShadow& s) { return s.hasFloorHeight(); })},
        {"BlobShadow", "floorHeight", "1.5",
         On<BlobShadow>([](const BlobShadow& s) { return s.floorHeight() == 1.5f; })},
        {"MeshRenderer", "color", R"([1, 1, 1, 0.5])",
         On<MeshRenderer>([](const MeshRenderer& r) { return r.color() == Color(1, 1, 1, 0.5f); })},
        {"MeshRenderer", "material",
         R"({"color": "#7DB957", "vertexColors": false, "lit": false, "shading": "Smooth", "fog": false,
             "blend": "Additive", "doubleSided": true, "sortingOrder": 3})",
         On<MeshRenderer>([](const MeshRenderer& r) {
             // The null test comes first in the condition, so a renderer left without a material
             // fails the check instead of being dereferenced.
             const Material* m = r.material().get();
             return m && m->color == kGrass && !m->vertexColors && !m->lit &&
                    m->shading == ShadingMode::Smooth && !m->fog && m->blend == BlendMode::Additive &&
                    m->doubleSided && m->sortingOrder == 3;
         })},
        {"MeshRenderer", "mesh", "null", On<MeshRenderer>([](const MeshRenderer& r) { return !r.mesh(); })},
        {"ShapeRenderer", "shape",
         R"({"shape": "sph", "radius": 0.22, "position": [0, 0.22, 0], "name": "head"})",
         On<ShapeRenderer>([](const ShapeRenderer& r) {
             // std::get throws if "sph" was read as some other shape, so this checks the kind as
             // well as the radius.
             return r.shape() && r.shape()->name == "head" &&
                    std::get<mesh::SphereShape>(r.shape()->shape).radius == 0.22f;
         })},
        {"ShapeRenderer", "parts", R"([{"shape": "box"}, {"shape": "cyl", "height": 2}])",
         On<ShapeRenderer>([](const ShapeRenderer& r) {
             // The size is tested first so that the second part is only looked at when it exists.
             return r.parts().size() == 2 && std::get<mesh::CylinderShape>(r.parts()[1].shape).height == 2.0f;
         })},
        {"SceneLighting", "sunElevation", "30",
         On<SceneLighting>([](const SceneLighting& l) { return l.sunElevation == 30.0f; })},
        {"SceneLighting", "sunHeading", "90",
         On<SceneLighting>([](const SceneLighting& l) { return l.sunHeading == 90.0f; })},
        {"SceneLighting", "sunColor", R"("#7DB957")",
         On<SceneLighting>([](const SceneLighting& l) { return l.sunColor == kGrass; })},
        {"SceneLighting", "sunIntensity", "0.8",
         On<SceneLighting>([](const SceneLighting& l) { return l.sunIntensity == 0.8f; })},
        {"SceneLighting", "skyColor", R"("#7DB957")",
         On<SceneLighting>([](const SceneLighting& l) { return l.skyColor == kGrass; })},
        {"SceneLighting", "groundColor", R"("#7DB957")",
         On<SceneLighting>([](const SceneLighting& l) { return l.groundColor == kGrass; })},
        {"SceneLighting", "ambientIntensity", "0.3",
         On<SceneLighting>([](const SceneLighting& l) { return l.ambientIntensity == 0.3f; })},
        {"SceneLighting", "fog", "false", On<SceneLighting>([](const SceneLighting& l) { return !l.fog; })},
        {"SceneLighting", "fogColor", R"("#7DB957")",
         On<SceneLighting>([](const SceneLighting& l) { return l.fogColor == kGrass; })},
        {"SceneLighting", "fogStart", "25",
         On<SceneLighting>([](const SceneLighting& l) { return l.fogStart == 25.0f; })},
        {"SceneLighting", "fogEnd", "70",
         On<SceneLighting>([](const SceneLighting& l) { return l.fogEnd == 70.0f; })},
    };
}

TEST_F(Authoring, EveryFieldReadsUnderItsKeyAndWritesBackTheSame) {
    // Collects every "type.key" that was exercised, for the reverse check at the end.
    std::vector<std::string> seen;
    for (const FieldCase& c : FieldCases()) {
        SCOPED_TRACE(std::string(c.type) + "." + c.key);
        Component* component = Make(c.type);
        ASSERT_TRUE(component);
        // The table uses the key found in data, while SetField and GetField take the field's name.
        // The two may differ, so the name is taken from the field found here.
        const FieldInfo* field = component->GetType().Fields().FindByKey(c.key);
        ASSERT_TRUE(field) << "no field '" << c.key << "'";
        RecordingContext context;
        const Json value = ParseJson(c.json);
        ASSERT_TRUE(SetField(*component, field->Name(), value, &context)) << context.All();
        EXPECT_TRUE(c.holds(*component));
        // Written and read again onto a fresh component, the value is the same.
        Json written;
        ASSERT_TRUE(GetField(*component, field->Name(), written, &context));
        // A second component is needed: reading back onto the first would pass even if the written
        // value were ignored.
        Component* fresh = Make(c.type);
        ASSERT_TRUE(SetField(*fresh, field->Name(), written, &context)) << context.All() << written.dump();
        EXPECT_TRUE(c.holds(*fresh)) << written.dump();
        seen.push_back(std::string(c.type) + "." + c.key);
    }
    // The table covers every declared field of these types (a new field needs a case).
    for (const char* type : {"Camera", "BlobShadow", "MeshRenderer", "ShapeRenderer", "SceneLighting"}) {
        for (const FieldInfo* f : TypeInfo::Find(type)->Fields()) {
            // Fields declared by another type, such as a base, are not expected under this type's
            // name.
            if (f->Owner() != type) continue;
            EXPECT_NE(std::find(seen.begin(), seen.end(), std::string(type) + "." + f->JsonKey()), seen.end())
                << type << "." << f->JsonKey() << " has no case";
        }
    }
}

TEST_F(Authoring, DefaultsAreTheLooks) {
    Json shadow;
    WriteFields(*Make("BlobShadow"), shadow);
    EXPECT_FLOAT_EQ(shadow["radius"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(shadow["alpha"].get<float>(), 0.28f);
    EXPECT_EQ(shadow["useFloorHeight"], false);

    Json camera;
    WriteFields(*Make("Camera"), camera);
    EXPECT_EQ(camera["clearFlags"], "SolidColor");
    EXPECT_EQ(camera["orthographic"], false);

    // A lighting component left at its defaults sets exactly the look's settings.
    auto* lighting = static_cast<SceneLighting*>(Make("SceneLighting"));
    RenderSettings applied;
    // The settings are first filled with values that ApplyTo has to overwrite. One that it skipped
    // would be left as set here, for example fogStart at -1, instead of matching the look.
    applied.sunDirection = {1, 0, 0};
    applied.sunColor = applied.skyColor = applied.groundColor = applied.fogColor = Color::Black();
    applied.sunIntensity = applied.ambientIntensity = applied.fogStart = applied.fogEnd = -1.0f;
    applied.fog = false;
    lighting->ApplyTo(applied);
    // Default-constructed settings are the look itself, so the numbers are not repeated in this
    // test.
    const RenderSettings look;
    // The direction is worked out from angles and may differ by rounding; the other settings are
    // expected to match exactly.
    EXPECT_NEAR(glm::distance(applied.sunDirection, look.sunDirection), 0.0f, 1e-6f);
    EXPECT_EQ(applied.sunColor, look.sunColor);
    EXPECT_EQ(applied.sunIntensity, look.sunIntensity);
    EXPECT_EQ(applied.skyColor, look.skyColor);
    EXPECT_EQ(applied.groundColor, look.groundColor);
    EXPECT_EQ(applied.ambientIntensity, look.ambientIntensity);
    EXPECT_EQ(applied.fog, look.fog);
    EXPECT_EQ(applied.fogColor, look.fogColor);
    EXPECT_EQ(applied.fogStart, look.fogStart);
    EXPECT_EQ(applied.fogEnd, look.fogEnd);

    // Shapes start with the one shared material that uses the mesh's own normals.
    auto* a = static_cast<ShapeRenderer*>(Make("ShapeRenderer"));
    auto* b = static_cast<ShapeRenderer*>(Make("ShapeRenderer"));
    ASSERT_TRUE(a->material());
    // This compares the pointers, not the contents: both shapes must hold the very same material
    // object.
    EXPECT_EQ(a->material(), b->material());
    EXPECT_EQ(a->material()->shading, ShadingMode::Smooth);
    EXPECT_FALSE(Make("MeshRenderer") == nullptr);
}

TEST_F(Authoring, MaterialsAreSharedByLookAndNeverChangedInPlace) {
    auto* a = static_cast<MeshRenderer*>(Make("MeshRenderer"));
    auto* b = static_cast<MeshRenderer*>(Make("MeshRenderer"));
    auto* c = static_cast<MeshRenderer*>(Make("MeshRenderer"));
    // The first two renderers get identical data, while the third leaves out blend. Only the first
    // two may end up with the same object.
    const Json glass = ParseJson(R"({"color": "#A8D8EA", "blend": "Transparent"})");
    ASSERT_TRUE(SetField(*a, "material", glass));
    ASSERT_TRUE(SetField(*b, "material", glass));
    ASSERT_TRUE(SetField(*c, "material", ParseJson(R"({"color": "#A8D8EA"})")));
    EXPECT_EQ(a->material(), b->material()) << "the same look is one material, so it batches";
    EXPECT_NE(a->material(), c->material());

    // An override of one renderer's material leaves the shared one alone.
    const std::shared_ptr<Material> shared = a->material();
    // Only sortingOrder is given. The result is a different material that takes its other values
    // from the one b had, so blend is still Transparent, while the shared one stays at order 0.
    ASSERT_TRUE(SetField(*b, "material", ParseJson(R"({"sortingOrder": 2})")));
    EXPECT_NE(b->material(), shared);
    EXPECT_EQ(shared->sortingOrder, 0);
    EXPECT_EQ(b->material()->blend, BlendMode::Transparent) << "keys left out keep the renderer's values";

    // So does reading onto a material made in code.
    auto own = Material::Lit(Color(1, 0, 0));
    c->SetMaterial(own);
    // The renderer gets a changed copy of the look: own keeps lit as true, and the red colour
    // carries over to the new material.
    ASSERT_TRUE(SetField(*c, "material", ParseJson(R"({"lit": false})")));
    EXPECT_TRUE(own->lit);
    EXPECT_FALSE(c->material()->lit);
    EXPECT_EQ(c->material()->color, Color(1, 0, 0));
    // Reading the same look again keeps the renderer's material.
    const std::shared_ptr<Material> now = c->material();
    ASSERT_TRUE(SetField(*c, "material", ParseJson(R"({"lit": false})")));
    // Pointer equality again: reading data that changes nothing must not swap the material for an
    // equal one.
    EXPECT_EQ(c->material(), now);

    // An authored null takes the material away, which is different from leaving keys out.
    ASSERT_TRUE(SetField(*c, "material", ParseJson("null")));
    EXPECT_FALSE(c->material());
}

TEST_F(Authoring, AMeshCannotBeAuthoredButCopiesKeepIt) {
    auto* r = static_cast<MeshRenderer*>(Make("MeshRenderer"));
    auto mesh = RenderMesh::Create(mesh::MakeBox({}), "crate body");
    r->Set(mesh, Material::Lit());
    Json written;
    ASSERT_TRUE(GetField(*r, "mesh", written));
    // A mesh is written as its name only, so the data cannot rebuild it; the name just identifies
    // the mesh the renderer already has.
    EXPECT_EQ(written, "crate body");
    RecordingContext context;
    EXPECT_TRUE(SetField(*r, "mesh", written, &context)) << "its own name reads back as no change";
    EXPECT_EQ(r->mesh(), mesh);
    // Any other name is refused, and the renderer keeps the mesh it had.
    EXPECT_FALSE(SetField(*r, "mesh", ParseJson(R"("Models/crate")"), &context));
    // Both reads share this context, so a single message also shows that the accepted read above
    // said nothing.
    ASSERT_EQ(context.messages.size(), 1u);
    EXPECT_NE(context.messages[0].find("a mesh cannot be authored"), std::string::npos);
    EXPECT_EQ(r->mesh(), mesh);

    GameObject* copy = Instantiate(*r->gameObject());
    ASSERT_TRUE(copy);
    // The copy holds the same mesh object, although the written form carries no more than a name.
    // A copy made purely through the written data would lose it.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh(), mesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->material(), r->material());
}

TEST_F(Authoring, CameraValuesOutOfRangeAreBroughtBackWithAWarning) {
    GameObject* go = GameObject::Create("Cam");
    // The object is switched off before the camera is added, so all three values are in place
    // before activation checks them. The far plane of 1 is only wrong in relation to the near
    // plane of 5, so the order in which they are set must not matter.
    go->SetActive(false);
    Camera* cam = go->AddComponent<Camera>();
    ASSERT_TRUE(SetField(*cam, "fieldOfView", ParseJson("500")));
    ASSERT_TRUE(SetField(*cam, "nearClipPlane", ParseJson("5")));
    ASSERT_TRUE(SetField(*cam, "farClipPlane", ParseJson("1")));
    // The counter also includes earlier warnings, so only the difference from this point is
    // compared.
    const int warnings = log::Count(LogLevel::Warning);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 5.0f);
    // The near plane is kept and the far plane is moved beyond it. By how much is left open.
    EXPECT_GT(cam->farClipPlane(), 5.0f);
    // Two values were out of range, the view angle of 500 and the far plane, yet they are reported
    // in one warning.
    EXPECT_EQ(log::Count(LogLevel::Warning), warnings + 1);
    // Values in range say nothing.
    go->SetActive(false);
    // The values were corrected in the component itself, so a second activation finds them in
    // range and the count stays at one more than before.
    go->SetActive(true);
    EXPECT_EQ(log::Count(LogLevel::Warning), warnings + 1);
}

TEST_F(Authoring, SceneLightingSetsTheSettingsWhileEnabled) {
    GameObject* first = GameObject::Create("LightA");
    auto* a = first->AddComponent<SceneLighting>();
    a->fogStart = 12.0f;
    // This component was added to an active object and its field was changed afterwards, so Apply
    // is called to bring the new value into the current settings.
    a->Apply();
    EXPECT_EQ(RenderSettings::Current().fogStart, 12.0f);

    GameObject* second = GameObject::Create("LightB");
    // Here the object is inactive while the fields are filled in, so activation alone has to apply
    // them and no Apply call is needed.
    second->SetActive(false);
    auto* b = second->AddComponent<SceneLighting>();
    b->sunElevation = 20.0f;
    b->fogStart = 40.0f;
    second->SetActive(true);
    EXPECT_EQ(RenderSettings::Current().fogStart, 40.0f);
    // The direction is the way the light travels, so a sun above the horizon gives a negative y:
    // at 20 degrees it is -sin(20), about -0.342.
    EXPECT_NEAR(RenderSettings::Current().sunDirection.y, -std::sin(glm::radians(20.0f)), 1e-5f);

    // Turning off the older one leaves the newer's in force; turning off the newer restores the look.
    first->SetActive(false);
    // LightA's fogStart was 12. Seeing 40 here shows that disabling a component which is no longer
    // in force does not reset the settings.
    EXPECT_EQ(RenderSettings::Current().fogStart, 40.0f);
    second->SetActive(false);
    // With both components off there is none to fall back on, so the value returns to the default
    // and not to LightA's 12.
    EXPECT_EQ(RenderSettings::Current().fogStart, RenderSettings().fogStart);
    EXPECT_EQ(RenderSettings::Current().sunDirection, RenderSettings().sunDirection);
}

}  // namespace
