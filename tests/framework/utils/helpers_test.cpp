// Math, angle, random, list, colour, enumeration and sorting helpers.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/utils/color_extension.h"
#include "framework/utils/list_extension.h"
#include "framework/utils/mox_angle.h"
#include "framework/utils/mox_enum.h"
#include "framework/utils/mox_fps_counter.h"
#include "framework/utils/mox_layer_mask.h"
#include "framework/utils/mox_math.h"
#include "framework/utils/mox_random.h"
#include "framework/utils/mox_sorter.h"
#include "framework/utils/type_name.h"
#include "framework/utils/verbosity.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"

using namespace moxwork::utils;
using moxwork::extensions::ColorExtension;
using moxwork::extensions::ListExtension;
using moxwork::extensions::MoxArray;

namespace {

// Fixes the exact results of the small helpers at their edges: ties, open ends, wrap-around, empty
// lists, bad indexes and text that does not parse. Nearly all tests are plain calls with fixed
// inputs. The exceptions lean on state shared by the process: the random generator, seeded where a
// test needs a repeatable sequence, and the layer names, reset around the test that changes them.
TEST(MoxMath, Table) {
    EXPECT_EQ(MoxMath::Closest(5, 4, 6), 6);  // tie goes to b
    EXPECT_EQ(MoxMath::Closest(4.4f, 4, 6), 4);
    // 5 lies halfway from 0 to 10, so it lands halfway from 100 to 200.
    EXPECT_FLOAT_EQ(MoxMath::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MoxMath::Remap(20, 0, 10, 0, 1), 2);  // not clamped
    EXPECT_FLOAT_EQ(MoxMath::LerpClamped(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(MoxMath::LerpInv(10, 20, 15), 0.5f);
    EXPECT_FALSE(MoxMath::InRange(1, 1, 2));  // both ends strict
    EXPECT_TRUE(MoxMath::InRange(1.5f, 1, 2));
    // The second argument bounds the size and the sign is kept.
    EXPECT_FLOAT_EQ(MoxMath::Limit(-7, 3), -3);
    // The points differ by 3 and 4, which gives a length of 5.
    EXPECT_FLOAT_EQ(MoxMath::Distance({1, 1}, {4, 5}), 5);
    EXPECT_TRUE(MoxMath::Equal(platform::Vector3(1, 2, 3), platform::Vector3(1.05f, 2, 3), 0.1f));
}

TEST(MoxAngle, NormalizeAndShortWayLerp) {
    // The short way from 350 to 10 is +20, so halfway is 360, returned as 0. Blending the plain
    // numbers would give 180, the opposite direction.
    EXPECT_FLOAT_EQ(MoxAngle::LerpDeg(350, 10, 0.5f), 0);
    EXPECT_FLOAT_EQ(MoxAngle::LerpDeg(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(MoxAngle::LerpDeg(0, 90, 0.5f), 45);
    // Results are brought into a half turn either side of zero: 190 - 360 = -170.
    EXPECT_FLOAT_EQ(MoxAngle::Normalize(190), -170);
    EXPECT_FLOAT_EQ(MoxAngle::Normalize(-190), 170);
    EXPECT_FLOAT_EQ(MoxAngle::Normalize(720), 0);
    // The angle is that of the direction from the first point to the second, counted from the x
    // axis, so straight up is 90.
    EXPECT_FLOAT_EQ(MoxAngle::BetweenDeg({0, 0}, {0, 1}), 90);
}

TEST(MoxRandom, IntRangeIncludesBothEndsAtHalfWeight) {
    platform::Random::Seed(42);
    std::array<int, 4> counts{};
    // Expected counts are 10000 for each end and 20000 for each inner value, with 1000 allowed
    // either way. An even spread would give 15000 each and fail all four checks.
    const int n = 60000;
    for (int i = 0; i < n; ++i) {
        int v = MoxRandom::Range(0, 3);
        // These checks must stop the test, because v is used as an index into the four counters.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++counts[static_cast<size_t>(v)];
    }
    // Ends 1/6 each, inner values 1/3 each.
    EXPECT_NEAR(counts[0], n / 6, n / 60);
    EXPECT_NEAR(counts[3], n / 6, n / 60);
    EXPECT_NEAR(counts[1], n / 3, n / 60);
    EXPECT_NEAR(counts[2], n / 3, n / 60);
}

TEST(MoxRandom, SameSeedSameSequence) {
    platform::Random::Seed(7);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(MoxRandom::Range(-1.0f, 1.0f));
    // Seeding again restarts the sequence. Exact float equality is right here, since the same
    // calculation is run twice.
    platform::Random::Seed(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(MoxRandom::Range(-1.0f, 1.0f), first[static_cast<size_t>(i)]);
}

TEST(MoxRandom, GuidShapes) {
    std::string uuid = MoxRandom::GetGuidDefault();
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[8], '-');
    // Groups of 8 and 4 digits with their dashes take up 0 to 13, so 14 is the version digit,
    // which is 4 for a random UUID.
    EXPECT_EQ(uuid[14], '4');
    for (char c : uuid)
        EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << uuid;
    EXPECT_NE(MoxRandom::GetGuidDefault(), uuid);
    std::string guid = MoxRandom::GetGuid();
    // GetGuid has a shape of its own, with two dashes where the default form has four.
    EXPECT_EQ(std::count(guid.begin(), guid.end(), '-'), 2);
}

TEST(MoxFpsCounter, ApproachesTheSteadyRate) {
    MoxFpsCounter c;
    // Many equal steps let the reading settle: 0.02 s a frame is 1 / 0.02 = 50 frames a second, or
    // 20 ms each.
    for (int i = 0; i < 300; ++i)
        c.Update(0.02f);
    EXPECT_NEAR(c.Fps(), 50.0f, 0.01f);
    EXPECT_NEAR(c.Ms(), 20.0f, 0.01f);
    EXPECT_EQ(c.FpsStr(), "50.0");
    EXPECT_EQ(c.MsStr(), "20.0");
}

TEST(ListExtension, EmptyListsGiveNothingAndPopsAreSafe) {
    std::vector<int*> empty;
    EXPECT_EQ(ListExtension::First(empty), nullptr);
    EXPECT_EQ(ListExtension::Last(empty), nullptr);
    EXPECT_EQ(ListExtension::GetRandom(empty), nullptr);
    EXPECT_EQ(ListExtension::PopRandom(empty), nullptr);
    std::vector<int> v{1, 2, 3, 4};
    // Index 9 is past the end, so the list stays whole and the result is 0, a value the list does
    // not hold.
    EXPECT_EQ(ListExtension::Pop(v, 9), 0);
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(ListExtension::PopFirst(v), 1);
    EXPECT_EQ(ListExtension::PopLast(v), 4);
    EXPECT_EQ(v, (std::vector<int>{2, 3}));
    ListExtension::Swap(v, 0, 5);  // invalid: nothing
    ListExtension::Swap(v, 0, 1);
    EXPECT_EQ(v, (std::vector<int>{3, 2}));
    MoxArray::Add(v, 7);
    EXPECT_TRUE(MoxArray::Contains(v, 7));
    // The list is {3, 2, 7} at this point, so 2 is found at index 1; removing index 0 then drops
    // the 3.
    EXPECT_EQ(MoxArray::FindIndex(v, [](int x) { return x == 2; }), 1);
    MoxArray::RemoveAt(v, 0);
    EXPECT_EQ(v, (std::vector<int>{2, 7}));
}

TEST(ListExtension, ShuffleIsAPermutationAndSeedable) {
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i)
        a[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] = i;
    platform::Random::Seed(3);
    ListExtension::Shuffle(a);
    platform::Random::Seed(3);
    ListExtension::Shuffle(b);
    EXPECT_EQ(a, b);
    // Twenty distinct values in twenty places mean that nothing was lost or doubled.
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 20u);
}

TEST(ColorExtension, HexAndTextForms) {
    // 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex. Alpha is left out unless asked
    // for.
    EXPECT_EQ(ColorExtension::ToHex({1, 0.5f, 0, 1}), "FF8000");
    EXPECT_EQ(ColorExtension::ToHex({1, 0.5f, 0, 0}, true), "FF800000");
    platform::Color c = ColorExtension::ToColor("#FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Both prefixes are skipped and the fourth pair is alpha: hex 80 is 128.
    EXPECT_NEAR(ColorExtension::ToColor("#0x00000080").a, 128 / 255.0f, 1e-6f);
    platform::Color f = ColorExtension::ToColor("0.1 0.2 0.3 x");
    EXPECT_FLOAT_EQ(f.b, 0.3f);
    EXPECT_FLOAT_EQ(f.a, 1.0f);  // a part that does not parse
    // Two parts are too few for a colour, so the whole text is refused and the result is
    // transparent black.
    EXPECT_EQ(ColorExtension::ToColor("0.1 0.2"), platform::Color(0, 0, 0, 0));
}

TEST(MoxEnum, ParseAndNames) {
    EXPECT_EQ(MoxEnum::Parse("Errors", Verbosity::Normal), Verbosity::Errors);
    // An unknown name gives back the second argument.
    EXPECT_EQ(MoxEnum::Parse("Loud", Verbosity::Normal), Verbosity::Normal);
    EXPECT_EQ(MoxEnum::GetStringValues<Verbosity>(),
              (std::vector<std::string>{"None", "Verbose", "Normal", "ErrorsAndWarnings", "Errors"}));
}

TEST(MoxLayerMask, NamesAndMasks) {
    // Layer names are shared by the process, so the test starts from the built-in ones and puts
    // them back at the end.
    platform::Layers::Reset();
    platform::Layers::SetName(8, "Ground");
    EXPECT_TRUE(MoxLayerMask::IsInLayerMask(8, 1 << 8));
    // A null object is in no mask, not even in -1, which has every bit set.
    EXPECT_FALSE(MoxLayerMask::IsInLayerMask(nullptr, -1));
    // Bit 3 has no name and is skipped; bits 0 and 8 give the two names.
    EXPECT_EQ(MoxLayerMask::MaskToNames((1 << 0) | (1 << 3) | (1 << 8)),
              (std::vector<std::string>{"Default", "Ground"}));
    // An unknown name adds no bit.
    EXPECT_EQ(MoxLayerMask::NamesToMask({"Ground", "UI", "Nope"}), (1 << 8) | (1 << 5));
    // The top bit is the sign bit of the mask; layers outside 0..31 are in no mask.
    platform::Layers::SetName(31, "Top");
    EXPECT_TRUE(MoxLayerMask::IsInLayerMask(31, -1));
    EXPECT_FALSE(MoxLayerMask::IsInLayerMask(32, -1));
    EXPECT_FALSE(MoxLayerMask::IsInLayerMask(-1, -1));
    EXPECT_EQ(MoxLayerMask::NamesToMask({"Top"}), static_cast<int>(1u << 31));
    EXPECT_EQ(MoxLayerMask::MaskToNames(static_cast<int>(1u << 31)), (std::vector<std::string>{"Top"}));
    platform::Layers::Reset();
}

// Being in the anonymous namespace, its readable name has a qualifier with a space and
// parentheses, which Unqualified must remove whole.
struct TypeNameProbe {};
template <class T>
struct TypeNameBox {};

TEST(TypeName, ReadableAndUnqualified) {
    EXPECT_EQ(TypeName::Readable(typeid(int).name()), "int");
    EXPECT_EQ(TypeName::Readable(typeid(TypeNameBox<int>).name()), "(anonymous namespace)::TypeNameBox<int>");
    EXPECT_EQ(TypeName::Readable("not a mangled name"), "not a mangled name");
    // A "::" inside template arguments must not count: "a::Foo<b::C>" loses only "a::", while a
    // cut at the last "::" would leave "C>".
    const std::pair<const char*, const char*> cases[] = {
        {"moxwork::core::Foo", "Foo"}, {"Foo", "Foo"},
        {"a::Foo<b::C>", "Foo<b::C>"}, {"Foo<b::C>", "Foo<b::C>"},
        {"a::Outer::Inner", "Inner"},
    };
    for (const auto& [qualified, expected] : cases)
        EXPECT_EQ(TypeName::Unqualified(qualified), expected) << qualified;
    EXPECT_EQ(TypeName::Unqualified(TypeName::Readable(typeid(TypeNameProbe).name())), "TypeNameProbe");
}

TEST(MoxSorter, SortsBothWays) {
    MoxSorter<std::string> s;
    // The second argument is the sort key; the items go in out of order so that sorting has work
    // to do.
    s.Add("b", 2);
    s.Add("a", 1);
    s.Add("c", 3);
    s.Sort(MoxSorterOrder::ASC);
    EXPECT_EQ(s[0], "a");
    EXPECT_EQ(s.GetAt(2), "c");
    s.Sort(MoxSorterOrder::DESC);
    EXPECT_EQ(s[0], "c");
    EXPECT_TRUE(s.Remove("b"));
    EXPECT_FALSE(s.Contains("b"));
    EXPECT_EQ(s.Count(), 2);
}

}  // namespace
