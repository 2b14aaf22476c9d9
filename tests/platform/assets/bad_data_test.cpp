// Bad authored data: every kind of mistake gives one clear error naming the file, the object and the
// field, and the rest of the file loads.
#include "platform/assets/instantiate.h"
#include "platform/assets/prefab.h"
#include "tests/platform/assets/asset_test_fixture.h"

namespace assets_test {

using platform::GameObject;

// Nothing is added to AssetTest, but its reset around each test matters here: mistakes are
// reported while a file is compiled, so a prefab kept in the cache from an earlier test could load
// without its messages.
class BadData : public AssetTest {};

TEST_F(BadData, EveryMistakeInAPrefabIsReportedAndTheRestLoads) {
    // The log has to exist before the load, because the messages come from loading and not from
    // instantiating.
    ErrorLog errors;
    platform::Prefab* prefab = platform::Resources::Load<platform::Prefab>("Models/broken");
    ASSERT_NE(prefab, nullptr);
    // Each mistake in the file needs its entry here, in any order, since the loop looks up every
    // message by its text. Neighbouring literals join into one message, so a forgotten comma would
    // fuse two entries. The missing prefab 'Models/nothing' takes two entries: one from the failed
    // load, one from the instance that wanted it.
    const std::vector<std::string_view> expected = {
        "Models/broken.prefab.json: object '/': unknown key 'colour'",
        "Models/broken.prefab.json: object '/': field 'layer': there is no layer named \"NoSuchLayer\"",
        "Models/broken.prefab.json: object '/': unknown component type 'Flying'; the component is left out",
        "Models/broken.prefab.json: object '/': Probe has no field 'hitz'",
        "Models/broken.prefab.json: object '/', component Probe: field 'hits': expected a whole number, got "
        "the "
        "text \"three\"",
        "Models/broken.prefab.json: object '/', component Probe: field 'partner': no object at '/Nowhere' in "
        "this "
        "file",
        "Models/broken.prefab.json: object '/', component Probe: field 'preset': 'Quarrow/BuildVersion' is a "
        "BuildVersion, not a ThingPreset",
        "Models/broken.prefab.json: object '/': 'AbstractPart' is abstract or has no default constructor",
        "Models/broken.prefab.json: object '/': 'ThingPreset' is not a component type",
        "Models/broken.prefab.json: object '/': every object has its Transform already",
        "Resources.Load: no prefab 'Models/nothing'",
        "Models/broken.prefab.json: 'Ghost' under object '/': no usable prefab 'Models/nothing'; this "
        "instance is "
        "left out",
        "Models/broken.prefab.json: 'Escape' under object '/': bad prefab path: '../outside' has a '.' or "
        "'..' part",
        "Models/broken.prefab.json: object '/Twig': override '/Stem': no such object in the instance",
    };
    for (std::string_view message : expected) {
        EXPECT_TRUE(errors.HasAll({message})) << message << "\n--- got:\n" << errors.All();
    }
    // The loop alone would accept additional messages; comparing the counts also catches a mistake
    // reported twice or a sound part reported by accident.
    EXPECT_EQ(errors.lines().size(), expected.size()) << errors.All();

    // What was sound is all there.
    errors.Clear();
    GameObject* broken = platform::Instantiate(*prefab);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(errors.lines().empty()) << "instantiating reports nothing again: " << errors.All();
    EXPECT_EQ(broken->layer(), 0);
    Probe* probe = broken->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "kept");
    // The text "three" was refused, so the field holds 0; likewise the two references that could
    // not be resolved are null instead of pointing at something of the wrong type.
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(probe->partner.Get(), nullptr);
    EXPECT_EQ(probe->preset.Get(), nullptr);
    EXPECT_EQ(probe->color, platform::Color(1.0f, 0x88 / 255.0f, 0.0f, 1.0f));
    ASSERT_NE(broken->GetComponent<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(broken->GetComponent<Marker>()->weight, 4.0f);
    // The unknown, abstract and non-component types and the second Transform leave no component
    // behind.
    EXPECT_EQ(broken->ComponentCount(), 3);  // transform, probe, marker
    // 'Ghost' and 'Escape' had no usable prefab and are dropped whole, while 'Twig' stays, because
    // only its override failed.
    ASSERT_EQ(broken->transform()->childCount(), 2);
    EXPECT_EQ(broken->transform()->GetChild(0)->gameObject()->name(), "Twig");
    GameObject* fine = broken->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(fine->name(), "Fine");
    // A reference to another object must lead to the Probe of this same instance, hence the
    // comparison with the pointer found on the root above.
    EXPECT_EQ(fine->GetComponent<Probe>()->partner.Get(), probe);
}

// Unlike a wrong field, a syntax error costs the whole file: there is no prefab to keep parts of,
// so both loading and instantiating by path give null. In "4:3" the line comes first, then the
// column.
TEST_F(BadData, SyntaxErrorsNameTheLineAndColumn) {
    ErrorLog errors;
    EXPECT_EQ(platform::Resources::Load<platform::Prefab>("Models/syntax"), nullptr);
    EXPECT_TRUE(errors.HasAll({"Models/syntax.prefab.json:4:3: syntax error while parsing object"}))
        << errors.All();
    EXPECT_EQ(platform::Instantiate("Models/syntax"), nullptr);
}

TEST_F(BadData, CyclicNestingIsCutWhereItClosesAndTheRestLoads) {
    ErrorLog errors;
    GameObject* a = platform::Instantiate("Models/cycle_a");
    ASSERT_NE(a, nullptr);
    // The chain starts at the prefab asked for and ends where it repeats. The error names cycle_b,
    // because the instance that closes the loop is written there.
    EXPECT_TRUE(errors.HasAll({"Models/cycle_b.prefab.json: an instance under object '/'", "makes a cycle",
                               "Models/cycle_a -> Models/cycle_b -> Models/cycle_a"}))
        << errors.All();
    // This count has to come before the self-nesting case below, which adds its own message to the
    // same log.
    EXPECT_EQ(errors.lines().size(), 1u) << errors.All();
    // A holds B (without its A) and KeptA; B keeps KeptB.
    ASSERT_NE(a->transform()->Find("B/KeptB"), nullptr);
    ASSERT_NE(a->transform()->Find("KeptA"), nullptr);
    EXPECT_EQ(a->transform()->Find("B")->childCount(), 1);

    // A prefab that nests itself is the shortest cycle and has its own wording; again only the
    // offending instance is dropped and the other child stays.
    GameObject* self = platform::Instantiate("Models/self");
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(errors.HasAll({"Models/self.prefab.json", "the prefab 'Models/self' cannot contain itself"}))
        << errors.All();
    EXPECT_EQ(self->transform()->childCount(), 1);
}

TEST_F(BadData, TextThatIsNotAPrefabAtAll) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The texts are compiled from memory under the name "t", which is why messages say
    // "t.prefab.json". Entries without that prefix work because a part of the message is enough.
    // 1e400 is beyond the largest double, about 1.8e308, so it is refused as a number before any
    // field sees it.
    const Case cases[] = {
        {"[1, 2]", "t.prefab.json: a prefab file holds one object (a JSON object), not an array of 2"},
        {"{\"children\": 3}", "t.prefab.json: object '/': \"children\" must be an array"},
        {"{\"children\": [5]}", "t.prefab.json: an object (under object '/') must be a JSON object"},
        {"{\"components\": [{\"weight\": 1}]}", "a component without \"type\" is left out"},
        {"{\"overrides\": {}}", "\"overrides\" only applies to an instance of a prefab"},
        {"{\"name\": \"a/b\"}", "field 'name': a name must not be empty nor hold '/'"},
        {"{\"prefab\": 7}", "\"prefab\" must be a resource path, not the number 7"},
        {"{\"scale\": \"big\"}", "field 'scale': expected a Vector3"},
        {"", "t.prefab.json:1:1: syntax error"},
        {"{\"scale\": 1e400}", "t.prefab.json: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        // A new log per case, so that no message from an earlier text can satisfy a later one.
        ErrorLog errors;
        std::unique_ptr<platform::Prefab> prefab = platform::Resources::CompilePrefabText("t", c.text);
        EXPECT_TRUE(errors.HasAll({c.message})) << c.text << "\n--- got:\n" << errors.All();
    }
    // Deeply nested text is refused without exhausting the stack.
    ErrorLog errors;
    // Each level opens an object and an array, so 5001 levels make 10002 nested brackets. The two
    // loops and the last line close them all, leaving depth as the only thing wrong with the text.
    std::string deep = "{\"children\": [";
    for (int i = 0; i < 5000; ++i)
        deep += "{\"children\": [";
    for (int i = 0; i < 5000; ++i)
        deep += "]}";
    deep += "]}";
    std::unique_ptr<platform::Prefab> prefab = platform::Resources::CompilePrefabText("deep", deep);
    // A refused text still yields a Prefab object, one that is not valid, so the pointer can be
    // followed here.
    EXPECT_FALSE(prefab->IsValid());
    EXPECT_TRUE(errors.HasAll({"deep.prefab.json: the file is nested more than"})) << errors.All();
}

// A file nested far deeper than any asset could need (a value of a million levels, then another key) is
// refused while it is being read, naming the file, instead of exhausting the stack. The sanitizer
// build's larger frames get a smaller, still fatal, depth.
TEST_F(BadData, HostileNestingIsRefusedWhileReading) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kLevels = 30000;
#else
    constexpr int kLevels = 1000000;
#endif
    // The brackets balance around an empty innermost array, so the text is well-formed JSON and
    // can be refused for its depth only.
    const std::string nested = std::string(kLevels, '[') + std::string(kLevels, ']');
    struct Case {
        const char* path;
        std::string text;
        const char* message;
    };
    // Assets and prefabs enter through different functions, so each needs its own case to show
    // that the limit holds.
    const Case cases[] = {
        {"deep_asset", "{\"type\": \"BuildVersion\", \"version\": " + nested + ", \"build\": 3}",
         "deep_asset.asset.json: the file is nested more than 200 levels deep"},
        {"deep_prefab", "{\"name\": \"x\", \"components\": " + nested + ", \"tag\": \"t\"}",
         "deep_prefab.prefab.json: the file is nested more than 200 levels deep"},
    };
    for (const Case& c : cases) {
        ErrorLog errors;
        // The two readers signal refusal differently: null for an asset, an invalid object for a
        // prefab. The conversion to std::string makes this compare the characters; two const char
        // pointers would compare addresses.
        if (std::string(c.path) == "deep_asset") {
            EXPECT_EQ(platform::Resources::ReadAssetText(c.path, c.text), nullptr);
        } else {
            EXPECT_FALSE(platform::Resources::CompilePrefabText(c.path, c.text)->IsValid());
        }
        EXPECT_TRUE(errors.HasAll({c.message})) << errors.All();
    }
}

