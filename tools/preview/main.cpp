// quarrow_preview: writes every game clip as a WAV file and the primitives and a few props as OBJ
// files, so they can be heard and looked at outside the game.
//
//   quarrow_preview [--out DIR] [--sounds] [--meshes] [--variants]
//
// With neither --sounds nor --meshes it writes both. --variants adds the ×0.94 and ×1.06 pitch
// renders of each clip. Default output folder: out/preview.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mesh/hex_color.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/obj_writer.h"
#include "platform/mesh/shape.h"
#include "platform/synth/game_recipes.h"
#include "platform/synth/mixing.h"
#include "platform/synth/renderer.h"
#include "platform/synth/wav_writer.h"

namespace {

using namespace platform;
using namespace platform::mesh;

// Both output flags start false so that main can tell "neither given" from a choice and then turn
// on both.
struct Options {
    std::string out = "out/preview";
    bool sounds = false;
    bool meshes = false;
    bool variants = false;
};

// Renders and writes one clip per recipe and pitch into aDir, which main has already created. A
// failed write makes the result false but does not stop the remaining clips.
bool WriteSounds(const std::filesystem::path& aDir, bool aVariants) {
    bool ok = true;
    for (const synth::Recipe& recipe : synth::GameRecipes()) {
        std::vector<float> pitches = {1.0f};
        // The list is replaced, not extended, so with variants on the pitches come entirely from
        // kPitchVariants.
        if (aVariants) pitches.assign(synth::kPitchVariants.begin(), synth::kPitchVariants.end());
        for (float pitch : pitches) {
            synth::Clip clip = synth::Render(recipe, pitch);
            std::string name = recipe.name;
            // The suffix keeps the pitches of one recipe from overwriting each other; exactly 1.0
            // keeps the plain name. Adding 0.5 rounds to the nearest percent, because a product
            // such as 0.94 * 100 can land just under 94 and would be cut to 93. The result is
            // "_x94".
            if (pitch != 1.0f) name += "_x" + std::to_string(static_cast<int>(pitch * 100.0f + 0.5f));
            std::filesystem::path path = aDir / (name + ".wav");
            ok &= synth::WriteWav(path.string(), clip);
            std::printf("%-28s %5.3f s  peak %6.1f dBFS  rms %6.1f dBFS\n", (name + ".wav").c_str(),
                        clip.Duration(), synth::GainToDb(clip.Peak()), synth::GainToDb(clip.Rms()));
        }
    }
    return ok;
}

// A few props from the art notes, to see the primitives working together.
std::vector<std::pair<std::string, std::vector<ModelPart>>> Props() {
    const Color woodLight = HexColor(0xC98B4A), woodDark = HexColor(0x8E5A2C), bark = HexColor(0x8B5A2B),
                grain = HexColor(0xE3B778), stone = HexColor(0x9EA3A8), stoneLight = HexColor(0xAEB3B8),
                stoneDark = HexColor(0x858B92), orange = HexColor(0xF5892B), orangeDark = HexColor(0xD96C12),
                cash = HexColor(0x5DBB4C), band = HexColor(0xF4F1E6), cashDark = HexColor(0x3E9A3A),
                perimeter = HexColor(0x9AA5B3), hazardDark = HexColor(0x2B303B), roof = HexColor(0xFA5C5C);
    // The numbers below rely on where a shape has its origin: a box is placed by its centre, a
    // cylinder or cone by the centre of its base. Y is up and the ground is at 0.
    std::vector<std::pair<std::string, std::vector<ModelPart>>> props;

    // The body is 0.72 high and centred at 0.36, so it stands on the ground; the lid covers 0.72
    // to 0.82 directly above it.
    std::vector<ModelPart> crate = {
        {"Body", RoundedBoxShape{{0.9f, 0.72f, 0.9f}, 0.03f, 1, woodLight}, {{0, 0.36f, 0}}},
        {"Lid", RoundedBoxShape{{0.96f, 0.1f, 0.96f}, 0.02f, 1, woodLight}, {{0, 0.77f, 0}}},
    };
    // Posts reach out to 0.42 + 0.05 = 0.47, just proud of the body's 0.45 but under the lid's
    // 0.48. Their tops at 0.74 end inside the lid, which hides the joint.
    for (float x : {-0.42f, 0.42f}) {
        for (float z : {-0.42f, 0.42f})
            crate.push_back({"Post", BoxShape{{0.1f, 0.74f, 0.1f}, woodDark}, {{x, 0.37f, z}}});
    }
    // The boards lie on the lid, from 0.82 to 0.84.
    for (float z : {-0.3f, 0.3f})
        crate.push_back({"Board", BoxShape{{0.96f, 0.02f, 0.1f}, woodDark}, {{0, 0.83f, z}}});
    props.emplace_back("prop_crate", crate);

    props.emplace_back(
        "prop_rock",
        std::vector<ModelPart>{
            {"Core", RockShape{{1.1f, 0.7f, 0.95f}, 0.12f, 1, 11, stone}, {{0, 0.3f, 0}}},
            {"ChunkA", RockShape{{0.62f, 0.45f, 0.55f}, 0.12f, 1, 12, stoneLight}, {{0.1f, 0.78f, -0.05f}}},
            {"ChunkB", RockShape{{0.55f, 0.5f, 0.5f}, 0.12f, 1, 13, stoneDark}, {{0.55f, 0.28f, 0.3f}}},
            {"ChunkC", RockShape{{0.5f, 0.45f, 0.5f}, 0.12f, 1, 14, stoneLight}, {{-0.5f, 0.26f, -0.25f}}},
        });
    props.emplace_back("prop_tree", std::vector<ModelPart>{{"Tree", BroadleafTree(4), {}}});
    props.emplace_back("prop_stump",
                       std::vector<ModelPart>{{"Stump", CylinderShape{0.2f, 0.18f, 0, bark, grain}, {}}});
    // The cylinder grows upwards from its base, so the -90 degree turn about Z lays it along +X.
    // Starting at -0.21, half its 0.42 length, centres the log on the origin.
    props.emplace_back("thing_wood", std::vector<ModelPart>{{"Log",
                                                             CylinderShape{0.09f, 0.42f, 8, bark, grain},
                                                             {{-0.21f, 0, 0}, {0, 0, -90}}}});
    props.emplace_back(
        "thing_stone",
        std::vector<ModelPart>{
            {"Stone", RockShape{{0.30f, 0.18f, 0.24f}, 0.12f, 1, 3, stone, 2, stoneDark}, {}}});
    // The band is 0.004 larger than the bill in height and depth, so it stands 0.002 proud on each
    // side and no faces coincide. The inset tops out at 0.039, above the band's 0.037, so it stays
    // visible where they cross.
    props.emplace_back("thing_cash",
                       std::vector<ModelPart>{
                           {"Bill", BoxShape{{0.36f, 0.07f, 0.18f}, cash}, {}},
                           {"Band", BoxShape{{0.07f, 0.074f, 0.184f}, band}, {}},
                           {"Inset", BoxShape{{0.24f, 0.004f, 0.1f}, cashDark}, {{0, 0.037f, 0}}},
                       });
    // The brim runs from z 0.125 to 0.255: it starts inside the crown, whose radius is 0.2, and
    // sticks out in front.
    props.emplace_back("thing_prison_hat",
                       std::vector<ModelPart>{
                           {"Crown", CylinderShape{0.2f, 0.12f, 0, orange}, {}},
                           {"Band", CylinderShape{0.205f, 0.035f, 0, orangeDark}, {}},
                           {"Brim", BoxShape{{0.24f, 0.025f, 0.13f}, orangeDark}, {{0, 0.012f, 0.19f}}},
                       });
    // Stacked from the ground: plinth to 0.3, deck from 2.44 to 2.56, cabin from 2.55 to 3.45,
    // then the roof. The slight overlap of cabin and deck leaves no gap. The roof is a four-sided
    // cone, turned 45 degrees to line its edges up with the square cabin; moving one level means
    // moving those above it.
    std::vector<ModelPart> tower = {
        {"Plinth", RoundedBoxShape{{2.4f, 0.3f, 2.4f}, 0.05f, 1, perimeter}, {{0, 0.15f, 0}}},
        {"Deck", BoxShape{{2.4f, 0.12f, 2.4f}, woodDark}, {{0, 2.5f, 0}}},
        {"Cabin", BoxShape{{2.2f, 0.9f, 2.2f}, woodLight}, {{0, 3.0f, 0}}},
        {"Roof", ConeShape{1.75f, 0.42f, 4, roof}, {{0, 3.45f, 0}, {0, 45, 0}}},
    };
    // Legs span 0.3 to 2.5, from the top of the plinth to the middle of the deck.
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-0.9f, 0.9f})
            tower.push_back({"Leg", BoxShape{{0.2f, 2.2f, 0.2f}, woodDark}, {{x, 1.4f, z}}});
    }
    for (int side = 0; side < 4; ++side) {
        tower.push_back(
            {"Window", BoxShape{{1.6f, 0.35f, 0.02f}, hazardDark}, {{0, 3.1f, 0}, {0, 90.0f * side, 0}}});
        // Push each band out to the cabin wall after turning it.
        Vector3 out = EulerToRotation({0, 90.0f * side, 0}) * Vector3(0, 0, 1.11f);
        // A placement's rotation does not turn its own position, so the offset is rotated
        // separately. 1.11 is half the cabin's 2.2 plus half the band's 0.02, which puts its back
        // against the wall. Side 1, turned 90 degrees, ends up at (1.11, 3.1, 0).
        tower.back().placement.position += out;
    }
    props.emplace_back("prop_goal_tower", tower);
    return props;
}

// Writes the primitives and then the props through one shared helper. Names become file names in
// the same folder, so they must be unique across both lists or a later mesh replaces an earlier
// one.
bool WriteMeshes(const std::filesystem::path& aDir) {
    const std::vector<std::pair<std::string, Shape>> primitives = {
        {"box", BoxShape{}},
        {"rounded_box", RoundedBoxShape{}},
        {"rounded_box_smooth", RoundedBoxShape{{1, 1, 1}, 0.25f, 4, Color::White(), Shading::Smooth}},
        {"sphere", SphereShape{}},
        {"sphere_smooth", SphereShape{0.5f, 12, 8, Color::White(), Shading::Smooth}},
        {"ico_sphere", IcoSphereShape{}},
        {"dome", DomeShape{}},
        {"capsule", CapsuleShape{0.1f, 0.5f, 10, 3, Color::White(), Shading::Smooth}},
        {"cylinder", CylinderShape{}},
        {"cone", ConeShape{}},
        {"plane", PlaneShape{{2, 2}, 4, 4}},
        {"torus", TorusShape{}},
        {"disc", DiscShape{}},
        {"ring", DiscShape{0.5f, 0.4f}},
        {"rock", RockShape{}},
        {"blob", BlobShape{}},
        {"tree_pine", PineTree()},
        {"tree_round", RoundTree()},
    };
    bool ok = true;
    // Captures ok by reference, so one failed file marks the whole run as failed while the others
    // are still written.
    auto write = [&](const std::string& aName, const Mesh& aMesh) {
        ok &= WriteObj((aDir / (aName + ".obj")).string(), aMesh, aName);
        std::printf("%-28s %6zu triangles %6zu vertices\n", (aName + ".obj").c_str(), aMesh.TriangleCount(),
                    aMesh.VertexCount());
    };
    for (const auto& [name, shape] : primitives)
        write(name, MakeShape(shape));
    for (const auto& [name, parts] : Props())
        write(name, MakeModel(parts));
    return ok;
}

}  // namespace