// Scenes follow the same rule as prefabs: mistakes inside well-formed JSON cost only the part they
// are in, while a syntax error or a missing file gives no scene at all.
TEST_F(BadData, ABrokenSceneLoadsWhatIsSound) {
    ErrorLog errors;
    platform::Scene* scene = platform::SceneManager::LoadScene("Broken");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(errors.HasAll({"Scenes/Broken.scene.json: unknown key 'lights'"})) << errors.All();
    EXPECT_TRUE(errors.HasAll({"Scenes/Broken.scene.json: object '/Bad': unknown component type 'Nope'"}))
        << errors.All();
    EXPECT_EQ(scene->rootCount(), 2);
    EXPECT_FLOAT_EQ(scene->roots()[0]->GetComponent<Marker>()->weight, 3.0f);

    errors.Clear();
    EXPECT_EQ(platform::SceneManager::LoadScene("Syntax"), nullptr);
    EXPECT_TRUE(errors.HasAll({"Scenes/Syntax.scene.json:1:16: syntax error"})) << errors.All();
    EXPECT_EQ(platform::SceneManager::LoadScene("NoSuchScene"), nullptr);
    EXPECT_TRUE(errors.HasAll({"no scene 'NoSuchScene'"})) << errors.All();
}

}  // namespace assets_test