// Returns 0 on success or --help, 1 when the folder or a file could not be written, and 2 for bad
// arguments.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out without a value fails this test and falls through to the usage message.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            options.out = argv[++i];
        } else if (!std::strcmp(argv[i], "--sounds")) {
            options.sounds = true;
        } else if (!std::strcmp(argv[i], "--meshes")) {
            options.meshes = true;
        } else if (!std::strcmp(argv[i], "--variants")) {
            options.variants = true;
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--sounds] [--meshes] [--variants]\n", argv[0]);
            // strcmp gives 0 on a match, so --help exits with 0 and anything else unrecognised
            // with 2. Either way nothing has been written yet.
            return std::strcmp(argv[i], "--help") ? 2 : 0;
        }
    }
    // This has to wait until all arguments are read, since a later flag may still pick just one
    // kind.
    if (!options.sounds && !options.meshes) options.sounds = options.meshes = true;
    std::error_code error;
    // With an error code this overload reports failure instead of throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(options.out, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", options.out.c_str(), error.message().c_str());
        return 1;
    }
    bool ok = true;
    if (options.sounds) ok &= WriteSounds(options.out, options.variants);
    // &= evaluates its right side even when ok is already false, so the meshes are still written
    // after a sound has failed.
    if (options.meshes) ok &= WriteMeshes(options.out);
    std::printf("written to %s\n", options.out.c_str());
    return ok ? 0 : 1;
}
